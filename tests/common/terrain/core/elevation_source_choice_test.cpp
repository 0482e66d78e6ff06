/*
 * Tests how a stored setting becomes an elevation source and how one reading is picked from
 * several. The setting's text is matched exactly, with srtm90 for anything unknown. The pick tries
 * the preferred source, then srtm90, then the first reading with a height, and a reading without a
 * height is passed over at every stage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/terrain/core/elevation_source_choice.h"

namespace orvane::common {
namespace {

using enum ElevationSource;

TEST(ElevationSourceChoiceTest, StoredIdsMapExactlyAndEverythingElseIsSrtm90) {
  const struct {
    const char* id;
    ElevationSource source;
  } rows[] = {
      {"copernicus", copernicus}, {"google_elevation", googleElevation}, {"gpxz", gpxz},
      {"opentopodata", opentopodata}, {"ign", ign}, {"terrarium", terrarium}, {"srtm90", srtm90},
      {"esri_terrain_3d", esriTerrain3d},
      // No choice, a near miss in letter case, and unknown texts.
      {"auto", srtm90}, {"Google_Elevation", srtm90}, {"GPXZ", srtm90}, {"", srtm90}, {"mapbox", srtm90},
  };
  for (const auto& row : rows) EXPECT_EQ(elevationSourceFromId(row.id), row.source) << row.id;
}

ElevationReading reading(ElevationSource source, std::optional<double> height) { return {source, height}; }

TEST(ElevationSourceChoiceTest, PicksThePreferredThenSrtm90ThenAnyWithAHeight) {
  const std::vector<ElevationReading> gpxzMissing = {reading(gpxz, std::nullopt), reading(srtm90, 12),
                                                     reading(copernicus, 15)};
  // The preferred gpxz reading has no height, so the pick moves on to srtm90. Naming copernicus
  // instead takes its 15, even though srtm90 has a height as well.
  EXPECT_EQ(pickElevationReading(gpxzMissing, "gpxz"), reading(srtm90, 12));
  EXPECT_EQ(pickElevationReading(gpxzMissing, "copernicus"), reading(copernicus, 15));

  const std::vector<ElevationReading> noSrtm = {reading(copernicus, 15), reading(ign, 14)};
  // The preferred source wins although a copernicus reading with a height comes earlier in the
  // list.
  EXPECT_EQ(pickElevationReading(noSrtm, "ign"), reading(ign, 14));
  EXPECT_EQ(pickElevationReading(noSrtm, "auto"), reading(copernicus, 15)) << "no srtm90 reading: first with a height";

  // The first of several readings of the preferred source that has a height.
  const std::vector<ElevationReading> twice = {reading(ign, std::nullopt), reading(ign, 3), reading(ign, 4)};
  EXPECT_EQ(pickElevationReading(twice, "ign"), reading(ign, 3));
}

TEST(ElevationSourceChoiceTest, NoReadingWithAHeightGivesNone) {
  EXPECT_EQ(pickElevationReading({}, "auto"), std::nullopt);
  // Both the preferred source and srtm90 are present here, but neither has a height, so the result
  // is the same as for an empty list.
  EXPECT_EQ(pickElevationReading({reading(srtm90, std::nullopt), reading(gpxz, std::nullopt)}, "gpxz"), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
