#include "aerospace/satellites/core/tle_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aerospace/satellites/core/station_transit_view.h"
#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {
namespace {

const std::string kIss1 = "1 25544U 98067A   24123.45678901  .00016717  00000-0  30180-3 0  9993";
const std::string kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
const std::string kCss1 = "1 48274U 21035A   24123.50000000  .00020000  00000-0  23000-3 0  9995";
const std::string kCss2 = "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000170000";

TEST(TleIndex, SetsAreKeptByCatalogueNumberAndALaterSetWins) {
  const std::string text = "ISS (ZARYA)\n" + kIss1 + "\n" + kIss2 + "\r\nCSS\n" + kCss1 + "\n" + kCss2 + "\nISS again\n" +
                           kIss1 + "\n" + kIss2 + "\n";
  const auto index = indexTleByCatalogNumber(text);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at(25544), "ISS again\n" + kIss1 + "\n" + kIss2);
  EXPECT_EQ(index.at(48274), "CSS\n" + kCss1 + "\n" + kCss2);
  EXPECT_TRUE(indexTleByCatalogNumber("").empty());
}

TEST(TleIndex, ACatalogueFieldThatIsNoIntegerFailsTheWholeText) {
  std::string broken = kCss1;
  broken.replace(2, 5, "48A74");
  const std::string text = "ISS\n" + kIss1 + "\n" + kIss2 + "\nCSS\n" + broken + "\n" + kCss2 + "\n";
  EXPECT_THROW(indexTleByCatalogNumber(text), TleFormatError);
  EXPECT_THROW(indexTleByCatalogNumber("ISS\n" + kIss1 + "\n"), TleFormatError) << "a line 1 without its line 2";
}

TEST(StationTransitView, ZoomFramesTheCorridorWithinItsLimits) {
  const double at500 = std::log2(156543.03392 * 390 / (2 * 500 * 1000.0));
  const double at20 = std::log2(156543.03392 * 390 / (2 * 20 * 1000.0));
  EXPECT_NEAR(stationTransitZoom(500, 0), at500, 1e-12);
  EXPECT_NEAR(stationTransitZoom(1000, 0), at500, 1e-12) << "the radius is capped at 500 km";
  EXPECT_NEAR(stationTransitZoom(20, 0), at20, 1e-12);
  EXPECT_NEAR(stationTransitZoom(5, 0), at20, 1e-12) << "and floored at 20 km";
  EXPECT_NEAR(stationTransitZoom(100, 60), std::log2(0.5 * 156543.03392 * 390 / (2 * 100 * 1000.0)), 1e-9);
  EXPECT_NEAR(stationTransitZoom(100, -60), stationTransitZoom(100, 60), 1e-12);
  // The cosine floor 0.05 at 89.9 degrees, and the zoom floor 3 below it.
  const double floored = std::log2(0.05 * 156543.03392 * 390 / (2 * 20 * 1000.0));
  EXPECT_NEAR(stationTransitZoom(20, 89.9), floored, 1e-9);
  EXPECT_DOUBLE_EQ(stationTransitZoom(500, 89.9), 3);
  EXPECT_LE(stationTransitZoom(20, 0), 13);
}

TEST(StationTransitView, CorridorPairsAndTheViewCentre) {
  const auto points = corridorPoints({{46.5, 8.25}, {-33.9, 151.2}});
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], (common::GeoPoint{46.5, 8.25}));
  EXPECT_EQ(points[1], (common::GeoPoint{-33.9, 151.2}));
  EXPECT_TRUE(corridorPoints({}).empty());

  const common::GeoPoint target{10, 20};
  const common::GeoPoint here{30, 40};
  EXPECT_EQ(stationTransitViewCentre(target, here), target);
  EXPECT_EQ(stationTransitViewCentre(std::nullopt, here), here);
  EXPECT_EQ(stationTransitViewCentre(std::nullopt, std::nullopt), (common::GeoPoint{0, 0}));
}

}  // namespace
}  // namespace orvane::aerospace
