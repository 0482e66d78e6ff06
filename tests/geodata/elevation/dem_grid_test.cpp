/*
 * Checks the version keys of elevation grids, and the grid that sinks a smooth pit into another
 * grid. A test grid hands its descriptor and raw arrays over through versionInputs, and the
 * resulting key is compared with generated ones. Keys and array digests are remembered outside the
 * test grids, so the key tests start from clearDemVersionMemory. The pit tests compare heights
 * over flat, sloping and empty inner grids with values worked out from the drop, the radius and
 * the distance to the centre.
 */
#include "geodata/elevation/dem_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/generated/dem_version_key_cases.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using orvane::testing::runTask;

// Differs from kSamplesB in the last of nine samples alone, so a key that misses the end of an
// array would come out equal for both.
const std::vector<std::int16_t> kSamplesA{100, 101, 102, 110, 111, 112, 120, 121, -32768};
const std::vector<std::int16_t> kSamplesB{100, 101, 102, 110, 111, 112, 120, 121, 122};
const std::vector<float> kHeights{1.5f, -2.25f, 1000.0f, 0.1f};

// A grid of the generated cases: their descriptors and arrays.
class CaseGrid : public DigestedDemGrid {
 public:
  // The arrays come in as shared pointers so that two grids can hold the very same array, not just
  // equal contents.
  CaseGrid(nlohmann::json descriptor, std::vector<std::shared_ptr<const std::vector<std::int16_t>>> samples,
           std::shared_ptr<const std::vector<float>> heights = nullptr)
      : descriptor_(std::move(descriptor)), samples_(std::move(samples)), heights_(std::move(heights)) {}
  std::optional<double> elevationAt(double, double) const override { return 7.0; }
  // The heights go in ahead of the samples, and this order is part of what the key is reckoned
  // from. The spans view the arrays without copying them; the shared pointers of this grid keep
  // them alive. The call is counted before the throw, so a failed attempt shows up in asked too.
  DemVersionDescriptor versionInputs() const override {
    ++asked;
    if (fail) throw std::runtime_error("no descriptor");
    DemVersionDescriptor inputs{descriptor_, {}};
    if (heights_) inputs.dataArrays.push_back(std::as_bytes(std::span(*heights_)));
    for (const auto& s : samples_) inputs.dataArrays.push_back(std::as_bytes(std::span(*s)));
    return inputs;
  }
  // Mutable because versionInputs is const and still has to count.
  mutable int asked = 0;
  bool fail = false;

 private:
  nlohmann::json descriptor_;
  std::vector<std::shared_ptr<const std::vector<std::int16_t>>> samples_;
  std::shared_ptr<const std::vector<float>> heights_;
};

nlohmann::json hgtDescriptor() {
  using nlohmann::json;
  return json::array(
      {"hgt-v1", json::array({"N46E007", 46, 7, 2}), json::array({"N46E008", nullptr, nullptr, nullptr})});
}

const char* expectedKey(const char* name) {
  for (const auto& c : orvane::testing::kDemVersionKeyCases) {
    if (std::strcmp(c.name, name) == 0) return c.key;
  }
  return "";
}

// Clears on both sides of a test: a key or digest left by an earlier test could answer instead of
// a fresh computation, and what is remembered here must not reach the tests after it.
class DemGridKeys : public ::testing::Test {
 protected:
  void SetUp() override { clearDemVersionMemory(); }
  void TearDown() override { clearDemVersionMemory(); }
};

TEST_F(DemGridKeys, KeysMatchTheIndependentReckoning) {
  // The free function and the grid's own versionKey are both used below and must agree with the
  // generated keys.
  auto a = std::make_shared<const std::vector<std::int16_t>>(kSamplesA);
  auto hgt = std::make_shared<CaseGrid>(hgtDescriptor(), std::vector{a});
  EXPECT_EQ(runTask(demVersionKey(*hgt)), expectedKey("HgtCell"));

  auto mixed =
      std::make_shared<CaseGrid>(nlohmann::json::array({"copernicus-v1", 46.0, 7.5, -0.0, 0.1, 1.0 / 3.0, 1e-05, 0.0001,
                                                        1e16, 123456789012345.6, 2.5e-300, "quote\" slash\\ tab\t", 3}),
                                 std::vector{a}, std::make_shared<const std::vector<float>>(kHeights));
  EXPECT_EQ(runTask(mixed->versionKey()), expectedKey("DoublesAndTexts"));

  // With no arrays the key rests on the descriptor alone.
  auto plain = std::make_shared<CaseGrid>(nlohmann::json::array({"terrarium-v1", 11, 1082, 723, 2, 2}),
                                          std::vector<std::shared_ptr<const std::vector<std::int16_t>>>{});
  EXPECT_EQ(runTask(demVersionKey(*plain)), expectedKey("NoArrays"));
}

