/*
 * Runs pickKeyFrameTime() with scripted answers instead of picker dialogs and checks the time it
 * returns. A test first sets the answers in the scripted pickers, then pick() runs the coroutine
 * to its end, and the recorded asks tell which pickers were opened and with what limits.
 */
#include "planning/ephemeris/key_frame_pick.h"

#include <gtest/gtest.h>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// Pickers that answer as told and remember what they were shown.
struct ScriptedPickers {
  // No value stands for a picker the user dismissed.
  std::optional<QDate> date;
  std::optional<QTime> time;
  std::vector<std::tuple<QDate, QDate, QDate>> dateAsks;
  std::vector<QTime> timeAsks;

  // The pickers point back to this object and read the answers when asked, so it has to outlive
  // them.
  KeyFramePickers pickers() {
    KeyFramePickers p;
    p.pickDate = [this](QDate initial, QDate first, QDate last) -> QCoro::Task<std::optional<QDate>> {
      dateAsks.emplace_back(initial, first, last);
      co_return date;
    };
    p.pickTime = [this](QTime initial) -> QCoro::Task<std::optional<QTime>> {
      timeAsks.push_back(initial);
      co_return time;
    };
    return p;
  }
};

class KeyFramePickTest : public ::testing::Test {
 protected:
  // The display zone is shared by the process. Another zone left by an earlier test would shift
  // the clock times away from those of DateTime::local().
  void SetUp() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }

  DateTime pick(std::optional<DateTime> start, std::optional<Duration> length) {
    return testing::runTask(pickKeyFrameTime(&sheet, keyFrame, start, length, scripted.pickers()));
  }

  QWidget sheet;
  ScriptedPickers scripted;
  DateTime keyFrame = DateTime::local(2026, 6, 10, 21, 35);
};

TEST_F(KeyFramePickTest, AWindowWithinOneDayAsksOnlyForTheTime) {
  scripted.time = QTime(22, 5);
  // The window runs from 20:00 to 23:00 on the key frame's day, so the date is settled and the
  // time picker starts at the key frame's 21:35.
  const DateTime picked = pick(DateTime::local(2026, 6, 10, 20, 0), Duration::hours(3));
  EXPECT_TRUE(scripted.dateAsks.empty());
  EXPECT_EQ(scripted.timeAsks, std::vector<QTime>{QTime(21, 35)});
  EXPECT_EQ(picked, DateTime::local(2026, 6, 10, 22, 5));
}

TEST_F(KeyFramePickTest, AWindowOverSeveralDaysOffersItsDatesFirst) {
  scripted.date = QDate(2026, 6, 12);
  scripted.time = QTime(4, 50);
  const DateTime picked = pick(DateTime::local(2026, 6, 9, 22, 0), Duration::days(4));
  ASSERT_EQ(scripted.dateAsks.size(), 1u);
  // Four days from 9 June 22:00 end on 13 June 22:00: the picker starts on the key frame's day and
  // offers the 9th to the 13th.
  EXPECT_EQ(scripted.dateAsks[0], std::make_tuple(QDate(2026, 6, 10), QDate(2026, 6, 9), QDate(2026, 6, 13)));
  EXPECT_EQ(picked, DateTime::local(2026, 6, 12, 4, 50));
}

TEST_F(KeyFramePickTest, ADismissedPickerOrAClosedSheetKeepsTheKeyFrame) {
  const struct {
    const char* name;
    std::optional<QDate> date;
    std::optional<QTime> time;
    std::optional<Duration> length;
  } cases[] = {
      {"date dismissed", std::nullopt, QTime(1, 0), Duration::days(3)},
      {"time dismissed", QDate(2026, 6, 11), std::nullopt, Duration::days(3)},
      {"no window, time dismissed", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Clears the asks as well as the answers of the case before.
    scripted = {};
    scripted.date = c.date;
    scripted.time = c.time;
    const std::optional<DateTime> start = c.length ? std::optional(DateTime::local(2026, 6, 9)) : std::nullopt;
    EXPECT_EQ(pick(start, c.length), keyFrame) << c.name;
  }
  // The sheet went while the date picker was open.
  scripted = {};
  scripted.date = QDate(2026, 6, 11);
  scripted.time = QTime(3, 0);
  auto* gone = new QWidget;
  KeyFramePickers pickers = scripted.pickers();
  auto ask = pickers.pickDate;
  // The sheet is deleted before the date is answered. Both answers are valid, so the unchanged key
  // frame and the unopened time picker can come just from noticing that the sheet is gone.
  pickers.pickDate = [gone, ask](QDate a, QDate b, QDate c) {
    delete gone;
    return ask(a, b, c);
  };
  EXPECT_EQ(testing::runTask(pickKeyFrameTime(gone, keyFrame, DateTime::local(2026, 6, 9), Duration::days(3), pickers)),
            keyFrame);
  EXPECT_TRUE(scripted.timeAsks.empty());
}

}  // namespace
}  // namespace orvane::planning
