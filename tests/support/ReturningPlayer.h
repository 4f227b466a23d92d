#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace testsupport {

/// The "player_data" text of a player who has played before: past the first-play pages, the
/// attack hint and the skill tutorial, so a run opens on the plain start screen and no tutorial
/// pauses or dims it. `fields`, a JSON object text, adds the test's own keys (a tutorial flag
/// given there replaces the default).
inline std::string ReturningPlayer(std::string_view fields = "{}") {
    nlohmann::json profile = {{"isNewPlay", false}, {"isNewAttack", false}, {"isNewSkill", false}};
    profile.update(nlohmann::json::parse(fields));
    return profile.dump();
}

}  // namespace testsupport
