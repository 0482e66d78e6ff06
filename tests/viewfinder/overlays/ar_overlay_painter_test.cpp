/*
 * Paints the AR overlay into a small offscreen image and judges the result by its pixels and by
 * the painter's record of steps and errors. The fixture points the device south and puts the Sun
 * in the middle of the view; a test then changes preferences, sky positions or feed state and
 * calls paint() for a fresh image. Many tests first count the pixels of a plain paint and look at
 * the difference. Where data loads in the background, one paint starts the load, the event loop
 * runs until it is there, and a later paint shows it. Most of this state is shared by the process,
 * so tests put back what they change.
 */
#include "viewfinder/overlays/ar_overlay_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "viewfinder/overlays/aurora_overlay_feed.h"
#include "viewfinder/overlays/milky_way_label_picture.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/sky/panorama_capture.h"
#include "viewfinder/overlays/rocket_overlay_feed.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/peaks/peak_catalogue.h"
#include "viewfinder/sky/sky_weather_service.h"
#include "planning/sky_art/artwork_sky_layer.h"
#include "planning/sky_art/constellation_line_batch.h"
#include "planning/sky_art/core/sky_horizon_converter.h"

#include <QBuffer>

namespace orvane::viewfinder {
namespace {

// The view is square, so its centre, where the device looks, is pixel (160, 160).
constexpr int kSide = 320;

// Pixels that differ from the empty sky.
int paintedPixels(const QImage& image) {
  // The colour compared with below must stay the one paint() fills the image with, or the whole
  // background would count as painted. Tests mostly use the difference between two counts, since a
  // plain paint may have painted pixels of its own.
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != QColor(20, 30, 50);
  }
  return count;
}

// The AR overlay painted offscreen with the device looking south, 10° up,
// the Sun straight ahead and the Moon down.
class ArOverlayPainterTest : public ::testing::Test {
 protected:
  // The preferences, the device attitude and the sky positions are shared objects, so the
  // preferences changed by most tests are saved first. showRockets is not among them; the rocket
  // test saves it itself.
  void SetUp() override {
    saved = preferences.celestialBodyMode;
    savedClouds = preferences.cloudModel;
    savedItems = preferences.skyItems;
    // Azimuth 180 and altitude 10 are also the Sun's position below, which puts the Sun on the
    // centre pixel.
    common::DeviceAttitude::instance().setAttitude(180, 10, 0);
    astro::sky::SkyBodyComputation sky;
    sky.numbers.sunAltitude = 10;
    sky.numbers.sunAzimuth = 180;
    sky.numbers.sunRadius = 0.27;
    sky.numbers.moonAltitude = -30;
    sky.numbers.moonAzimuth = 0;
    common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The window is the painter's Qt parent and deletes it, so the raw pointer needs no delete and
    // stays valid through TearDown.
    painter = new ArOverlayPainter(&window);
    painter->resize(kSide, kSide);
  }
  void TearDown() override {
    preferences.celestialBodyMode = saved;
    preferences.cloudModel = savedClouds;
    preferences.skyItems = savedItems;
    common::DeviceAttitude::instance().setAttitude(0, 0, 0);
  }

  QImage paint() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // An opaque fill, so pixels that no stage touches keep exactly this colour and can be compared
    // for equality.
    image.fill(QColor(20, 30, 50));
    QPainter canvas(&image);
    // Calls the painting directly, without showing the window or waiting for a paint event.
    painter->paintArOverlay(canvas, QSizeF(kSide, kSide));
    return image;
  }

  OverlayPreferences& preferences = OverlayPreferences::instance();
  CelestialBodyMode saved{};
  CloudOverlayModel savedClouds{};
  std::set<std::string, std::less<>> savedItems;
  QWidget window;
  ArOverlayPainter* painter = nullptr;
};

