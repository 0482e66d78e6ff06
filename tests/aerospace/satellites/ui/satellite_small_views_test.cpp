// The small views of the satellite pages: texts, colours and what their
// taps call.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "aerospace/satellites/core/satellite_view_formats.h"
#include "aerospace/satellites/core/sky_path_sampler.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/ui/satellite_cells.h"
#include "aerospace/satellites/ui/satellite_rows.h"
#include "aerospace/satellites/ui/station_height_header.h"
#include "aerospace/satellites/ui/tinted_icon_button.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// Checks the small satellite views and the text helpers behind them in two groups. Plain tests
// call the formatters and the sky path sampler directly, since these need no widgets. Tests on the
// fixture build each view as a child of one window that carries the theme and the English
// messages, click its controls, and compare the texts, the colours and the values its callbacks
// recorded. The last fixture test lays the views out in one column and saves a picture without
// comparing it to anything.
class SatelliteSmallViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    window.resize(420, 520);
  }
  // Reads the same theme that the views find through the window, so the expected colours follow
  // the theme instead of being written into the tests.
  const platform::ui::ThemeColors& colors() { return platform::ui::Theme::of(&window).colors(); }
  // Parent of each view made here, so the bare new calls need no delete. The callbacks capture
  // locals of a test body, which end before the window does, so they must not run while the window
  // is torn down.
  QWidget window;
};

TEST(SatelliteViewFormats, AngleTextsRoundBothValuesToWholeDegreesFirst) {
  struct Case {
    double azimuth, elevation;
    const char* text;
  };
  // 359.6 rounds up to 360 and is not wrapped to 0. -0.4 rounds to zero and must lose its minus
  // sign, while -12.6 keeps it as -13.
  for (const Case& c : {Case{359.6, -0.4, "360° / 0°"}, Case{12.49, 45.5, "12° / 46°"}, Case{0.0, -12.6, "0° / -13°"}}) {
    EXPECT_EQ(formatAngleChipText(c.azimuth, c.elevation), c.text);
  }
  EXPECT_EQ(formatWholeDegrees(-0.4), "0°");
  EXPECT_EQ(formatWholeDegrees(89.5), "90°");
}

TEST(SatelliteViewFormats, SpeedIsMilesPerHourUnderUsUnitsElseKilometresPerSecond) {
  // 7.66 km/s times 3600 is 27576 km/h, and divided by 1.609344 that is 17134.9, shown as 17135.
  EXPECT_EQ(formatSatelliteSpeed(7.66, true), "17135 mph");
  EXPECT_EQ(formatSatelliteSpeed(7.66, false), "7.7 km/s");
  EXPECT_EQ(formatSatelliteSpeed(0.0, false), "0.0 km/s");
}

