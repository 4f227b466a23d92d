#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/LayerMask.h"
#include "support/PhysicsTestContext.h"
#include "units/BattleToolsIOC.h"
#include "units/CmdExecuterAffect.h"
#include "units/LineMoveRigiAffect.h"
#include "units/Unit.h"
#include "units/UnitAnalyze.h"
#include "units/UnitComponents.h"

/// A 40 x 40 floor on the layer "Floor" in a fresh physics context, with the unit system's types
/// registered. Monsters are stand-ins built as the templates build them (a body frozen to turning
/// about y, a sphere, a model child whose x scale sets the height); the stand-in snake is a list of
/// segment objects the stage's target look-up answers from (the first one in reach, from the head).
struct UnitArena : PhysicsTestContext {
    UnitArena() {
        engine::Log::SetEnabled(false);
        engine::RegisterPhysicsComponents();
        RegisterUnitComponents();
        StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, engine::LayerMask::Floor);
        BattleToolsIOC& tools = BattleToolsIOC::Instance();
        tools.GetUnit = [this](engine::Vector3 p, float radius, int team,
                               std::vector<engine::GameObject*>& out) {
            if (team != 0 || folding) return;
            for (engine::GameObject* seg : segments) {
                engine::Vector3 d = seg->transform().position() - p;
                if (d.x * d.x + d.z * d.z <= radius * radius) {
                    out.push_back(seg);
                    return;
                }
            }
        };
        tools.IsSnakeFolding = [this] { return folding; };
    }

    /// A monster stand-in at (x, 0.5, z) facing `forward`; `configure` adds its template's
    /// configurations before `UnitAnalyze` turns it into a unit.
    Unit& Monster(engine::Vector3 position, engine::Vector3 forward,
                  const std::function<void(engine::GameObject&)>& configure = {}) {
        engine::GameObject& go = Object("monster_" + std::to_string(++_monsters),
                                        {position.x, 0.5f, position.z}, engine::LayerMask::GroundElement);
        go.transform().SetForward(forward);
        go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                            engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationZ);
        engine::GameObject& model = scene().CreateGameObject("monster", &go.transform());
        scene().CreateGameObject("skin", &model.transform());
        if (configure) configure(go);
        go.AddComponent<UnitAnalyze>();
        return *go.GetComponent<Unit>();
    }

    /// A snake segment stand-in on the ground plane.
    engine::GameObject& Segment(engine::Vector3 position) {
        engine::GameObject& seg = Object("segment_" + std::to_string(segments.size()),
                                         {position.x, 0.5f, position.z}, engine::LayerMask::Snake);
        segments.push_back(&seg);
        return seg;
    }

    /// What the monster side does: announce a bite and its end, switch the slow-down prop.
    static void Bite(Unit& monster, engine::GameObject& segment) {
        BattleToolsIOC::Instance().BiteOne.Invoke(&monster.gameObject(), &segment);
    }
    static void LetGo(Unit& monster) { BattleToolsIOC::Instance().OpenMouth.Invoke(&monster.gameObject()); }
    static void SlowDown(Unit& monster, bool on, float speed) {
        monster.GetComponent<LineMoveRigiAffect>()->IsMonsterSpeedDeBuff(on, speed);
    }

    /// The type name of the unit's running command, or "" when none runs.
    static std::string Running(Unit& unit) {
        auto* executer = unit.GetAffet<GS2::CmdExecuterAffect>();
        if (!executer || executer->runers.empty() || !executer->runers.front()) return "";
        return std::string(executer->runers.front()->TypeName());
    }
    static engine::Vector3 Velocity(Unit& monster) {
        return monster.GetComponent<engine::Rigidbody>()->velocity();
    }
    static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

    std::vector<engine::GameObject*> segments;
    bool folding = false;

private:
    int _monsters = 0;
};