TEST_F(ArOverlayPainterTest, TheSunStandsWhereTheDeviceLooks) {
  preferences.celestialBodyMode = CelestialBodyMode::circle;
  const QImage image = paint();
  const QColor centre = image.pixelColor(kSide / 2, kSide / 2);
  // The background's red is 20, so a value above 150 can only come from something painted there.
  EXPECT_GT(centre.red(), 150) << "the Sun's marker covers the centre of the view";
  EXPECT_FALSE(painter->lastError());
  // Reaching the text step last shows that the paint ran through to its end and did not stop at an
  // earlier stage.
  EXPECT_EQ(painter->lastSteps().back(), ArOverlayStep::textPainter);
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/ar_overlay_sun.png"));

  // The image mode draws the disc at its true size there.
  preferences.celestialBodyMode = CelestialBodyMode::realImage;
  const QImage real = paint();
  EXPECT_GT(real.pixelColor(kSide / 2, kSide / 2).red(), 150);
  // Twenty pixels to the right the sky must be back: its red is 20, well under the limit of 60.
  EXPECT_LT(real.pixelColor(kSide / 2 + 20, kSide / 2).red(), 60) << "the true Sun is a few pixels wide";
}

TEST_F(ArOverlayPainterTest, TheMoonPictureShowsItsPhase) {
  preferences.celestialBodyMode = CelestialBodyMode::image;
  // Replaces the fixture's sky: the Moon takes the Sun's place at the centre and the Sun goes 20°
  // below the horizon.
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = -20;
  sky.numbers.sunAzimuth = 0;
  sky.numbers.moonAltitude = 10;
  sky.numbers.moonAzimuth = 180;
  sky.numbers.moonDistanceKm = 384400;
  // At a phase angle of 90° half of the visible disc is lit, so the border between light and
  // shadow crosses the middle.
  sky.numbers.moonPhaseAngle = 90;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  const QImage image = paint();
  const auto brightness = [&](int dx) { return image.pixelColor(kSide / 2 + dx, kSide / 2).lightness(); };
  // The absolute difference lets either side be the lit one; the test asks only that the two
  // halves differ clearly.
  EXPECT_GT(std::abs(brightness(-8) - brightness(8)), 40) << "one half is lit, the other in shadow";
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/ar_overlay_moon_quarter.png"));
}

TEST_F(ArOverlayPainterTest, TheCoreLabelPictureMarksTheGalacticCoreOnceLoaded) {
  preferences.celestialBodyMode = CelestialBodyMode::off;
  // No stars: once another test has loaded the catalogue, one may stand at the centre at this hour.
  preferences.skyItems = {};
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = -30;
  sky.numbers.coreAltitude = 10;
  sky.numbers.coreAzimuth = 180;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  // The picture is shared, so it is cleared first; otherwise one left from elsewhere would already
  // show in the first paint.
  milkyWayLabelPicture().picture.reset();
  EXPECT_EQ(paint().pixelColor(kSide / 2, kSide / 2), QColor(20, 30, 50)) << "no picture yet, no label";
  // A plain white square makes the expected pixel exact: the label is centred on the core, which
  // stands at the view's centre.
  QImage label(22, 22, QImage::Format_ARGB32);
  label.fill(Qt::white);
  milkyWayLabelPicture().picture = label;
  EXPECT_EQ(paint().pixelColor(kSide / 2, kSide / 2), QColor(Qt::white));
  // Cleared again, as the picture would otherwise stay for the tests that follow.
  milkyWayLabelPicture().picture.reset();
}

