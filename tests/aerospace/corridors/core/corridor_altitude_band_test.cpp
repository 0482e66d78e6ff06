// The altitude bands: which medians each accepts, the band of one altitude
// and the colours, against the band table whole.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "common/format/core/color_ramps.h"

namespace orvane::aerospace {
namespace {

using B = CorridorAltitudeBand;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The loop ties each enumerator's numeric value to its place in the array, so reordering,
// inserting or removing a band in only one of the two fails here.
TEST(CorridorAltitudeBand, MembersKeepTheirOrder) {
  EXPECT_EQ(kCorridorAltitudeBands, (std::array{B::any, B::nearGround, B::lowerAirspace, B::upperAirspace, B::cruise}));
  for (std::size_t i = 0; i < kCorridorAltitudeBands.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kCorridorAltitudeBands[i]), i);
  }
}

// The four altitude bands are half open: 10000 belongs to lowerAirspace and no longer to
// nearGround, and 24000 and 30000 split the same way. The band any is not their union, because it
// includes its own top of 60000 and refuses 60000.1, while cruise still accepts 70000.
TEST(CorridorAltitudeBand, EachBandAcceptsItsMediansAndNoOthers) {
  struct Row {
    B band;
    double median;
    bool accepted;
  };
  const Row rows[] = {
      {B::any, -500, true},           {B::any, 60000, true},           {B::any, 60000.1, false},
      {B::nearGround, 9999.9, true},  {B::nearGround, 10000, false},   {B::nearGround, -1, true},
      {B::lowerAirspace, 9999.9, false}, {B::lowerAirspace, 10000, true}, {B::lowerAirspace, 23999.9, true},
      {B::lowerAirspace, 24000, false},  {B::upperAirspace, 23999.9, false}, {B::upperAirspace, 24000, true},
      {B::upperAirspace, 29999.9, true}, {B::upperAirspace, 30000, false},   {B::cruise, 29999.9, false},
      {B::cruise, 30000, true},          {B::cruise, 70000, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(corridorBandAcceptsMedian(row.band, row.median), row.accepted)
        << static_cast<int>(row.band) << " at " << row.median;
  }
  // NaN is refused by every band here, although corridorBandOfAltitude files it under cruise in
  // the next test.
  for (const B band : kCorridorAltitudeBands) EXPECT_FALSE(corridorBandAcceptsMedian(band, kNaN));
}

// NaN ends in cruise, as it would after a row of less-than tests that all fail.
TEST(CorridorAltitudeBand, SingleAltitudesFallIntoTheFourBandsNeverAny) {
  const std::pair<double, B> rows[] = {
      {-100, B::nearGround},       {9999.9, B::nearGround},      {10000, B::lowerAirspace},
      {23999.9, B::lowerAirspace}, {24000, B::upperAirspace},    {29999.9, B::upperAirspace},
      {30000, B::cruise},          {kNaN, B::cruise},
  };
  for (const auto& [feet, band] : rows) EXPECT_EQ(corridorBandOfAltitude(feet), band) << feet;
}

TEST(CorridorAltitudeBand, ColoursComeFromTheRepresentativeAltitudes) {
  // The bands any and lowerAirspace share 17000, so they also share a colour.
  const std::pair<B, double> rows[] = {
      {B::any, 17000}, {B::nearGround, 5000}, {B::lowerAirspace, 17000}, {B::upperAirspace, 27000}, {B::cruise, 35000},
  };
  for (const auto& [band, feet] : rows) {
    EXPECT_EQ(corridorBandRepresentativeAltitude(band), feet);
    // Comparing with the colour ramp instead of fixed colour values lets the ramp change without
    // breaking this test.
    EXPECT_EQ(corridorBandColor(band), common::pickAltitudeColor(feet));
  }
  // A single altitude takes the colour of its band's representative, not of its own value: 9999 is
  // nearGround and so is coloured as 5000.
  EXPECT_EQ(corridorAltitudeColor(9999), common::pickAltitudeColor(5000));
  EXPECT_EQ(corridorAltitudeColor(10000), common::pickAltitudeColor(17000));
  EXPECT_EQ(corridorAltitudeColor(24000), common::pickAltitudeColor(27000));
  EXPECT_EQ(corridorAltitudeColor(kNaN), common::pickAltitudeColor(35000));
}

}  // namespace
}  // namespace orvane::aerospace
