/*
 * Renders a panorama of a synthetic landscape, one rounded top on a flat plain, and compares the
 * sky and terrain images with the same landscape computed by formula. The ground formula feeds
 * both the elevation tile given to the renderer and the skyline the tests expect, so changing it
 * moves both together. Tests start from one base request, change a field or two and run it through
 * a helper that supplies a localized page and records progress. The unmodified render is cached
 * and shared between tests, so its images must be treated as read-only.
 */
#include "viewfinder/panorama/panorama_scene_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/panorama/panorama_scene_canvas.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kMetresPerDegree = 111320;
constexpr double kLatitude = 46.5, kLongitude = 7.5;
// A single top 6 km away at azimuth 60 degrees, 1200 m over a flat 1000 m plain.
constexpr double kPeakAzimuth = 60, kPeakDistance = 6000;
constexpr double kPlain = 1000, kPeakRise = 1200, kPeakSpread = 1500;

// Height in metres at an offset in metres east and north of the camera. The top lies at east 6000
// * sin 60 = 5196, north 6000 * cos 60 = 3000, where the exponent is 0 and the height 1000 + 1200
// = 2200. At the camera the exponent is -36 / 4.5 = -8, which adds about 0.4 m to the plain.
double groundAt(double east, double north) {
  const double pe = kPeakDistance * std::sin(kPeakAzimuth * kDegree);
  const double pn = kPeakDistance * std::cos(kPeakAzimuth * kDegree);
  const double d2 = (east - pe) * (east - pe) + (north - pn) * (north - pn);
  return kPlain + kPeakRise * std::exp(-d2 / (2 * kPeakSpread * kPeakSpread));
}

// The plain and its top as a stored 1 degree elevation tile around the camera.
std::shared_ptr<const geodata::HgtTile> peakTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 7;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  // A degree of longitude shrinks with the cosine of the latitude; the camera's latitude stands in
  // for the whole tile, giving about 76.6 km.
  const double perLongitude = kMetresPerDegree * std::cos(kLatitude * kDegree);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      // Row 0 is the northern edge at latitude 47 and column 0 the western edge at longitude 7;
      // both edges are stored, hence 241 samples a side for 240 intervals. The camera falls on row
      // 120, column 120: 47 - 120 / 240 - 46.5 = 0.
      const double north = (47 - row / 240.0 - kLatitude) * kMetresPerDegree;
      const double east = (7 + col / 240.0 - kLongitude) * perLongitude;
      tile->samples[static_cast<std::size_t>(row * 241 + col)] =
          static_cast<std::int16_t>(std::lround(groundAt(east, north)));
    }
  }
  return tile;
}

const TerrainSceneInputs& peakScene() {
  static const TerrainSceneInputs scene = [] {
    TerrainSceneInputs inputs = buildElevationScenePreview({kLatitude, kLongitude}, peakTile(), false).inputs;
    // Only the ground: no label may stand above the skyline.
    inputs.showLabels = false;
    inputs.showPeaks = false;
    inputs.sceneDotMode = ViewfinderSceneDotMode::off;
    return inputs;
  }();
  return scene;
}

// The highest elevation (degrees) at which the ground stands towards
// `azimuth`, from the camera 1.7 m over the plain out to the scene's edge.
double skylineElevation(double azimuth) {
  const double eye = groundAt(0, 0) + 1.7;
  double best = -90;
  // Walks outwards in 10 m steps and keeps the steepest angle. Towards the top, a sample at 6000 m
  // gives atan((2200 - 1002.1) / 6000), about 11.3 degrees. Over bare plain the angle is slightly
  // below 0 and rises with distance, so the farthest sample wins.
  for (double d = 20; d <= kPreviewTerrainRadius; d += 10) {
    const double h = groundAt(d * std::sin(azimuth * kDegree), d * std::cos(azimuth * kDegree));
    best = std::max(best, std::atan2(h - eye, d) / kDegree);
  }
  return best;
}

PanoramaRenderRequest peakRequest() {
  PanoramaRenderRequest request;
  request.scene = peakScene();
  request.sampleSize = QSize(300, 200);
  request.scale = 1;
  request.planningTime = base::DateTime::utc(2027, 1, 3, 12, 0, 0);
  request.skyKey = {29'982'960, kLatitude, kLongitude};
  // The key carries the address of the static scene, not of the copy above, so requests built
  // separately have equal keys and a result can be checked against a fresh request.
  request.sceneKey = {kLatitude, kLongitude, &peakScene(), ViewfinderBackground::synthetic, false};
  return request;
}