TEST_F(ArOverlayPainterTest, StarsAndFiguresAppearOnceTheSkyCatalogueIsLoaded) {
  preferences.celestialBodyMode = CelestialBodyMode::off;
  preferences.skyItems = {};
  // A fixed moment: which stars stand in the view follows the sidereal time.
  common::setPlanningTime(base::DateTime::utc(2027, 1, 1, 12, 0), false);
  // Taken at the same fixed time but with no sky items, so the difference below comes from the
  // stars and figures.
  const int plain = paintedPixels(paint());
  preferences.skyItems = {"stars", "constellations"};
  // This image is thrown away: the paint is needed because it makes the overlay ask for the star
  // catalogue, which then loads while the event loop runs.
  paint();
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return map::loadedSkyStars() != nullptr; }, std::chrono::seconds(10)));
  const QImage sky = paint();
  EXPECT_GT(paintedPixels(sky) - plain, 40);
  EXPECT_TRUE(sky.save(common::testing::snapshotDir() + "/ar_overlay_stars.png"));
  // An empty time lifts the fixed one, which other tests would otherwise inherit.
  common::setPlanningTime(std::nullopt, false);
}

// The sky-art feature draws the artworks beneath the figure lines, which it
// strokes as glowing lines; without it (the port empty) neither shows.
TEST_F(ArOverlayPainterTest, ConstellationArtworksAndGlowingLinesComeThroughTheSkyArtPort) {
  preferences.celestialBodyMode = CelestialBodyMode::off;
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // The hour of 2027-01-01 at which the Orion artwork's centre stands highest
  // for the planning place, and the view turned toward it.
  const planning::ArtworkSkyPoint centre =
      planning::skyPositionOfImagePoint(*planning::findConstellationArtwork("Ori"), {0.5, 0.5});
  // Gives altitude first and azimuth second, in degrees; the search below compares the altitudes
  // through .first.
  const auto orionAt = [&](const base::DateTime& t) {
    return planning::converterHorizontal(
        planning::createSkyHorizonConverter(t.millisecondsSinceEpoch(), positions.latitude(), positions.longitude()),
        centre.raHours, centre.dec);
  };
  base::DateTime best = base::DateTime::utc(2027, 1, 1, 0, 0);
  // Hour 0 is the starting best, so the loop tries hours 1 to 23. The strict comparison keeps the
  // earlier hour on a tie.
  for (int hour = 1; hour < 24; ++hour) {
    const base::DateTime t = base::DateTime::utc(2027, 1, 1, hour, 0);
    if (orionAt(t).first > orionAt(best).first) best = t;
  }
  common::setPlanningTime(best, false);
  // The shared positions follow the planning time with a delay, so the test waits for them;
  // painting sooner could use the sky of another hour.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return positions.time() == best; }, std::chrono::seconds(10)));
  const auto [altitude, azimuth] = orionAt(best);
  // Stops the test if the artwork never climbs high enough at the planning place, where the pixel
  // counts below would mean little.
  ASSERT_GT(altitude, 20) << "for the planning place " << positions.latitude();
  // The view is tilted up by 60° at most: for a centre at 70° the artwork's middle would stand 10°
  // above the middle of the view.
  common::DeviceAttitude::instance().setAttitude(azimuth, std::min(altitude, 60.0), 0);

  // The loader below reads its time from this variable, so for it time stands still until the test
  // adds to it.
  std::int64_t now = 0;
  QImage drawing(300, 400, QImage::Format_ARGB32);
  drawing.fill(QColor(60, 60, 60));
  // The temporary painter ends with this statement, so the drawing is finished before it is saved
  // as PNG.
  QPainter(&drawing).fillRect(QRect(120, 20, 60, 360), QColor(250, 250, 250));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  drawing.save(&buffer, "PNG");
  // Whatever artwork is asked for, the loader gets the same PNG from memory. It holds references
  // to bytes and now, which are declared before it and so outlive it.
  planning::ConstellationArtLoader loader(
      [&bytes](std::string) -> QCoro::Task<std::string> { co_return bytes.toStdString(); }, [&now] { return now; });
  int artworkCalls = 0;
  // Counts figure lines since it was last set to zero. The check inside drawArtworks relies on
  // that, so it must be zeroed before each paint that has the artwork switched on.
  std::size_t segments = 0;
  orvane::testing::ScopedPortFill<OverlaySkyArtPort> skyArt{overlaySkyArtPort, [&](OverlaySkyArtPort& port) {
    port.drawArtworks = [&](QPainter& canvas, const base::DateTime& instant,
                            const std::function<std::optional<QPointF>(double, double)>& projection, QSizeF size,
                            double latitude, double longitude, double opacity, double maxEdge) {
      ++artworkCalls;
      // Within one paint the count is still zero here if no line has been stroked yet; lines drawn
      // first would make it positive.
      EXPECT_EQ(segments, 0u) << "the artworks go first, beneath the lines";
      planning::drawConstellationArtworks(canvas, instant, projection, size, latitude, longitude, opacity, maxEdge,
                                          {}, loader);
    };
    port.drawGlowingLines = [&](QPainter& canvas, const std::vector<std::pair<QPointF, QPointF>>& lines,
                                double opacity) {
      // Counted here, before the drawing, so the total tells how many lines the overlay passed to
      // the port.
      segments += lines.size();
      planning::ConstellationLineBatch batch;
      for (const auto& [a, b] : lines) planning::addConstellationSegment(batch, a, b);
      planning::drawConstellationLines(batch, canvas, opacity);
    };
  }};
  preferences.skyItems = {"stars", "constellations"};
  paint();
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return map::loadedSkyStars() != nullptr; }, std::chrono::seconds(10)));
  // This baseline already contains the stars and glowing lines, so the later difference measures
  // the artwork.
  const int plain = paintedPixels(paint());
  EXPECT_EQ(artworkCalls, 0) << "the artwork item is off";
  EXPECT_GT(segments, 0u) << "the figure lines are glowing ones";
  preferences.skyItems = {"stars", "constellations", "constellationArt"};
  segments = 0;
  // Starts loading the artworks in view; their pixels are judged in a later paint, after the loads
  // have ended.
  paint();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return loader.loadsInFlight() == 0; }, std::chrono::seconds(10)));
  // Moves the loader's clock on, so the last paint happens later than the load in the loader's own
  // time.
  now += 1000;
  segments = 0;
  const QImage sky = paint();
  EXPECT_GT(artworkCalls, 0);
  EXPECT_GT(segments, 0u) << "Orion's figure lines are in the view";
  EXPECT_GT(paintedPixels(sky) - plain, 2000) << "the artwork covers a good part of the view";
  EXPECT_TRUE(sky.save(common::testing::snapshotDir() + "/ar_overlay_constellation_art.png"));
  common::setPlanningTime(std::nullopt, false);
}

