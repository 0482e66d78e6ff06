/*
 * Checks the route from station transit data to a Leaflet page and the reading of that data from
 * JSON arguments. The data and the localised labels become one JSON object, which the page embeds
 * as a script constant, so the order of its members and the escaping of its strings matter. In the
 * other direction, route arguments turn into the data plus an optional simultaneous region, and
 * bad input raises an error that says what is wrong. Two sample builders, one without a pass and
 * one with a pass and its corridor, feed the object and page tests.
 */
#include "aerospace/station_transits/station_transit_map_html.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Loads the application's real English messages, so the label checks below depend on their exact
// wording.
std::shared_ptr<const common::AppLocalizations> english() {
  return root::lookupCardMessages(common::parseLocaleName("en"));
}

// Leaves the pass flag, the centre and the corridor at their defaults, which is what makes the
// page object live with nulls in those places.
StationTransitMapData livePosition() {
  StationTransitMapData data;
  data.stationName = "ISS";
  data.observer = {48.1, 11.6};
  data.subpoint = {40.0, 5.0};
  data.track = {{38, 1}, {40, 5}, {42, 9}};
  return data;
}

StationTransitMapData passWithCorridor() {
  StationTransitMapData data = livePosition();
  data.hasPass = true;
  data.center = {48.3, 11.9};
  // The ring runs along border A and back along border B, so its edges do not cross. The centre
  // line is the mean of the two borders: 48.0 and 47.9 give 47.95.
  data.corridorPolygon = std::vector<common::GeoPoint>{{48.0, 11.0}, {48.6, 12.4}, {48.5, 12.5}, {47.9, 11.1}};
  data.corridorCenter = {{47.95, 11.05}, {48.55, 12.45}};
  data.corridorBorderA = {{48.0, 11.0}, {48.6, 12.4}};
  data.corridorBorderB = {{47.9, 11.1}, {48.5, 12.5}};
  return data;
}

TEST(StationTransitMapObject, MembersInPageOrderWithTheRegionLabels) {
  const auto messages = english();
  const auto object = stationTransitMapObject(livePosition(), *messages, std::nullopt);
  std::vector<std::string> keys;
  // Reads the keys in stored order. The expected list is not alphabetical, so the object must keep
  // insertion order, which nlohmann's plain json type does not do.
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"simultaneousRegion", "simultaneousLabel", "stationName", "observerLabel",
                                            "transitCenterLabel", "shootableBandLabel", "centerLineLabel", "observer",
                                            "subpoint", "track", "center", "corridorPolygon", "corridorCenter",
                                            "corridorBorderA", "corridorBorderB", "live"}));
  // Missing values are written as null and their keys stay, so the page finds the same members
  // with or without a pass.
  EXPECT_TRUE(object["simultaneousRegion"].is_null());
  EXPECT_EQ(object["simultaneousLabel"],
            "Highlighted Area: All Selected Satellites Transit the Same Disc at the Same Instant");
  EXPECT_EQ(object["observerLabel"], "Observer");
  EXPECT_EQ(object["observer"], json::array({48.1, 11.6}));
  EXPECT_TRUE(object["center"].is_null());
  EXPECT_TRUE(object["corridorPolygon"].is_null());
  EXPECT_EQ(object["live"], true);

  const SimultaneousRegion window{.polygon = {{1, 2}, {3, 4}, {5, 2}}, .strict = false, .windowMinutes = 12};
  const auto withWindow = stationTransitMapObject(passWithCorridor(), *messages, window);
  EXPECT_EQ(withWindow["simultaneousLabel"],
            "Highlighted Area: All Selected Satellites Transit from the Same Camera Location Within 12 min");
  EXPECT_EQ(withWindow["simultaneousRegion"].size(), 3u);
  EXPECT_EQ(withWindow["live"], false);
  // A strict region ignores its 12 minutes and gets the same label as no region at all; the
  // minutes appear in the text only when strict is false.
  const SimultaneousRegion strict{.polygon = {{1, 2}}, .strict = true, .windowMinutes = 12};
  EXPECT_EQ(stationTransitMapObject(passWithCorridor(), *messages, strict)["simultaneousLabel"],
            object["simultaneousLabel"]);
}

