/*
 * Tests the two parts of the track time panel on their own: the row with the start time and its
 * buttons, and the scrubber that turns pointer positions into shares of a span. Both get their
 * state from outside, the row through its options and the scrubber through setTimes, and both
 * report input by callback. The row's texts hold clock times, so the time zone is fixed.
 */
#include <QLabel>

#include "map/selection/ui/tracks/track_time_row.h"
#include "map/selection/ui/tracks/track_time_scrubber.h"
#include "platform/ui/theme.h"
#include "selection_ui_fixture.h"
#include "support/scoped_time_zone.h"

namespace orvane::map {
namespace {

using user_data::Track;
using user_data::TrackTimeMode;
using user_data::TrackTimePinEdge;

constexpr std::int64_t kStart = 1'700'000'000'000;  // Tue Nov 14 2023 22:13:20 UTC

class TrackTimePanelTest : public testing::SelectionUiTest {
 protected:
  orvane::testing::ScopedTimeZone zone{"UTC"};
};

// The span of 3'600'000 ms is the 1h in the label. An override moves an absolute track but only
// places a relative one.
Track trackOf(TrackTimeMode mode, std::optional<std::int64_t> override) {
  Track track;
  track.id = "t";
  track.timeMode = mode;
  track.recordedStart = kStart;
  track.recordedEnd = kStart + 3'600'000;
  track.overrideStart = override;
  return track;
}

TEST_F(TrackTimePanelTest, RowShowsTheStartOrNoTimeAndTheButtonsItsStateAllows) {
  struct Case {
    const char* name;
    Track track;
    std::optional<TrackTimePinEdge> pinned;
    bool timeShown;
    bool reset;
    QString mainTooltip;
  };
  // A time shows if the start is known, either recorded in absolute mode or given by an override.
  // Reset needs an absolute track that was moved, and it is absent while pinning, when the main
  // button reads Done.
  const std::vector<Case> cases = {
      {"recorded", trackOf(TrackTimeMode::absolute, std::nullopt), std::nullopt, true, false, "Adjust"},
      {"moved", trackOf(TrackTimeMode::absolute, kStart + 60'000), std::nullopt, true, true, "Adjust"},
      {"moved while pinning", trackOf(TrackTimeMode::absolute, kStart + 60'000), TrackTimePinEdge::start, true, false,
       "Done"},
      {"relative without start", trackOf(TrackTimeMode::relative, std::nullopt), std::nullopt, false, false, "Adjust"},
      {"untimed without start", trackOf(TrackTimeMode::none, std::nullopt), std::nullopt, false, false, "Adjust"},
      {"relative placed", trackOf(TrackTimeMode::relative, kStart), std::nullopt, true, false, "Adjust"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts from zero for each case. The row's callback refers to it, so the row is deleted
    // before the round ends.
    int adjusted = 0;
    auto* row = new TrackTimeRow({.track = c.track, .pinnedEdge = c.pinned,
                                  .planningTime = base::DateTime::fromMillisecondsSinceEpoch(kStart, true),
                                  .hint = "Set start time", .onAdjust = [&] { ++adjusted; }},
                                 &window);
    // Comparing with the fallback text lets one flag serve every case; the full label is checked
    // once after the loop.
    EXPECT_EQ(row->timeLabel()->text() != "No time set", c.timeShown) << row->timeLabel()->text().toStdString();
    EXPECT_EQ(row->resetButton() != nullptr, c.reset);
    EXPECT_EQ(row->mainButton()->toolTip(), c.mainTooltip);
    EXPECT_EQ(row->startChip() != nullptr, c.pinned.has_value());
    // The chips are null while nothing is pinned, so they may be touched only in the pinned case.
    if (c.pinned) EXPECT_TRUE(row->startChip()->selected());
    if (c.pinned) EXPECT_FALSE(row->endChip()->selected());
    // A tap on the row starts pinning only while not pinning.
    click(row, QPointF(5, 5));
    EXPECT_EQ(adjusted, c.pinned ? 0 : 1);
    delete row;
  }
  auto* row = new TrackTimeRow({.track = trackOf(TrackTimeMode::absolute, std::nullopt)}, &window);
  EXPECT_EQ(row->timeLabel()->text(), "Tue, Nov 14, 2023 10:13\u202fPM · 1h");
  delete row;
}

TEST_F(TrackTimePanelTest, ScrubberSeeksByPointerShareAndDimsOutsideTheSpan) {
  std::vector<double> seeks;
  auto* scrubber = new TrackTimeScrubber([&](double f) { seeks.push_back(f); }, &window);
  // A width of 200 makes the share x / 200: 50 gives 0.25, -40 gives -0.2 and 260 gives 1.3.
  scrubber->resize(200, scrubber->sizeHint().height());
  // The current time comes last: (2000 - 1000) / (3000 - 1000) = 0.5.
  scrubber->setTimes(1000, 3000, 2000);
  EXPECT_DOUBLE_EQ(scrubber->fraction(), 0.5);
  EXPECT_FALSE(scrubber->outside());
  const auto& colors = platform::ui::Theme::of(scrubber).colors();
  EXPECT_EQ(scrubber->knobColour(), colors.accent);
  // The plain share would be 2. The fraction stops at 1, and the knob's dim colour tells that the
  // time is past the end.
  scrubber->setTimes(1000, 3000, 5000);
  EXPECT_DOUBLE_EQ(scrubber->fraction(), 1);
  EXPECT_EQ(scrubber->knobColour(), colors.dimText);
  // One below the start is already outside, though the knob stands where it would for the start
  // itself.
  scrubber->setTimes(1000, 3000, 999);
  EXPECT_DOUBLE_EQ(scrubber->fraction(), 0);
  EXPECT_TRUE(scrubber->outside());
  scrubber->setTimes(1000, 3000, 1000);  // the bound itself is inside
  EXPECT_FALSE(scrubber->outside());
  click(scrubber, QPointF(50, 5));
  mouse(scrubber, QEvent::MouseButtonPress, QPointF(-40, 5));
  mouse(scrubber, QEvent::MouseMove, QPointF(260, 5));
  // The click seeks once in all, and the press and the move of the drag once each.
  ASSERT_EQ(seeks.size(), 3u);
  EXPECT_DOUBLE_EQ(seeks[0], 0.25);
  EXPECT_LT(seeks[1], 0);  // the panel clamps: the timeline start
  EXPECT_GT(seeks[2], 1);  // and its end
  grabTo(scrubber, "track_time_scrubber");
}

}  // namespace
}  // namespace orvane::map
