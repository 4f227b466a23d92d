#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Checked.h"
#include "units/BattleEventCenter.h"
#include "units/CmdExecuterAffect.h"
#include "units/GS2System.h"
#include "units/LinePatrolCD.h"
#include "units/LinePatrolCmd.h"
#include "units/UnitArena.h"

namespace {

/// A command whose priority and consent the test sets; it logs its starts, stops and drop.
class ScriptedCmd : public GS2::CmdAffect {
public:
    std::string_view TypeName() const override { return "ScriptedCmd"; }
    std::int32_t Priority() override { return priority; }
    bool CanStartCmd(int indexIdle, std::vector<int>& conflicts) override {
        // An unwilling command answers no before the executer is asked, which leaves the conflict
        // list untouched.
        return willing && executerAff->CanStartCmdAndConflictCmd(indexIdle, conflicts);
    }
    void StartCmd() override {
        // The command sets its own state; the executer tests read it back through StateRun.
        SetState(GS2::RunState::Running);
        log->push_back("start " + label);
    }
    void StopCmd() override {
        SetState(GS2::RunState::Idle);
        log->push_back("stop " + label);
    }
    // Only logs. A missing "stop" before a "drop" in the log therefore shows that the command was
    // not stopped first.
    void ReturnCmd() override { log->push_back("drop " + label); }

    std::string label;
    std::int32_t priority = 0;
    bool willing = true;
    std::vector<std::string>* log = nullptr;
};

struct ExecuterTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the arena: its teardown drops the commands
    UnitArena arena;
    Unit* unit = nullptr;

    void SetUp() override { unit = &arena.Monster({0, 0, 0}, {0, 0, 1}); }

    ScriptedCmd& Add(const std::string& label, std::int32_t priority) {
        auto& cmd = AffectManager::Create<ScriptedCmd>(*unit);
        cmd.label = label;
        cmd.priority = priority;
        // Must be set before the command joins the unit, since starting and stopping write through
        // this pointer.
        cmd.log = &log;
        EXPECT_EQ(GS2System::AddAffectToUnit_(*unit, cmd, nullptr), nullptr) << "a command reports no affect";
        return cmd;
    }
    GS2::CmdExecuterAffect& Executer() { return *unit->GetAffet<GS2::CmdExecuterAffect>(); }
    /// The running commands' labels (the monster's own bite command never runs above priority 0
    /// against these, so only scripted ones are listed).
    std::vector<std::string> Running() {
        std::vector<std::string> out;
        for (auto& cmd : Executer().runers) {
            // Commands of other types and handles that are gone give null here and are left out.
            if (auto* s = dynamic_cast<ScriptedCmd*>(cmd.Get())) out.push_back(s->label);
        }
        return out;
    }
    void Step(int n = 1) { arena.Simulate(n * UnitArena::kStep); }
};

TEST_F(ExecuterTest, ScansFromTheLastAddedAndEveryLaterCandidateMustBeatTheRunningOne) {
    Add("A", 20);
    Add("B", 5);
    Add("C", 10);
    Step();
    // C is considered first and starts; B (5) does not beat it; A (20) does and replaces it.
    EXPECT_EQ(log, (std::vector<std::string>{"start C", "stop C", "start A"}));
    EXPECT_EQ(Running(), std::vector<std::string>{"A"});
}

TEST_F(ExecuterTest, RunningCommandIsReplacedOnlyByAStrictlyHigherPriority) {
    ScriptedCmd& a = Add("A", 10);
    ScriptedCmd& b = Add("B", 0);
    b.willing = false;
    Step();
    ASSERT_EQ(Running(), std::vector<std::string>{"A"});
    b.willing = true;
    b.priority = 10;
    Step(5);
    EXPECT_EQ(Running(), std::vector<std::string>{"A"}) << "equal priorities never replace each other";
    a.priority = 0;
    b.priority = 0;
    Step(5);
    EXPECT_EQ(Running(), std::vector<std::string>{"A"}) << "a dropped priority alone stops nothing";
    b.priority = 1;
    Step();
    EXPECT_EQ(Running(), std::vector<std::string>{"B"});
    EXPECT_EQ(testsupport::Last(log, "command log"), "start B");
    EXPECT_EQ(a.StateRun(), GS2::RunState::Idle);
}

