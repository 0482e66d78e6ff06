/*
 * Checks how many colours a sight line from camera to scene gets and which heights are handed to
 * the sampler. The fixture fills the terrain loaders port and the elevation access port with
 * lambdas that answer offline and count or record their calls. From those records a test can tell
 * how far a lookup got before it gave up: tile check, grid load or sampling. Both ports outlive a
 * single test, so TearDown empties them again.
 */
#include "common/terrain/sight_line_colours.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "common/geo/geodesy.h"
#include "common/terrain/ports.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

const GeoPoint kCamera{46.5, 8.5};

// Flat ground at 500 m, with a hole where the scene of one case lies.
class FlatGround : public ElevationGrid {
 public:
  std::optional<double> elevationAt(double latitude, double) const override {
    // The edge lies inside cell 46, so a scene at latitude 47.0 has no ground while one at 46.6
    // gets 500 m.
    if (latitude > 46.95) return std::nullopt;
    return 500.0;
  }
};

// Offline cells and a colouring that records what it was asked.
class SightLineColoursTest : public ::testing::Test {
 protected:
  struct Asked {
    int samples;
    double eye;
    double top;
  };

  void SetUp() override {
    TerrainLoaders loaders;
    loaders.elevationCells = [this](GeoBox) -> QCoro::Task<std::shared_ptr<const ElevationGrid>> {
      ++loads;
      co_return std::make_shared<FlatGround>();
    };
    terrainLoadersPort.fill(std::move(loaders));
    sightLineElevationAccessPort.fill({
        .hasElevationTile = [this](int latitude, int longitude) -> QCoro::Task<bool> {
          ++tileChecks;
          co_return stored.contains({latitude, longitude});
        },
        .sampleColours = [this](const GeoPoint&, int samples, const ElevationGrid&, const GeoPoint&, double eye,
                                double top) -> std::optional<std::vector<QColor>> {
          asked.push_back({samples, eye, top});
          return std::vector<QColor>(static_cast<std::size_t>(samples), Qt::green);
        },
    });
  }
  void TearDown() override {
    terrainLoadersPort.clear();
    sightLineElevationAccessPort.clear();
  }

  std::optional<std::vector<QColor>> colours(const GeoPoint& scene, const PinReadings& readings = {}) {
    return runTask(sightLineColours(kCamera, scene, readings));
  }

  // Keys are whole degrees: the camera at 46.5, 8.5 lies in {46, 8}, a scene at 47.2, 8.6 in {47,
  // 8}.
  std::set<std::pair<int, int>> stored{{46, 8}};
  std::vector<Asked> asked;
  int loads = 0;
  int tileChecks = 0;
};

TEST_F(SightLineColoursTest, SamplesFollowTheLengthAndElevationsTheReadings) {
  const PinReadings readings{.cameraEyeElevation = 1.6, .sceneHeight = 30};
  const auto oneKm = colours(destinationPoint(kCamera, 1000, 30), readings);
  ASSERT_TRUE(oneKm);
  // Fits one sample per 100 m with both ends counted: 1000 / 100 + 1 = 11, and 2 for the 100 m
  // line below.
  EXPECT_EQ(oneKm->size(), 11u);
  EXPECT_DOUBLE_EQ(asked.back().eye, 501.6);
  EXPECT_DOUBLE_EQ(asked.back().top, 530);

  // Ground readings replace the grid's 500 m, so the eye is at 800 + 2 = 802.
  const PinReadings overridden{.cameraEyeElevation = 2, .cameraGroundElevation = 800, .sceneGroundElevation = 300,
                               .sceneHeight = -5};
  ASSERT_TRUE(colours(destinationPoint(kCamera, 100, 30), overridden));
  EXPECT_EQ(asked.back().samples, 2);
  EXPECT_DOUBLE_EQ(asked.back().eye, 802);
  EXPECT_DOUBLE_EQ(asked.back().top, 300) << "a negative height counts as none";
}

TEST_F(SightLineColoursTest, NoColoursWithoutStoredCellsOrGround) {
  EXPECT_FALSE(colours(destinationPoint(kCamera, 250000, 90)));
  EXPECT_EQ(tileChecks, 0) << "too long to ask for cells";

  EXPECT_FALSE(colours({47.2, 8.6})) << "cell 47,8 is not stored";
  EXPECT_EQ(loads, 0);

  stored.insert({47, 8});
  EXPECT_FALSE(colours({47.0, 8.6})) << "no terrain under the scene";
  ASSERT_TRUE(colours({47.0, 8.6}, {.sceneGroundElevation = 700}));
  // The three failed lookups above ended before sampling; the single entry comes from the call
  // with the 700 m reading.
  EXPECT_TRUE(asked.size() == 1u);

  sightLineElevationAccessPort.clear();
  EXPECT_FALSE(colours({46.6, 8.6})) << "elevation access not available";
}

}  // namespace
}  // namespace orvane::common