struct RenderRun {
  std::optional<PanoramaSceneResult> scene;
  std::vector<std::pair<int, int>> progress;
};

// Runs a request on a page of its own that lives until the run has returned. The cancel check sees
// the run as recorded so far, so a test can cancel after a chosen number of progress reports;
// without a check nothing is cancelled.
RenderRun render(PanoramaRenderRequest request, std::function<bool(const RenderRun&)> cancelWhen = {}) {
  QWidget page;
  common::LocalizationScope::provide(&page, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  request.skyHost = &page;
  auto run = std::make_shared<RenderRun>();
  auto cancelled = [run, cancelWhen] { return cancelWhen && cancelWhen(*run); };
  auto progress = [run](int done, int total) { run->progress.emplace_back(done, total); };
  run->scene = testing::runTask(renderPanoramaScene(std::move(request), cancelled, progress), std::chrono::minutes(5));
  return *run;
}

const RenderRun& fullRender() {
  static const RenderRun run = render(peakRequest());
  return run;
}

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

// The first row from the top where the column is drawn (alpha over half).
int topOfColumn(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    if (alphaAt(image, x, y) > 128) return y;
  }
  // A column with nothing drawn gives the height, one past the last row. With 200 rows that is far
  // from an expected row near 100, so a missing column fails the comparison.
  return image.height();
}

// Row 0 starts at the zenith and the image ends at the nadir: with 200 rows, 90 degrees gives 0,
// the horizon 100 and 8 degrees 91.1. The result is the fractional position of an edge, not a
// pixel index.
double rowOfElevation(const QImage& image, double elevation) { return (90 - elevation) / 180 * image.height(); }

TEST(PanoramaSceneRenderTest, TheGroundLandsWhereItsDirectionsLieInThePanorama) {
  const RenderRun& run = fullRender();
  ASSERT_TRUE(run.scene.has_value());
  const PanoramaSceneResult& scene = *run.scene;
  ASSERT_TRUE(scene.skyImage && scene.terrainImage);
  // 200 px high views: twice 200 px wide, half as high.
  EXPECT_EQ(scene.skyImage->size(), QSize(400, 200));
  EXPECT_EQ(scene.terrainImage->size(), QSize(400, 200));
  const QImage& terrain = *scene.terrainImage;

  // The top stands at its azimuth (column az / 360 of the width) up to its
  // skyline elevation; elsewhere the plain ends at the horizon.
  for (const double azimuth : {kPeakAzimuth, kPeakAzimuth - 6, kPeakAzimuth + 6, 240.0, 0.5, 150.0, 330.0}) {
    // The column is cut to a whole pixel, so the expected elevation is taken at that pixel's
    // centre: 60 / 360 * 400 = 66.7 gives column 66, whose centre lies at 66.5 / 400 * 360 = 59.85
    // degrees.
    const int x = static_cast<int>(azimuth / 360 * terrain.width());
    const double expected = rowOfElevation(terrain, skylineElevation((x + 0.5) / terrain.width() * 360));
    EXPECT_NEAR(topOfColumn(terrain, x), expected, 2.0) << "azimuth " << azimuth;
  }
  EXPECT_LT(topOfColumn(terrain, static_cast<int>(kPeakAzimuth / 360 * terrain.width())), rowOfElevation(terrain, 8));

  // No hole below the horizon down to the foot of the scene's ground (its
  // mesh leaves out the half metre round the camera, 73.6 degrees down),
  // seams between the views included; nothing above the skyline; and a sky
  // everywhere, the nadir too.
  for (int y = 0; y < terrain.height(); ++y) {
    for (int x = 0; x < terrain.width(); ++x) {
      const double elevation = 90 - (y + 0.5) / terrain.height() * 180;
      // Both limits leave a margin of more than one row (0.9 degrees): -72 stays clear of the foot
      // at 73.6 degrees down, and 16 lies above the top's skyline of about 12.
      if (elevation < -2 && elevation > -72) ASSERT_EQ(alphaAt(terrain, x, y), 255) << x << "," << y;
      if (elevation > 16) ASSERT_EQ(alphaAt(terrain, x, y), 0) << x << "," << y;
      ASSERT_EQ(alphaAt(*scene.skyImage, x, y), 255) << x << "," << y;
    }
  }
}