TEST_F(ArOverlayPainterTest, TheFlagsLimitThePaintToOneDrawing) {
  // With fullDrawing off the paint must consist of the peak label step and nothing else.
  painter->setFlags({.fullDrawing = false});
  paint();
  EXPECT_EQ(painter->lastSteps(), std::vector<ArOverlayStep>{ArOverlayStep::peakLabelsOnly});
  // Default flags bring the full drawing back. The test asks for more than five steps, not an
  // exact number, so adding a stage does not break it.
  painter->setFlags({});
  paint();
  EXPECT_GT(painter->lastSteps().size(), 5u);
}

TEST_F(ArOverlayPainterTest, AFailingStageEndsThePaintWithTheErrorLabel) {
  preferences.celestialBodyMode = CelestialBodyMode::circle;
  // Replaces the drawing of a single stage by one that throws; the other stages keep their own
  // drawings.
  painter->setLayerDrawing(ArOverlayStep::sunDayPath,
                          [](QPainter&, ArPaintContext&) { throw std::runtime_error("no path today"); });
  const QImage image = paint();
  // paint() returned normally, so the exception was caught inside the painter, and its text is
  // kept for lastError().
  ASSERT_TRUE(painter->lastError());
  EXPECT_EQ(*painter->lastError(), "no path today");
  EXPECT_EQ(painter->lastSteps().back(), ArOverlayStep::sunDayPath) << "nothing after the failure is drawn";
  bool red = false;
  // Searches rows 32 to 47, around the label's height of 40, over the full width for one clearly
  // red pixel. Text position and font may thus vary a little, and both loops stop at the first
  // hit.
  for (int x = 0; x < kSide && !red; ++x) {
    for (int y = 32; y < 48 && !red; ++y) {
      const QColor c = image.pixelColor(x, y);
      red = c.red() > 180 && c.green() < 110 && c.blue() < 110;
    }
  }
  EXPECT_TRUE(red) << "the error label stands 40 px below the top";
  // The Sun's marker would cover this pixel, so the untouched background shows that its stage
  // comes after the failed one and was skipped.
  EXPECT_EQ(image.pixelColor(kSide / 2, kSide / 2), QColor(20, 30, 50)) << "the Sun is not drawn";
  EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/ar_overlay_error.png"));
}

