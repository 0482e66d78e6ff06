// The sky dome view: its box and chips, the layer switches of its two
// callers, the Milky Way picture it chooses, the Moon's icon and label, the
// stars that appear once the catalogue is loaded, and how it looks.
#include "planning/milky_way/ui/sky_dome_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <vector>

#include "base/angle_math.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/package_image.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/milky_way/core/dome_sky_positions.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/milky_way/ui/sky_marker_label.h"
#include "planning/skyglow/core/skyglow_dome_grid.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using Layer = SkyDomeLayer;

// Shows the sky dome view in a window with the inputs of its two callers, clicks its chips and
// checks the layer state, the geometry and which picture file is asked for. The picture and the
// star catalogue load asynchronously, so a test that wants the full drawing waits for them before
// its snapshot. The picture loader and the sky brightness are shared by the whole process: they
// are set before each test and reset after it. Snapshots are saved for looking at and not compared
// with a reference.
constexpr double kLatitude = 32.2;
constexpr double kLongitude = -110.9;
const base::DateTime kNight = base::DateTime::utc(2026, 7, 20, 5);  // 22:00 in Tucson: the core up in the south

// A town's glow to the south-west and hills to the east.
std::shared_ptr<const SkyglowDome> townDome() {
  auto dome = std::make_shared<SkyglowDome>();
  for (int j = 0; j < SkyglowDome::kAzimuthBins; ++j) {
    // The remainder folds the difference into -180 to 180, so the glow fades the short way round
    // through north. For the first cell, 0 - 225 becomes 135, which is about 3.9 widths of 35
    // degrees.
    const double off = std::remainder(4.0 * j - 225, 360) / 35;
    for (int k = 0; k < SkyglowDome::kAltitudeBins; ++k) {
      // A bell curve in azimuth times an exponential fall with altitude: 14 degrees higher, the
      // glow is down to about 37 percent.
      dome->glowGrid[j][k] = std::exp(-off * off) * std::exp(-skyglowAltitudeOfBin(k) / 14);
    }
  }
  dome->horizonProfile.resize(360);
  // The sine is 0 at azimuth 30, reaches 7 degrees at 90 and is 0 again at 150. Its negative part,
  // up to 270, is cut to a flat horizon.
  for (int i = 0; i < 360; ++i) dome->horizonProfile[i] = std::max(0.0, 7 * std::sin((i - 30) * base::kPi / 120));
  return dome;
}

// The first hour of the night when the Moon is up (up true) or down at the place.
base::DateTime hourWithMoon(bool up) {
  // Tries 720 hours, which is 30 days and so a full lunar cycle, and throws if none fits. Only the
  // Moon's altitude decides.
  for (int h = 0; h < 24 * 30; ++h) {
    const base::DateTime t = base::DateTime::utc(2026, 7, 1) + base::Duration::hours(h);
    const double altitude = moonDomeState(t.millisecondsSinceEpoch(), kLatitude, kLongitude).altitude;
    // The margin of 25 degrees keeps the Moon well clear of the horizon, so small changes in its
    // computed position do not turn the result.
    if (up ? altitude > 25 : altitude < -25) return t;
  }
  throw std::logic_error("no such hour");
}

class SkyDomeViewTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({420, 520});
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    // Notes each path asked for and then loads the real picture, so tests can check the choice and
    // still see the image. The loader captures this fixture and must therefore be replaced before
    // the fixture is gone.
    resetMilkyWayPictureForTesting([this](std::string path) {
      asked.push_back(path);
      return common::loadPackageImage(path);
    });
    SkyglowLayerState::instance().brightness.setValue(1.2);
  }
  void TearDown() override {
    ViewTest::TearDown();
    resetMilkyWayPictureForTesting();
    SkyglowLayerState::instance().brightness.setValue(std::nullopt);
  }

  // The seeker panel's dome: everything on, every chip, nothing on at first.
  static SkyDomeViewInputs seekerInputs(base::DateTime time = kNight) {
    // Names no layers as initially on, so the three chips start switched off.
    return {.time = time,
            .latitude = kLatitude,
            .longitude = kLongitude,
            .skyglowDome = townDome(),
            .showStars = true,
            .showMoon = true,
            .showCoreMarker = true,
            .offeredLayers = {Layer::lightPollution, Layer::terrain, Layer::halpha}};
  }
  // The skyglow card's dome: no stars, Moon or marker; glow and terrain on.
  static SkyDomeViewInputs cardInputs() {
    SkyDomeViewInputs inputs{.time = kNight,
                             .latitude = kLatitude,
                             .longitude = kLongitude,
                             .skyglowDome = townDome(),
                             .offeredLayers = {Layer::lightPollution, Layer::terrain, Layer::halpha},
                             .initiallyOn = {Layer::lightPollution, Layer::terrain}};
    return inputs;
  }

  SkyDomeView* show(SkyDomeViewInputs inputs) {
    auto* view = new SkyDomeView(std::move(inputs), home);
    home->layout()->addWidget(view);
    // Takes up the spare height below, so that the view is not stretched to fill the window.
    home->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    view->show();
    settle();
    QCoreApplication::processEvents();
    return view;
  }
  // The Milky Way picture and, for a dome with stars, the star catalogue,
  // both loaded off the UI loop.
  void waitForPicture(const SkyDomeView* view) {
    // The stars are waited for only if the view shows them; a dome without stars need not have
    // asked for the catalogue, and the wait could run out. A failed assertion here leaves just
    // this helper, and the test goes on.
    const bool stars = view->inputs().showStars;
    ASSERT_TRUE(orvane::testing::runLoopUntil(
        [stars] { return currentMilkyWayImage() != nullptr && (!stars || map::loadedSkyStars() != nullptr); }));
    settle();
  }
  void snapshot(const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  std::vector<std::string> asked;
};

