// The small views of the launch pages: info rows, the flight timeline, the
// heading readout, the ascent chart, the server buttons and the placeholder.
#include <QAbstractButton>
#include <QLabel>

#include "aerospace/rockets/ui/ascent_profile_chart.h"
#include "aerospace/rockets/ui/launch_info_row.h"
#include "aerospace/rockets/ui/launch_timeline_view.h"
#include "aerospace/rockets/ui/rocket_launch_detail_page.h"
#include "aerospace/rockets/ui/rocket_placeholder_tile.h"
#include "aerospace/rockets/ui/server_trajectory_buttons.h"
#include "aerospace/rockets/ui/trajectory_heading_readout.h"
#include "aerospace/rockets/ui/rocket_view_fixture.h"
#include "common/settings/theme_state.h"

namespace orvane::aerospace {
namespace {

using LaunchReadoutsTest = testing::RocketViewTest;

// Six events go in and five rows come out, because the one at -2100 seconds lies before liftoff
// and gets no row. The expected list pins two rules. Times are minutes and padded seconds after
// liftoff, so 154 becomes T+2:34. Highlighting depends on more than the first number of an event:
// "meco" carries -1 and is still picked out in lower case, while "Stage 2 separation burn", also
// with -1, stays plain although its name contains "separation".
TEST_F(LaunchReadoutsTest, TimelineShowsEventsFromLiftoffWithKeyEventsPickedOut) {
  const std::vector<LaunchTimelineEvent> events{{-1, "Propellant load", -2100}, {-1, "Liftoff", 0},
                                                {10, "Max-Q", 72},              {-1, "meco", 154},
                                                {-1, "Stage 2 separation burn", 158}, {13, "Stage separation", 160}};
  auto* view = add(new LaunchTimelineView(events, &host));
  ASSERT_EQ(view->rows().size(), 5u);
  const auto& colours = platform::ui::Theme::of(&host).colors();
  const std::vector<std::pair<QString, bool>> expected{{"T+0:00", false},
                                                       {"T+1:12", true},
                                                       {"T+2:34", true},
                                                       {"T+2:38", false},
                                                       {"T+2:40", true}};
  int width = -1;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const LaunchTimelineRow* row = view->rows()[i];
    EXPECT_EQ(row->timeLabel()->text(), expected[i].first) << i;
    EXPECT_EQ(row->highlighted(), expected[i].second) << i;
    // Each highlighted row must differ in two ways at once, the accent colour on the time and a
    // bold abbreviation, and a plain row must have neither.
    EXPECT_EQ(textColour(row->timeLabel()), expected[i].second ? colours.accent : colours.dimText) << i;
    EXPECT_EQ(row->abbrevLabel()->font().weight() >= QFont::Bold, expected[i].second) << i;
    if (width < 0) width = row->timeLabel()->width();
    EXPECT_EQ(row->timeLabel()->minimumWidth(), view->rows()[0]->timeLabel()->minimumWidth()) << "aligned columns";
  }
  add(new LaunchInfoRow("schedule", "At the pad: Mar 5  18:30 EST", &host));
  save("rocket_launch_timeline");