TEST_F(ArOverlayPainterTest, NoCompassPointIsPaintedWhileAPanoramaCaptureRuns) {
  preferences.celestialBodyMode = CelestialBodyMode::off;
  preferences.skyItems = {};
  const int plain = paintedPixels(paint());
  // Looking south: the "S" stands on the horizon ahead.
  preferences.skyItems = {"directionLabels"};
  EXPECT_GT(paintedPixels(paint()) - plain, 20);
  // The flag is shared by the process, so it is switched off again straight after the one paint
  // that needs it.
  setPanoramaCaptureInProgress(true);
  const int capturing = paintedPixels(paint());
  setPanoramaCaptureInProgress(false);
  // Exact equality, not a limit: during a capture the labels must add no pixel at all.
  EXPECT_EQ(capturing, plain);
}

TEST_F(ArOverlayPainterTest, TheRainbowAndTheAuroraAreDrawnWhenOn) {
  preferences.celestialBodyMode = CelestialBodyMode::off;
  // The Sun behind the viewer: the bow's top stands 32° up ahead.
  astro::sky::SkyBodyComputation sky;
  // The point opposite the Sun lies at azimuth 180 and 10° below the horizon; the bow has a radius
  // of about 42° around it, so its top is at -10 + 42 = 32°.
  sky.numbers.sunAltitude = 10;
  sky.numbers.sunAzimuth = 0;
  sky.numbers.moonAltitude = -30;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  const int plain = paintedPixels(paint());
  preferences.skyItems = {"rainbow"};
  const QImage rainbow = paint();
  EXPECT_GT(paintedPixels(rainbow) - plain, 500);
  EXPECT_TRUE(rainbow.save(common::testing::snapshotDir() + "/ar_overlay_rainbow.png"));

  // The assignment replaces the whole set, so the rainbow is off again and the plain count still
  // serves as the baseline.
  preferences.skyItems = {"aurora"};
  resetAuroraOverlayForTesting();
  // Puts one cell straight into the cache, due south where the device looks, so the drawing is
  // tested without a fetch.
  auroraOverlayState().cache.store("test", {.cells = {{.centreAzimuth = 180, .azimuthWidth = 20, .distance = 600000,
                                                        .opacity = 0.8}},
                                            .madeAtMs = 0});
  const QImage aurora = paint();
  EXPECT_GT(paintedPixels(aurora) - plain, 500);
  EXPECT_TRUE(aurora.save(common::testing::snapshotDir() + "/ar_overlay_aurora.png"));
  resetAuroraOverlayForTesting();
}

