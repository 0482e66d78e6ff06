/*
 * Feeds the skyglow dome card hand-made states and checks the sentences it shows for them. Most
 * domes are filled cell by cell, one is computed from a single light source, and neither a server
 * nor a loader is involved. The card takes its whole content through setState and reports the
 * refresh button through a callback, so a test sets a state, lets the event queue run dry and
 * reads the texts. The last test calls the functions that choose the sentences directly.
 */
#include "planning/skyglow/ui/skyglow_dome_card.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/skyglow/core/skyglow_dome_grid.h"
#include "platform/core/microtask_queue.h"

namespace orvane::planning {
namespace {

// Every cell gets the background value and localGlow the overall one; a test then raises single
// cells to make a dome stand out.
planning::SkyglowDome domeWith(double background, double overall) {
  planning::SkyglowDome dome;
  for (auto& column : dome.glowGrid) column.fill(background);
  dome.localGlow = overall;
  return dome;
}

class SkyglowDomeCardTest : public ::testing::Test {
 protected:
  SkyglowDomeCardTest() {
    window.resize(380, 320);
    // The messages have to be in place before the card is built inside the window.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    auto* column = new QVBoxLayout(&window);
    card = new SkyglowDomeCard([this] { ++refreshes; }, &window);
    column->addWidget(card);
    column->addStretch(1);
    window.show();
    settle();
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  void show(SkyglowDomeCardState state, const char* snapshot) {
    // The texts may be read only after the settling that follows, when replaced widgets are gone.
    card->setState(std::move(state));
    settle();
    window.grab().save(common::testing::snapshotDir() + "/" + snapshot + ".png");
  }

  QWidget window;
  SkyglowDomeCard* card = nullptr;
  int refreshes = 0;
};

TEST_F(SkyglowDomeCardTest, ShowsSamplingCleanOrTheSummary) {
  show({.sampling = true}, "skyglow_dome_card_sampling");
  EXPECT_EQ(card->statusTexts(), QStringList{"Reading the city-lights image around you…"});

  // A state with no dome and no sampling reads as a dark horizon, not as unknown.
  show({}, "skyglow_dome_card_empty");
  EXPECT_EQ(card->statusTexts(), QStringList{"No significant city glow within ~200 km — dark horizon all around."});

  planning::SkyglowDome city = domeWith(0.05, 0.3);
  // Columns are 4° wide, so 33 x 4 = 132°, which is nearest to south-east at 135°; the top of
  // 15.5° is shown as 16°.
  for (int j = 0; j <= 10; ++j) city.glowGrid[33][j] = 0.6;  // 132°, up to 15.5°
  // The Milky Way's centre lies at about 29° south. At 40° N it rises near azimuth 129°, in column
  // 32 (128° to 132°), and peaks at 90 - 40 - 29 = 21°. The glow in that column is what brings the
  // warning.
  city.glowGrid[32][6] = 0.5;                                // where the centre rises at 40° N
  show({.dome = city, .latitude = 40.0}, "skyglow_dome_card_summary");
  EXPECT_EQ(card->statusTexts(),
            (QStringList{"Brightest glow dome: SE, climbing to ~16° up",
                         "Milky Way Center rises in the SE (peaks ~21°) — straight into the city glow there; shoot it "
                         "higher/later."}));

  // Everything faint but a bright place: no dome stands out; no latitude, no second line.
  show({.dome = domeWith(0.15, 0.16), .skyglowLevel = 0.5}, "skyglow_dome_card_bright_area");
  ASSERT_EQ(card->statusTexts().size(), 1);
  EXPECT_TRUE(card->statusTexts()[0].startsWith("You're inside a town's glow")) << card->statusTexts()[0].toStdString();
  // The grid and the level are as before and localGlow alone drops from 0.16 to 0.14, so at this
  // level the limit for being inside a town's glow lies between the two.
  show({.dome = domeWith(0.15, 0.14), .skyglowLevel = 0.5}, "skyglow_dome_card_clean");
  EXPECT_EQ(card->statusTexts().size(), 1);
  EXPECT_TRUE(card->statusTexts()[0].startsWith("No significant city glow"));
}

TEST_F(SkyglowDomeCardTest, ADomeBuiltFromALitCityNamesItsDirectionAndHeight) {
  // 60 km away the glow falls off over 0.7 x atan(12 / 60) = 7.9 degrees, so it
  // stays above 0.35 of its peak up to the bin of 7.8 degrees.
  const planning::SkyglowDome dome =
      planning::computeDomeGrid({{.bearing = 95, .distanceKm = 60, .radiance = 150}}, std::vector<double>(360, 0.0));
  show({.dome = dome, .latitude = 47.0}, "skyglow_dome_card_built_dome");
  ASSERT_FALSE(card->statusTexts().isEmpty());
  // Bearing 95 is nearest to east at 90°, and the 7.8° bin is rounded to whole degrees.
  EXPECT_EQ(card->statusTexts()[0], "Brightest glow dome: E, climbing to ~8° up");
}

TEST_F(SkyglowDomeCardTest, TheRefreshButtonStartsASamplingAndShowsBusyWhileRefreshing) {
  common::RefreshButton* refresh = card->refreshButton();
  ASSERT_TRUE(refresh);
  EXPECT_FALSE(refresh->isBusy());
  // A click does no more than call back: the card turns busy when its owner passes in a state with
  // refreshing set.
  refresh->button()->click();
  EXPECT_EQ(refreshes, 1);
  card->setState({.sampling = true, .refreshing = true});
  settle();
  // Asked of the card again, so the check does not depend on the first button surviving setState.
  EXPECT_TRUE(card->refreshButton()->isBusy());
}

TEST(SkyglowSummaryLines, NameTheDirectionAndWholeDegrees) {
  planning::SkyglowDome north = domeWith(0, 0);
  north.glowGrid[89][0] = 0.9;  // 356°, named north
  // With eight points of 45°, 356° rounds up to the eighth, which wraps round to 0, north. The
  // glow fills the lowest row alone, hence 0 degrees.
  const SkyglowSummaryLine headline = skyglowHeadline(north, 1);
  EXPECT_STREQ(headline.key, "skyglow_brightest_dome");
  EXPECT_EQ(headline.compassPoint, 0);
  EXPECT_EQ(headline.degrees, 0);
  // At 65° N the centre would peak at 90 - 65 - 29 = -4°, below the horizon, so it never rises.
  EXPECT_STREQ(skyglowMilkyWayLine(north, 65, 1).key, "skyglow_mw_never");
  // The glow stands in the north while the centre rises in the south-east, point 3, so the clear
  // sentence is chosen with the same peak of 21°.
  const SkyglowSummaryLine clear = skyglowMilkyWayLine(north, 40, 1);
  EXPECT_STREQ(clear.key, "skyglow_mw_rise_clear");
  EXPECT_EQ(clear.compassPoint, 3);
  EXPECT_EQ(clear.degrees, 21);
}

}  // namespace
}  // namespace orvane::planning
