#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tables/BaseModel.h"
#include "tables/ModelStore.h"

namespace Tables {

/// The models of one table by row key, in the order the rows were added.
class ModelContainer {
public:
    /// Adds a row; a key already present keeps its first model and this one is dropped (false).
    bool AddModel(std::int32_t id, std::shared_ptr<const BaseModel> model, int line = 0);
    /// Adds a row whose model lives in this container's store (see SetStore).
    bool AddStoredModel(std::int32_t id, const BaseModel* model, int line);
    /// Gives the container the store its stored models live in, and room for `rows` rows.
    void SetStore(std::unique_ptr<ModelStore> store, std::size_t rows);
    /// The store models are made in, or null.
    ModelStore* Store() const { return _store.get(); }

    /// The model of row `id` when it exists and is a T, else null.
    template <typename T>
    const T* GetModel(std::int32_t id) const {
        const std::size_t at = Find(id);
        if (at == kNone) return nullptr;
        return dynamic_cast<const T*>(m_Models[at].second);
    }

    /// Every row in order; a model that is not a T is listed as null.
    template <typename T>
    std::vector<std::pair<std::int32_t, const T*>> GetModels() const {
        std::vector<std::pair<std::int32_t, const T*>> result;
        result.reserve(m_Models.size());
        for (const auto& [id, model] : m_Models) {
            result.emplace_back(id, dynamic_cast<const T*>(model));
        }
        return result;
    }

    std::size_t Count() const { return m_Models.size(); }
    bool Contains(std::int32_t id) const { return Find(id) != kNone; }
    /// The source line of row `id` (0 when unknown or absent).
    int GetLine(std::int32_t id) const;
    /// Number of lines of the text the table was read from.
    int LineCount() const { return _lineCount; }
    void SetLineCount(int lines) { _lineCount = lines; }
    /// Row keys in order.
    std::vector<std::int32_t> Keys() const;
    /// Notes a row dropped because its key was already taken.
    void AddDuplicate(std::int32_t id, int line) { _duplicates.emplace_back(id, line); }
    /// The dropped rows as (key, line), in text order.
    const std::vector<std::pair<std::int32_t, int>>& Duplicates() const { return _duplicates; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Row keys are small non-negative numbers in practice: those are indexed directly, others
    // by hash.
    static constexpr std::int32_t kDenseLimit = 1 << 16;
    std::size_t Find(std::int32_t id) const {
        if (id >= 0 && id < kDenseLimit) {
            const auto k = static_cast<std::size_t>(id);
            return k < _dense.size() ? _dense[k] : kNone;
        }
        auto it = _index.find(id);
        return it == _index.end() ? kNone : it->second;
    }

    std::vector<std::pair<std::int32_t, const BaseModel*>> m_Models;
    std::vector<std::shared_ptr<const BaseModel>> _owned;
    std::unique_ptr<ModelStore> _store;
    std::vector<std::size_t> _dense;
    std::vector<int> _lines;
    std::unordered_map<std::int32_t, std::size_t> _index;
    std::vector<std::pair<std::int32_t, int>> _duplicates;
    int _lineCount = 0;
};

}  // namespace Tables
