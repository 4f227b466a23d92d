/*
 * Reads a row of stones and turns its "#"-separated columns into one entry per stone. initModel
 * keeps the lists as text, so a malformed list does not stop the table from loading; it shows only
 * when GetEntries is called. GetEntries splits the lists anew on each call and joins item i of
 * every list into entry i, giving either all num entries or none with the first problem as a
 * message.
 */
#include "tables/StoneModel.h"

#include <fmt/format.h>

#include "tables/TableText.h"

namespace Tables {

void StoneModel::initModel(ModelCells c) {
    level = ReadInt(c, 1, "level");
    num = ReadInt(c, 2, "num");
    posx = ReadText(c, 3, "posx");
    enemtType = ReadText(c, 4, "enemtType");
    enemySize = ReadText(c, 5, "enemySize");
    enemyBlood = ReadText(c, 6, "enemyBlood");
    enemyAttack = ReadText(c, 7, "enemyAttack");
    PorpID = ReadText(c, 8, "PorpID");
}

namespace {

// Items that leave the entry's default value in place.
bool IsPlain(std::string_view s) {
    return s.empty() || s == "stone";
}

}  // namespace

std::optional<std::vector<StoneModel::Entry>> StoneModel::GetEntries(std::string* error) const {
    auto fail = [&](std::string msg) -> std::optional<std::vector<Entry>> {
        if (error) *error = std::move(msg);
        return std::nullopt;
    };
    std::vector<Entry> result;
    // No stones is a valid result, an empty list rather than none. The test also keeps a negative
    // num from becoming a huge size in the cast below.
    if (num <= 0) return result;
    // The order matters: the code below picks columns by number, from at(0) for posx to at(5) for
    // PorpID.
    const std::pair<const char*, const std::string*> columns[] = {{"posx", &posx},
                                                                  {"enemtType", &enemtType},
                                                                  {"enemySize", &enemySize},
                                                                  {"enemyBlood", &enemyBlood},
                                                                  {"enemyAttack", &enemyAttack},
                                                                  {"PorpID", &PorpID}};
    std::vector<std::vector<std::string_view>> lists(6);
    for (std::size_t k = 0; k < 6; ++k) {
        TableText::SplitCells(*columns[k].second, "#", lists[k]);
        // Surplus items are ignored, but a shorter list would be read past its end: with num = 3,
        // "5#6" has two items and fails here.
        if (lists[k].size() < static_cast<std::size_t>(num)) {
            return fail(
                fmt::format("{} lists {} stones, num says {}", columns[k].first, lists[k].size(), num));
        }
    }
    for (int i = 0; i < num; ++i) {
        const auto at = [&](std::size_t k) { return lists[k][static_cast<std::size_t>(i)]; };
        Entry e;
        std::string_view p = at(0);
        // "1.5_-2" splits into x = 1.5 and z = -2; without an underscore both stay empty and fail
        // together.
        const auto us = p.find('_');
        auto x = us == std::string_view::npos ? std::nullopt : TableText::ParseFloat(p.substr(0, us));
        auto z = us == std::string_view::npos ? std::nullopt : TableText::ParseFloat(p.substr(us + 1));
        if (!x || !z) return fail(fmt::format("stone {}: position \"{}\" is not x_z", i + 1, p));
        e.x = *x;
        e.z = *z;
        // The size is taken only along with a type, so a plain stone's size item is ignored.
        if (!IsPlain(at(1))) {
            e.enemtType = std::string(at(1));
            e.enemySize = std::string(at(2));
        }
        // Columns 3 and 4 are enemyBlood and enemyAttack, which share the same number parsing.
        for (std::size_t k : {std::size_t{3}, std::size_t{4}}) {
            if (IsPlain(at(k))) continue;
            auto v = TableText::ParseFloat(at(k));
            if (!v) {
                return fail(
                    fmt::format("stone {}: {} \"{}\" is not a number", i + 1, columns[k].first, at(k)));
            }
            (k == 3 ? e.enemyBlood : e.enemyAttack) = *v;
        }
        if (!IsPlain(at(5))) {
            auto id = TableText::ParseInt32(at(5));
            if (!id) return fail(fmt::format("stone {}: PorpID \"{}\" is not an integer", i + 1, at(5)));
            e.propId = *id;
        }
        result.push_back(std::move(e));
    }
    return result;
}

}  // namespace Tables