TEST(PanoramaSceneRenderTest, TheResultCarriesItsKeysSamplesAndSkyline) {
  const RenderRun& run = fullRender();
  ASSERT_TRUE(run.scene.has_value());
  const PanoramaSceneResult& scene = *run.scene;
  const PanoramaRenderRequest request = peakRequest();
  EXPECT_EQ(scene.skyKey, request.skyKey);
  EXPECT_EQ(scene.sceneKey, request.sceneKey);
  EXPECT_EQ(scene.renderedAt, request.planningTime);
  EXPECT_EQ(scene.scale, 1);
  // 300 x 200 views see 270 degrees across: three round the horizon, then up and down.
  const std::vector<PanoramaSampleDirection> samples = {{0, 0}, {120, 0}, {240, 0}, {0, 89.9}, {0, -89.9}};
  EXPECT_EQ(scene.samples, samples);
  const std::vector<std::pair<int, int>> progress = {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  EXPECT_EQ(run.progress, progress);
  EXPECT_EQ(scene.latitude, kLatitude);
  // The skyline by whole degree from north, read off the terrain layer: the
  // top at 60, the plain's rim elsewhere, each within a row (0.9 degrees) of
  // the ground's own highest direction.
  ASSERT_TRUE(scene.skylineProfile.has_value());
  const std::vector<double>& skyline = *scene.skylineProfile;
  ASSERT_EQ(skyline.size(), 360u);
  for (const int degree : {60, 57, 63, 240, 0, 150, 330}) {
    // Entry n covers the degree from n to n + 1, so it is compared at its middle.
    EXPECT_NEAR(skyline[static_cast<std::size_t>(degree)], skylineElevation(degree + 0.5), 1.0) << degree;
  }
  EXPECT_EQ(skyline, extractSkylineProfile(*scene.terrainImage));
}

TEST(PanoramaSceneRenderTest, TheSunLandsAtItsDirectionInTheSkyLayer) {
  OverlayPreferences& preferences = OverlayPreferences::instance();
  const CelestialBodyMode savedBodies = preferences.celestialBodyMode;
  preferences.celestialBodyMode = CelestialBodyMode::circle;
  astro::sky::SkyBodyComputation sky;
  sky.numbers.sunAltitude = 30;
  sky.numbers.sunAzimuth = 135;
  sky.numbers.sunRadius = 0.27;
  sky.numbers.moonAltitude = -40;
  sky.numbers.moonAzimuth = 0;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), sky, false);
  const RenderRun run = render(peakRequest());
  // The mode is shared by the whole process, so it is put back before the assertions: a failing
  // ASSERT returns from the test at once and would leave it changed.
  preferences.celestialBodyMode = savedBodies;
  ASSERT_TRUE(run.scene.has_value());
  const QImage& layer = *run.scene->skyImage;
  // The pixels in the Sun's colour gather round column 135 / 360 and row (90 - 30) / 180.
  const QColor sun = common::toQColor(common::currentPalette().sun);
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      const QColor c = layer.pixelColor(x, y);
      if (std::abs(c.red() - sun.red()) + std::abs(c.green() - sun.green()) + std::abs(c.blue() - sun.blue()) > 30)
        continue;
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
    }
  }
  ASSERT_GT(count, 20);
  EXPECT_NEAR(sumX / count, 135.0 / 360 * layer.width(), 3);
  EXPECT_NEAR(sumY / count, (90 - 30.0) / 180 * layer.height(), 3);
}

TEST(PanoramaSceneRenderTest, ATurnedViewGivesTheSamePanorama) {
  PanoramaRenderRequest request = peakRequest();
  request.quarterTurns = 1;
  const RenderRun turned = render(request);
  ASSERT_TRUE(turned.scene.has_value());
  const QImage& upright = *fullRender().scene->terrainImage;
  const QImage& other = *turned.scene->terrainImage;
  ASSERT_EQ(other.size(), upright.size());
  // Counts pixels drawn in one image but not in the other; smaller differences in alpha are let
  // through. At 400 x 200 the count must stay below 400, half a percent.
  int differing = 0;
  for (int y = 0; y < upright.height(); ++y) {
    for (int x = 0; x < upright.width(); ++x)
      differing += std::abs(alphaAt(upright, x, y) - alphaAt(other, x, y)) > 128;
  }
  EXPECT_LT(differing, upright.width() * upright.height() / 200);
}

