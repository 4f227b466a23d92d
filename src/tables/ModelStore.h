#pragma once
#include <cstddef>
#include <vector>

#include "tables/BaseModel.h"

namespace Tables {

/// Holds the models of one table side by side, so that loading a table costs one allocation
/// rather than one per row. Models never move once made.
class ModelStore {
public:
    virtual ~ModelStore() = default;
    /// A new empty model, or null when the store is full.
    virtual BaseModel* Add() = 0;
};

/// A store of `capacity` models of type T.
template <typename T>
class TypedModelStore final : public ModelStore {
public:
    explicit TypedModelStore(std::size_t capacity) { _items.reserve(capacity); }
    BaseModel* Add() override {
        // Growing would move the models that pointers already refer to.
        if (_items.size() == _items.capacity()) return nullptr;
        return &_items.emplace_back();
    }

private:
    std::vector<T> _items;
};

}  // namespace Tables
