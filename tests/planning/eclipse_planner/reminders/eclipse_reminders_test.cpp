/*
 * Drives the reminders by hand against a fake clock: a test sets nowMs_, calls reminderTick and
 * reads what the recording services collected. The fixture builds the exposure table state first
 * and the reminders on top of it, and both share the rehearsal offset, the run controller and the
 * shown flag. Live reminders read the clock as it is, while a rehearsal adds an offset so that the
 * rows seem to be seconds away. Beeps, haptics, scrolls, camera aims and planning time changes
 * land in lists, whose order lets a test check the first or the latest effect.
 */
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/net/network_time.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using platform::services::HapticKind;

// One recorded call of the beep service. The defaulted comparison lets whole lists be compared, so
// an extra or missing beep fails a test too.
struct Beep {
  bool longBeep;
  int frequencyHz;
  friend bool operator==(const Beep&, const Beep&) = default;
};

// The table of the total solar eclipse of 2026-08-12 seen from northern
// Spain, on a clock the test moves.
class EclipseRemindersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const planning::EclipseEntry entry{astro::EclipseFamily::solar, astro::EclipseKind::Total, 1.0,
                                  base::DateTime::utc(2026, 8, 12, 17, 46).millisecondsSinceEpoch()};
    // The coordinates match those the place service gives below, so the table and the reminders
    // work for one observer.
    const SelectedEclipseCircumstances circumstances = computeSelectedCircumstances(entry, astro::Observer{43, -5, 0});
    ASSERT_TRUE(circumstances.solar);
    messages_ = root::lookupCardMessages(common::parseLocaleName("en"));
    state_ = std::make_unique<EclipseExposureTableState>(
        EclipseExposureTableInputs{entry, circumstances.solar, std::nullopt},
        [this](std::string_view key) { return messages_->message(key); });
    // The table has to be shown, filled and past its first frame before its rows are read below.
    state_->setShown(true);
    state_->initExposureTable();
    state_->onFirstFrame();
    rows_ = state_->visibleRows();
    // Tests index rows 0 to 2 directly, so a shorter table has to stop here.
    ASSERT_GE(rows_.size(), 3U);
    // Months before the eclipse, so a rehearsal starts at row 0 unless a test moves planning_.
    planning_ = base::DateTime::utc(2026, 1, 1);
    // A minute ahead lies well outside the countdown, which begins about 5.5 s before a row, so
    // starting makes no sound.
    nowMs_ = rowMs(0) - 60'000;
    EclipseReminderServices services{
        .now = [this] { return base::DateTime::fromMillisecondsSinceEpoch(nowMs_, true); },
        .tableClock =
            [this] {
              // The offset counts only while rehearsing. With now 60 s before row 0 and an offset
              // of 55,000 ms, the table clock reads 5 s before row 0.
              return base::DateTime::fromMillisecondsSinceEpoch(
                  nowMs_ + (state_->rehearsing() ? state_->rehearsalOffsetMs() : 0), true);
            },
        .ensureTimeSync = [this] { ++timeSyncs_; },
        .hasPlanningContext = [] { return true; },
        .planningTime = [this] { return planning_; },
        .setPlanningTime = [this](const base::DateTime& t, bool feedback) { planningSets_.push_back({t, feedback}); },
        .beep = [this](bool longBeep, int hz) { beeps_.push_back({longBeep, hz}); },
        .haptic = [this](HapticKind kind) { haptics_.push_back(kind); },
        .place = [] { return std::optional(std::pair{43.0, -5.0}); },
        .bodyDirectionAt = [](std::int64_t) { return std::pair{281.5, 12.0}; },
        .aimCamera = [this](double azimuth) { aimed_.push_back(azimuth); },
    };
    // The callbacks capture the fixture and write to its members, so the reminders must not
    // outlive it.
    reminders_ = std::make_unique<EclipseReminders>(
        *state_, std::move(services),
        EclipseReminderView{[this] { ++rebuilds_; }, [this](int index) {
                              scrolledTo_.push_back(index);
                              return true;
                            }});
  }

  void TearDown() override {
    // The reminders were built on *state_, so they go first, while the state still exists.
    reminders_.reset();
    state_.reset();
  }

  std::int64_t rowMs(std::size_t i) const { return rows_[i].time.millisecondsSinceEpoch(); }

  // Kept as a member because the table's message lookup reads it through the fixture whenever it
  // is called.
  std::shared_ptr<const common::AppLocalizations> messages_;
  std::unique_ptr<EclipseExposureTableState> state_;
  std::unique_ptr<EclipseReminders> reminders_;
  std::vector<EclipseExposureRow> rows_;
  std::int64_t nowMs_ = 0;
  // Stays as the test set it: the setPlanningTime service records the call without changing this
  // value, so it can be compared with the time put back after a rehearsal.
  base::DateTime planning_;
  int timeSyncs_ = 0;
  int rebuilds_ = 0;
  std::vector<std::pair<base::DateTime, bool>> planningSets_;
  std::vector<Beep> beeps_;
  std::vector<HapticKind> haptics_;
  std::vector<int> scrolledTo_;
  std::vector<double> aimed_;
};

