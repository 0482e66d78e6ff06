#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "astronomy/time_zones/zone_boundary_ring.h"
#include "astronomy/time_zones/zone_boundary_rings.h"

namespace orvane::astro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The unit square, as (latitude, longitude) pairs.
constexpr std::array<double, 8> kSquare = {0, 0, 1, 0, 1, 1, 0, 1};

// The crossing is moved 0.0001 degree west: points just west of the western
// edge are in, points just west of the eastern edge are out; the lower edge
// belongs to the ring, the upper edge does not; NaN is never inside.
TEST(RingContainsPoint, EdgesVerticesAndNaNOfTheUnitSquare) {
  struct Case {
    double latitude, longitude;
    bool inside;
  };
  const Case cases[] = {
      {0.5, 0.5, true},       {0.5, 0.0, true},      {0.5, -0.00005, true}, {0.5, -0.0002, false},
      {0.5, 0.99995, false},  {0.5, 0.9999, false},  {0.5, 1.0, false},     {0.5, 0.99989, true},
      {0.0, 0.5, true},       {1.0, 0.5, false},     {0.0, 0.0, true},      {1.0, 1.0, false},
      {0.0, 1.0, false},      {1.0, 0.0, false},     {-0.000001, 0.5, false}, {0.999999, 0.5, true},
      {kNaN, 0.5, false},     {0.5, kNaN, false},    {kNaN, kNaN, false},
  };
  const ZoneBoundaryRing ring{kSquare};
  for (const Case& c : cases) {
    EXPECT_EQ(ringContainsPoint(ring, c.latitude, c.longitude), c.inside) << c.latitude << ", " << c.longitude;
  }
}

// Winding direction does not matter, and a concave ring counts crossings on
// both of its arms.
TEST(RingContainsPoint, ConcaveRingInEitherDirection) {
  // A "U" open to the north: two arms from longitude 0-1 and 2-3 over a base
  // at latitude 0-1.
  const std::vector<double> clockwise = {0, 0, 3, 0, 3, 1, 1, 1, 1, 2, 3, 2, 3, 3, 0, 3};
  std::vector<double> counterClockwise;
  for (std::size_t i = clockwise.size(); i >= 2; i -= 2) {
    counterClockwise.push_back(clockwise[i - 2]);
    counterClockwise.push_back(clockwise[i - 1]);
  }
  for (const auto& values : {clockwise, counterClockwise}) {
    const ZoneBoundaryRing ring{values};
    EXPECT_TRUE(ringContainsPoint(ring, 2.0, 0.5)) << "western arm";
    EXPECT_FALSE(ringContainsPoint(ring, 2.0, 1.5)) << "the gap between the arms";
    EXPECT_TRUE(ringContainsPoint(ring, 2.0, 2.5)) << "eastern arm";
    EXPECT_TRUE(ringContainsPoint(ring, 0.5, 1.5)) << "base";
  }
}

// Longitudes are never wrapped: a ring along the antimeridian does not catch
// the same place written 360 degrees away.
TEST(RingContainsPoint, LongitudesAreNotWrapped) {
  const std::array<double, 8> eastOfDateLine = {0, 179, 1, 179, 1, 180, 0, 180};
  const ZoneBoundaryRing ring{eastOfDateLine};
  EXPECT_TRUE(ringContainsPoint(ring, 0.5, 179.5));
  EXPECT_FALSE(ringContainsPoint(ring, 0.5, -180.5));
  EXPECT_FALSE(ringContainsPoint(ring, 0.5, 180.00005));
}