TEST_F(DemGridKeys, SameTilesSameKeyOneSampleDiffersAnother) {
  // The first two grids hold equal samples in separate vectors, so equal keys show that the
  // content counts and not the address of the array.
  auto first = std::make_shared<CaseGrid>(hgtDescriptor(),
                                          std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesA)});
  auto second = std::make_shared<CaseGrid>(hgtDescriptor(),
                                           std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesA)});
  auto differs = std::make_shared<CaseGrid>(hgtDescriptor(),
                                            std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesB)});
  const std::string key = runTask(demVersionKey(*first));
  EXPECT_EQ(runTask(demVersionKey(*second)), key);
  EXPECT_EQ(runTask(demVersionKey(*differs)), expectedKey("OneSampleDiffers"));
  EXPECT_NE(runTask(demVersionKey(*differs)), key);
}

TEST_F(DemGridKeys, ConcurrentCallersShareOneComputation) {
  auto grid = std::make_shared<CaseGrid>(hgtDescriptor(),
                                         std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesA)});
  // Both tasks exist before either is awaited, and the later one is awaited first. The third call
  // comes after the computation has finished, and asked still stands at 1.
  QCoro::Task<std::string> one = demVersionKey(*grid);
  QCoro::Task<std::string> two = grid->versionKey();
  EXPECT_EQ(runTask(std::move(two)), expectedKey("HgtCell"));
  EXPECT_EQ(runTask(std::move(one)), expectedKey("HgtCell"));
  EXPECT_EQ(runTask(demVersionKey(*grid)), expectedKey("HgtCell"));
  EXPECT_EQ(grid->asked, 1);
}

TEST_F(DemGridKeys, AnArrayWhoseFirstGridGoesMidComputationKeepsItsDigest) {
  // Two grids share one array (as sources share cached tiles); the first
  // remembered its digest and goes while the second's worker runs.
  auto shared = std::make_shared<const std::vector<std::int16_t>>(kSamplesA);
  auto first = std::make_shared<CaseGrid>(hgtDescriptor(), std::vector{shared});
  // Runs to the end so that the digest of the shared array is already remembered when the second
  // grid asks for it.
  runTask(demVersionKey(*first));
  auto second = std::make_shared<CaseGrid>(
      hgtDescriptor(), std::vector{shared, std::make_shared<const std::vector<std::int16_t>>(kSamplesB)});
  QCoro::Task<std::string> pending = demVersionKey(*second);
  first.reset();
  // Another computation forgets the digests of grids that are gone.
  auto other = std::make_shared<CaseGrid>(hgtDescriptor(),
                                          std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesB)});
  QCoro::Task<std::string> another = demVersionKey(*other);
  const std::string key = runTask(std::move(pending));
  runTask(std::move(another));

  // Forgets everything, so that the key to compare with is reckoned anew from fresh copies of the
  // same two arrays in the same order.
  clearDemVersionMemory();
  auto alone = std::make_shared<CaseGrid>(hgtDescriptor(),
                                          std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesA),
                                                      std::make_shared<const std::vector<std::int16_t>>(kSamplesB)});
  EXPECT_EQ(key, runTask(demVersionKey(*alone)));
}

TEST_F(DemGridKeys, AFailureIsKeptForTheGrid) {
  auto grid =
      std::make_shared<CaseGrid>(hgtDescriptor(), std::vector<std::shared_ptr<const std::vector<std::int16_t>>>{});
  grid->fail = true;
  EXPECT_THROW(runTask(demVersionKey(*grid)), std::runtime_error);
  // The grid could answer now, but the kept failure is thrown again. That asked stays at 1 shows
  // that versionInputs was not called a second time.
  grid->fail = false;
  EXPECT_THROW(runTask(demVersionKey(*grid)), std::runtime_error);
  EXPECT_EQ(grid->asked, 1);
}

