/*
 * Checks how a shoot run cuts a list of exposures into slots and times their writes and frames.
 * The first frame of a slot, the anchor, is written ahead of its due time and released on it, and
 * the members follow back to back. Time comes from the manual clock, so the expected values are
 * exact sums of the scripted write, exposure and transfer times. The tests compare the calls
 * logged by the source with the run's own records and counters.
 */
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "planning/eclipse_planner/auto_shoot_switch.h"
#include "planning/eclipse_planner/sequence/scripted_capture_source.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using common::ExposureSetting;
using testing::frameAt;
using testing::RunnerRig;

// Only neighbours are compared and nothing is sorted: a time that returns after another one opens
// a new slot, so the first case gives three slots of one frame.
TEST(ShootPlanRunnerTest, ItemsAreCutIntoSlotsByEqualNeighbouringTimes) {
  // 36,000,000 ms is ten hours after the epoch.
  const std::int64_t ten = 36'000'000;
  struct Case {
    std::vector<std::int64_t> times;
    std::vector<std::size_t> slotSizes;
  } cases[] = {
      {{ten, ten + 5000, ten}, {1, 1, 1}},
      {{ten, ten, ten + 5000, ten + 5000, ten + 5000}, {2, 3}},
      {{ten + 5000, ten}, {1, 1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<ExposureSetting> items;
    for (std::size_t i = 0; i < c.times.size(); ++i)
      items.push_back(frameAt(c.times[i], 0.01, 100 + static_cast<int>(i)));
    const auto grouped = groupBySlot(items);
    ASSERT_EQ(grouped.size(), c.slotSizes.size());
    // The count runs on across the slots, so a frame that is lost, doubled or moved breaks the
    // match from there on.
    std::int64_t seen = 100;
    for (std::size_t s = 0; s < grouped.size(); ++s) {
      EXPECT_EQ(grouped[s].size(), c.slotSizes[s]);
      // Order is kept: the ISOs were numbered in plan order.
      for (const ExposureSetting& item : grouped[s]) EXPECT_EQ(item.iso, seen++);
    }
  }
}

TEST(ShootPlanRunnerTest, AnEmptyPlanIsDoneAtOnceWithoutClaimingTheCamera) {
  RunnerRig rig;
  auto run = rig.runner({});
  run->start();
  EXPECT_TRUE(run->isDone());
  // An empty plan never leaves idle, unlike a plan whose slots are all too late, which claims the
  // camera and ends in finished.
  EXPECT_EQ(run->phase(), ShootRunState::idle);
  EXPECT_EQ(rig.source->beginRuns, 0);
  EXPECT_EQ(run->nextSlotTime(), std::nullopt);
}

TEST(ShootPlanRunnerTest, TheAnchorIsReleasedAtItsDueTimeAndTheMembersBackToBack) {
  RunnerRig rig;
  const std::int64_t due1 = rig.t0 + 10'000;
  const std::int64_t due2 = rig.t0 + 20'000;
  // The second and third frames are equal on purpose: four frames make only three writes.
  std::vector<ExposureSetting> items = {frameAt(due1, 0.5, 100), frameAt(due1, 0.25, 200), frameAt(due1, 0.25, 200),
                                        frameAt(due2, 0.004, 400)};
  items[0].label = "Sun";
  auto run = rig.runner(items);
  std::vector<ShootRunState> phases;
  auto listening = run->addListener([&] {
    if (phases.empty() || phases.back() != run->phase()) phases.push_back(run->phase());
  });
  testing::LogCapture log;
  run->start();
  EXPECT_EQ(rig.source->beginRuns, 1);
  EXPECT_EQ(run->phase(), ShootRunState::waiting);
  EXPECT_EQ(run->nextSlotTime()->millisecondsSinceEpoch(), due1);
  ASSERT_TRUE(rig.runOut(*run));

  // The first write comes 650 ms ahead (a 250 ms average write); the anchor at
  // its due time; each member once the frame before it returned.
  ASSERT_EQ(rig.source->writes.size(), 3u);
  EXPECT_EQ(rig.source->writes[0].atMs, due1 - 650);
  // The member's write waits for the anchor's 500 ms exposure, since this source does not allow
  // writes during one.
  EXPECT_EQ(rig.source->writes[1].atMs, due1 + 500);
  // Nothing has been confirmed before the first write, so it carries no previous exposure; the
  // next one carries the anchor's.
  EXPECT_FALSE(rig.source->writes[0].previous.has_value());
  EXPECT_EQ(rig.source->writes[1].previous->iso, 100);
  ASSERT_EQ(rig.source->fires.size(), 4u);
  const std::int64_t fireTimes[] = {due1, due1 + 500, due1 + 750, due2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rig.source->fires[i].atMs, fireTimes[i]) << i;
  // The third frame equals the second's confirmed exposure: no write.
  EXPECT_EQ(rig.source->writes[2].target.iso, 400);
  // After two writes of 0 ms the average is 122.5 ms: a lead of 395 ms.
  EXPECT_EQ(rig.source->writes[2].atMs, due2 - 395);

  ASSERT_EQ(run->records().size(), 4u);
  // A record is stamped when its frame has returned, not when the shutter opens: the anchor opens
  // at due1 and is stamped 500 ms later, and the last frame, of 0.004 s, 4 ms after due2.
  const std::int64_t firedAt[] = {due1 + 500, due1 + 750, due1 + 1000, due2 + 4};
  for (std::size_t i = 0; i < 4; ++i) {
    const ShotRecord& record = run->records()[i];
    EXPECT_EQ(record.target.iso, items[i].iso);
    EXPECT_EQ(record.target.shutterSeconds, items[i].shutterSeconds);
    EXPECT_EQ(record.firedAt.millisecondsSinceEpoch(), firedAt[i]) << i;
    ASSERT_TRUE(record.applied.has_value());
    EXPECT_EQ(record.applied->iso, items[i].iso);
  }
  EXPECT_EQ(run->firedCount(), 4);
  // Releases are counted apart from fired frames. They agree here, but a camera bracket that fails
  // part-way sets them apart.
  EXPECT_EQ(run->shutterCount(), 4);
  EXPECT_EQ(run->progress(), 4);
  EXPECT_EQ(run->skippedCount(), 0);
  EXPECT_EQ(run->failedCount(), 0);
  EXPECT_EQ(run->plannedCount(), 4);
  EXPECT_EQ(run->plannedBySlot().at(base::DateTime::fromMillisecondsSinceEpoch(due1, true)), 3);
  EXPECT_EQ(run->startedSlots().size(), 2u);
  EXPECT_EQ(run->lastFired()->iso, 400);
  // The first slot's frames end at due1 + 1000, 9 s before the next slot is due, so there is no
  // overrun.
  EXPECT_EQ(run->maxOverrunMs(), 0);
  EXPECT_EQ(run->phase(), ShootRunState::finished);
  EXPECT_FALSE(run->running());
  EXPECT_EQ(rig.source->endRuns, 1);
  EXPECT_EQ(phases, (std::vector<ShootRunState>{ShootRunState::waiting, ShootRunState::firing, ShootRunState::waiting,
                                                ShootRunState::firing, ShootRunState::finished}));
  EXPECT_TRUE(testing::hasLine(log, "shoot: frame 1 fired — Sun 0.5s f/8.0 ISO 100"));
  // A frame without a label is logged with a dash in its place.
  EXPECT_TRUE(testing::hasLine(log, "shoot: frame 4 fired — - 0.004s f/8.0 ISO 400"));
  EXPECT_TRUE(testing::hasLine(
      log, "shoot: group 1/2 — 3 frame(s) due " + base::DateTime::fromMillisecondsSinceEpoch(due1, true).toString()));
}

// The expected leads fit 2 × average + 150 ms, where the average starts at 250 ms and each write
// moves it to 0.7 × old + 0.3 × measured. With writes of 1000 ms: 250 gives 650, then 175 + 300 =
// 475 gives 1100, then 632.5 gives 1415. With writes of 5000 ms the second average is 1675, and
// its 3500 is cut to 3000.
TEST(ShootPlanRunnerTest, TheWakeUpFollowsTheMeasuredWriteTime) {
  struct Case {
    std::chrono::milliseconds writeTime;
    std::vector<std::int64_t> leadMs;  // worked out by hand from the smoothing and the 250..3000 ms bounds
  } cases[] = {
      {0ms, {650, 500, 395, 322, 270, 250, 250}},
      {1000ms, {650, 1100, 1415, 1636}},
      {5000ms, {650, 3000, 3000, 3000}},
  };
  for (const Case& c : cases) {
    RunnerRig rig;
    rig.source->writeTime = c.writeTime;
    std::vector<ExposureSetting> items;
    // Slots a minute apart, each at another ISO so that every anchor is written.
    for (std::size_t k = 0; k < c.leadMs.size(); ++k) {
      // The ISO alternates between 100 and 200, as an anchor equal to the confirmed exposure would
      // not be written and would show no lead.
      items.push_back(frameAt(rig.t0 + 60'000 * static_cast<std::int64_t>(k + 1), 0.01, 100 * (k % 2 + 1)));
    }
    auto run = rig.runner(items);
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    ASSERT_EQ(rig.source->writes.size(), c.leadMs.size());
    for (std::size_t k = 0; k < c.leadMs.size(); ++k) {
      const std::int64_t due = rig.t0 + 60'000 * static_cast<std::int64_t>(k + 1);
      EXPECT_EQ(due - rig.source->writes[k].atMs, c.leadMs[k]) << c.writeTime.count() << " ms, slot " << k;
      // A write slower than the lead delays the anchor, never the other way.
      EXPECT_EQ(rig.source->fires[k].atMs, std::max(due, rig.source->writes[k].atMs + c.writeTime.count()));
    }
    // The first 5000 ms write ends 4350 ms after the due time and its frame is still fired:
    // lateness added by the write does not get a slot skipped.
    EXPECT_EQ(run->firedCount(), static_cast<int>(c.leadMs.size()));
  }
}

// The overlap is with the transfer. When the source allows it, the next write starts as soon as
// the exposure ends instead of after the frame has returned.
TEST(ShootPlanRunnerTest, MemberWritesOverlapTheFrameWhenTheSourceAllowsIt) {
  struct Case {
    bool writesDuringExposure;
    bool secondMetered;
    std::vector<std::int64_t> writeAt;  // after the anchor's
    std::vector<std::int64_t> fireAt;
  };
  // Frames of 1 s, 0.5 s and 0.25 s, each followed by 400 ms of transfer;
  // writes take 100 ms. Times from the due time.
  const Case cases[] = {
      {false, false, {1400, 2400}, {0, 1500, 2500}},
      {true, false, {1000, 1900}, {0, 1400, 2300}},
      // A metered frame is prepared first, so its write waits for the frame before it.
      {true, true, {1400, 2000}, {0, 1500, 2400}},
  };
  for (const Case& c : cases) {
    RunnerRig rig;
    rig.source->writesDuringExposure = c.writesDuringExposure;
    rig.source->writeTime = 100ms;
    rig.source->transferTime = 400ms;
    const std::int64_t due = rig.t0 + 10'000;
    std::vector<ExposureSetting> items = {frameAt(due, 1.0), frameAt(due, 0.5), frameAt(due, 0.25)};
    // The flag makes the run call prepareFrame for this frame. The third frame is not flagged, so
    // its write overlaps again: at 2000, when the second exposure ends.
    items[1].reference = c.secondMetered;
    auto run = rig.runner(items);
    std::vector<std::int64_t> prepared;
    run->prepareFrame = [&](ExposureSetting) -> QCoro::Task<> {
      prepared.push_back(rig.nowMs() - due);
      co_return;
    };
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    ASSERT_EQ(rig.source->writes.size(), 3u);
    // Write 0 is the anchor's, made before the due time, so the members' writes start at index 1.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(rig.source->writes[i + 1].atMs - due, c.writeAt[i]) << i;
    ASSERT_EQ(rig.source->fires.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rig.source->fires[i].atMs - due, c.fireAt[i]) << i;
    EXPECT_EQ(prepared, c.secondMetered ? std::vector<std::int64_t>{1400} : std::vector<std::int64_t>{});
    EXPECT_EQ(run->firedCount(), 3);
  }
}

// To be offered to the camera, a slot needs the same step on each frame and neighbouring shutters
// that differ by that step, rising or falling, within 1/3 EV. From 1/250 to 1/60 is about 2.06 EV
// against a step of 1, so the uneven case is fired frame by frame.
TEST(ShootPlanRunnerTest, AnEvenShutterBracketGoesToTheCameraWhenItCanShootOne) {
  using Script = testing::ScriptedCaptureSource::BracketScript;
  struct Case {
    const char* name;
    std::vector<double> shutters;
    std::vector<std::optional<double>> steps;
    std::optional<Script> camera;
    bool offered;     // fireBracket was called
    // The centre is the frame at index count / 2 in plan order: the second one, both of three
    // frames and of two.
    double centre;    // its centre shutter
    // Single frames replace a bracket that was declined or that failed before a release. Once a
    // shutter has been released they would repeat part of the slot, so the slot is given up with
    // one failure.
    int singleFires;  // frames then fired one by one
    // A short bracket counts the missing frames as failed: 2 taken of 3 gives 2 fired and 1
    // failed. A bracket that fails before a release also counts 1 failed, although all 3 frames
    // are then fired singly.
    int fired, failed, records, shutterReleases;
  };
  const std::optional<double> one = 1.0;
  // The cases that are not offered still script a bracket that would succeed, so the refusal comes
  // from the run and not from the camera.
  const Case cases[] = {
      {"rising",
       {1.0 / 500, 1.0 / 250, 1.0 / 125},
       {one, one, one},
       Script{3, 3, false},
       true,
       1.0 / 250,
       0,
       3,
       0,
       3,
       3},
      {"falling",
       {1.0 / 125, 1.0 / 250, 1.0 / 500},
       {one, one, one},
       Script{3, 3, false},
       true,
       1.0 / 250,
       0,
       3,
       0,
       3,
       3},
      {"uneven", {1.0 / 500, 1.0 / 250, 1.0 / 60}, {one, one, one}, Script{3, 3, false}, false, 0, 3, 3, 0, 3, 3},
      {"declined", {1.0 / 500, 1.0 / 250, 1.0 / 125}, {one, one, one}, std::nullopt, true, 1.0 / 250, 3, 3, 0, 3, 3},
      {"short",
       {1.0 / 500, 1.0 / 250, 1.0 / 125},
       {one, one, one},
       Script{2, 2, false},
       true,
       1.0 / 250,
       0,
       2,
       1,
       2,
       2},
      {"fails after a release",
       {1.0 / 500, 1.0 / 250, 1.0 / 125},
       {one, one, one},
       Script{1, 0, true},
       true,
       1.0 / 250,
       0,
       0,
       1,
       0,
       1},
      {"fails before a release",
       {1.0 / 500, 1.0 / 250, 1.0 / 125},
       {one, one, one},
       Script{0, 0, true},
       true,
       1.0 / 250,
       3,
       3,
       1,
       3,
       3},
      {"descriptors differ",
       {1.0 / 500, 1.0 / 250, 1.0 / 125},
       {one, 2.0, one},
       Script{3, 3, false},
       false,
       0,
       3,
       3,
       0,
       3,
       3},
      {"no descriptor",
       {1.0 / 500, 1.0 / 250, 1.0 / 125},
       {std::nullopt, std::nullopt, std::nullopt},
       Script{3, 3, false},
       false,
       0,
       3,
       3,
       0,
       3,
       3},
      // A step that differs from the descriptor's by exactly 1/3 EV passes (equal
      // shutters against a 1/3 EV step), as does 1 EV against 4/3 EV; a hair more is refused.
      {"step at the tolerance",
       {1.0 / 250, 1.0 / 250},
       {1.0 / 3.0, 1.0 / 3.0},
       Script{2, 2, false},
       true,
       1.0 / 250,
       0,
       2,
       0,
       2,
       2},
      {"step within the tolerance",
       {1.0 / 500, 1.0 / 250},
       {4.0 / 3.0, 4.0 / 3.0},
       Script{2, 2, false},
       true,
       1.0 / 250,
       0,
       2,
       0,
       2,
       2},
      {"step past the tolerance", {1.0 / 500, 1.0 / 250}, {1.34, 1.34}, Script{2, 2, false}, false, 0, 2, 2, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerRig rig;
    // An empty script makes the source decline, but it logs the call first, so a declined bracket
    // still counts as offered.
    rig.source->bracket = c.camera;
    const std::int64_t due = rig.t0 + 5000;
    std::vector<ExposureSetting> items;
    for (std::size_t i = 0; i < c.shutters.size(); ++i) {
      items.push_back(frameAt(due, c.shutters[i]));
      items.back().bracketStep = c.steps[i];
    }
    auto run = rig.runner(items);
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    ASSERT_EQ(rig.source->brackets.size(), c.offered ? 1u : 0u);
    if (c.offered) {
      EXPECT_EQ(rig.source->brackets[0].centre.shutterSeconds, c.centre);
      EXPECT_EQ(rig.source->brackets[0].count, static_cast<int>(c.shutters.size()));
      // Read only when a bracket was offered: the case without descriptors has no step to
      // dereference.
      EXPECT_EQ(rig.source->brackets[0].step, *c.steps[0]);
    }
    EXPECT_EQ(static_cast<int>(rig.source->fires.size()), c.singleFires);
    EXPECT_EQ(run->firedCount(), c.fired);
    EXPECT_EQ(run->failedCount(), c.failed);
    EXPECT_EQ(static_cast<int>(run->records().size()), c.records);
    EXPECT_EQ(run->shutterCount(), c.shutterReleases);
    // Records follow plan order, for falling shutters too, and a short bracket records the leading
    // frames.
    for (std::size_t j = 0; j < run->records().size(); ++j) {
      EXPECT_EQ(run->records()[j].target.shutterSeconds, c.shutters[j]);
    }
  }
}

TEST(ShootPlanRunnerTest, ACameraBracketIsNotUsedInASlotWithACadenceBudget) {
  RunnerRig rig;
  rig.source->bracket = testing::ScriptedCaptureSource::BracketScript{3, 3, false};
  const std::int64_t due = rig.t0 + 5000;
  std::vector<ExposureSetting> items = {frameAt(due, 1.0 / 500), frameAt(due, 1.0 / 250), frameAt(due, 1.0 / 125)};
  // The same shutters and steps go to the camera in the test above; the budget is what makes the
  // difference here.
  for (ExposureSetting& item : items) item.bracketStep = 1.0;
  auto run = rig.runner(items);
  run->groupAdapter = [](const std::vector<ExposureSetting>& slot) {
    // A bracket is one call for all its frames, which leaves no point between them to test the
    // budget. The 5 s are ample, so no frame is skipped for time.
    return GroupPlan{slot, slot, slot.front().time.add(base::Duration::seconds(5)), 100};
  };
  run->start();
  ASSERT_TRUE(rig.runOut(*run));
  EXPECT_TRUE(rig.source->brackets.empty());
  EXPECT_EQ(rig.source->fires.size(), 3u);
  EXPECT_TRUE(run->failureBySlot().empty());
}

TEST(ShootPlanRunnerTest, SlotsMoreThanTwoSecondsPastAreSkipped) {
  // The limit is inclusive: a slot 2000 ms late is fired, one 2001 ms late is not. Skipping counts
  // frames rather than slots, hence 2.
  struct Case {
    std::int64_t lateMs;
    bool fired;
  } cases[] = {{2001, false}, {2000, true}, {1500, true}, {0, true}};
  for (const Case& c : cases) {
    RunnerRig rig;
    auto run = rig.runner({frameAt(rig.t0 - c.lateMs, 0.01), frameAt(rig.t0 - c.lateMs, 0.02)});
    run->start();
    ASSERT_TRUE(rig.runOut(*run));
    EXPECT_EQ(rig.source->fires.size(), c.fired ? 2u : 0u) << c.lateMs;
    EXPECT_EQ(run->skippedCount(), c.fired ? 0 : 2) << c.lateMs;
    if (c.fired && !rig.source->fires.empty()) EXPECT_EQ(rig.source->fires[0].atMs, rig.t0) << c.lateMs;
    // The camera is claimed and given back even when nothing is left to fire.
    EXPECT_EQ(rig.source->beginRuns, 1);
    EXPECT_EQ(rig.source->endRuns, 1);
    EXPECT_EQ(run->phase(), ShootRunState::finished);
  }
}

TEST(ShootPlanRunnerTest, ASlotThatStartsLateIsReportedAsTheOverrunOfTheOneBefore) {
  RunnerRig rig;
  // The frames have a shutter time of 0, so each one takes just this transfer.
  rig.source->transferTime = 2500ms;
  testing::LogCapture log;
  // A 1.5 s late slot fires at once; its frame ends 2.5 s later, when the
  // next slot is 2.5 s overdue (the overrun) and skipped, and the one after
  // it 1.5 s overdue and fired late.
  auto run = rig.runner({frameAt(rig.t0 - 1500, 0.0), frameAt(rig.t0, 0.0, 200), frameAt(rig.t0 + 1000, 0.0, 100),
                         frameAt(rig.t0 + 60'000, 0.0, 200)});
  run->start();
  // By now the third slot's frame has returned, at 2.5 + 2.5 = 5 s, and the fourth slot is still
  // 50 s ahead.
  rig.clock.advance(10s);
  // A next slot still ahead is no overrun.
  EXPECT_EQ(run->overrunMs(), 0);
  EXPECT_EQ(run->nextSlotTime()->millisecondsSinceEpoch(), rig.t0 + 60'000);
  ASSERT_TRUE(rig.runOut(*run));
  ASSERT_EQ(rig.source->fires.size(), 3u);
  EXPECT_EQ(rig.source->fires[0].atMs, rig.t0);
  EXPECT_EQ(rig.source->fires[1].atMs, rig.t0 + 2500);
  EXPECT_EQ(rig.source->fires[1].frame.iso, 100);
  EXPECT_EQ(rig.source->fires[2].atMs, rig.t0 + 60'000);
  EXPECT_EQ(run->skippedCount(), 1);
  // The largest overrun is kept, while overrunMs goes back to 0 once the next slot lies ahead.
  EXPECT_EQ(run->maxOverrunMs(), 2500);
  EXPECT_EQ(run->overrunMs(), 0);
  EXPECT_TRUE(testing::hasLine(log, "shoot: burst overran its slot by 2500 ms"));
  // The skipped slot does not count as started.
  EXPECT_EQ(run->startedSlots().size(), 3u);
}

TEST(ShootPlanRunnerTest, WithoutACameraRemoteRunsAreNotAvailable) {
  // The hooks port is shared beyond this test, so it is emptied first instead of relying on what
  // ran before.
  cameraRemoteHooksPort.clear();
  EXPECT_FALSE(scheduleRunsAvailable());
  AutoShootSwitch controller([] { return base::DateTime::now(); },
                             [] { return std::vector<ExposureSetting>{frameAt(0, 0.01)}; });
  controller.windowOpen = true;
  armAutoShoot(controller);
  // Arming still succeeds without a remote; what shows that no run was made is the null runner.
  EXPECT_TRUE(controller.armed);
  EXPECT_EQ(controller.runner(), nullptr);
}

}  // namespace
}  // namespace orvane::planning