  // The list is not empty but ends 30 seconds before liftoff, so the view has to cope with having
  // no rows at all.
  auto* early = add(new LaunchTimelineView({{-1, "Poll", -60}, {-1, "Fuel", -30}}, &host));
  EXPECT_TRUE(early->rows().empty());
}

TEST_F(LaunchReadoutsTest, HeadingReadoutRoundsHalvesAwayFromZeroAndTurnsTheArrowExactly) {
  auto* readout = add(new TrajectoryHeadingReadout(92.5, TrajConfidence::numerical, &host));
  // 92.5 sits exactly between two whole degrees: rounding halves away from zero gives 93, where
  // rounding to the even neighbour would give 92. Only the text is rounded; the arrow keeps 92.5.
  EXPECT_EQ(readout->headingText(), "Heads ~93° downrange");
  EXPECT_DOUBLE_EQ(readout->arrowRotation(), 92.5);
  EXPECT_EQ(readout->badge()->label(), "Numerical Estimate");
  // 44.4 lies below the half and goes down to 44. The second confidence value also changes the
  // badge text, so text and badge are checked for both.
  auto* rough = add(new TrajectoryHeadingReadout(44.4, TrajConfidence::category, &host));
  EXPECT_EQ(rough->headingText(), "Heads ~44° downrange");
  EXPECT_EQ(rough->badge()->label(), "rough — orbit type only");
  save("rocket_heading_readout");
}

TEST_F(LaunchReadoutsTest, ChartRepaintsForAnotherTrackObjectOrAPaletteChangeOnly) {
  RocketAscentTrack track;
  AscentTrackSample a, b;
  b.downrangeKm = 100;
  b.altitudeKm = 80;
  b.sunlit = a.sunlit = true;
  b.elevationDeg = 4;
  track.samples = {a, b};
  auto first = std::make_shared<const RocketAscentTrack>(track);
  auto* chart = add(new AscentProfileChart(first, &host));
  // Counting starts from whatever construction and adding have already requested, so the later
  // checks measure differences and don't depend on that number.
  const int start = chart->repaintRequests();
  // The chart compares the shared pointer and not the samples. Passing the same object again asks
  // for nothing, while the equal copy below counts as a new track and costs one repaint.
  chart->setTrack(first);
  EXPECT_EQ(chart->repaintRequests(), start) << "same object";
  chart->setTrack(std::make_shared<const RocketAscentTrack>(track));
  EXPECT_EQ(chart->repaintRequests(), start + 1) << "equal value, other object";
  // Any new value of the revision will do, so it is raised by one. The request must be counted
  // before setValue returns, since no event loop runs between the two lines.
  common::paletteRevision().setValue(common::paletteRevision().value() + 1);
  EXPECT_EQ(chart->repaintRequests(), start + 2);
  save("rocket_ascent_chart");
}

TEST_F(LaunchReadoutsTest, ServerButtonsFollowTheirActions) {
  int published = 0, removed = 0;
  // The counters are captured by reference, so each click can be traced to its own callback: one
  // click per button must leave both at exactly 1.
  auto* both = add(new ServerTrajectoryButtons(false, [&] { ++published; }, [&] { ++removed; }, &host));
  EXPECT_EQ(both->publishButton()->text(), "Publish to All Users");
  EXPECT_TRUE(both->publishButton()->isEnabled());
  ASSERT_NE(both->removeButton(), nullptr);
  EXPECT_EQ(both->removeButton()->toolTip(), "Remove From Server");
  EXPECT_EQ(both->progressCircle(), nullptr);
  both->publishButton()->click();
  both->removeButton()->click();
  EXPECT_EQ(published, 1);
  EXPECT_EQ(removed, 1);
  // The flag is true and both callbacks are empty here. In this state the publish button stays but
  // is disabled, the remove button is absent rather than disabled, and the progress circle exists.
  auto* busy = add(new ServerTrajectoryButtons(true, {}, {}, &host));
  EXPECT_FALSE(busy->publishButton()->isEnabled());
  EXPECT_EQ(busy->removeButton(), nullptr);
  EXPECT_NE(busy->progressCircle(), nullptr);
  add(rocketPlaceholderTile(52, &host));
  save("rocket_server_buttons_and_tile");
}

TEST_F(LaunchReadoutsTest, PlaceholderTileIsASquareOfItsSize) {
  // static_cast does no check at run time, so this line relies on the factory really building a
  // RocketPlaceholderTile.
  auto* tile = static_cast<RocketPlaceholderTile*>(add(rocketPlaceholderTile(120, &host)));
  EXPECT_EQ(tile->tileSize(), 120);
  EXPECT_EQ(tile->minimumSize(), QSize(120, 120));
  EXPECT_EQ(tile->maximumSize(), QSize(120, 120));
  host.show();
  const QImage image = tile->grab().toImage();
  const auto& colours = platform::ui::Theme::of(&host).colors();
  // Pixel (3, 3) is close to the corner and far from the centred icon, so it must show the bare
  // tile colour.
  EXPECT_EQ(image.pixelColor(3, 3), colours.surfaceAlt);
  // The icon, half the size, sits in the middle.
  bool iconPixel = false;
  // For a 120 pixel tile the 60 pixel icon covers about 30 to 90 on both axes. The search stays
  // inside that, from 40 to 79, and stops at the first pixel that isn't background.
  for (int x = 40; x < 80 && !iconPixel; ++x) {
    for (int y = 40; y < 80 && !iconPixel; ++y) iconPixel = image.pixelColor(x, y) != colours.surfaceAlt;
  }
  EXPECT_TRUE(iconPixel);
}

}  // namespace
}  // namespace orvane::aerospace

namespace orvane::aerospace {
namespace {

// The unit is matched without regard to case, as "HOUR" and "day" show. Names that aren't an exact
// unit, such as "Days" or "Quarter (Q1)", come back unchanged. Most English labels equal their
// input, so the German lookup is what proves that a translation takes place.
TEST(LaunchPrecisionLabel, EveryUnitOfTheTableAndOtherNamesAsTheyAre) {
  const auto en = orvane::l10n::cards::makeLocaleMessages("en");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Minute", "Minute"}, {"HOUR", "Hour"}, {"day", "Day"},   {"Week", "Week"},        {"Month", "Month"},
      {"Year", "Year"},     {"Second", "Second"}, {"Quarter (Q1)", "Quarter (Q1)"}, {"Days", "Days"},
  };
  for (const auto& [name, label] : cases) EXPECT_EQ(launchPrecisionLabel(*en, name), label) << name;
  const auto de = orvane::l10n::cards::makeLocaleMessages("de");
  EXPECT_EQ(launchPrecisionLabel(*de, "Hour"), "Stunde");
}

}  // namespace
}  // namespace orvane::aerospace
