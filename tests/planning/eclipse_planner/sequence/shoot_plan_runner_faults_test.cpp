/*
 * Drives shoot runs into scripted faults, stops and hooks, and checks what they count, log and
 * keep per slot. A test scripts the source by call number, sets the hooks before starting the run
 * and then moves the manual clock, which lets waiting writes and frames go on. Results are read
 * from two sides: the calls the source logged with their clock times, and the run's counters,
 * records and per-slot maps. Table tests build a new rig for each case, because call numbers,
 * counters and the clock carry over within one rig.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "planning/eclipse_planner/sequence/scripted_capture_source.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/completer.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using common::ExposureSetting;
using testing::frameAt;
using testing::RunnerRig;

// Builds a time the same way frameAt does for its frames, so the result can be used as a key into
// the run's per-slot maps.
base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

// Each slot gets a cadence budget ending `budgetMs` after its due time.
ShootPlanRunner::GroupAdapter budget(std::int64_t budgetMs, int overheadMs) {
  // Both numbers are captured by value because the adapter is called during the run, after this
  // function has returned.
  return [budgetMs, overheadMs](const std::vector<ExposureSetting>& slot) {
    // The limit is counted from the slot's first frame, so the slot must not be empty. Both frame
    // lists are the slot unchanged, so only the budget can alter the outcome.
    return GroupPlan{slot, slot, slot.front().time.add(base::Duration::milliseconds(budgetMs)), overheadMs};
  };
}

// The anchor is fired in all four cases. A member is started only if its own end, overhead
// included, still falls within the budget; otherwise it and the rest of the slot count as skipped.
TEST(ShootPlanRunnerFaultsTest, TheCadenceBudgetCutsASlotShort) {
  // Frames of 0.5 s back to back with 600 ms allowed on top of each: tested
  // when it starts, the first member may end at 500 + 600 + 500 ms after the
  // due time, the second at 1000 + 600 + 500 ms.
  struct Case {
    // The budgets sit one millisecond apart around the limits of 1600 and 2100 ms, which shows
    // that a frame ending exactly on the limit is still in time.
    std::int64_t budgetMs;
    int fired, skipped;
    bool exceeded;
  } cases[] = {{1599, 1, 2, true}, {1600, 2, 1, true}, {2099, 2, 1, true}, {2100, 3, 0, false}};
  for (const Case& c : cases) {
    RunnerRig rig;
    const std::int64_t due = rig.t0 + 5000;
    // Equal frames need one write, the anchor's, and writes take no clock time here, so the sums
    // above have no write term.
    auto run = rig.runner({frameAt(due, 0.5), frameAt(due, 0.5), frameAt(due, 0.5)});
    run->groupAdapter = budget(c.budgetMs, 600);
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    EXPECT_EQ(run->firedCount(), c.fired) << c.budgetMs;
    EXPECT_EQ(run->skippedCount(), c.skipped) << c.budgetMs;
    if (c.exceeded) {
      EXPECT_EQ(run->failureBySlot().at(at(due)), "cadence_budget_exceeded") << c.budgetMs;
    } else {
      // A slot that fits its budget leaves no entry at all, not an entry with an empty text.
      EXPECT_TRUE(run->failureBySlot().empty()) << c.budgetMs;
    }
  }
}

// A failed anchor takes its slot with it, while a failed member costs only itself: 3 of 6 frames
// are fired after an anchor fault, 5 after a member fault. The reason is kept only for a slot with
// a budget; the failure count and the log line come either way.
TEST(ShootPlanRunnerFaultsTest, EachFaultOfASlotKeepsItsReason) {
  // Three frames per slot at three exposures, so that each is written; the
  // second slot always goes through.
  struct Case {
    const char* name;
    bool withBudget;
    // In the first slot, call 0 belongs to the anchor and call 1 to the first member.
    std::set<int> failWrites, failFires;
    std::string reason;  // "" when none is kept
    int fired, skipped, failed;
  };
  // Without a budget, the two members behind a failed anchor write are counted nowhere: 3 fired, 0
  // skipped and 1 failed make 4 of the 6 frames. With a budget they are skipped and the sum is 6.
  const Case cases[] = {
      {"anchor write", true, {0}, {}, "anchor_write_failed", 3, 2, 1},
      {"anchor write, no budget", false, {0}, {}, "", 3, 0, 1},
      {"member write", true, {1}, {}, "exposure_write_failed", 5, 0, 1},
      {"member write, no budget", false, {1}, {}, "", 5, 0, 1},
      {"anchor frame", true, {}, {0}, "anchor_capture_failed", 3, 2, 1},
      {"member frame", true, {}, {1}, "member_capture_failed", 5, 0, 1},
      {"member frame, no budget", false, {}, {1}, "", 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerRig rig;
    rig.source->failWrites = c.failWrites;
    rig.source->failFires = c.failFires;
    testing::LogCapture log;
    const std::int64_t due1 = rig.t0 + 5000;
    const std::int64_t due2 = rig.t0 + 15'000;
    // ISO 200 makes the second slot's anchor differ from anything confirmed in the first, so it
    // needs a write of its own.
    auto run = rig.runner({frameAt(due1, 0.1), frameAt(due1, 0.2), frameAt(due1, 0.4), frameAt(due2, 0.1, 200),
                           frameAt(due2, 0.2, 200), frameAt(due2, 0.4, 200)});
    // The first slot's frames last 0.7 s together, so 5 s leaves ample room and a missing frame is
    // due to the fault, not to the budget.
    if (c.withBudget) run->groupAdapter = budget(5000, 100);
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    if (c.reason.empty()) {
      EXPECT_TRUE(run->failureBySlot().empty());
    } else {
      ASSERT_EQ(run->failureBySlot().size(), 1u);
      EXPECT_EQ(run->failureBySlot().at(at(due1)), c.reason);
    }
    EXPECT_EQ(run->firedCount(), c.fired);
    EXPECT_EQ(run->skippedCount(), c.skipped);
    EXPECT_EQ(run->failedCount(), c.failed);
    // The text after the dash is the message of the error the scripted source threw.
    if (!c.failWrites.empty()) EXPECT_TRUE(testing::hasLine(log, "shoot: apply failed — write refused"));
    if (!c.failFires.empty()) EXPECT_TRUE(testing::hasLine(log, "shoot: fire failed — card full"));
    EXPECT_EQ(run->phase(), ShootRunState::finished);
  }
}

// After a write, the exposure the source reports is compared with the one asked for. A camera that
// reports nothing is believed; one that reports ISO 200 for a requested 100 makes the write a
// failure.
TEST(ShootPlanRunnerFaultsTest, AWriteCountsOnlyWhenTheCameraConfirmsIt) {
  using ReadBack = testing::ScriptedCaptureSource::ReadBack;
  struct Case {
    ReadBack readBack;
    bool confirmed;
  } cases[] = {{ReadBack::echo, true}, {ReadBack::none, true}, {ReadBack::wrong, false}};
  for (const Case& c : cases) {
    RunnerRig rig;
    rig.source->readBack = c.readBack;
    testing::LogCapture log;
    // Two slots at the same exposure: a confirmed write is not repeated.
    auto run = rig.runner({frameAt(rig.t0 + 5000, 0.01), frameAt(rig.t0 + 10'000, 0.01)});
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    // An unconfirmed exposure is not remembered as applied, so the second slot writes again and
    // fails again: two writes, no frame, two failures.
    EXPECT_EQ(rig.source->writes.size(), c.confirmed ? 1u : 2u);
    EXPECT_EQ(run->firedCount(), c.confirmed ? 2 : 0);
    EXPECT_EQ(run->failedCount(), c.confirmed ? 0 : 2);
    EXPECT_EQ(run->lastApplied().has_value(), c.confirmed);
    EXPECT_EQ(testing::hasLine(log, "shoot: apply failed — camera did not confirm requested exposure"), !c.confirmed);
  }
}

// Losing the camera is a phase and not the end of the run. Later slots are still tried at their
// times, and a camera that comes back is used without a new start.
TEST(ShootPlanRunnerFaultsTest, TheRunGoesOnWhileTheCameraIsGone) {
  RunnerRig rig;
  // The connection stays down until the test sets connectedNow again; nothing in the source
  // restores it.
  rig.source->dropOnFire = {0};
  auto run = rig.runner(
      {frameAt(rig.t0 + 5000, 0.01), frameAt(rig.t0 + 10'000, 0.01, 200), frameAt(rig.t0 + 20'000, 0.01, 400)});
  std::vector<ShootRunState> phases;
  // Neighbouring repeats are folded, so the list holds the transitions however often the listener
  // is called.
  auto listening = run->addListener([&] {
    if (phases.empty() || phases.back() != run->phase()) phases.push_back(run->phase());
  });
  run->start();
  rig.clock.advance(6s);
  EXPECT_EQ(run->phase(), ShootRunState::cameraGone);
  // The next slot is still tried: its write fails on the missing camera.
  rig.clock.advance(5s);
  EXPECT_EQ(run->phase(), ShootRunState::cameraGone);
  // One failure is the first slot's frame, the other the second slot's write.
  EXPECT_EQ(run->failedCount(), 2);
  rig.source->connectedNow = true;
  ASSERT_TRUE(rig.runOut(*run));
  EXPECT_EQ(run->firedCount(), 1);
  EXPECT_EQ(run->records().back().target.iso, 400);
  // The third slot began while the camera was still gone; its due time
  // moves the run back to firing.
  EXPECT_EQ(phases,
            (std::vector<ShootRunState>{ShootRunState::waiting, ShootRunState::firing, ShootRunState::cameraGone,
                                        ShootRunState::firing, ShootRunState::finished}));
  // The camera is released once, at the end; losing it on the way does not count as a release.
  EXPECT_EQ(rig.source->endRuns, 1);
}

TEST(ShootPlanRunnerFaultsTest, AStopEndsAWaitWithinOneSlice) {
  // The first write comes 650 ms before the frame at 60 s, so all three moments fall into the wait
  // ahead of it.
  for (const std::chrono::milliseconds stopAfter : {0ms, 1234ms, 8999ms}) {
    RunnerRig rig;
    auto run = rig.runner({frameAt(rig.t0 + 60'000, 0.01)});
    run->start();
    rig.clock.advance(stopAfter);
    bool stopped = false;
    // The callback tells that the run has ended. The request itself shows at once in
    // stopRequested, before the clock moves.
    run->stop([&] { stopped = true; });
    EXPECT_TRUE(run->stopRequested());
    // Waits are slices of at most 200 ms, so the stop is seen within that.
    rig.clock.advance(200ms);
    EXPECT_TRUE(stopped) << stopAfter.count();
    EXPECT_TRUE(run->isDone());
    // A stopped run ends in idle, not in finished, and still gives back the camera it claimed.
    EXPECT_EQ(run->phase(), ShootRunState::idle);
    EXPECT_TRUE(rig.source->fires.empty());
    EXPECT_EQ(rig.source->endRuns, 1);
  }
}

TEST(ShootPlanRunnerFaultsTest, AStopDuringAFrameLetsItFinishAndMarksTheSlot) {
  for (const bool withBudget : {true, false}) {
    RunnerRig rig;
    const std::int64_t due = rig.t0 + 5000;
    auto run = rig.runner({frameAt(due, 1.0), frameAt(due, 1.0), frameAt(due, 1.0), frameAt(due + 30'000, 1.0)});
    // Three frames of 1 s with 100 ms on top fit easily into 10 s, so the reason found afterwards
    // is the stop's and not the budget's.
    if (withBudget) run->groupAdapter = budget(10'000, 100);
    run->start();
    // This is 500 ms into the anchor's 1 s exposure. The frame is completed and recorded, but
    // neither the two members nor the later slot is fired.
    rig.clock.advance(5500ms);
    ASSERT_EQ(rig.source->fires.size(), 1u);
    run->requestStop();
    ASSERT_TRUE(rig.runOut(*run));
    EXPECT_EQ(run->records().size(), 1u);
    EXPECT_EQ(rig.source->fires.size(), 1u);
    EXPECT_EQ(run->phase(), ShootRunState::idle);
    if (withBudget) {
      EXPECT_EQ(run->failureBySlot().at(at(due)), "stopped");
    } else {
      EXPECT_TRUE(run->failureBySlot().empty());
    }
  }
}

TEST(ShootPlanRunnerFaultsTest, ADisposedRunTellsNobodyAndTouchesNoLaterRun) {
  RunnerRig rig;
  const std::int64_t due = rig.t0 + 5000;
  auto first = rig.runner({frameAt(due, 2.0), frameAt(due, 2.0)});
  int heardFirst = 0;
  auto listeningFirst = first->addListener([&] { ++heardFirst; });
  int afterFrames = 0;
  first->afterFrame = [&](ShotRecord) -> QCoro::Task<> {
    ++afterFrames;
    co_return;
  };
  first->start();
  rig.clock.advance(5500ms);
  ASSERT_EQ(rig.source->fires.size(), 1u);
  // The owner drops the run while its frame is in flight and starts another.
  first.reset();
  // Read after the reset, so that a call made by the reset itself would not count; from here on
  // the number must stand still.
  const int heard = heardFirst;
  auto second = rig.runner({frameAt(rig.t0 + 20'000, 0.01, 800)});
  second->start();
  // The dropped run's frame ends at 7 s, inside this step to 7.5 s, while the second run waits on
  // the same source. Anything the old run still reported or fired would show in the checks below.
  rig.clock.advance(2s);
  EXPECT_EQ(heardFirst, heard);
  EXPECT_EQ(afterFrames, 0);
  EXPECT_EQ(rig.source->fires.size(), 1u);
  EXPECT_TRUE(second->records().empty());
  EXPECT_EQ(second->firedCount(), 0);
  EXPECT_EQ(second->shutterCount(), 0);
  ASSERT_TRUE(rig.runOut(*second));
  EXPECT_EQ(second->firedCount(), 1);
  EXPECT_EQ(second->records().size(), 1u);
  // One release for each started run: the dropped one gives the camera back too.
  EXPECT_EQ(rig.source->endRuns, 2);
}

// The claim comes first, so when it fails there is nothing to give back and endRun is not called.
// A plan fails after the claim, so the camera is still released.
TEST(ShootPlanRunnerFaultsTest, TheRunEndsOnAFailedClaimOrPlanAndCountsAFailedRelease) {
  struct Case {
    bool failBegin, failEnd, failPlan;
    const char* line;
    int endRuns;
    std::size_t fires;
  } cases[] = {{true, false, false, "shoot: run failed — camera_busy", 0, 0},
               {false, true, false, "shoot: run cleanup failed — release refused", 1, 1},
               {false, false, true, "shoot: run failed — no exposure for the slot", 1, 0}};
  for (const Case& c : cases) {
    RunnerRig rig;
    rig.source->failBeginRun = c.failBegin;
    rig.source->failEndRun = c.failEnd;
    testing::LogCapture log;
    auto run = rig.runner({frameAt(rig.t0 + 1000, 0.01), frameAt(rig.t0 + 5000, 0.01)});
    // The adapter only throws, so its return type has to be written out; it would otherwise be
    // deduced as void, which does not convert to a GroupPlan.
    if (c.failPlan) {
      run->groupAdapter = [](const std::vector<ExposureSetting>&) -> GroupPlan {
        throw std::runtime_error("no exposure for the slot");
      };
    }
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    EXPECT_TRUE(testing::hasLine(log, c.line)) << c.line;
    EXPECT_EQ(run->failedCount(), 1) << c.line;
    // The source counts the call before it throws, so a refused release is counted as well.
    EXPECT_EQ(rig.source->endRuns, c.endRuns) << c.line;
    // A failed claim or plan ends the whole run; a failed release only itself.
    EXPECT_EQ(rig.source->fires.size(), c.failEnd ? 2u : 0u) << c.line;
    EXPECT_EQ(run->phase(), ShootRunState::finished) << c.line;
  }
}

TEST(ShootPlanRunnerFaultsTest, TheHooksShapeAndFollowEachSlot) {
  RunnerRig rig;
  testing::LogCapture log;
  const std::int64_t due1 = rig.t0 + 5000, due2 = rig.t0 + 10'000, due3 = rig.t0 + 15'000, due4 = rig.t0 + 20'000;
  std::vector<ExposureSetting> items = {frameAt(due1, 0.01), frameAt(due1, 0.02), frameAt(due2, 0.01),
                                        frameAt(due3, 0.01), frameAt(due3, 0.02), frameAt(due4, 0.01)};
  // Of the six frames only this one is a reference, which is why prepareFrame is called once.
  items[0].reference = true;
  auto run = rig.runner(items);
  // The adapter doubles the ISO of each frame and drops the second slot.
  run->groupAdapter = [&](const std::vector<ExposureSetting>& slot) {
    // There is no budget, so nothing is cut for time. Only frames is changed below; the untouched
    // list supplies the targets of the records.
    GroupPlan plan{slot, slot, std::nullopt, 0};
    if (slot.front().time == at(due2)) plan.frames.clear();
    for (ExposureSetting& frame : plan.frames) frame.iso *= 2;
    return plan;
  };
  std::vector<std::int64_t> prepared;
  run->prepareFrame = [&](ExposureSetting frame) -> QCoro::Task<> {
    // The hook gets the frame as the adapter left it, at ISO 200 and not the planned 100, and it
    // runs before the frame is written.
    prepared.push_back(frame.iso);
    EXPECT_EQ(rig.source->writes.size(), 0u);
    co_return;
  };
  std::vector<std::int64_t> afterFrame;
  run->afterFrame = [&](ShotRecord record) -> QCoro::Task<> {
    afterFrame.push_back(record.applied->iso);
    co_return;
  };
  // The first batch is held until the test lets it go; the batches that
  // arrive meanwhile wait, the newest replacing the older.
  platform::Completer<void> release;
  std::vector<std::vector<std::int64_t>> batches;
  run->afterGroup = [&](std::vector<ShotRecord> records) -> QCoro::Task<> {
    std::vector<std::int64_t> times;
    for (const ShotRecord& r : records) times.push_back(r.target.time.millisecondsSinceEpoch());
    // Stored before the wait below, so a batch that is being held is already on the list.
    batches.push_back(times);
    // Only the first batch waits and throws. The later one must still arrive, which shows that a
    // failure here does not stop the step for other slots.
    if (batches.size() == 1) {
      co_await release;
      throw std::runtime_error("metering lost");
    }
  };
  run->start();
  rig.clock.advance(30s);
  // Every slot is through, but the run waits for the after-group step.
  EXPECT_FALSE(run->isDone());
  EXPECT_EQ(batches.size(), 1u);
  release.complete();
  // No clock step is needed: completing the wait lets the held batch fail, the last batch run and
  // the run end within that call.
  EXPECT_TRUE(run->isDone());
  // The third slot's batch is absent because the fourth's replaced it while both waited behind the
  // first.
  EXPECT_EQ(batches, (std::vector<std::vector<std::int64_t>>{{due1, due1}, {due4}}));
  EXPECT_TRUE(testing::hasLine(log, "shoot: detached afterGroup failed (non-fatal) — metering lost"));
  EXPECT_EQ(prepared, std::vector<std::int64_t>{200});
  EXPECT_EQ(afterFrame, (std::vector<std::int64_t>{200, 200, 200, 200, 200}));
  EXPECT_EQ(run->failedCount(), 1);
  EXPECT_EQ(run->plannedBySlot().at(at(due2)), 0);
  EXPECT_EQ(run->startedSlots().count(at(due2)), 0u);
  // Records keep the planned frame as the target, the fired one as applied.
  EXPECT_EQ(run->records().front().target.iso, 100);
  EXPECT_EQ(run->phase(), ShootRunState::finished);
}

TEST(ShootPlanRunnerFaultsTest, AFrameThatKeepsTheCameraExposureIsNeverWritten) {
  RunnerRig rig;
  std::vector<ExposureSetting> items = {frameAt(rig.t0 + 5000, 0.01), frameAt(rig.t0 + 5000, 0.02)};
  // The shutters differ and no exposure was confirmed before, so without this flag both frames
  // would need a write.
  for (ExposureSetting& item : items) item.fixed = true;
  auto run = rig.runner(items);
  run->start();
  ASSERT_TRUE(rig.runOut(*run));
  EXPECT_TRUE(rig.source->writes.empty());
  ASSERT_EQ(run->records().size(), 2u);
  for (const ShotRecord& record : run->records()) EXPECT_FALSE(record.applied.has_value());
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(ShootPlanRunnerFaultsTest, TheSchedulePagePlansEachSlotAndHearsEachCapture) {
  testing::RunnerRig rig;
  const std::int64_t due = rig.t0 + 5000;
  std::vector<common::ExposureSetting> items = {testing::frameAt(due, 0.01)};
  auto run = rig.runner(items);
  std::vector<common::ExposureSetting> heard;
  // The page turns the shot into a reference frame and a brighter member,
  // corrected to twice the ISO, with 200 ms of budget per frame.
  run->setShotPlanning(
      [&](const std::vector<common::ExposureSetting>& slot) {
        // Both frames are copies of the slot's first shot and so share its due time.
        common::ExposureSetting reference = slot.front();
        reference.reference = true;
        common::ExposureSetting brighter = slot.front();
        brighter.shutterSeconds = 0.04;
        // The second frame starts 10 ms after the due time: 10 + 200 + 40 makes 250 ms, well
        // within the 2 s limit, so both are fired.
        CapturePlan plan{
            {reference, brighter}, {reference, brighter}, slot.front().time.add(base::Duration::seconds(2)), 200};
        // Only the corrected list is doubled. It goes to the camera at ISO 200, while the records
        // keep the uncorrected 100 as their target.
        for (common::ExposureSetting& frame : plan.correctedMembers) frame.iso *= 2;
        return plan;
      },
      [&](const common::ExposureSetting& capture) { heard.push_back(capture); });
  run->start();
  ASSERT_TRUE(rig.runOut(*run));
  ASSERT_EQ(rig.source->fires.size(), 2u);
  EXPECT_EQ(rig.source->fires[0].frame.iso, 200);
  EXPECT_EQ(rig.source->fires[1].frame.shutterSeconds, 0.04);
  ASSERT_EQ(heard.size(), 2u);
  // The planned frame's flags with the exposure that was on the camera.
  EXPECT_TRUE(heard[0].reference);
  EXPECT_EQ(heard[0].iso, 200);
  EXPECT_FALSE(heard[1].reference);
  EXPECT_EQ(heard[1].shutterSeconds, 0.04);
  EXPECT_EQ(run->records()[0].target.iso, 100);
  // The slot counts the planner's two frames, not the single shot the run was built from.
  EXPECT_EQ(run->plannedBySlot().at(base::DateTime::fromMillisecondsSinceEpoch(due, true)), 2);
}

}  // namespace
}  // namespace orvane::planning