TEST(RingContainsPoint, DegenerateRings) {
  const std::array<double, 2> oneVertex = {0.5, 0.5};
  EXPECT_FALSE(ringContainsPoint(ZoneBoundaryRing{oneVertex}, 0.5, 0.5));
  EXPECT_FALSE(ringContainsPoint(ZoneBoundaryRing{oneVertex}, 0.5, 0.0));
  // All vertices on one latitude: no edge straddles any point.
  const std::array<double, 6> flat = {1, 0, 1, 2, 1, 4};
  EXPECT_FALSE(ringContainsPoint(ZoneBoundaryRing{flat}, 1.0, 1.0));

  const std::array<double, 3> odd = {0, 0, 1};
  EXPECT_THROW(ringContainsPoint(ZoneBoundaryRing{}, 0.5, 0.5), std::out_of_range);
  EXPECT_THROW(ringContainsPoint(ZoneBoundaryRing{std::span<const double>(odd.data(), 1)}, 0.5, 0.5),
               std::out_of_range);
  EXPECT_THROW(ringContainsPoint(ZoneBoundaryRing{odd}, 0.5, 0.5), std::out_of_range);
}

// Two generated fills stand in for the real ones: each stores its own slots.
constexpr std::array<double, 6> kTriangle = {0, 0, 1, 0, 0, 1};
void fillFirstSlots(ZoneRingTable& table) {
  table.set(0, ZoneBoundaryRing{kSquare});
  table.set(1, ZoneBoundaryRing{kTriangle});
}
void fillLastSlot(ZoneRingTable& table) { table.set(kZoneRingSlotCount - 1, ZoneBoundaryRing{kTriangle}); }

TEST(ZoneRingTable, BuildRunsTheFillsInOrderAndLeavesOtherSlotsEmpty) {
  const std::array<ZoneRingFill, 3> fills = {fillFirstSlots, nullptr, fillLastSlot};
  const ZoneRingTable table = buildZoneBoundaryRings(fills);
  ASSERT_EQ(table.size(), kZoneRingSlotCount);
  EXPECT_EQ(table.ring(0).latLngs.data(), kSquare.data()) << "rings point at their constants, uncopied";
  EXPECT_EQ(table.ring(1).latLngs.size(), 6u);
  EXPECT_EQ(table.ring(kZoneRingSlotCount - 1).latLngs.data(), kTriangle.data());
  EXPECT_FALSE(table.isFilled(2));
  EXPECT_THROW(table.ring(2), std::logic_error);
  EXPECT_THROW(table.ring(kZoneRingSlotCount), std::out_of_range);
  EXPECT_THROW(table.isFilled(kZoneRingSlotCount), std::out_of_range);
}

TEST(ZoneRingTable, EachSlotTakesOneValidRing) {
  ZoneRingTable table;
  table.set(7, ZoneBoundaryRing{kTriangle});
  EXPECT_THROW(table.set(7, ZoneBoundaryRing{kSquare}), std::logic_error);
  EXPECT_THROW(table.set(kZoneRingSlotCount, ZoneBoundaryRing{kSquare}), std::out_of_range);
  const std::array<double, 3> odd = {0, 0, 1};
  EXPECT_THROW(table.set(8, ZoneBoundaryRing{odd}), std::invalid_argument);
  EXPECT_THROW(table.set(8, ZoneBoundaryRing{}), std::invalid_argument);
  EXPECT_FALSE(table.isFilled(8));
}

