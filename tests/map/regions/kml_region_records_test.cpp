/*
 * Builds a region set around a known centre, turns it into a marker document and compares the JSON
 * fields with that centre. "latW" and "lngW" must give back the centre itself, while "lat" and
 * "lng" must hold the point in the display datum. The two pairs differ inside mainland China and
 * agree outside it.
 */
#include "map/regions/kml_region_records.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// A square region of 0.02 degrees whose bounding box is centred on `center`.
KmlRegionSet squareAround(const common::GeoPoint& center) {
  const double h = 0.01;
  MapPolygon polygon{.id = "kml_region_0",
                     .outerRing = {{center.latitude - h, center.longitude - h},
                                   {center.latitude - h, center.longitude + h},
                                   {center.latitude + h, center.longitude + h},
                                   {center.latitude + h, center.longitude - h}}};
  return KmlRegionSet{.title = "Park", .polygons = {polygon}};
}

TEST(RegionMarkerDocument, WritesTheCentreInTheDisplayDatumAndInWgs84) {
  struct Case {
    const char* name;
    common::GeoPoint center;
    common::GeoPoint display;  // what "lat"/"lng" hold
  };
  const Case cases[] = {
      // Central Beijing and its GCJ-02 point, as the datum tests fix it.
      {"inside mainland China", {39.9042, 116.4074}, {39.905603, 116.413642}},
      {"outside China", {46.5, 7.25}, {46.5, 7.25}},
  };
  for (const Case& c : cases) {
    const nlohmann::json document = regionMarkerDocument(squareAround(c.center), 1'700'000'000'000);
    // In Beijing the datum shift is about 0.0014 degrees of latitude and 0.0062 of longitude, far
    // above this tolerance, so a document that mixed up the two pairs would fail.
    EXPECT_NEAR(document.at("lat").get<double>(), c.display.latitude, 2e-6) << c.name;
    EXPECT_NEAR(document.at("lng").get<double>(), c.display.longitude, 2e-6) << c.name;
    EXPECT_NEAR(document.at("latW").get<double>(), c.center.latitude, 1e-6) << c.name;
    EXPECT_NEAR(document.at("lngW").get<double>(), c.center.longitude, 1e-6) << c.name;
    EXPECT_EQ(document.at("title"), "Park") << c.name;
    EXPECT_EQ(document.at("icon"), kKmlRegionMarkerIcon) << c.name;
  }
}

}  // namespace
}  // namespace orvane::map
