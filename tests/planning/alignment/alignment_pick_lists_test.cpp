/*
 * Builds the two pick lists of the alignment search, camera sources and dates, inside a window and
 * reads back their rows. The map's camera pin or the date candidates are set first, then a list is
 * built, a row is clicked and the callback's argument is compared. The rule for when a date counts
 * as chosen is also tested directly, without a widget. Images of the lists are saved beside the
 * test program.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "common/l10n/message_lookup.h"
#include "map/state/home_map_camera_state.h"
#include "planning/alignment/ui/alignment_camera_source_list.h"
#include "planning/alignment/ui/alignment_date_list.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using common::AlignCameraSource;

// Grabbing a child widget paints only that widget and its children, so it gets the theme's surface
// colour as a background of its own. The folder is created first because saving an image does not
// create missing directories.
void saveSnapshot(QWidget& widget, const char* name) {
  widget.resize(360, widget.sizeHint().height());
  widget.setAutoFillBackground(true);
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(&widget).colors().surface);
  widget.setPalette(palette);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
}

// The lists inside a window with English messages.
class AlignmentPickListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  // The camera pin is global state, so a pin placed by one test would otherwise add a row to the
  // lists of the next.
  void TearDown() override { map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt); }

  QWidget window;
};

TEST_F(AlignmentPickListsTest, TheCameraSourcesLeaveOutThePinWhileNoneIsPlaced) {
  std::vector<AlignCameraSource> picked;
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  AlignmentCameraSourceList withoutPin([&](AlignCameraSource s) { picked.push_back(s); }, &window);
  EXPECT_EQ(withoutPin.sources(), (std::vector<AlignCameraSource>{AlignCameraSource::landmarkSpot,
                                                                  AlignCameraSource::marker,
                                                                  AlignCameraSource::lookout}));
  // A source that is not listed has no row, and the lookup answers null instead of failing.
  EXPECT_EQ(withoutPin.rowOf(AlignCameraSource::cameraPin), nullptr);
  withoutPin.rowOf(AlignCameraSource::lookout)->click();
  EXPECT_EQ(picked, std::vector<AlignCameraSource>{AlignCameraSource::lookout});
  saveSnapshot(withoutPin, "alignment_camera_sources_no_pin");

  // The pin is placed before the second list is built; the first list is not read again after this
  // change.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.5, 7.9});
  AlignmentCameraSourceList withPin([&](AlignCameraSource s) { picked.push_back(s); }, &window);
  EXPECT_EQ(withPin.rowOf(AlignCameraSource::cameraPin)->content().subtitle, "shoot from the pin on the map");
  ASSERT_EQ(withPin.sources().size(), 4u);
  EXPECT_EQ(withPin.sources().front(), AlignCameraSource::cameraPin);
  withPin.rowOf(AlignCameraSource::cameraPin)->click();
  // Both lists append to the same vector, which now holds lookout and then cameraPin, so the
  // newest pick is at the back.
  EXPECT_EQ(picked.back(), AlignCameraSource::cameraPin);
  saveSnapshot(withPin, "alignment_camera_sources");
}

TEST_F(AlignmentPickListsTest, ADateIsSelectedOnItsCalendarDayAndARangeEntryNever) {
  const AlignDateCandidate dated{"Next Saturday", DateTime::local(2026, 3, 14, 6), DateTime::local(2026, 3, 14, 6), {}, false};
  const AlignDateCandidate planning{"Planning time", std::nullopt, DateTime::local(2026, 3, 10), {}, false};
  const AlignDateCandidate range{"Date range", std::nullopt, DateTime::local(2026, 3, 10), {}, true};
  // Only the calendar day counts: 14 March 23:59 selects the candidate of 14 March 06:00, while
  // the same day and month in 2027 does not. A candidate without a date is chosen exactly when
  // nothing is selected, unless its last field marks it as a range.
  const struct {
    const AlignDateCandidate* candidate;
    std::optional<DateTime> selected;
    bool chosen;
  } cases[] = {
      {&dated, DateTime::local(2026, 3, 14, 23, 59), true},
      {&dated, DateTime::local(2026, 3, 15), false},
      {&dated, DateTime::local(2027, 3, 14), false},
      {&dated, std::nullopt, false},
      {&planning, std::nullopt, true},
      {&planning, DateTime::local(2026, 3, 10), false},
      {&range, std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isAlignDateSelected(*c.candidate, c.selected), c.chosen) << c.candidate->label.toStdString();
  }
}

TEST_F(AlignmentPickListsTest, TheDateListMarksTheChoiceShowsOtherYearsAndTheMoon) {
  std::vector<QString> picked;
  // The selection, 2 April at 21:00, falls on the day of the second candidate, so that row is
  // marked although the candidate itself stands at midnight. The number 2026 is the year whose
  // dates are shown without their year.
  AlignmentDateList list(
      {{"Planning time", std::nullopt, DateTime::local(2026, 3, 10), 62.4, false},
       {"Full moon +1", DateTime::local(2026, 4, 2), DateTime::local(2026, 4, 2), 99.6, false},
       {"December solstice", DateTime::local(2026, 12, 21), DateTime::local(2026, 12, 21), std::nullopt, false},
       {"March equinox", DateTime::local(2027, 3, 20), DateTime::local(2027, 3, 20), 12.0, false},
       {"Date range", std::nullopt, DateTime::local(2026, 3, 10), std::nullopt, true}},
      2026, DateTime::local(2026, 4, 2, 21), [&](const AlignDateCandidate& c) { picked.push_back(c.label); }, &window);
  ASSERT_EQ(list.rows().size(), 5u);
  const auto& rows = list.rows();
  EXPECT_EQ(rows[0]->content().icon, "radio_button_unchecked");
  EXPECT_EQ(rows[1]->content().icon, "radio_button_checked");
  EXPECT_EQ(rows[4]->content().icon, "date_range");
  EXPECT_TRUE(rows[4]->content().subtitle.isEmpty());
  EXPECT_FALSE(rows[2]->content().subtitle.contains("2026")) << rows[2]->content().subtitle.toStdString();
  EXPECT_TRUE(rows[3]->content().subtitle.contains("2027")) << rows[3]->content().subtitle.toStdString();
  // The trailing widget depends on the candidate's optional number: 99.6 gives one, nullopt gives
  // none.
  EXPECT_TRUE(static_cast<bool>(rows[1]->content().trailing));
  EXPECT_FALSE(static_cast<bool>(rows[2]->content().trailing));
  rows[3]->click();
  EXPECT_EQ(picked, std::vector<QString>{"March equinox"});
  saveSnapshot(list, "alignment_date_list");
  // No candidates give no rows, and an empty callback is accepted when the list is built.
  AlignmentDateList empty({}, 2026, std::nullopt, {}, &window);
  EXPECT_TRUE(empty.rows().empty());
}

}  // namespace
}  // namespace orvane::planning
