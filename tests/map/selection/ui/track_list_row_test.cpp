/*
 * Checks the track list row from three sides: the subtitle as a function of a track, the buttons
 * and swipe actions the row builds for a given state, and its answer to taps and long presses. The
 * tests start from one ten-minute track and change the fields that matter. Subtitles hold clock
 * times, so the fixture fixes the time zone for all of them. Rows are children of the fixture's
 * window and report toggles through a callback, while the map marker and the long press need the
 * event loop to run.
 */
#include "map/selection/ui/tracks/track_list_row.h"

#include "map/selection/ui/tracks/track_kind_badge.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::map {
namespace {

using user_data::Track;
using user_data::TrackKind;
using user_data::TrackTimeMode;

constexpr std::int64_t kStart = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC

// The recorded span is 600'000 ms, the 10m seen in the subtitles. It is set for every mode, so a
// case that shows no length leaves it out because of the mode and not for want of data.
Track trackOf(TrackTimeMode mode) {
  Track track;
  track.id = "row";
  track.title = "Ridge";
  track.kind = TrackKind::trail;
  track.timeMode = mode;
  track.recordedStart = kStart;
  track.recordedEnd = kStart + 600'000;
  return track;
}

class TrackListRowTest : public testing::SelectionUiTest {
 protected:
  // In UTC kStart reads 10:13 PM; in another zone the expected clock times would not match.
  orvane::testing::ScopedTimeZone zone{"UTC"};
};

TEST_F(TrackListRowTest, SubtitlePartsFollowTheTimeMode) {
  struct Case {
    const char* name;
    Track track;
    bool compact;
    std::string expected;
  };
  Track region = trackOf(TrackTimeMode::absolute);
  // The digest alone makes the track an area: neither its time nor the file name set next reaches
  // the subtitle.
  region.regionDigest = "d";
  region.subtitle = "lakes.kml";
  Track sourced = trackOf(TrackTimeMode::absolute);
  sourced.subtitle = "DJI flight log";
  Track retimed = trackOf(TrackTimeMode::absolute);
  // One hour after the recorded start, so 10:13 PM becomes 11:13 PM while the length stays 10m.
  retimed.overrideStart = kStart + 3'600'000;
  Track relative = trackOf(TrackTimeMode::relative);
  Track relativePlaced = relative;
  // A relative track has no start of its own. The override supplies one, so a time appears but the
  // row does not call the track retimed.
  relativePlaced.overrideStart = kStart;
  Track untimed = trackOf(TrackTimeMode::none);
  Track untimedWithDuration = untimed;
  // 1'800'000'000 microseconds are 1800 seconds, the expected 30m.
  untimedWithDuration.durationMicroseconds = 1'800'000'000;
  const std::vector<Case> cases = {
      {"region", region, false, "Area"},
      {"absolute", sourced, false, "DJI flight log · Nov 14, 2023 10:13\u202fPM · 10m"},
      {"compact", sourced, true, "DJI flight log · 10:13\u202fPM · 10m"},
      {"retimed", retimed, true, "11:13\u202fPM · 10m · retimed"},
      {"relative without start", relative, false, "No start time · 10m"},
      {"relative placed, not retimed", relativePlaced, true, "10:13\u202fPM · 10m"},
      {"no time", untimed, false, "No time"},
      {"no time with a duration", untimedWithDuration, false, "No time · 30m"},
  };
  // English clock times are 12-hour, with a narrow no-break space before PM.
  for (const Case& c : cases) EXPECT_EQ(trackRowSubtitle(&window, c.track, c.compact), c.expected) << c.name;
}

// Keeps the order and the length of the list, so a comparison also fails on an extra or misplaced
// action.
std::vector<std::pair<QString, bool>> labelsOf(const std::vector<SwipeAction>& actions) {
  std::vector<std::pair<QString, bool>> labels;
  for (const SwipeAction& action : actions) labels.emplace_back(action.label, action.destructive);
  return labels;
}

TEST_F(TrackListRowTest, PartsAndSwipeActionsFollowTheTrack) {
  Track shown = trackOf(TrackTimeMode::absolute);
  shown.visible = true;
  // The window owns the row, so pointing the variable at the next one does not leak this one.
  auto* row = new TrackListRow({.track = shown}, &window);
  ASSERT_NE(row->kindButton(), nullptr);
  EXPECT_EQ(row->kindButton()->toolTip(), "Change kind");
  EXPECT_EQ(row->eyeButton()->toolTip(), "Hide on map and viewfinder");
  EXPECT_EQ(row->selectionBox(), nullptr);
  EXPECT_EQ(labelsOf(row->swipeActions()),
            (std::vector<std::pair<QString, bool>>{{"Hide", false}, {"Delete", true}}));

  // Two changes at once: being hidden turns Hide into Show in both places, being read-only drops
  // Delete.
  Track hiddenReadOnly = shown;
  hiddenReadOnly.visible = false;
  hiddenReadOnly.readOnly = true;
  row = new TrackListRow({.track = hiddenReadOnly}, &window);
  EXPECT_EQ(row->eyeButton()->toolTip(), "Show on map and viewfinder");
  EXPECT_EQ(labelsOf(row->swipeActions()), (std::vector<std::pair<QString, bool>>{{"Show", false}}))
      << "a read-only track cannot be deleted";

  Track region = shown;
  region.regionDigest = "d";
  row = new TrackListRow({.track = region}, &window);
  EXPECT_EQ(row->kindButton(), nullptr) << "an area shows its outline";

  int toggled = 0;
  // Selection mode puts a checkbox, set from the selected flag, in place of the kind button.
  row = new TrackListRow({.track = shown, .selectionMode = true, .selected = true,
                          .onToggleSelection = [&toggled] { ++toggled; }},
                         &window);
  ASSERT_NE(row->selectionBox(), nullptr);
  EXPECT_TRUE(row->selectionBox()->isChecked());
  EXPECT_EQ(row->kindButton(), nullptr);
  // The row is in no layout and gets its size by hand; (200, 28) is then its centre.
  row->resize(400, 56);
  click(row, QPointF(200, 28));
  EXPECT_EQ(toggled, 1) << "a tap in selection mode toggles the selection";
}

// The row's leading symbol is the track's map marker once it is rendered,
// the kind's symbol until then; a second row of the same kind shows the
// marker at once.
TEST_F(TrackListRowTest, TheKindBadgeTurnsIntoTheMapMarker) {
  // The rocket is hidden, so the marker has to arrive for an invisible track too.
  for (const TrackKind kind : {TrackKind::flight, TrackKind::rocket, TrackKind::trail}) {
    Track track = trackOf(TrackTimeMode::absolute);
    track.kind = kind;
    track.visible = kind != TrackKind::rocket;
    auto* row = new TrackListRow({.track = track}, &window);
    window.show();
    row->show();
    auto* badge = row->findChild<TrackKindBadge*>("trackKindBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->parentWidget(), row->kindButton()) << "a tap on the badge is a tap on the kind button";
    // Without this attribute the badge, which lies on the button, would receive the press in its
    // place.
    EXPECT_TRUE(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return badge->showsMarker(); })) << static_cast<int>(kind);
    // The loop does not run between building this row and the check, so the marker must come from
    // what the first row already had rendered.
    auto* again = new TrackListRow({.track = track}, &window);
    EXPECT_TRUE(again->findChild<TrackKindBadge*>("trackKindBadge")->showsMarker());
    delete again;
    delete row;
  }
}

TEST_F(TrackListRowTest, ALongPressTogglesTheSelection) {
  int toggled = 0;
  auto* row = new TrackListRow({.track = trackOf(TrackTimeMode::absolute), .onToggleSelection = [&toggled] { ++toggled; }},
                               &window);
  row->resize(400, 56);
  window.show();
  // No release follows yet, so the toggle can only come from the button being held while the loop
  // runs.
  mouse(row, QEvent::MouseButtonPress, QPointF(200, 28));
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return toggled == 1; }));
  mouse(row, QEvent::MouseButtonRelease, QPointF(200, 28));
  // Runs what the release may have queued; otherwise a second toggle could come after the count is
  // checked.
  platform::drainMicrotasks();
  EXPECT_EQ(toggled, 1) << "the release after a long press is no tap";
}

}  // namespace
}  // namespace orvane::map