TEST_F(EclipseRemindersTest, LiveRemindersCountDownToEachRow) {
  reminders_->startLiveReminders();
  EXPECT_TRUE(reminders_->liveRemindersOn());
  EXPECT_TRUE(reminders_->liveTickerRunning());
  EXPECT_TRUE(eclipseRemindersActive().value());
  EXPECT_TRUE(state_->runController()->windowOpen);
  EXPECT_GE(timeSyncs_, 1);
  EXPECT_TRUE(beeps_.empty());  // a minute before the first row

  nowMs_ = rowMs(1) - 5400;  // the first row has passed, the second is 5.4 s away
  reminders_->reminderTick();
  EXPECT_EQ(reminders_->activeRowIndex(), 0);
  EXPECT_EQ(scrolledTo_.back(), 0);
  // 5400 ms rounds to 5, which is inside the countdown but not its last second: a short 900 Hz
  // beep with a light haptic.
  EXPECT_EQ(beeps_, (std::vector<Beep>{{false, 900}}));
  EXPECT_EQ(haptics_, (std::vector<HapticKind>{HapticKind::light}));
  // 5400 − 300 = 5100 ms still rounds to 5, so the mark of row and second is unchanged.
  nowMs_ += 300;  // the same rounded second beeps once
  reminders_->reminderTick();
  EXPECT_EQ(beeps_.size(), 1U);
  nowMs_ = rowMs(1) - 400;
  reminders_->reminderTick();
  EXPECT_EQ(beeps_.back(), (Beep{true, 1200}));
  EXPECT_EQ(haptics_.back(), HapticKind::success);
  // 400 ms would round to 0, but the count never goes below 1 while the row is still ahead.
  EXPECT_EQ(reminders_->lastCountdown(), (CountdownMark{rowMs(1), 1}));

  reminders_->stopLiveReminders();
  EXPECT_FALSE(reminders_->liveTickerRunning());
  EXPECT_FALSE(eclipseRemindersActive().value());
  EXPECT_FALSE(state_->runController()->windowOpen);
}

TEST_F(EclipseRemindersTest, ARowThatIsNowIsActiveAndOneJustPastStaysSo) {
  reminders_->startLiveReminders();
  // Neither tick in the loop may beep: the row is no longer ahead, so the single beep counted at
  // the end belongs to the tick 1 ms before it.
  const std::size_t beepsBefore = beeps_.size();
  for (const std::int64_t at : {rowMs(1), rowMs(1) + 1}) {
    nowMs_ = at;
    reminders_->reminderTick();
    EXPECT_EQ(reminders_->activeRowIndex(), 1) << at - rowMs(1);
  }
  // The clock steps backwards here, so the active row has to be found from the time and not merely
  // moved forward.
  nowMs_ = rowMs(1) - 1;  // just before it the row before is active
  reminders_->reminderTick();
  EXPECT_EQ(reminders_->activeRowIndex(), 0);
  // 1 ms before a row is inside its countdown: the final beep.
  EXPECT_EQ(beeps_.size(), beepsBefore + 1);
  EXPECT_EQ(beeps_.back(), (Beep{true, 1200}));
}

TEST_F(EclipseRemindersTest, WhileAutoShootRunsOnlyTheFinalSecondSounds) {
  reminders_->startLiveReminders();
  state_->runController()->armed = true;
  nowMs_ = rowMs(1) - 3000;
  reminders_->reminderTick();
  EXPECT_TRUE(beeps_.empty());
  // The silent second is still recorded as counted; Auto Shoot mutes the beep, not the countdown.
  EXPECT_EQ(reminders_->lastCountdown(), (CountdownMark{rowMs(1), 3}));
  // 700 ms rounds to 1, the final second, which sounds even while armed.
  nowMs_ = rowMs(1) - 700;
  reminders_->reminderTick();
  EXPECT_EQ(beeps_, (std::vector<Beep>{{true, 1200}}));
  state_->runController()->armed = false;
}

