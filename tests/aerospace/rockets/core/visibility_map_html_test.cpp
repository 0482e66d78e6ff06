/*
 * Checks the page that shows a rocket's visibility map: when there is something to show, which
 * data is embedded and how the options reach the HTML. One sample map feeds most of the tests,
 * which compare the generated text and run no browser. The JSON is compared as a whole, the page
 * only by the fragments that matter.
 */
#include "aerospace/rockets/core/visibility_map_html.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

// The moon's corridor is left empty on purpose, so the JSON test also covers an empty list.
RocketTransitMap sampleMap() {
  RocketTransitMap map;
  map.padLat = 28.5;
  map.padLng = -80.6;
  map.apexLat = 30;
  map.apexLng = -75;
  map.step = 0.5;
  map.cells = {{31, -70, 2, 12.5}, {32, -69.5, 1, 8}};
  map.track = {{28.5, -80.6, 0, 1}, {29, -79, 1, 2}};
  map.sunTransit = {{27, -81, 1.2, 100, 250}, {27.5, -80, 1.1, 110, 251}};
  return map;
}

TEST(VisibilityMapHtml, VisibleRegionByMode) {
  // The first argument is true for passivation mode and false for plume mode. Without a map
  // neither has a region.
  EXPECT_FALSE(hasVisibleRegion(false, std::nullopt));
  EXPECT_FALSE(hasVisibleRegion(true, std::nullopt));
  RocketTransitMap onlySun = sampleMap();
  onlySun.cells.clear();
  // Plume mode shows a map with only a sun line; passivation mode needs cells.
  EXPECT_TRUE(hasVisibleRegion(false, onlySun));
  EXPECT_FALSE(hasVisibleRegion(true, onlySun));
  EXPECT_TRUE(hasVisibleRegion(true, sampleMap()));
  RocketTransitMap onlyMoon;
  onlyMoon.moonTransit = {{1, 2, 3, 4, 5}};
  EXPECT_TRUE(hasVisibleRegion(false, onlyMoon));
  EXPECT_FALSE(hasVisibleRegion(false, RocketTransitMap{}));
}

TEST(VisibilityMapHtml, TheEmbeddedDataKeepsItsKeyOrder) {
  // Comparing the dumped text fixes the number format as well as the key order: the whole number
  // 30 appears as 30.0.
  EXPECT_EQ(visibilityMapJson(sampleMap()).dump(),
            R"({"padLat":28.5,"padLng":-80.6,"apexLat":30.0,"apexLng":-75.0,)"
            R"("cells":[[31.0,-70.0,2.0,12.5],[32.0,-69.5,1.0,8.0]],"track":[[28.5,-80.6,0.0,1.0],[29.0,-79.0,1.0,2.0]],)"
            R"("step":0.5,"sunTransit":[[27.0,-81.0,1.2,100.0,250.0],[27.5,-80.0,1.1,110.0,251.0]],"moonTransit":[]})");
}

TEST(VisibilityMapHtml, ThePageTakesTheLibraryTilesAndColoursFromItsOptions) {
  VisibilityMapHtmlOptions options;
  options.libraryBaseUrl = "qrc:/web/leaflet/";
  options.tileUrlTemplate = "http://127.0.0.1:9/tiles/{z}/{x}/{y}.png";
  // Only the dark colour is set, so the bright one looked for below is the default.
  options.darkSkyColour = "#123456";
  const std::string html = buildVisibilityMapHtml(sampleMap(), options);
  for (const char* part : {"<!DOCTYPE html>", "initial-scale=1.0, maximum-scale=2.0",
                           R"(href="qrc:/web/leaflet/leaflet.css")", R"(src="qrc:/web/leaflet/leaflet.js")",
                           "background: #0b0b0f", R"(L.tileLayer("http://127.0.0.1:9/tiles/{z}/{x}/{y}.png")",
                           "maxZoom: 11", "© OpenStreetMap", R"("dark":"#123456")", R"("bright":"#bf5af2")",
                           "D.step * 0.52", "fillOpacity: 0.28", "'#ff453a'", "'#8895a7'", ".pad(0.08)",
                           R"("padLat":28.5)"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
}

TEST(VisibilityMapHtml, OutsideTextCannotLeaveTheScriptOrTheAttribute) {
  VisibilityMapHtmlOptions options;
  // This text lands inside a script, where an HTML parser ends the element at the first closing
  // tag, even within a quoted string.
  options.tileUrlTemplate = "https://x/</script><script>alert(1)//{z}";
  // The base URL lands in quoted attributes, which a raw double quote would end.
  options.libraryBaseUrl = R"(qrc:/"><script>alert(2)</script>/)";
  const std::string html = buildVisibilityMapHtml(sampleMap(), options);
  EXPECT_EQ(html.find("</script><script>alert(1)"), std::string::npos);
  // JavaScript reads the escaped slash as a plain slash, so the string keeps its value while the
  // HTML parser sees no closing tag.
  EXPECT_NE(html.find(R"(<\/script><script>alert(1))"), std::string::npos);
  EXPECT_EQ(html.find(R"("><script>alert(2))"), std::string::npos);
}

}  // namespace
}  // namespace orvane::aerospace
