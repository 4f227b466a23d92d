/*
 * Builds a JSON array with one entry for each Unit the scene finds, taking the command from the
 * unit's CmdExecuterAffect and the velocity from its Rigidbody. A unit lacking either still gets
 * an entry, with an empty command or zero velocity.
 */
#include "units/UnitsDump.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "units/CmdExecuterAffect.h"
#include "units/Unit.h"

namespace {

nlohmann::json Vec(engine::Vector3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

nlohmann::json DumpUnits(const engine::Scene& scene) {
    nlohmann::json out = nlohmann::json::array();
    for (Unit* unit : scene.FindObjectsOfType<Unit>()) {
        std::string command;
        if (auto* executer = unit->GetAffet<GS2::CmdExecuterAffect>()) {
            for (const auto& cmd : executer->runers) {
                // Empty slots are skipped; with several commands in the list, the last one's type
                // name wins.
                if (cmd) command = cmd->TypeName();
            }
        }
        const auto* body = unit->GetComponent<engine::Rigidbody>();
        out.push_back({{"name", unit->name()},
                       {"position", Vec(unit->transform().position())},
                       {"velocity", Vec(body ? body->velocity() : engine::Vector3::zero())},
                       {"command", command}});
    }
    return out;
}
