#include "planning/alignment/core/terrain_horizon_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

#include "common/geo/geodesy.h"
#include "geodata/elevation/core/hgt_tile_store.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/core/terrarium_grid.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

namespace orvane::planning {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180.0 / kPi;
// On the equator, looking west, the radius of curvature is the equatorial
// radius and the central angle is the longitude difference: the sphere of
// the closed forms below.
constexpr double kRadius = 6'378'137.0;
const common::GeoPoint kSubject{0.0, 0.0};
constexpr double kWest = 270.0;
constexpr double kMetresPerDegree = kRadius * kPi / 180.0;

// Distance west of the subject along the equator, metres.
double westOf(double longitude) { return -longitude * kMetresPerDegree; }

ElevationSampler flatPlain() {
  return [](double, double) -> std::optional<double> { return 0.0; };
}

// A plain with a wall of `height` metres between `from` and `to` metres west
// of the subject.
ElevationSampler ridge(double from, double to, double height) {
  return [=](double, double longitude) -> std::optional<double> {
    const double d = westOf(longitude);
    return d >= from && d <= to ? height : 0.0;
  };
}

// A cone of `peak` metres over the subject falling `slope` metres per metre.
ElevationSampler cone(double peak, double slope) {
  return [=](double latitude, double longitude) -> std::optional<double> {
    const double d = std::hypot(latitude, longitude) * kMetresPerDegree;
    return std::max(0.0, peak - slope * d);
  };
}

// Where a line leaving a top `top` metres above the sphere at `elevation`
// degrees below the horizontal comes down to `eye` metres: the law of sines
// in the triangle centre, top, spot.
double closedFormSpotDistance(double top, double elevation, double eye) {
  const double zenith = (90.0 - elevation) / kDegrees;
  return kRadius * (std::asin((kRadius + top) * std::sin(zenith) / (kRadius + eye)) - zenith);
}

TEST(TerrainHorizonProbeTest, ProfilesNeedBothEndsAndNinetyMetres) {
  const TerrainHorizonProbe plain{flatPlain(), 1.5, 100'000};
  const common::GeoPoint near = common::destinationPoint(kSubject, 89, kWest);
  EXPECT_FALSE(sampleTerrainProfile(plain, kSubject, near));
  const common::GeoPoint far = common::destinationPoint(kSubject, 1000, kWest);
  const auto profile = sampleTerrainProfile(plain, kSubject, far);
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->samples.size(), 12u);  // trunc(1000 / 90) = 11 steps
  EXPECT_NEAR(profile->samples[1].distance, 1000.0 / 11, 1e-6);
  EXPECT_NEAR(profile->samples.back().distance, 1000, 1e-6);
  EXPECT_FALSE(profile->spot);
  EXPECT_EQ(profile->smallestClearanceAngle, std::numeric_limits<double>::max());

  // Gaps drop their samples; a missing end gives no profile.
  const TerrainHorizonProbe holey{[](double, double longitude) -> std::optional<double> {
                                    const double d = westOf(longitude);
                                    if (d > 300 && d < 600) return std::nullopt;
                                    if (d > 1500) return std::nullopt;
                                    return 0.0;
                                  },
                                  1.5, 100'000};
  const auto gappy = sampleTerrainProfile(holey, kSubject, far);
  ASSERT_TRUE(gappy);
  EXPECT_EQ(gappy->samples.size(), 9u);  // samples 4, 5 and 6 (364, 455, 545 m) are missing
  EXPECT_FALSE(sampleTerrainProfile(holey, kSubject, common::destinationPoint(kSubject, 2000, kWest)));
}

TEST(TerrainHorizonProbeTest, TheHorizonIsTheHighestTerrainWithRefraction) {
  // A 500 m wall 10 km away seen from a 1.5 m eye: the rise over the
  // distance, less the curvature drop, plus the refraction lift.
  // (The profile has a sample at exactly 10 km, 111 of 222 steps.)
  const TerrainHorizonProbe probe{ridge(9950, 10'500, 500), 1.5, 20'000};
  const auto horizon = horizonElevationAngle(probe, kSubject, kWest);
  ASSERT_TRUE(horizon);
  const double expected = (std::atan(498.5 / 10'000) - 10'000 / (2 * kRadius) + 10'000 * 0.13 / 12'756'274) * kDegrees;
  EXPECT_NEAR(*horizon, expected, 0.01);
  const TerrainHorizonProbe noTerrain{[](double, double) -> std::optional<double> { return std::nullopt; }, 1.5, 20'000};
  EXPECT_FALSE(horizonElevationAngle(noTerrain, kSubject, kWest));
}

TEST(TerrainHorizonProbeTest, SightLinesOverAPlainMeetTheClosedForm) {
  struct Case {
    double subjectHeight, elevation, eye;
  };
  const Case cases[] = {{100, 1.0, 1.5}, {100, 0.5, 1.5}, {300, 2.0, 1.5}, {50, 0.5, 1.5}, {300, 1.0, 10}, {30, 5, 1.5}};
  for (const Case& c : cases) {
    const TerrainHorizonProbe probe{flatPlain(), c.eye, 150'000};
    const auto profile = castSightLine(probe, kSubject, c.elevation, kWest, c.subjectHeight);
    ASSERT_TRUE(profile) << c.subjectHeight << " " << c.elevation;
    ASSERT_TRUE(profile->spot);
    const double expected = closedFormSpotDistance(c.subjectHeight, c.elevation, c.eye);
    // Linear interpolation between 10 m samples over a gently curved line.
    EXPECT_NEAR(profile->spotDistance, expected, 0.5) << c.subjectHeight << " " << c.elevation << " " << c.eye;
    EXPECT_NEAR(westOf(profile->spot->longitude), profile->spotDistance, 1e-3);
    // The spot lies between the last two samples.
    const auto& samples = profile->samples;
    EXPECT_LT(samples[samples.size() - 2].distance, profile->spotDistance);
    EXPECT_GE(samples.back().distance, profile->spotDistance);
    EXPECT_LE(samples.back().clearance, c.eye);
  }
}

TEST(TerrainHorizonProbeTest, BlockedAndEndlessLinesHaveNoSpot) {
  // A line falling less than the ground curves away never comes back down:
  // 50 m over the plain at 0.2° it stays above 11 m.
  const TerrainHorizonProbe plain{flatPlain(), 1.5, 50'000};
  EXPECT_FALSE(castSightLine(plain, kSubject, 0.0, kWest, 100));
  EXPECT_FALSE(castSightLine(plain, kSubject, 0.2, kWest, 50));
  // A crossing found on the step that first passes the reach still counts.
  const double justBeyond = closedFormSpotDistance(100, 1.0, 1.5);
  const double crossingStep = std::ceil(justBeyond / 10) * 10;
  const TerrainHorizonProbe shortReach{flatPlain(), 1.5, crossingStep - 5};
  EXPECT_TRUE(castSightLine(shortReach, kSubject, 1.0, kWest, 100));
  const TerrainHorizonProbe shorterReach{flatPlain(), 1.5, crossingStep - 15};
  EXPECT_FALSE(castSightLine(shorterReach, kSubject, 1.0, kWest, 100));

  // From the apex of a cone falling 0.1 m per metre (5.7°) a line steeper
  // than the flank goes into the ground before it has risen: no spot.
  const TerrainHorizonProbe summit{cone(1000, 0.1), 1.5, 100'000};
  EXPECT_FALSE(castSightLine(summit, kSubject, 10, kWest, 0));
  // A flatter one clears the flank and comes down on the plain beyond it.
  const auto overFlank = castSightLine(summit, kSubject, 3, kWest, 0);
  ASSERT_TRUE(overFlank);
  EXPECT_NEAR(overFlank->spotDistance, closedFormSpotDistance(1000, 3, 1.5), 0.5);

  // A 60 m ridge 5 km out stops a line that stands about 54 m above the plain there.
  const TerrainHorizonProbe ridged{ridge(4995, 5500, 60), 1.5, 50'000};
  const auto stopped = castSightLine(ridged, kSubject, 0.5, kWest, 100);
  ASSERT_TRUE(stopped);
  EXPECT_GT(stopped->spotDistance, 4990);
  EXPECT_LE(stopped->spotDistance, 5000);
}

TEST(TerrainHorizonProbeTest, HitsMeasureTheSubjectAboveTheRidge) {
  const map::AlignmentTargetChoice sun{map::AlignmentTarget::sun, 0, {}};
  const std::int64_t equinoxMorning = base::DateTime::utc(2026, 3, 20, 6, 10).millisecondsSinceEpoch();
  const map::TargetDirection direction{90, 0.5, 0.267};
  // A 50 m ridge 3 km out lies about 23 m under a line that runs on to a spot
  // near 12.7 km: it hides about two thirds of the 100 m tower.
  const TerrainHorizonProbe probe{ridge(3000, 3200, 50), 1.5, 50'000};
  const auto profile = castSightLine(probe, kSubject, 0.5, kWest, 100);
  ASSERT_TRUE(profile && profile->spot);
  const map::AlignmentHit hit = alignmentHitFor(probe, sun, *profile, direction, equinoxMorning, 100);
  const double d = profile->spotDistance;
  const double lineAtRidge = 100 - 3200 * std::tan(0.5 / kDegrees) + 3200.0 * 3200.0 / (2 * kRadius);
  EXPECT_NEAR(hit.visibleFraction, std::atan((lineAtRidge - 50) / (d - 3200)) / std::atan(100 / d), 0.01);
  EXPECT_EQ(hit.distance, d);
  EXPECT_EQ(hit.azimuth, 90);
  EXPECT_EQ(hit.timeMs, equinoxMorning);
  EXPECT_TRUE(hit.clearsTerrain);  // nothing stands behind the subject

  // Over the bare plain only the bulge of the Earth hides the tower's foot:
  // beyond the eye's horizon at sqrt(2 x 1.5 m x R) the drop grows with the
  // square of the distance. A subject of height 0 counts whole.
  const TerrainHorizonProbe plain{flatPlain(), 1.5, 50'000};
  const auto open = castSightLine(plain, kSubject, 0.5, kWest, 100);
  ASSERT_TRUE(open);
  const double beyondHorizon = open->spotDistance - std::sqrt(2 * 1.5 * kRadius);
  const double hiddenFoot = beyondHorizon * beyondHorizon / (2 * kRadius);
  EXPECT_NEAR(alignmentHitFor(plain, sun, *open, direction, equinoxMorning, 100).visibleFraction,
              1 - hiddenFoot / 100, 0.01);
  auto flat = *open;
  EXPECT_EQ(alignmentHitFor(plain, sun, flat, direction, equinoxMorning, 0).visibleFraction, 1);
  // With no sample between subject and crossing the fraction stays whole.
  flat.smallestClearanceAngle = std::numeric_limits<double>::max();
  EXPECT_EQ(alignmentHitFor(plain, sun, flat, direction, equinoxMorning, 100).visibleFraction, 1);

  // A mountain range behind the subject (east of it, seen from the spot)
  // rising above the low Sun: the disc does not clear it.
  const TerrainHorizonProbe behind{[](double, double longitude) -> std::optional<double> {
                                     const double east = longitude * kMetresPerDegree;
                                     return east > 2000 && east < 3000 ? 2000.0 : 0.0;
                                   },
                                   1.5, 50'000};
  const auto blocked = castSightLine(behind, kSubject, 0.5, kWest, 100);
  ASSERT_TRUE(blocked);
  EXPECT_FALSE(alignmentHitFor(behind, sun, *blocked, direction, equinoxMorning, 100).clearsTerrain);
}

// The body at apparent altitude h over a subject of height H seen from an
// eye at `eye` metres on a spherical plain: the top's geometric elevation
// from the eye plus the refraction lift d x 0.13 / 12 756 274 equals h.
double closedFormBodySpot(double subjectHeight, double altitude, double eye) {
  const auto apparent = [&](double d) {
    const double gamma = d / kRadius;
    const double up = (kRadius + subjectHeight) * std::cos(gamma) - (kRadius + eye);
    const double across = (kRadius + subjectHeight) * std::sin(gamma);
    return std::atan2(up, across) * kDegrees + d * 0.13 / 12'756'274 * kDegrees;
  };
  double lo = 1, hi = 300'000;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (apparent(mid) > altitude ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

TEST(TerrainHorizonProbeTest, SpotsForTheRisingSunMeetTheRefractedClosedForm) {
  // The equinox Sun rising due east on the equator; the spot lies west.
  const map::AlignmentTargetChoice sun{map::AlignmentTarget::sun, 0, {}};
  struct Case {
    int hour, minute;
    double subjectHeight, eye;
  };
  const Case cases[] = {{6, 20, 100, 1.5}, {6, 30, 300, 1.5}, {6, 45, 300, 10}, {7, 0, 50, 1.5}, {6, 25, 1000, 1.5}};
  for (const Case& c : cases) {
    const std::int64_t at = base::DateTime::utc(2026, 3, 20, c.hour, c.minute).millisecondsSinceEpoch();
    const map::TargetDirection direction = map::targetDirectionAt(sun, kSubject, at);
    const TerrainHorizonProbe probe{flatPlain(), c.eye, 300'000};
    const auto profile = spotForBody(probe, sun, kSubject, c.subjectHeight, 0, direction, at);
    ASSERT_TRUE(profile && profile->spot) << c.hour << ":" << c.minute;
    const double altitudeAtSpot = map::targetDirectionAt(sun, *profile->spot, at).altitude;
    const double expected = closedFormBodySpot(c.subjectHeight, altitudeAtSpot, c.eye);
    // Within 0.3 %: the spot is refined at most three times and the Sun's
    // azimuth is not exactly east.
    EXPECT_NEAR(profile->spotDistance, expected, 0.003 * expected)
        << c.hour << ":" << c.minute << " H " << c.subjectHeight << " altitude " << direction.altitude;
  }
}

TEST(TerrainHorizonProbeTest, FramingFollowsTheSqueezedDisc) {
  const map::TargetDirection high{90, 30, 0.26};
  EXPECT_EQ(framingOffset(high, 0), 0);
  EXPECT_DOUBLE_EQ(framingOffset(high, 1), 0.26);
  EXPECT_DOUBLE_EQ(framingOffset(high, -0.5), -0.13);
  // Near the horizon refraction shortens the disc's lower half most.
  const map::TargetDirection low{90, 0.3, 0.26};
  EXPECT_LT(framingOffset(low, 1), 0.26);
  EXPECT_GT(framingOffset(low, -1), -0.26);
  EXPECT_LT(std::abs(framingOffset(low, -1)), framingOffset(low, 1));
}

TEST(TerrainHorizonProbeTest, RiseAndSetFractionsComeFromTheSunAndMoonSearches) {
  const base::DateTime equinox = base::DateTime::utc(2026, 3, 20, 12, 0);
  const double sunrise = targetRiseSetFraction({map::AlignmentTarget::sun, 0, {}}, kSubject, equinox, true);
  EXPECT_NEAR(sunrise, 0.25, 0.01);
  const double sunset = targetRiseSetFraction({map::AlignmentTarget::sun, 0, {}}, kSubject, equinox, false);
  EXPECT_NEAR(sunset, 0.755, 0.01);
  const double moonrise = targetRiseSetFraction({map::AlignmentTarget::moon, 0, {}}, kSubject, equinox, true);
  EXPECT_TRUE(moonrise >= 0 && moonrise < 1);
  const map::SkyObjectEntry vega{map::AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, {}};
  EXPECT_EQ(targetRiseSetFraction({map::AlignmentTarget::sky, 0, vega}, kSubject, equinox, true), -2);
  EXPECT_EQ(targetRiseSetFraction({map::AlignmentTarget::track, 0, {}}, kSubject, equinox, true), -2);
}

TEST(TerrainHorizonProbeTest, VisibilityOverAWallIsTheShareAboveItsLine) {
  // Samples every 90 m west of a 100 m tower; a 40 m wall from 900 to 1100 m.
  const TerrainHorizonProbe probe{ridge(900, 1100, 40), 1.5, 100'000};
  const auto profile = sampleTerrainProfile(probe, kSubject, common::destinationPoint(kSubject, 2705, kWest));
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->samples.size(), 31u);
  const std::size_t eyeAt = 22;  // 1984 m; the wall's nearest sample to the eye is the 12th, at 1082 m
  const double d = profile->samples[eyeAt].distance;
  const double wall = profile->samples[12].distance;
  ASSERT_EQ(profile->samples[12].elevation, 40);
  const double expected = (std::atan(98.5 / d) - std::atan(38.5 / (d - wall))) / std::atan(100 / std::hypot(d, 98.5));
  EXPECT_NEAR(subjectVisibleFraction(probe, *profile, eyeAt, 100), expected, 0.01);
  // A wall above the tower's line of sight hides it.
  const TerrainHorizonProbe high{ridge(900, 1100, 120), 1.5, 100'000};
  const auto hidden = sampleTerrainProfile(high, kSubject, common::destinationPoint(kSubject, 2705, kWest));
  EXPECT_EQ(subjectVisibleFraction(high, *hidden, eyeAt, 100), 0);
  EXPECT_EQ(subjectVisibleFraction(probe, *profile, 31, 100), 0);  // past the last sample
  // Over the bare plain the whole tower is seen.
  const TerrainHorizonProbe plain{flatPlain(), 1.5, 100'000};
  const auto open = sampleTerrainProfile(plain, kSubject, common::destinationPoint(kSubject, 2705, kWest));
  EXPECT_NEAR(subjectVisibleFraction(plain, *open, eyeAt, 100), 1, 0.01);
}


// The engine over the elevation sources' own tile formats: an HGT tile file
// and Terrarium tiles that the test writes, read by the sources' decoders.
class TerrainTileFormatsTest : public ::testing::Test {
 protected:
  static constexpr double kGround = 437;
  static constexpr common::GeoPoint kTileSubject{0.5, -0.2};

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "terrain_tile_formats_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The 3-arc-second tile N00W001 of a plain at kGround, with the columns
  // from `ridgeWest` to `ridgeWest` + 0.003° west of the subject raised by
  // `ridgeHeight`, written as a file and read back through the HGT decoder.
  geodata::HgtTileStore hgtStore(double ridgeWest = 0, double ridgeHeight = 0) {
    constexpr int side = 1201;
    std::string bytes(static_cast<std::size_t>(side) * side * 2, '\0');
    for (int row = 0; row < side; ++row) {
      for (int column = 0; column < side; ++column) {
        const double longitude = -1.0 + column / 1200.0;
        const double west = kTileSubject.longitude - longitude;
        const bool onRidge = ridgeHeight > 0 && west >= ridgeWest && west <= ridgeWest + 0.003;
        const auto height = static_cast<std::uint16_t>(static_cast<std::int16_t>(kGround + (onRidge ? ridgeHeight : 0)));
        const std::size_t at = (static_cast<std::size_t>(row) * side + column) * 2;
        bytes[at] = static_cast<char>(height >> 8);
        bytes[at + 1] = static_cast<char>(height & 0xff);
      }
    }
    const std::filesystem::path file = folder_ / "N00W001.hgt";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(file, std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    EXPECT_EQ(geodata::hgtTileNameOfFile(file.filename().string(), read.size()), "N00W001");
    const std::optional<int> samplesPerSide = geodata::detectHgtSamplesPerSide(read.size());
    EXPECT_EQ(samplesPerSide, side);
    auto tile = std::make_shared<geodata::HgtTile>();
    tile->latitude = 0;
    tile->longitude = -1;
    tile->intervals = side - 1;
    tile->samples = geodata::decodeHgtSamples(std::as_bytes(std::span(read.data(), read.size())), side, file.string());
    geodata::HgtTileStore store;
    store.tiles["N00W001"] = std::move(tile);
    return store;
  }

  // Terrarium tiles of zoom 11 over the subject's box, every pixel kGround.
  geodata::TerrariumHeightGrid terrariumGrid() {
    geodata::TerrariumHeightGrid grid = geodata::makeTerrariumGrid(11, 0.8, 0.1, 0.2, -0.5);
    const int encoded = static_cast<int>(kGround) + 32768;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(geodata::kTerrariumTileSide) * geodata::kTerrariumTileSide * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = static_cast<std::uint8_t>(encoded >> 8);
      rgba[i + 1] = static_cast<std::uint8_t>(encoded & 0xff);
      rgba[i + 2] = 0;
      rgba[i + 3] = 255;
    }
    for (int row = 0; row < grid.tilesDown; ++row) {
      for (int column = 0; column < grid.tilesAcross; ++column) {
        EXPECT_TRUE(geodata::placeTerrariumTile(rgba, grid, column, row));
      }
    }
    return grid;
  }

  std::filesystem::path folder_;
};

TEST_F(TerrainTileFormatsTest, SightLinesOverHgtAndTerrariumPlainsMeetTheClosedForm) {
  const geodata::HgtTileStore store = hgtStore();
  const geodata::TerrariumHeightGrid terrarium = terrariumGrid();
  const struct {
    const char* format;
    ElevationSampler sampler;
  } sources[] = {
      {"hgt", [&](double lat, double lon) { return geodata::hgtElevationAt(store, lat, lon); }},
      {"terrarium", [&](double lat, double lon) { return geodata::sampleTerrariumHeight(terrarium, lat, lon); }},
  };
  for (const auto& source : sources) {
    EXPECT_NEAR(source.sampler(kTileSubject.latitude, kTileSubject.longitude).value_or(-1), kGround, 1e-9)
        << source.format;
    for (const auto& [height, elevation] : {std::pair{100.0, 1.0}, std::pair{300.0, 2.0}}) {
      const TerrainHorizonProbe probe{source.sampler, 1.5, 50'000};
      const auto profile = castSightLine(probe, kTileSubject, elevation, kWest, height);
      ASSERT_TRUE(profile && profile->spot) << source.format << " " << height;
      // Over a plain at kGround the sphere of the closed form is kGround higher.
      EXPECT_NEAR(profile->spotDistance, closedFormSpotDistance(kGround + height, elevation, kGround + 1.5), 1.0)
          << source.format << " " << height;
    }
  }
  // Off the written tiles there is no terrain and no line.
  const TerrainHorizonProbe hgt{sources[0].sampler, 1.5, 50'000};
  EXPECT_FALSE(castSightLine(hgt, {1.5, -0.2}, 1.0, kWest, 100));
}

TEST_F(TerrainTileFormatsTest, ARidgeInAnHgtTileStopsTheLineAtItsFace) {
  // 80 m raised from 0.027° (about 3 km) west: the line at 1° from a 100 m
  // subject stands about 48 m above the plain there.
  const geodata::HgtTileStore store = hgtStore(0.027, 80);
  const TerrainHorizonProbe probe{[&](double lat, double lon) { return geodata::hgtElevationAt(store, lat, lon); },
                                  1.5, 50'000};
  const auto profile = castSightLine(probe, kTileSubject, 1.0, kWest, 100);
  ASSERT_TRUE(profile && profile->spot);
  const double face = 0.027 * kMetresPerDegree;
  // The first raised sample column lies within one sample spacing (about
  // 93 m) of the face, and the bilinear ramp up to it spans one more: the
  // spot lies on that ramp, below the ridge's top.
  EXPECT_GT(profile->spotDistance, face - 100);
  EXPECT_LT(profile->spotDistance, face + 100);
  const double atSpot = probe.sampler(profile->spot->latitude, profile->spot->longitude).value_or(-1);
  EXPECT_GT(atSpot, kGround);
  EXPECT_LT(atSpot, kGround + 80);
}

}  // namespace
}  // namespace orvane::planning