TEST_F(EclipseRemindersTest, RehearsalPlaysOnAShiftedClockAndEndsOnItsOwn) {
  planning_ = base::DateTime::fromMillisecondsSinceEpoch(rowMs(rows_.size() - 1) + 1, true);  // after the last row
  reminders_->startRehearsal();
  ASSERT_TRUE(reminders_->rehearsing());
  EXPECT_EQ(scrolledTo_.front(), 0);  // from the first row
  // Now is 60,000 ms before row 0, so the offset is 60,000 − 5000 = 55,000 ms.
  EXPECT_EQ(state_->rehearsalOffsetMs(), rowMs(0) - nowMs_ - 5000);
  EXPECT_TRUE(reminders_->rehearsalTickerRunning());
  EXPECT_FALSE(reminders_->liveTickerRunning());
  EXPECT_TRUE(eclipseRemindersActive().value());
  EXPECT_TRUE(state_->runController()->windowOpen);
  ASSERT_TRUE(reminders_->savedPlanningTime());
  EXPECT_EQ(*reminders_->savedPlanningTime(), planning_);
  // The first tick: five seconds before row 0; the map follows the clock.
  ASSERT_FALSE(planningSets_.empty());
  EXPECT_EQ(planningSets_.back().first.millisecondsSinceEpoch(), rowMs(0) - 5000);
  EXPECT_FALSE(planningSets_.back().second);
  // Starting runs a tick by itself: no reminderTick was called, yet the beep for 5 s is there.
  EXPECT_EQ(beeps_, (std::vector<Beep>{{false, 900}}));

  // The rehearsal clock passes the last row by 3 s: still on; 1 ms more: over.
  const std::int64_t offset = state_->rehearsalOffsetMs();
  // The table clock is now plus offset, so taking the offset away places that clock exactly 3000
  // ms after the last row.
  nowMs_ = rowMs(rows_.size() - 1) + 3000 - offset;
  reminders_->reminderTick();
  EXPECT_TRUE(reminders_->rehearsing());
  nowMs_ += 1;
  reminders_->reminderTick();
  EXPECT_FALSE(reminders_->rehearsing());
  EXPECT_FALSE(reminders_->rehearsalTickerRunning());
  // The offset has to return to 0, or a later reading would still be shifted.
  EXPECT_EQ(state_->rehearsalOffsetMs(), 0);
  EXPECT_FALSE(eclipseRemindersActive().value());
  EXPECT_FALSE(state_->runController()->windowOpen);
  EXPECT_EQ(planningSets_.back(), (std::pair{planning_, false}));  // the planning time is put back
  EXPECT_FALSE(reminders_->savedPlanningTime());
}

TEST_F(EclipseRemindersTest, RehearsalStartsAtTheFirstRowNotBeforeThePlanningTime) {
  // A row exactly at the planning time counts as still to come, so row 1 is chosen and not row 2.
  planning_ = rows_[1].time;
  reminders_->startRehearsal();
  EXPECT_EQ(scrolledTo_.front(), 1);
  EXPECT_EQ(state_->rehearsalOffsetMs(), rowMs(1) - nowMs_ - 5000);
  reminders_->startRehearsal();  // a second start stops it
  EXPECT_FALSE(reminders_->rehearsing());
}

TEST_F(EclipseRemindersTest, JumpingToARowMovesThePlanningTimeAndTheCamera) {
  reminders_->jumpToRow(rows_[2].time);
  EXPECT_EQ(planningSets_.back(), (std::pair{rows_[2].time, true}));
  // The azimuth comes from the direction service's pair {281.5, 12.0}; the altitude is not passed
  // on.
  EXPECT_EQ(aimed_, (std::vector<double>{281.5}));
  EXPECT_FALSE(reminders_->rehearsing());
  // During a rehearsal the clock jumps there too.
  reminders_->startRehearsal();
  // Real time moves on by 10 s, so the jump must work out a new offset from the current clock
  // instead of adding to the old one.
  nowMs_ += 10'000;
  reminders_->jumpToRow(rows_[2].time);
  EXPECT_EQ(state_->rehearsalOffsetMs(), rowMs(2) - nowMs_ - 5000);
  // The jump clears the active row; the next tick finds it again from the clock.
  EXPECT_EQ(reminders_->activeRowIndex(), -1);
  EXPECT_TRUE(state_->runController()->doneSlots.empty());
  reminders_->stopRehearsal();
}