TEST_F(ArOverlayPainterTest, TheShownRocketTrackIsDrawnWhenRocketsAreOn) {
  preferences.celestialBodyMode = CelestialBodyMode::off;
  // Kept here because the fixture does not save this preference.
  const bool rockets = preferences.showRockets;
  resetRocketOverlayForTesting();
  RocketOverlayTrack track;
  // Eleven points rise from azimuth 170, elevation 2 to azimuth 190, elevation 22. The sixth, at
  // 180 and 12, passes close to the view's centre, and from the seventh on they are sunlit, so
  // both kinds of segment are drawn.
  for (int i = 0; i <= 10; ++i) {
    track.points.push_back({.azimuth = 170.0 + 2 * i, .elevation = 2.0 + 2 * i, .timeS = 10.0 * i, .heightKm = 5.0 * i,
                            .sunlit = i > 5});
  }
  // Set directly, bypassing the feed and its ports; the painter takes whatever track the state
  // shows.
  rocketOverlayState().shown = track;
  preferences.showRockets = false;
  // The track is already in place for this baseline, so the difference comes from the preference
  // alone.
  const int plain = paintedPixels(paint());
  preferences.showRockets = true;
  const QImage drawn = paint();
  EXPECT_GT(paintedPixels(drawn) - plain, 150);
  EXPECT_TRUE(drawn.save(common::testing::snapshotDir() + "/ar_overlay_rocket.png"));
  preferences.showRockets = rockets;
  resetRocketOverlayForTesting();
}

TEST_F(ArOverlayPainterTest, TheCloudModelNamesTheSkyWeatherModel) {
  // Pairs each cloud model with the id expected at the end of the request key. GFS has no id of
  // its own here, so the check falls back to "gfs".
  const std::pair<CloudOverlayModel, std::optional<std::string>> cases[] = {
      {CloudOverlayModel::gfs, std::nullopt},
      {CloudOverlayModel::ecmwf, "ecmwf_ifs025"},
      {CloudOverlayModel::icon, "icon_seamless"},
  };
  for (const auto& [model, id] : cases) {
    // Clears the previous model's request, so the key read below was made by this round's paint.
    resetSkyWeatherForTesting();
    preferences.cloudModel = model;
    paint();
    // The key ends with the model id.
    EXPECT_TRUE(skyWeatherService().requestedKey().ends_with("_" + id.value_or("gfs")))
        << skyWeatherService().requestedKey();
  }
  resetSkyWeatherForTesting();
  preferences.cloudModel = CloudOverlayModel::off;
  paint();
  // After the reset the key is empty, and with clouds off the paint must leave it so: no sky
  // weather is requested.
  EXPECT_TRUE(skyWeatherService().requestedKey().empty());
  resetSkyWeatherForTesting();
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

TEST_F(ArOverlayPainterTest, PeaksAroundThePlaceAreLabelledOnceTheirRegionsLoad) {
  // Garmisch, looking up at the Zugspitze 11 km to the south-west.
  common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // The location belongs to the shared planning context, so it is remembered here and put back at
  // the end.
  const double latitude = positions.latitude();
  const double longitude = positions.longitude();
  positions.setLocation(47.492, 11.095);
  // 225 is south-west. The summit is roughly 2250 m higher at 11 km, which is about 11.6° up, so a
  // tilt of 12 brings it near the middle.
  common::DeviceAttitude::instance().setAttitude(225, 12, 0);
  preferences.celestialBodyMode = CelestialBodyMode::off;
  // Gives the count without labels and also makes the overlay ask for the peak regions around the
  // place.
  const int before = paintedPixels(paint());
  // An EXPECT lets the test run on after a timeout, so the location is still restored below.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return PeakCatalogue::instance().peaksReadyAt(47.492, 11.095); }))
      << "painting asked for the place's peak regions";
  const QImage labelled = paint();
  EXPECT_GT(paintedPixels(labelled), before) << "the peak labels and their credit are drawn";
  EXPECT_FALSE(painter->lastError());
  EXPECT_TRUE(labelled.save(common::testing::snapshotDir() + "/ar_overlay_peaks.png"));
  positions.setLocation(latitude, longitude);
}

}  // namespace
}  // namespace orvane::viewfinder
