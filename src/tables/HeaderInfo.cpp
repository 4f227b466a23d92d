/*
 * Keeps header entries in the order they were first added, with an index from name to position,
 * and turns table values into text.
 */
#include "tables/HeaderInfo.h"

#include <fmt/format.h>

#include "tables/TableValue.h"

namespace Tables {

void HeaderMap::Set(HeaderInfo info) {
    auto it = _index.find(info.HeaderName);
    if (it != _index.end()) {
        // A repeated name replaces its entry in place, so the stored positions stay right.
        _infos[it->second] = std::move(info);
        return;
    }
    // The name has to be indexed before the move below takes it away.
    _index.emplace(info.HeaderName, _infos.size());
    _infos.push_back(std::move(info));
}

const HeaderInfo* HeaderMap::Find(const std::string& name) const {
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_infos[it->second];
}

void HeaderMap::Clear() {
    _infos.clear();
    _index.clear();
}

std::string TableValueToString(const TableValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", *d);
    return {};
}

}  // namespace Tables