TEST_F(EclipseRemindersTest, TheBellStartsStopsAndRehearses) {
  int asked = 0;
  // Makes a question that counts how often it is asked. The captures live in the lambda object and
  // not in the coroutine, so that object must last until its task has ended.
  const auto answering = [&asked](CountdownChoice choice) {
    return [&asked, choice]() -> QCoro::Task<CountdownChoice> {
      ++asked;
      co_return choice;
    };
  };
  testing::runTask(reminders_->toggleReminders(answering(CountdownChoice::cancel)));
  EXPECT_FALSE(reminders_->liveRemindersOn());
  testing::runTask(reminders_->toggleReminders(answering(CountdownChoice::start)));
  EXPECT_TRUE(reminders_->liveRemindersOn());
  testing::runTask(reminders_->toggleReminders(answering(CountdownChoice::start)));  // on: the bell stops them
  EXPECT_FALSE(reminders_->liveRemindersOn());
  // Cancel and the first start were asked; switching off was not, so the third toggle leaves the
  // count at 2.
  EXPECT_EQ(asked, 2);
  testing::runTask(reminders_->toggleReminders(answering(CountdownChoice::rehearse)));
  EXPECT_TRUE(reminders_->rehearsing());
  testing::runTask(reminders_->toggleReminders(answering(CountdownChoice::start)));  // the bell ends the rehearsal
  EXPECT_FALSE(reminders_->rehearsing());
  EXPECT_FALSE(reminders_->liveRemindersOn());
  EXPECT_EQ(asked, 3);
  // An answer that comes once the page is gone changes nothing.
  state_->setShown(false);
  testing::runTask(reminders_->toggleReminders(answering(CountdownChoice::start)));
  EXPECT_FALSE(reminders_->liveRemindersOn());
}

TEST_F(EclipseRemindersTest, TicksDoNothingOnceThePageIsGone) {
  reminders_->startLiveReminders();
  // Read after the start, which may rebuild the view itself, so only the tick below is measured.
  const int rebuilds = rebuilds_;
  state_->setShown(false);
  // On a shown page, 2 s before a row would beep, so the silence comes from the page being gone.
  nowMs_ = rowMs(1) - 2000;
  reminders_->reminderTick();
  EXPECT_EQ(rebuilds_, rebuilds);
  EXPECT_TRUE(beeps_.empty());
  state_->setShown(true);
  reminders_->stopLiveReminders();
}

TEST_F(EclipseRemindersTest, ClosingThePageEndsARehearsalAndPutsThePlanningTimeBack) {
  reminders_->startRehearsal();
  ASSERT_TRUE(eclipseRemindersActive().value());
  const int rebuilds = rebuilds_;
  reminders_->close();
  EXPECT_FALSE(reminders_->rehearsalTickerRunning());
  EXPECT_FALSE(reminders_->liveTickerRunning());
  EXPECT_FALSE(eclipseRemindersActive().value());
  // Closing mid-rehearsal puts the planning time back just as a normal end does, without feedback.
  EXPECT_EQ(planningSets_.back(), (std::pair{planning_, false}));
  EXPECT_EQ(rebuilds_, rebuilds);  // the closing page is not rebuilt
  // Live reminders end too.
  reminders_->startLiveReminders();
  // The same object can be started again after a close, and a second close ends that run as well.
  reminders_->close();
  EXPECT_FALSE(reminders_->liveRemindersOn());
  EXPECT_FALSE(eclipseRemindersActive().value());
}

TEST_F(EclipseRemindersTest, RowsExpandAndFoldAgain) {
  reminders_->toggleRowExpanded(2);
  reminders_->toggleRowExpanded(4);
  EXPECT_EQ(reminders_->expandedRows(), (std::set<int>{2, 4}));
  // Toggling row 2 again removes it and leaves row 4 expanded, so rows fold independently of each
  // other.
  reminders_->toggleRowExpanded(2);
  EXPECT_EQ(reminders_->expandedRows(), (std::set<int>{4}));
}

}  // namespace
}  // namespace orvane::planning