TEST_F(SkyDomeViewTest, TheSeekerPanelsDomeOffersThreeChipsAllOffAndShowsTheRegularPicture) {
  SkyDomeView* view = show(seekerInputs());
  EXPECT_EQ(view->shownChips(), (std::vector{Layer::lightPollution, Layer::terrain, Layer::halpha}));
  EXPECT_EQ(view->chipLabel(Layer::lightPollution), "Light pollution");
  EXPECT_EQ(view->chipLabel(Layer::terrain), "Terrain");
  EXPECT_EQ(view->chipLabel(Layer::halpha), "Hα");
  EXPECT_FALSE(view->layerState().lightPollution || view->layerState().terrain || view->layerState().halpha);
  // Reading the last element of an empty vector is undefined, so the test stops here if no picture
  // was asked for.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "images/milkyway_regular.png");
  waitForPicture(view);
  snapshot("sky_dome_seeker_night");
}

TEST_F(SkyDomeViewTest, TheSkyglowCardsDomeStartsWithGlowAndTerrainAndTheHalphaChipSwitchesThePicture) {
  SkyDomeView* view = show(cardInputs());
  EXPECT_TRUE(view->layerState().lightPollution);
  EXPECT_TRUE(view->layerState().terrain);
  EXPECT_FALSE(view->layerState().halpha);
  EXPECT_FALSE(view->moonAltitude());
  // These inputs do not ask for the Moon, so there is neither an altitude nor a label, whatever
  // the hour.
  EXPECT_EQ(view->moonLabel(), nullptr);
  waitForPicture(view);
  snapshot("sky_dome_skyglow_card");
  click(view->findChild<QWidget*>(QStringLiteral("skyDomeChipHalpha")));
  settle();
  EXPECT_TRUE(view->layerState().halpha);
  EXPECT_EQ(asked.back(), "images/milkyway_halpha.png");
  click(view->findChild<QWidget*>(QStringLiteral("skyDomeChipLightPollution")));
  click(view->findChild<QWidget*>(QStringLiteral("skyDomeChipTerrain")));
  settle();
  EXPECT_FALSE(view->layerState().lightPollution);
  EXPECT_FALSE(view->layerState().terrain);
  // New inputs from the owner keep the switches.
  SkyDomeViewInputs later = cardInputs();
  later.time = kNight + base::Duration::hours(2);
  // These inputs again name glow and terrain as initially on. Applying that a second time would
  // undo the clicks above, so it may count only when the view is built.
  view->setInputs(later);
  EXPECT_TRUE(view->layerState().halpha);
  EXPECT_FALSE(view->layerState().lightPollution);
  waitForPicture(view);
  snapshot("sky_dome_skyglow_card_halpha");
}

TEST_F(SkyDomeViewTest, ADomeBuiltFromLightSourcesAndTerrainShowsItsGlow) {
  // A city 60 km to the south-west, a town 30 km to the east behind a 6-degree ridge.
  std::vector<LightSource> sources;
  // Forty sources spread from 222 to just under 228 degrees make the city; the ten below, from 95
  // to under 98 degrees, make the town.
  for (int i = 0; i < 40; ++i) sources.push_back({.bearing = 222.0 + i * 0.15, .distanceKm = 60, .radiance = 200});
  for (int i = 0; i < 10; ++i) sources.push_back({.bearing = 95.0 + i * 0.3, .distanceKm = 30, .radiance = 120});
  std::vector<double> horizon(360, 0.0);
  // The ridge runs from 60 to 130 degrees and is highest, at 6 degrees, at 95, right in front of
  // the town.
  for (int a = 60; a <= 130; ++a) horizon[a] = 6 * std::sin((a - 60) * base::kPi / 70);
  const auto dome = std::make_shared<SkyglowDome>(computeDomeGrid(sources, horizon));
  SkyDomeViewInputs inputs = cardInputs();
  inputs.skyglowDome = dome;
  SkyDomeView* view = show(inputs);
  // Waiting before the first grab keeps a picture that arrives late from being what makes the two
  // grabs differ.
  waitForPicture(view);
  snapshot("sky_dome_built_dome");
  const QImage lit = window->grab().toImage();
  click(view->findChild<QWidget*>(QStringLiteral("skyDomeChipLightPollution")));
  settle();
  EXPECT_FALSE(view->layerState().lightPollution);
  EXPECT_NE(window->grab().toImage(), lit);
}