TEST_F(ExecuterTest, ReturnGoCmdStopsARunningCommandAndForgetsIt) {
    ScriptedCmd& a = Add("A", 10);
    Step();
    ASSERT_EQ(Running(), std::vector<std::string>{"A"});
    // Outside a simulation step, the stop and the drop both happen within this call, in that
    // order.
    Executer().ReturnGoCmd(a);
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "stop A", "drop A"}));
    EXPECT_EQ(Executer().GetRunIndex(a), -1);
    EXPECT_EQ(Executer().GetIndexInIdle(a), -1);
    Step(3);
    EXPECT_EQ(log.size(), 3u) << "a forgotten command is never started again";
}

TEST_F(ExecuterTest, RemovingTheExecuterDropsEveryCommandAndStopsDeciding) {
    Add("A", 10);
    Add("B", 0).willing = false;
    Step();
    // Unlike returning a single command, this drops the running A without stopping it. From here
    // on Executer() would dereference null, so the test asks the unit directly.
    unit->ReturnGOAff(Executer());
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "drop A", "drop B"}));
    EXPECT_EQ(unit->GetAffet<GS2::CmdExecuterAffect>(), nullptr);
    Step(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ExecuterTest, CommandsJoinOneExecuterCreatedOnFirstNeed) {
    // The stand-in carries no executor configuration: the bite command added by UnitAnalyze made it.
    std::vector<AffectBase*> reported;
    // Subscribed after the monster was built, so only what the two scripted commands cause is
    // recorded.
    BattleEventCenter::Instance().OnNewOrUpdateAffectEvent.Add([&](AffectBase* a) { reported.push_back(a); });
    Add("A", 1);
    Add("B", 1);
    int executers = 0;
    for (auto& aff : unit->affs) executers += dynamic_cast<GS2::CmdExecuterAffect*>(aff.Get()) ? 1 : 0;
    EXPECT_EQ(executers, 1);
    // No step has run yet, so nothing has started and all three are still idle.
    EXPECT_EQ(Executer().idlers.size(), 3u) << "the bite command and both scripted ones";
    EXPECT_TRUE(reported.empty()) << "commands raise no new-affect event";
}

TEST(AffectCreation, ANameThatNamesNoAffectCreatesNothingAndBreaksNothingElse) {
    // "Rigidbody" and "LinePatrolCD" name component types that do exist but are not affects, so a
    // known name alone must not be enough.
    for (const char* typeName : {"NoSuchAffect", "Rigidbody", "LinePatrolCD", ""}) {
        SCOPED_TRACE(typeName);
        UnitArena arena;
        Unit& unit = arena.Monster({0, 0, 0}, {0, 0, 1}, [&](engine::GameObject& go) {
            // The bad entry goes in ahead of the patrol's, so giving up at the first failure would
            // lose the patrol as well.
            go.AddComponent<AffectConfigData>(typeName);
            go.AddComponent<LinePatrolCD>().speed = 2;
        });
        const std::size_t components = unit.gameObject().components().size();
        EXPECT_EQ(GS2System::AddAffect(unit, typeName, nullptr), nullptr);
        // A failed creation must not leave a component behind on the object.
        EXPECT_EQ(unit.gameObject().components().size(), components);
        // The patrol configured after the bad entry was still built and moves the unit.
        ASSERT_NE(unit.GetAffet<LinePatrolCmd>(), nullptr);
        arena.Simulate(0.5);
        EXPECT_NEAR(UnitArena::Velocity(unit).magnitude(), 2.0f, 1e-3f);
    }
}

}  // namespace