TEST(PanoramaSceneRenderTest, ACancelBetweenSamplesEndsWithNothing) {
  // The check is true only while exactly two reports exist, so the render has to look at it after
  // the second sample and before it reports a third.
  const RenderRun run = render(peakRequest(), [](const RenderRun& r) { return r.progress.size() == 2; });
  EXPECT_FALSE(run.scene.has_value());
  const std::vector<std::pair<int, int>> progress = {{1, 5}, {2, 5}};
  EXPECT_EQ(run.progress, progress);

  // Cancelled after the last sample: nothing either.
  const RenderRun late = render(peakRequest(), [](const RenderRun& r) { return r.progress.size() == 5; });
  EXPECT_FALSE(late.scene.has_value());
  EXPECT_EQ(late.progress.size(), 5u);
}

TEST(PanoramaSceneRenderTest, APageThatGoesAwayDuringTheRenderEndsItWithNothing) {
  // On the heap and without a parent, because the progress callback deletes it in the middle of
  // the render; a page on the stack would be destroyed twice.
  auto* page = new QWidget;
  common::LocalizationScope::provide(page, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  PanoramaRenderRequest request = peakRequest();
  request.skyHost = page;
  auto reported = std::make_shared<std::vector<int>>();
  auto progress = [reported, page](int done, int) {
    reported->push_back(done);
    if (done == 2) delete page;
  };
  const std::optional<PanoramaSceneResult> result =
      testing::runTask(renderPanoramaScene(std::move(request), {}, progress), std::chrono::minutes(5));
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(*reported, (std::vector<int>{1, 2})) << "no sample after the page went";
}

TEST(PanoramaSceneRenderTest, ASkyOnlyRenderKeepsTheTerrainImage) {
  const PanoramaSceneResult& previous = *fullRender().scene;
  PanoramaRenderRequest request = peakRequest();
  request.skyOnly = true;
  // The earlier result supplies the terrain. Time and sky key differ from it, so the checks can
  // tell values taken from the request from values carried over.
  request.previous = previous;
  request.planningTime = base::DateTime::utc(2027, 1, 3, 12, 1, 0);
  request.skyKey = {29'982'961, kLatitude, kLongitude};
  const RenderRun run = render(request);
  ASSERT_TRUE(run.scene.has_value());
  // Pointers are compared, not pixels: the very same terrain image must be passed on, while the
  // sky must be a new image.
  EXPECT_EQ(run.scene->terrainImage.get(), previous.terrainImage.get());
  EXPECT_NE(run.scene->skyImage.get(), previous.skyImage.get());
  EXPECT_EQ(run.scene->skyImage->size(), previous.skyImage->size());
  EXPECT_EQ(run.scene->skyKey, request.skyKey);
  EXPECT_EQ(run.scene->renderedAt, request.planningTime);
  EXPECT_EQ(run.scene->sceneKey, previous.sceneKey);
  EXPECT_EQ(run.scene->skylineProfile, previous.skylineProfile);
  EXPECT_EQ(run.scene->latitude, previous.latitude);
  EXPECT_EQ(run.progress.size(), 5u);
}

TEST(PanoramaSceneRenderTest, ASkyOnlyPageRendersNoTerrain) {
  PanoramaRenderRequest request = peakRequest();
  // This flag sits in the scene key, not on the request: no terrain or skyline comes back, whereas
  // the request's own flag carries over the earlier ones.
  request.sceneKey.skyOnly = true;
  const RenderRun run = render(request);
  ASSERT_TRUE(run.scene.has_value());
  EXPECT_TRUE(run.scene->skyImage);
  EXPECT_FALSE(run.scene->terrainImage);
  EXPECT_FALSE(run.scene->skylineProfile.has_value());
}

TEST(PanoramaSceneRenderTest, NoSampleViewOrNoPageRendersNothing) {
  for (const QSize size : {QSize(0, 200), QSize(300, 0)}) {
    PanoramaRenderRequest request = peakRequest();
    request.sampleSize = size;
    const RenderRun run = render(request);
    EXPECT_FALSE(run.scene.has_value());
    EXPECT_TRUE(run.progress.empty());
  }
  auto progressed = std::make_shared<int>(0);
  // Calls the renderer directly, since render() would fill in the page that peakRequest leaves
  // unset.
  const std::optional<PanoramaSceneResult> unhosted = testing::runTask(
      renderPanoramaScene(peakRequest(), {}, [progressed](int, int) { ++*progressed; }), std::chrono::minutes(2));
  EXPECT_FALSE(unhosted.has_value());
  EXPECT_EQ(*progressed, 0);
}

}  // namespace
}  // namespace orvane::viewfinder