TEST_F(SkyDomeViewTest, WithoutChipsOnlyTheBoxIsShownAndAWideBoxKeepsItsHeight) {
  SkyDomeViewInputs inputs = seekerInputs();
  inputs.offeredLayers = {};
  SkyDomeView* bare = show(inputs);
  EXPECT_TRUE(bare->shownChips().empty());
  EXPECT_EQ(bare->findChild<QWidget*>(QStringLiteral("skyDomeLayerChips")), nullptr);
  // The box is as high as it is wide here, and without chips nothing is added below it.
  EXPECT_EQ(bare->heightForWidth(400), 400);
  inputs.aspectRatio = 2;
  // Built without a parent and not shown, since the height follows from the width alone: 400 / 2 =
  // 200. Having no parent, it must be deleted by hand.
  auto* wide = new SkyDomeView(inputs);
  EXPECT_EQ(wide->heightForWidth(400), 200);
  delete wide;
  // With chips: the row 8 px under the box, centred.
  SkyDomeView* chipped = show(seekerInputs());
  auto* row = chipped->findChild<QWidget*>(QStringLiteral("skyDomeLayerChips"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(chipped->heightForWidth(400), 400 + 8 + row->height());
  EXPECT_EQ(row->y(), chipped->domeBox()->height() + 8);
  // One pixel of tolerance allows for rounding when the spare width is odd.
  EXPECT_NEAR(row->x() + row->width() / 2.0, chipped->width() / 2.0, 1);
}

TEST_F(SkyDomeViewTest, TheMoonAboveTheHorizonHasItsIconAndLabelBelowItNeither) {
  SkyDomeView* up = show(seekerInputs(hourWithMoon(true)));
  ASSERT_TRUE(up->moonAltitude());
  EXPECT_GT(*up->moonAltitude(), 0);
  ASSERT_TRUE(up->moonPoint());
  QWidget* label = up->moonLabel();
  ASSERT_NE(label, nullptr);
  // The view hands out a plain widget, so the cast confirms that it is a marker label before its
  // text is read.
  auto* marker = dynamic_cast<SkyMarkerLabel*>(label);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->text(), "Moon");
  const QRect box = up->domeBox()->rect();
  EXPECT_GE(label->x(), 4);
  EXPECT_GE(label->y(), 4);
  // Together with the lower bounds of 4, this keeps the label inside the box when the Moon is near
  // an edge: in a box 400 wide, x may be at most 328.
  EXPECT_LE(label->x(), box.width() - 72);
  EXPECT_LE(label->y(), box.height() - 24);
  waitForPicture(up);
  snapshot("sky_dome_moon_up");
  // The same view gets the new hour, so the label already shown has to be taken away, not just
  // left unbuilt.
  up->setInputs(seekerInputs(hourWithMoon(false)));
  EXPECT_LT(*up->moonAltitude(), 0);
  EXPECT_FALSE(up->moonPoint());
  EXPECT_EQ(up->moonLabel(), nullptr);
}

TEST_F(SkyDomeViewTest, StarsAskedBeforeTheCatalogueIsLoadedAppearOnceItIs) {
  // An earlier test may have loaded the catalogue for the whole process, so it is dropped first;
  // otherwise the wait below would prove nothing.
  map::resetSkyCatalogueForTesting();
  ASSERT_EQ(map::loadedSkyStars(), nullptr);
  show(seekerInputs());
  // Nothing else in this test asks for the catalogue, so it is showing the dome that must start
  // the load.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return map::loadedSkyStars() != nullptr; }));
}

TEST_F(SkyDomeViewTest, TheOverlaySitsSixPixelsFromTheBoxCorner) {
  SkyDomeViewInputs inputs = seekerInputs();
  // Created without a parent; the view moves it into the dome box, which then owns it as its Qt
  // parent.
  auto* button = new QLabel(QStringLiteral("compass"));
  inputs.overlay = button;
  SkyDomeView* view = show(inputs);
  EXPECT_EQ(button->parentWidget(), view->domeBox());
  EXPECT_EQ(button->pos(), QPoint(6, 6));
  EXPECT_TRUE(button->isVisible());
}

TEST_F(SkyDomeViewTest, NoSkyglowDataAndDaytimeStillDrawTheSky) {
  SkyDomeViewInputs empty = seekerInputs();
  // With no dome there is neither glow nor a horizon profile, yet both layers are switched on
  // below and the view still has to draw.
  empty.skyglowDome = nullptr;
  SkyDomeView* view = show(empty);
  view->toggleLayer(Layer::lightPollution);
  view->toggleLayer(Layer::terrain);
  waitForPicture(view);
  snapshot("sky_dome_no_skyglow");
  // This is noon at the place. The switches turned on above stay on with the new inputs, which
  // also bring back the town's dome, so glow and terrain have data again.
  SkyDomeViewInputs day = seekerInputs(base::DateTime::utc(2026, 7, 20, 19));
  view->setInputs(day);
  settle();
  snapshot("sky_dome_daytime");
}

}  // namespace
}  // namespace orvane::planning