TEST(LoweredElevationGrid, LowersSmoothlyAroundItsCentre) {
  auto inner = std::make_shared<CaseGrid>(hgtDescriptor(),
                                          std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesA)});
  const LoweredElevationGrid lowered(inner, 46.0, 7.0, 3.0, 859.4);
  // Half of 859.4 m is 429.7 m, about 0.00386 degrees of latitude. There half of the 3 m drop is
  // left, so the flat 7 m reads 5.5 m.
  const double halfRadiusDegrees = 859.4 / 2 / 111320.0;
  EXPECT_DOUBLE_EQ(*lowered.elevationAt(46.0, 7.0), 4.0);
  EXPECT_NEAR(*lowered.elevationAt(46.0 + halfRadiusDegrees, 7.0), 5.5, 1e-9);
  // A tenth of a degree is about 11 km, far outside the radius, so the inner height comes through
  // unchanged.
  EXPECT_DOUBLE_EQ(*lowered.elevationAt(46.1, 7.0), 7.0);
  EXPECT_FALSE(LoweredElevationGrid(std::make_shared<EmptyDemGrid>(), 46, 7, 3, 859.4).elevationAt(46, 7));
}

TEST(LoweredElevationGrid, KeyWrapsTheInnerKeyAndNeedsAVersionedInner) {
  clearDemVersionMemory();
  auto inner = std::make_shared<CaseGrid>(hgtDescriptor(),
                                          std::vector{std::make_shared<const std::vector<std::int16_t>>(kSamplesA)});
  const LoweredElevationGrid lowered(inner, 46.0, 7.25, 3.0, 859.4);
  // The centre, drop and radius follow the inner key as text, so a change in one of them changes
  // the key. Whole numbers keep their decimal: 46 is written 46.0.
  EXPECT_EQ(runTask(lowered.versionKey()),
            std::string("lowered-v1:") + expectedKey("HgtCell") + ":46.0:7.25:3.0:859.4");
  const LoweredElevationGrid unversioned(std::make_shared<EmptyDemGrid>(), 46, 7, 3, 859.4);
  try {
    runTask(unversioned.versionKey());
    ADD_FAILURE() << "no error";
  } catch (const UnversionedTerrainError& error) {
    EXPECT_STREQ(error.what(), "Unversioned terrain");
  }
}

// A plane rising 1 m per 0.001 degree of latitude north of 46 degrees, none south of 45.
class SlopeGrid : public DemGrid {
 public:
  std::optional<double> elevationAt(double latitude, double) const override {
    if (latitude < 45) return std::nullopt;
    // Gives 500 m at 46 degrees, the ground height that most of the camera checks below pass in,
    // and 1000 m at 46.5.
    return 500 + (latitude - 46) * 1000;
  }
};

TEST(LoweredElevationGrid, DropIsFullAtTheCentreAndFlatAtBothEnds) {
  // The checks fit a drop of 4 x (1 - 3t^2 + 2t^3) with t as distance over radius: 4 m at the
  // centre, 2 m at 500 m, and nothing from 1000 m outwards.
  const LoweredElevationGrid lowered(std::make_shared<SlopeGrid>(), 46, 7, 4, 1000);
  EXPECT_DOUBLE_EQ(lowered.dropAt(0), 4.0);
  EXPECT_DOUBLE_EQ(lowered.dropAt(1000), 0.0);
  EXPECT_DOUBLE_EQ(lowered.dropAt(5000), 0.0);
  // Zero slope at both ends: a metre in, the drop has moved by a few millionths only
  // (4 x 3 x (1/1000)^2 = 1.2e-5), against 0.006 m per metre at the middle.
  EXPECT_NEAR(lowered.dropAt(1), 4.0, 2e-5);
  EXPECT_NEAR(lowered.dropAt(999), 0.0, 2e-5);
  EXPECT_NEAR(lowered.dropAt(500) - lowered.dropAt(501), 0.006, 1e-4);
  // Flat frame: 111320 m per degree north, 111320 cos 46 deg east.
  EXPECT_NEAR(*lowered.elevationAt(46 + 500 / 111320.0, 7), 500 + 500 / 111.32 - 2.0, 1e-9);
  // Going east the plane stays at 500 m, so the 2 m drop at half the radius leaves 498 m.
  EXPECT_NEAR(*lowered.elevationAt(46, 7 + 500 / (111320 * std::cos(46 * M_PI / 180))), 498.0, 1e-9);
  // A missing inner height stays missing; nothing is subtracted from it.
  EXPECT_FALSE(lowered.elevationAt(44.9, 7));
}

