/*
 * Paints the cloud shading of a synthetic western cloud field into 400 by 400 images and checks
 * where pixels appear, how they are tinted and how often colours are computed. The field, the
 * light and a colour memo go through paintedOver into the painter; passing the same memo, field
 * object and light again must reuse the stored colours. The last images are written out as
 * snapshots.
 */
#include "viewfinder/sky/cloud_shading_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/widgets/view_test_support.h"
#include "weather/camera_cloud/core/cloud_shading.h"

namespace orvane::viewfinder {
namespace {

// The dome is centred in the test images, with west to the left of the centre and east to the
// right; the pixel checks below depend on that.
const SkyDomeFrame kDome{.centre = {200, 200}, .scale = 152, .viewAzimuth = 0, .viewPolarAngle = 0};

// The camera-cloud layers' sunlight, as the sky overlay lights its clouds with.
CloudLight cameraCloudLight() {
  return {.directSunlight = [](const SkyRgb& aerosol, double sunAltitude, double height) {
            return weather::sunlightColour(aerosol, sunAltitude, height);
          },
          .glowWeight = [](double sunAltitude, double height) { return weather::cloudLitIntensity(sunAltitude, height); }};
}

// Broken cloud at 3000 m over the western half of the sky, thinning overhead.
std::shared_ptr<SkyShadingField> westernCloud() {
  auto field = std::make_shared<SkyShadingField>();
  field->opacity.assign(kSkyDomeAzimuths * kSkyDomeAltitudes, 0.0);
  field->baseHeight.assign(kSkyDomeAzimuths * kSkyDomeAltitudes, 3000.0);
  for (int j = 0; j < kSkyDomeAzimuths; ++j) {
    const double azimuth = 3.0 * j;
    // This is 1 at azimuth 270, 0 due north and south and negative in the east, where the clamp
    // below turns it into clear sky.
    const double west = std::cos((azimuth - 270) * M_PI / 180);
    for (int l = 0; l < kSkyDomeAltitudes; ++l) {
      // The middle factor thins the cloud from 0.9 at the horizon to 0.36 at index 45, and the
      // sine term breaks it up by a factor between 0.5 and 1. Due west on the horizon (j = 90, l =
      // 0) this gives about 0.9 * 0.79 = 0.71.
      const double o = west * (0.9 - 0.012 * l) * (0.75 + 0.25 * std::sin(j * 0.7 + l * 0.4));
      field->opacity[static_cast<std::size_t>(j * kSkyDomeAltitudes + l)] = std::max(0.0, o);
    }
  }
  field->latitude = 46.5;
  field->longitude = 7.5;
  field->groundHeight = 500;
  // The grid is unbounded and uniform, so a ray toward the Sun cannot leave it and its lookups do
  // not depend on the position.
  field->grid = {.levels = 1,
                 .contains = [](double, double) { return true; },
                 .heightAt = [](int, double, double) { return 3000.0; },
                 .coverAt = [](int, double, double) { return 40.0; },
                 .groundGridAt = [](double, double) { return std::optional<double>(500); }};
  return field;
}

QImage paintedOver(const std::shared_ptr<const SkyShadingField>& field, const SkyLightState& light, SkyColourMemo& memo,
                   QColor background = Qt::transparent) {
  QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  QPainter painter(&image);
  paintCloudShading(painter, kDome, field, light, 0.12, cameraCloudLight(), memo);
  // The painter must let go of the image before the image is returned.
  painter.end();
  return image;
}

// Counts pixels with some alpha, which tells painted from unpainted only on the default
// transparent background.
int paintedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  }
  return count;
}

TEST(CloudShadingPainter, NoFieldOrAClearOneDrawsNothing) {
  SkyColourMemo memo;
  EXPECT_EQ(paintedPixels(paintedOver(nullptr, {}, memo)), 0);
  auto clear = westernCloud();
  // 0.05 is the highest opacity that still counts as clear, so nothing is drawn and the memo is
  // not even asked to compute.
  for (double& o : clear->opacity) o = std::min(o, 0.05);
  EXPECT_EQ(paintedPixels(paintedOver(clear, {}, memo)), 0);
  EXPECT_EQ(memo.computations(), 0);
}

TEST(CloudShadingPainter, TheCloudsAreDrawnWhereTheDomeHoldsThemAndTheColoursAreKept) {
  SkyColourMemo memo;
  // The pointer is converted once and reused, because the memo recognises a field by its object
  // and not by its contents.
  const std::shared_ptr<const SkyShadingField> field = westernCloud();
  const SkyLightState sunset{.sunAltitude = 1.5, .sunAzimuth = 285, .moonAltitude = -20, .moonIlluminationPercent = 40};
  const QImage image = paintedOver(field, sunset, memo);
  EXPECT_GT(qAlpha(image.pixel(80, 200)), 0) << "west";
  EXPECT_EQ(qAlpha(image.pixel(320, 200)), 0) << "east";
  paintedOver(field, sunset, memo);
  EXPECT_EQ(memo.computations(), 1);
  // Warm light on the western clouds at sunset, grey ones by day.
  const QColor warm = image.pixelColor(70, 190);
  EXPECT_GT(warm.red(), warm.blue());

  SkyColourMemo dayMemo;
  const QImage day = paintedOver(field, {.sunAltitude = 40, .sunAzimuth = 180, .moonAltitude = -20}, dayMemo,
                                 QColor(70, 120, 200));
  const QImage dusk = paintedOver(field, sunset, memo, QColor(40, 50, 90));
  // The NaN illumination runs the painter with a moon that is up but whose phase is unknown; only
  // the saving of the image is checked.
  const QImage night = paintedOver(field, {.sunAltitude = -30, .sunAzimuth = 0, .moonAltitude = 40,
                                           .moonIlluminationPercent = NAN}, dayMemo, QColor(8, 10, 24));
  EXPECT_TRUE(day.save(common::testing::snapshotDir() + "/viewfinder_cloud_shading_day.png"));
  EXPECT_TRUE(dusk.save(common::testing::snapshotDir() + "/viewfinder_cloud_shading_sunset.png"));
  EXPECT_TRUE(night.save(common::testing::snapshotDir() + "/viewfinder_cloud_shading_night.png"));
}

}  // namespace
}  // namespace orvane::viewfinder
