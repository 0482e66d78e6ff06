#include "viewfinder/overlays/core/meteor_radiant_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TEST(MeteorRadiantLabels, NamesFallBackFromRegionToLanguageToEnglishToCode) {
  const MeteorShowerNameTables tables{
      {"en", {{"QUA", "Quadrantids"}, {"PER", "Perseids"}, {"GEM", "Geminids"}}},
      {"pt", {{"QUA", "Quadrântidas"}, {"PER", "Perseidas"}}},
      {"pt_BR", {{"QUA", "Quadrantídeas"}}},
  };
  struct Case {
    const char* language;
    const char* code;
    const char* name;
  };
  const Case cases[] = {
      {"pt_BR", "QUA", "Quadrantídeas"}, {"pt_BR", "PER", "Perseidas"}, {"pt_BR", "GEM", "Geminids"},
      {"pt", "PER", "Perseidas"},        {"de", "PER", "Perseids"},     {"de_AT", "LYR", "LYR"},
      {"", "GEM", "Geminids"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(meteorShowerName(tables, c.language, c.code), c.name) << c.language << " " << c.code;
  }
  EXPECT_EQ(meteorShowerName({}, "en", "ETA"), "ETA");
}

TEST(MeteorRadiantLabels, KeepsRadiantsAboveTheHorizonNearTheView) {
  // Looking south at the horizon through a 90° field on 400 × 200 (focal
  // scale 100 px).
  const LensProjectionState state{.verticalFov = 90, .heading = 180, .altitude = 0};
  struct Case {
    const char* what;
    MeteorRadiant radiant;
    bool drawn;
    double x, y;
  };
  const Case cases[] = {
      {"in view", {"GEM", 180, 30}, true, 200, 100 - 100 * std::tan(30 * kDeg)},
      // Below the horizon it would still project into the lower half.
      {"below the horizon", {"QUA", 180, -10}, false, 0, 0},
      {"on the horizon", {"QUA", 180, 0}, false, 0, 0},
      // 80° to the right lies 567 px right of the centre: within one width.
      {"beyond the edge", {"PER", 260, 1}, true, 200 + 100 * std::tan(80 * kDeg),
       100 - 100 * std::tan(1 * kDeg) / std::cos(80 * kDeg)},
      {"behind", {"LYR", 0, 20}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto labels = placeRadiantLabels(state, 400, 200, {c.radiant}, 30);
    ASSERT_EQ(labels.size(), c.drawn ? 1u : 0u) << c.what;
    if (!c.drawn) continue;
    EXPECT_EQ(labels[0].code, c.radiant.code);
    EXPECT_NEAR(labels[0].point.x, c.x, 1e-6) << c.what;
    EXPECT_NEAR(labels[0].point.y, c.y, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(labels[0].label.x, labels[0].point.x);
    EXPECT_DOUBLE_EQ(labels[0].label.y, labels[0].point.y + 21);
  }
}

TEST(MeteorRadiantLabels, DropsRadiantsFarOutsideTheView) {
  // A narrow 10° field: 60° off to the side projects far beyond one width,
  // while 89° off the line of sight is still in front of the camera.
  const LensProjectionState state{.verticalFov = 10, .heading = 0, .altitude = 45};
  const auto labels = placeRadiantLabels(state, 400, 200, {{"FAR", 60, 45}, {"NEAR", 0, 46}}, 30);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].code, "NEAR");
}

}  // namespace
}  // namespace orvane::viewfinder