TEST(LoweredElevationGrid, ACameraIsOnlyPittedWhenMoreThanFiveCentimetresDown) {
  const std::shared_ptr<const DemGrid> grid = std::make_shared<SlopeGrid>();
  // A camera level with the ground or above it gets the same grid object back, not a copy. The
  // same holds below for an unknown ground height.
  EXPECT_EQ(lowerGridUnderCamera(grid, 500, 46, 7, 500), grid);
  EXPECT_EQ(lowerGridUnderCamera(grid, 500, 46, 7, 520), grid);
  EXPECT_EQ(lowerGridUnderCamera(grid, 0.05, 46, 7, 0), grid);  // 0.05 m down, exactly
  EXPECT_NE(lowerGridUnderCamera(grid, 0.0501, 46, 7, 0), grid);
  EXPECT_EQ(lowerGridUnderCamera(grid, std::nullopt, 46, 7, 400), grid);
  // The radius grows by about 286.48 m for each metre the camera is down, held between 200 and
  // 20000 m. Half a metre would give 143 m and is raised to 200; 3 m gives 859.43 m; 100 m would
  // give 28648 m and is cut to 20000.
  const struct {
    double camera;
    double radius;
  } cases[] = {{499.5, 200}, {499, 286.4777340116318}, {497, 859.4332020348953}, {400, 20000}};
  for (const auto& c : cases) {
    const auto lowered =
        std::dynamic_pointer_cast<const LoweredElevationGrid>(lowerGridUnderCamera(grid, 500, 46, 7.5, c.camera));
    ASSERT_TRUE(lowered) << c.camera;
    EXPECT_NEAR(lowered->drop(), 500 - c.camera, 1e-9);
    EXPECT_NEAR(lowered->radius(), c.radius, 1e-6);
    EXPECT_EQ(lowered->centreLongitude(), 7.5);
    EXPECT_NEAR(lowered->metresPerDegreeLongitude(), 111320 * std::cos(46 * M_PI / 180), 1e-9);
    // Never lowered twice.
    EXPECT_EQ(lowerGridUnderCamera(lowered, 500, 46, 7.5, c.camera - 10), lowered);
  }
}

TEST(LoweredElevationGrid, AMeshLoweringIsCarriedOntoAnotherGrid) {
  const std::shared_ptr<const DemGrid> plain = std::make_shared<SlopeGrid>();
  const std::shared_ptr<const DemGrid> other = std::make_shared<EmptyDemGrid>();
  // A mesh grid that was not lowered has no pit to carry, so the other grid comes back as the same
  // object.
  EXPECT_EQ(applyMeshLowering(plain, other), other);
  const auto meshGrid = std::make_shared<LoweredElevationGrid>(plain, 60, 10, 3, 859.4);
  // The pit is put over the other grid with the same centre, drop and radius, while the heights of
  // the mesh grid's own inner grid are left behind.
  const auto carried = std::dynamic_pointer_cast<const LoweredElevationGrid>(applyMeshLowering(meshGrid, other));
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->inner(), other);
  EXPECT_EQ(carried->centreLatitude(), 60);
  EXPECT_EQ(carried->centreLongitude(), 10);
  EXPECT_EQ(carried->drop(), 3);
  EXPECT_EQ(carried->radius(), 859.4);
  EXPECT_NEAR(carried->metresPerDegreeLongitude(), 55660, 1e-6);  // 111320 cos 60 deg
}

}  // namespace
}  // namespace orvane::geodata