TEST(SatelliteViewFormats, TransitDurationsBelowTenKeepOneDecimal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double seconds;
    const char* text;
  };
  // Zero, negative and non-finite durations share the "<0.1s" text. Below ten one decimal stays,
  // so 9.94 gives 9.9s; from ten on whole seconds are shown, so 12.6 gives 13s.
  for (const Case& c : {Case{0, "<0.1s"}, Case{-2, "<0.1s"}, Case{nan, "<0.1s"}, Case{inf, "<0.1s"}, Case{0.45, "0.5s"},
                        Case{9.94, "9.9s"}, Case{10, "10s"}, Case{12.6, "13s"}}) {
    EXPECT_EQ(formatTransitDuration(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(SatelliteSmallViewsTest, TheAngleChipShowsItsTextInTheStateColour) {
  auto* chip = new AngleChip(359.6, -0.4, QColor(Qt::green), &window);
  EXPECT_EQ(chip->text(), QStringLiteral("360° / 0°"));
  EXPECT_EQ(chip->stateColour(), QColor(Qt::green));
  // Text width depends on the font in use, so only a loose lower bound is checked.
  EXPECT_GT(chip->sizeHint().width(), 40);
}

TEST_F(SatelliteSmallViewsTest, ACheckRowReportsEachChangeOfItsBox) {
  std::vector<bool> changes;
  // The null third argument leaves out the detail text that TheViewsTogether passes in the same
  // place.
  auto* row = new SatelliteCheckRow("ISS", false, nullptr, [&](bool ticked) { changes.push_back(ticked); }, &window);
  window.show();
  // The box starts unticked, so two clicks must report true and then false: the callback gets the
  // new state, not the old one.
  row->checkBox()->click();
  row->checkBox()->click();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(row->title()->text(), QStringLiteral("ISS"));
}

TEST_F(SatelliteSmallViewsTest, ACustomRowFlipsItsTickOnATapAndOffersEditAndDelete) {
  std::vector<bool> changes;
  int edits = 0;
  int deletes = 0;
  auto* row = new CustomSatelliteRow(
      "MY SAT", true, nullptr, [&](bool ticked) { changes.push_back(ticked); }, [&] { ++edits; }, [&] { ++deletes; },
      &window);
  // The window has no layout in this test, so the row keeps this size and the point (200, 30)
  // below is its middle.
  row->resize(400, 60);
  window.show();
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(200, 30));
  // The row starts ticked, so one tap reports false. The braces make a list with that single
  // element, so a tap reported twice would fail too.
  EXPECT_EQ(changes, std::vector<bool>{false});
  row->editButton()->click();
  row->deleteButton()->click();
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(row->editButton()->toolTip(), QStringLiteral("Edit"));
  EXPECT_EQ(row->deleteButton()->toolTip(), QStringLiteral("Delete"));
  // static_cast checks nothing at run time, so these two lines rely on the row building both
  // buttons as TintedIconButton.
  EXPECT_EQ(static_cast<TintedIconButton*>(row->editButton())->iconColour(), colors().accent);
  EXPECT_EQ(static_cast<TintedIconButton*>(row->deleteButton())->iconColour(), colors().statusBad);
}

TEST_F(SatelliteSmallViewsTest, AStationSwitcherNeedsTwoStationsAndKeepsOneChosen) {
  std::vector<SpaceStation> chosen;
  // Both switchers write to the same list, so a call from the single one would show up in the
  // comparison below as well.
  auto* single = new StationSwitcher({SpaceStation::iss}, SpaceStation::iss, [&](SpaceStation s) { chosen.push_back(s); },
                                     &window);
  auto* both = new StationSwitcher({SpaceStation::iss, SpaceStation::css}, SpaceStation::iss,
                                   [&](SpaceStation s) { chosen.push_back(s); }, &window);
  window.show();
  // Showing the window also shows children that were not hidden explicitly, so this proves that
  // the switcher hides itself when there is nothing to switch to.
  EXPECT_FALSE(single->isVisible());
  EXPECT_EQ(single->segment(SpaceStation::iss), nullptr);
  ASSERT_NE(both->segment(SpaceStation::css), nullptr);
  EXPECT_EQ(both->segment(SpaceStation::iss)->text(), QStringLiteral("ISS"));
  EXPECT_EQ(both->segment(SpaceStation::css)->text(), QStringLiteral("CSS"));
  both->segment(SpaceStation::iss)->click();  // already chosen
  both->segment(SpaceStation::css)->click();
  // One entry for two clicks: the click on the chosen station is not reported, the click on the
  // other one is.
  EXPECT_EQ(chosen, std::vector<SpaceStation>{SpaceStation::css});
  EXPECT_TRUE(both->segment(SpaceStation::css)->isChecked());
  EXPECT_FALSE(both->segment(SpaceStation::iss)->isChecked());
  EXPECT_EQ(both->selected(), SpaceStation::css);
}

TEST_F(SatelliteSmallViewsTest, TheChartReadoutsResetButtonCallsBack) {
  int resets = 0;
  // Both layouts must offer the button, so the shared counter ends at 2, one click for each.
  for (bool compact : {true, false}) {
    auto* readout = new ChartReadout("ISS", "418 km", "12:00", compact, [&] { ++resets; }, &window);
    readout->resetButton()->click();
    EXPECT_EQ(readout->resetButton()->toolTip(), QStringLiteral("Reset Time Zoom"));
  }
  EXPECT_EQ(resets, 2);
}

TEST_F(SatelliteSmallViewsTest, TheViewsTogether) {
  auto* column = new QVBoxLayout(&window);
  column->addWidget(new CentredNotice(common::viewMessage(&window, "satellite_none_found"), &window));
  column->addWidget(new SatelliteCheckRow(
      "ISS (ZARYA)", true, new common::ThemedText("Space stations · NORAD 25544", {.sizeFactor = 0.85}), {}, &window));
  // Nothing is tapped in this test, so the callbacks can stay empty. The long name is there to
  // make the row wrap in the picture.
  column->addWidget(new CustomSatelliteRow("MY CUBESAT WITH A VERY LONG NAME THAT WRAPS ONTO A SECOND LINE", false,
                                           nullptr, {}, {}, {}, &window));
  // Made without a parent; addLayout below hands it to the column, which then owns it.
  auto* cells = new QHBoxLayout;
  cells->addWidget(new AngleChip(213.4, 41.7, colors().accent, &window));
  cells->addWidget(new CaptionValueCell("Subpoint", "47.12 8.33", &window));
  cells->addWidget(new CaptionValueCell("Speed", "7.7 km/s", &window));
  column->addLayout(cells);
  column->addWidget(new StationHeightHeader("Orbit height", {SpaceStation::iss, SpaceStation::css}, SpaceStation::iss,
                                            {}, {}, &window));
  column->addWidget(new ChartReadout("ISS", "418 km", "29 Dec 12:00", true, {}, &window));
  window.show();
  // Lets pending layout work finish before the picture is taken.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/satellite_small_views.png"));
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

TEST(SkyPathSampler, ATenSecondPassGivesTwentyOneSamplesWithElevationsKeptInRange) {
  // The epoch 08264.5178 is day 264 of 2008, 20 September, at about 12:25 UTC, so a rise at 13:00
  // lies some 35 minutes after it.
  SatelliteTracker tracker = initOrbitPropagator(parseTle(
      "ISS (ZARYA)\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"));
  const base::DateTime rise = base::DateTime::utc(2008, 9, 20, 13);
  // The pass is made up rather than predicted, so nothing here ensures that the station is above
  // the horizon; the samples must keep to 0 to 90 degrees all the same.
  const SatellitePass pass{.start = rise, .end = rise.add(base::Duration::seconds(10)), .peakTime = rise};
  const std::vector<SkyPathSample> samples = sampleSkyPath(tracker, pass, ObserverSite{48.1, 11.6, 0});
  // Ten seconds in half-second steps are 20 steps, and both ends count, which makes 21 samples.
  ASSERT_EQ(samples.size(), 21u);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_DOUBLE_EQ(samples[i].secondsFromRise, 0.5 * static_cast<double>(i)) << i;
    EXPECT_GE(samples[i].elevation, 0.0);
    EXPECT_LE(samples[i].elevation, 90.0);
  }
  // A pass that ends between steps still ends on its set instant.
  const SatellitePass odd{.start = rise, .end = rise.add(base::Duration::milliseconds(1200)), .peakTime = rise};
  const auto oddSamples = sampleSkyPath(tracker, odd, ObserverSite{});
  // 1.2 s gives samples at 0, 0.5, 1.0 and 1.2: the last step is cut short instead of running past
  // the end.
  ASSERT_EQ(oddSamples.size(), 4u);
  EXPECT_DOUBLE_EQ(oddSamples.back().secondsFromRise, 1.2);
}

}  // namespace
}  // namespace orvane::aerospace