TEST(StationTransitMapHtml, UsesTheBundledLibraryTheTilesAndDefinesUpdateStation) {
  // Leaflet fills in {z}, {x} and {y} itself, so the placeholders must reach the page unchanged.
  // The qrc addresses load the library from the application's resources.
  const std::string html =
      buildStationTransitMapHtml(passWithCorridor(), *english(), std::nullopt, "http://127.0.0.1:9/{z}/{x}/{y}.png");
  EXPECT_NE(html.find(R"(<script src="qrc:/web/leaflet/leaflet.js">)"), std::string::npos);
  EXPECT_NE(html.find(R"(href="qrc:/web/leaflet/leaflet.css")"), std::string::npos);
  EXPECT_EQ(html.find("unpkg"), std::string::npos);
  EXPECT_EQ(html.find("cdn"), std::string::npos) << "nothing from a CDN";
  EXPECT_NE(html.find(R"(L.tileLayer("http://127.0.0.1:9/{z}/{x}/{y}.png")"), std::string::npos);
  EXPECT_NE(html.find("maximum-scale=2.0"), std::string::npos);
  EXPECT_NE(html.find("function updateStation(update)"), std::string::npos);
  // Relies on the region being the first member and on compact output without spaces.
  EXPECT_NE(html.find("const D = {\"simultaneousRegion\":null,"), std::string::npos);
  // Without a tile address the builder falls back to the OpenStreetMap one.
  EXPECT_NE(buildStationTransitMapHtml(livePosition(), *english(), std::nullopt).find(kOpenStreetMapTileUrl),
            std::string::npos);
}

TEST(StationTransitMapHtml, AStationNameCannotEndTheScript) {
  StationTransitMapData data = livePosition();
  // An HTML parser ends an inline script at the closing tag even inside a string literal. Writing
  // the slash as \/ hides the tag from it, while JavaScript still reads a plain slash. U+2028 is a
  // real character here and must come out as its six-character escape.
  data.stationName = "</script><script>alert(1)</script>\u2028";
  const std::string html = buildStationTransitMapHtml(data, *english(), std::nullopt);
  EXPECT_EQ(html.find("</script><script>alert"), std::string::npos);
  EXPECT_NE(html.find(R"(<\/script><script>alert(1)<\/script>\u2028)"), std::string::npos);
}

TEST(StationTransitMapFromJson, ReadsTheRouteArgumentsAndNamesWhatIsWrong) {
  const json arguments = {{"stationName", "ISS"},
                          {"observer", {48.1, 11.6}},
                          {"subpoint", {40.0, 5.0}},
                          {"track", {{38, 1}, {40, 5}}},
                          {"center", {48.3, 11.9}},
                          {"corridorPolygon", {{48, 11}, {48.6, 12.4}, {48.5, 12.5}}},
                          {"pass", true},
                          {"simultaneousRegion", {{"polygon", {{1, 2}, {3, 4}}}, {"strict", false}, {"windowMinutes", 7}}}};
  // The route argument is called pass and ends up in hasPass; the region comes back separately
  // because it is not part of the map data.
  const auto [data, region] = stationTransitMapFromJson(arguments);
  EXPECT_EQ(data.stationName, "ISS");
  EXPECT_EQ(data.track.size(), 2u);
  ASSERT_TRUE(data.center.has_value());
  EXPECT_DOUBLE_EQ(data.center->latitude, 48.3);
  EXPECT_TRUE(data.hasPass);
  ASSERT_TRUE(region.has_value());
  EXPECT_FALSE(region->strict);
  EXPECT_EQ(region->windowMinutes, 7);

  struct Case {
    json arguments;
    const char* names;
  };
  // Each variant starts from the valid arguments and spoils one member, so the message can be
  // traced to that member.
  json noObserver = arguments;
  noObserver.erase("observer");
  json badPoint = arguments;
  badPoint["subpoint"] = {1};
  json offEarth = arguments;
  // Latitude 91 is beyond the pole: a well-formed pair that is still refused for its range.
  offEarth["center"] = {91, 0};
  json badPass = arguments;
  // For a wrong value type just the common prefix is checked, not the name of the member.
  badPass["pass"] = "yes";
  json badTrack = arguments;
  badTrack["track"] = "none";
  const Case cases[] = {{json::array(), "not an object"}, {noObserver, "observer is missing"},
                        {badPoint, "subpoint is not a [latitude, longitude] pair"},
                        {offEarth, "center is not a position on Earth"}, {badPass, "station transit map:"},
                        {badTrack, "track is not a list"}};
  for (const Case& c : cases) {
    try {
      stationTransitMapFromJson(c.arguments);
      ADD_FAILURE() << "accepted: " << c.names;
    } catch (const std::invalid_argument& error) {
      // Looks for a part of the message, so the rest of the wording may change. An exception of
      // another type would not be caught here and would fail the test.
      EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::aerospace
