/*
 * Keeps a table's rows in insertion order in m_Models and _lines, which grow together, while
 * _dense or _index maps a key to its position in both.
 */
#include "tables/ModelContainer.h"

#include <algorithm>

namespace Tables {

bool ModelContainer::AddModel(std::int32_t id, std::shared_ptr<const BaseModel> model, int line) {
    const BaseModel* raw = model.get();
    // Registered before ownership is taken, so a refused duplicate leaves _owned untouched.
    if (!AddStoredModel(id, raw, line)) return false;
    if (model) _owned.push_back(std::move(model));
    return true;
}

void ModelContainer::SetStore(std::unique_ptr<ModelStore> store, std::size_t rows) {
    // Replacing a store destroys its models, so this belongs before the first stored row is added.
    _store = std::move(store);
    m_Models.reserve(rows);
    _lines.reserve(rows);
}

bool ModelContainer::AddStoredModel(std::int32_t id, const BaseModel* model, int line) {
    if (Find(id) != kNone) return false;
    if (id >= 0 && id < kDenseLimit) {
        const auto k = static_cast<std::size_t>(id);
        // Doubling spares rising keys a resize each time: with 4 slots, key 4 grows the vector to
        // max(5, 8) = 8, and unused slots stay kNone.
        if (k >= _dense.size()) _dense.resize(std::max(k + 1, _dense.size() * 2), kNone);
        _dense[k] = m_Models.size();
    } else {
        _index.emplace(id, m_Models.size());
    }
    m_Models.emplace_back(id, model);
    _lines.push_back(line);
    return true;
}

int ModelContainer::GetLine(std::int32_t id) const {
    const std::size_t at = Find(id);
    return at == kNone ? 0 : _lines[at];
}

std::vector<std::int32_t> ModelContainer::Keys() const {
    std::vector<std::int32_t> keys;
    keys.reserve(m_Models.size());
    for (const auto& entry : m_Models) keys.push_back(entry.first);
    return keys;
}

}  // namespace Tables
