#include "camera/sharpcap/core/off_band_gradient.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

// A 6 × 6 grid of 100 px tiles over a 600 × 600 frame, the disc of radius 200
// in its middle, each tile's values along v = 0.5 + 0.8 x − 0.4 y + 0.2 (x² + y²).
TuneStatus planeStatus(int tilesX = 6, int tilesY = 6) {
  TuneStatus status{.ready = true, .tilesX = tilesX, .tilesY = tilesY, .tileSize = 100,
                    .discCenterX = 300, .discCenterY = 300, .discRadius = 200, .width = 600, .height = 600};
  for (int j = 0; j < tilesY; ++j) {
    for (int i = 0; i < tilesX; ++i) {
      const double x = ((i + 0.5) * 100 - 300) / 200;
      const double y = ((j + 0.5) * 100 - 300) / 200;
      const double v = 0.5 + 0.8 * x - 0.4 * y + 0.2 * (x * x + y * y);
      // v = (b − 1) / 0.1 − (t − 1) / 0.3 with the texture at 1.3 (one unit).
      status.texture.push_back(1.3);
      status.brightness.push_back(1 + 0.1 * (v + 1));
    }
  }
  return status;
}

TEST(OffBandGradient, RecoversThePlanesSlopeAndItsValuePerTile) {
  TuneStatus status = planeStatus();
  status.texture[7].reset();  // one tile without a texture gets no value
  const std::optional<OffBandFit> fit = offBandGradient(status);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->gx, 0.8, 1e-9);
  EXPECT_NEAR(fit->gy, -0.4, 1e-9);
  ASSERT_EQ(fit->values.size(), 36u);
  EXPECT_FALSE(fit->values[7]);
  // Tile 0's centre lies at (−1.25, −1.25) disc radii.
  ASSERT_TRUE(fit->values[0]);
  EXPECT_NEAR(*fit->values[0], 0.8 * -1.25 - 0.4 * -1.25, 1e-9);
}

TEST(OffBandGradient, UnusableStatusesAndFailedFits) {
  const auto without = [](auto change) {
    TuneStatus status = planeStatus();
    change(status);
    return offBandGradient(status).has_value();
  };
  EXPECT_FALSE(without([](TuneStatus& s) { s.ready = false; }));
  EXPECT_FALSE(without([](TuneStatus& s) { s.discRadius = 0; }));
  EXPECT_FALSE(without([](TuneStatus& s) { s.tileSize = 0; }));
  EXPECT_FALSE(without([](TuneStatus& s) { s.tilesX = 0; }));
  // Eight tiles with both values fit; seven do not.
  EXPECT_TRUE(without([](TuneStatus& s) {
    for (std::size_t k = 8; k < s.brightness.size(); ++k) s.brightness[k].reset();
  }));
  EXPECT_FALSE(without([](TuneStatus& s) {
    for (std::size_t k = 7; k < s.brightness.size(); ++k) s.brightness[k].reset();
  }));
  // Eight tiles in one row: y is the same for all, so the system is singular.
  EXPECT_FALSE(offBandGradient(planeStatus(8, 1)).has_value());
}

}  // namespace
}  // namespace orvane::camera
