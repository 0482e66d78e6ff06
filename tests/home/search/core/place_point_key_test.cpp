/*
 * Checks the table that remembers place names by position. Coordinates are floored to four
 * decimals to form a key, and a lookup tries that key before it scans the stored entries in order
 * for one within a kilometre. The order of the entries therefore affects results and has to
 * survive replacing and the JSON round trip.
 */
#include "home/search/core/place_point_key.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvane::home {
namespace {

TEST(PlacePointKey, FloorsToFourDecimals) {
  EXPECT_EQ(placePointKey(52.52007, 13.40495), (PlacePointKey{52.52, 13.4049}));
  // Floors towards minus infinity: -33.86785 becomes -33.8679, where cutting off digits would give
  // -33.8678.
  EXPECT_EQ(placePointKey(-33.86785, 151.20732), (PlacePointKey{-33.8679, 151.2073}));
}

TEST(PlaceNameTable, LooksUpTheExactKeyThenTheFirstWithinAKilometre) {
  PlaceNameTable table;
  table.put(placePointKey(52.52007, 13.40495), "Mitte, Berlin");
  // Other coordinates, same key: both points floor to 52.52 and 13.4049.
  EXPECT_EQ(table.lookup(52.52003, 13.40492), "Mitte, Berlin");
  EXPECT_EQ(table.lookup(52.5250, 13.4050), "Mitte, Berlin");  // about 0.56 km
  EXPECT_EQ(table.lookup(52.5300, 13.4050), std::nullopt);     // about 1.1 km
  EXPECT_EQ(table.lookup(std::nan(""), 13.4050), std::nullopt);

  // Both within 1 km: the one stored first wins, though the other is nearer.
  table.put(placePointKey(52.5280, 13.4050), "Nearer");
  // The query is about 0.83 km from the first entry and 0.06 km from the second.
  EXPECT_EQ(table.lookup(52.5275, 13.4050), "Mitte, Berlin");
  // Replacing keeps the place in the order.
  table.put(placePointKey(52.52, 13.4049), "Berlin Mitte");
  EXPECT_EQ(table.entries().front().second, "Berlin Mitte");
}

TEST(PlaceNameTable, RoundTripsItsListAndRejectsAnyBadElement) {
  PlaceNameTable table;
  table.put(placePointKey(52.52007, 13.40495), "Mitte, Berlin");
  table.put(placePointKey(39.9042, 116.4074), "北京市东城区");
  const PlaceNameTable read = PlaceNameTable::fromJson(table.toJson());
  EXPECT_EQ(read.entries(), table.entries());
  // Keys are quantised again on load.
  const nlohmann::json raw = {{{"first", 1.23456}, {"last", 2.0}, {"region", "x"}}};
  EXPECT_EQ(PlaceNameTable::fromJson(raw).entries().front().first, (PlacePointKey{1.2345, 2.0}));

  // A single bad element rejects the whole list, as the last text shows with its valid first
  // element. Numbers written as text are refused too.
  for (const char* text : {R"({"first":1})", R"([{"first":1.0,"last":2.0}])", R"([{"first":"1","last":2.0,"region":"x"}])",
                           R"([{"first":1.0,"last":2.0,"region":"x"}, 5])"}) {
    EXPECT_THROW(PlaceNameTable::fromJson(nlohmann::json::parse(text)), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace orvane::home