// Generated rings come as whole microdegrees: each ring's first vertex, then
// steps. Decoding must give exactly the six-decimal values the generator
// tested its rings with, and the table keeps them after the steps are gone.
TEST(ZoneRingTable, StoresRingsGivenAsMicrodegreeSteps) {
  ZoneRingTable table;
  {
    const std::vector<std::int32_t> steps = {
        -22125030, 29814759, 1000, 0, 0, -1, -1000, 0,  // a 0.001 by 0.000001 degree ring
        89999999, -179999999, -1, 359999998, -179999998, 0,  // spans the globe
    };
    const std::vector<std::uint16_t> ends = {8, 14};
    storeZoneRingSteps(table, 3, steps, ends);
  }
  const std::vector<double> first = {-22.12503, 29.814759, -22.12403, 29.814759, -22.12403, 29.814758,
                                     -22.12503, 29.814758};
  const std::vector<double> second = {89.999999, -179.999999, 89.999998, 179.999999, -90.0, 179.999999};
  const std::span<const double> firstRing = table.ring(3).latLngs;
  const std::span<const double> secondRing = table.ring(4).latLngs;
  ASSERT_EQ(firstRing.size(), first.size());
  ASSERT_EQ(secondRing.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(firstRing[i], first[i]) << i;
  for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(secondRing[i], second[i]) << i;

  ZoneRingTable moved = std::move(table);
  EXPECT_EQ(moved.ring(3).latLngs.data(), firstRing.data()) << "moving the table keeps the values in place";

  const std::vector<std::int32_t> steps = {0, 0, 1, 1, 2, 2};
  const std::vector<std::uint16_t> odd = {3};
  const std::vector<std::uint16_t> pastTheEnd = {8};
  const std::vector<std::uint16_t> falling = {6, 4};
  EXPECT_THROW(storeZoneRingSteps(moved, 10, steps, odd), std::invalid_argument);
  EXPECT_THROW(storeZoneRingSteps(moved, 10, steps, pastTheEnd), std::invalid_argument);
  EXPECT_THROW(storeZoneRingSteps(moved, 10, steps, falling), std::invalid_argument);
  EXPECT_THROW(storeZoneRingSteps(moved, 3, steps, std::vector<std::uint16_t>{6}), std::logic_error);
  EXPECT_THROW(storeZoneRingSteps(moved, kZoneRingSlotCount, steps, std::vector<std::uint16_t>{6}),
               std::out_of_range);
  EXPECT_TRUE(moved.isFilled(10)) << "the first ring of the falling list was stored before the fault";
  EXPECT_FALSE(moved.isFilled(11));
}

TEST(ZoneRingTable, FillsRegisterOnlyAtTheirSlotsAndBeforeTheFirstRead) {
  constexpr std::size_t kPastTheLastFill = kZoneRingFillCount * kZoneRingsPerFill;
  EXPECT_THROW(registerZoneRingFill(50, fillLastSlot), std::invalid_argument);
  EXPECT_THROW(registerZoneRingFill(kPastTheLastFill, fillLastSlot), std::invalid_argument);
  EXPECT_THROW(registerZoneRingFill(0, nullptr), std::invalid_argument);
  EXPECT_THROW(registerZoneRingFill(100, fillLastSlot), std::logic_error) << "the generated fill holds it";

  const ZoneRingTable& table = zoneBoundaryRings();
  EXPECT_EQ(&zoneBoundaryRings(), &table) << "read twice, built once";
  EXPECT_THROW(registerZoneRingFill(kZoneRingsPerFill * (kZoneRingFillCount - 1), fillLastSlot), std::logic_error);
}

// The generated rings fill every slot, each in the form the lookup relies on:
// 3 to 49 distinct vertices inside latitude -90..90 and longitude -180..180,
// not closed by a repeated first vertex, traced clockwise.
TEST(ZoneRingTable, GeneratedRingsFillEverySlotInTheirForm) {
  const ZoneRingTable& table = zoneBoundaryRings();
  ASSERT_EQ(table.size(), kZoneRingSlotCount);
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    ASSERT_TRUE(table.isFilled(slot)) << slot;
    const std::span<const double> v = table.ring(slot).latLngs;
    const std::size_t vertices = v.size() / 2;
    ASSERT_GE(vertices, 3u) << slot;
    ASSERT_LE(vertices, 49u) << slot;
    std::set<std::pair<double, double>> distinct;
    double twiceArea = 0;  // longitude as x, latitude as y
    for (std::size_t i = 0; i < vertices; ++i) {
      const double lat = v[2 * i];
      const double lng = v[2 * i + 1];
      ASSERT_TRUE(lat >= -90 && lat <= 90 && lng >= -180 && lng <= 180) << slot;
      distinct.emplace(lat, lng);
      const std::size_t j = (i + 1) % vertices;
      twiceArea += lng * v[2 * j] - v[2 * j + 1] * lat;
    }
    ASSERT_EQ(distinct.size(), vertices) << "slot " << slot << " repeats a vertex";
    ASSERT_LT(twiceArea, 0.0) << "slot " << slot << " runs anticlockwise";
  }
}

}  // namespace
}  // namespace orvane::astro
