/*
 * Checks how a link's text becomes a request with optional fields. The scheme and host decide
 * whether a link is accepted and, together with its keys, which dialect it is read in: the current
 * one for web links and the host "open", an Android or iOS one for other app links. The same key
 * can mean different things in each, so many tests pair a key with its dialect. A value that
 * cannot be read leaves its field empty and does not reject the link. Points that are not number
 * lists go to a resolver, here a stub.
 */
#include "planning/map_settings/core/app_link_parser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

using common::GeoPoint;

// The hosts are handed to the parser, so these tests do not depend on the stored setting.
const AppLinkWebHosts kHosts{"orvane.app", "www.orvane.app"};

// Reads "N46 E7" style texts as the place search would, for the test: only
// the one text it knows.
std::optional<GeoPoint> resolver(std::string_view text) {
  if (text == "N46.5 E7.9") return GeoPoint{46.5, 7.9};
  return std::nullopt;
}

std::optional<AppLinkRequest> parse(std::string_view link) { return parseAppLink(link, resolver, kHosts); }

// For links that must be accepted. A rejected one is reported with its text and replaced by an
// empty request, so the checks that follow can still run.
AppLinkRequest parsed(std::string_view link) {
  std::optional<AppLinkRequest> request = parse(link);
  EXPECT_TRUE(request) << link;
  return request.value_or(AppLinkRequest{});
}

TEST(AppLinkParserTest, LinksAreAcceptedOnlyFromTheAppSchemesAndTheWebSitesSharePath) {
  struct Case {
    const char* link;
    bool accepted;
  };
  const Case cases[] = {
      {"orvane://open?zm=3", true},
      {"ORVANE://OPEN?zm=3", true},
      {"orvaneearth://open?zm=3", true},
      {"orvanepro://view?mz=3", true},
      {"orvanelive://view?mz=3", true},
      {"https://orvane.app/o?zm=3", true},
      {"https://www.orvane.app/o/?zm=3", true},
      {"https://ORVANE.app/o", true},
      {"https://orvane.app/other?zm=3", false},
      {"https://example.com/o?zm=3", false},
      {"http://orvane.app/o?zm=3", false},
      {"geo:46.5,7.9", false},
      {"orvanex://open?zm=3", false},
      {"orvane://view", false},
      {"orvane://view?", false},
      {"", false},
      {"no link at all", false},
      {":", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.link).has_value(), c.accepted) << c.link;
  // readAppLink() returns either a request or a rejection with its reason; std::get throws if this
  // link were accepted.
  EXPECT_EQ(std::get<AppLinkRejection>(readAppLink("geo:1,2", resolver, kHosts)).reason,
            "the scheme \"geo\" is not the app's");
}

TEST(AppLinkParserTest, ACameraValueGivesPointAndHeightAndAnOutOfRangeOneFallsBackToLatLon) {
  const AppLinkRequest request = parsed("orvane://open?ca=46.5,7.9,2100");
  EXPECT_EQ(request.camera, (GeoPoint{46.5, 7.9}));
  EXPECT_EQ(request.cameraHeight, 2100);

  // Latitude 95 is beyond 90, and the height of 2100 is dropped along with the point it belongs
  // to.
  const AppLinkRequest outside = parsed("orvane://open?ca=95,7.9,2100");
  EXPECT_FALSE(outside.camera);
  EXPECT_FALSE(outside.cameraHeight);
  // lat and long supply the point, and ch the height, as the value in ca was refused as a whole.
  const AppLinkRequest fallback = parsed("orvane://open?ca=95,7.9,2100&lat=45&long=6&ch=12");
  EXPECT_EQ(fallback.camera, (GeoPoint{45, 6}));
  EXPECT_EQ(fallback.cameraHeight, 12) << "the height keys stand in for the missing third part";
  EXPECT_FALSE(parsed("orvane://open?lat=45&lon=181").camera);
  EXPECT_EQ(parsed("orvane://open?ca=%20&cam=1,2").camera, (GeoPoint{1, 2})) << "a blank value gives way";
  EXPECT_EQ(parsed("orvane://open?camera=N46.5%20E7.9").camera, (GeoPoint{46.5, 7.9})) << "through the resolver";
  EXPECT_FALSE(parsed("orvane://open?camera=nowhere").camera);
  // Both limits are inclusive.
  EXPECT_EQ(parsed("orvane://open?sc=-90,180").scene, (GeoPoint{-90, 180}));
  // Just beyond the limit is refused and not clamped to it.
  EXPECT_FALSE(parsed("orvane://open?sc=-90.0001,180").scene);
  EXPECT_FALSE(parsed("orvane://open?sc=0,-180.0001").scene);
}

// A magnetic azimuth needs the declination to become a true one: 100 + 3 = 103 and 100 - 3 = 97,
// and with none given there is no azimuth. Results are brought into 0 to below 360, so -10 becomes
// 350 and 360 becomes 0.
TEST(AppLinkParserTest, TheMagneticRuleAndTheReductionOfAzimuths) {
  EXPECT_EQ(parsed("orvane://open?az=100").azimuth, 100);
  EXPECT_EQ(parsed("orvane://open?az=100&azr=mag&mv=3").azimuth, 103);
  EXPECT_EQ(parsed("orvane://open?heading=100&headingRef=%20Magnetic%20&declination=-3").azimuth, 97);
  EXPECT_FALSE(parsed("orvane://open?az=100&azr=mag").azimuth);
  EXPECT_EQ(parsed("orvane://open?az=100&azRef=true&mv=3").azimuth, 100);
  EXPECT_EQ(parsed("orvane://open?az=-10").azimuth, 350);
  EXPECT_EQ(parsed("orvane://open?az=360").azimuth, 0);
  EXPECT_EQ(parsed("orvanelive://x?cb=-10").azimuth, 350) << "proAndroid only reduces";
  // This dialect does not look at the magnetic mark, so the value stays 10 even without a
  // declination.
  EXPECT_EQ(parsed("orvanelive://x?cb=10&azr=mag").azimuth, 10);
  // The azimuth is the second item of the iOS list, and 370 - 360 = 10.
  EXPECT_EQ(parsed("orvanepro://x?ca=24,370,5,2.8").azimuth, 10);
}

// In the iOS lists the place decides the meaning: mp holds zoom and bearing, ca holds focal
// length, azimuth, elevation angle and aperture. A short list leaves the remaining fields empty,
// and further items such as x and y are ignored.
TEST(AppLinkParserTest, TheIosMapAndCameraListsAreReadByPosition) {
  const AppLinkRequest map = parsed("orvanepro://x?mp=12,45");
  EXPECT_EQ(map.zoom, 12);
  EXPECT_EQ(map.bearing, 45);
  EXPECT_FALSE(map.tilt);
  const AppLinkRequest camera = parsed("orvane://x?cl=46,7,300&sl=46.1,7.1,40&ca=24,90,-3,2.8,x,y&tm=2024-01-01");
  EXPECT_EQ(camera.camera, (GeoPoint{46, 7}));
  EXPECT_EQ(camera.cameraHeight, 300);
  EXPECT_EQ(camera.sceneHeight, 40);
  EXPECT_EQ(camera.focalLength, 24);
  EXPECT_EQ(camera.azimuth, 90);
  EXPECT_EQ(camera.elevationAngle, -3);
  EXPECT_EQ(camera.aperture, 2.8);
  EXPECT_FALSE(camera.angleOfView) << "the iOS \"ca\" is the camera list, not an angle of view";
  EXPECT_EQ(camera.time, "2024-01-01");
  // An unreadable or blank item costs its own field alone: x and the gap give nothing, while the 5
  // in third place is still read. The other keys belong to different dialects.
  const AppLinkRequest bad = parsed("orvane://x?cl=46,7&ca=x,,5&ch=3&cs=4&zm=3&fl=50&sd=36,24");
  EXPECT_FALSE(bad.focalLength);
  EXPECT_FALSE(bad.azimuth);
  EXPECT_EQ(bad.elevationAngle, 5);
  EXPECT_FALSE(bad.cameraHeight) << "iOS links take heights from the points only";
  EXPECT_FALSE(bad.sceneHeight);
  EXPECT_FALSE(bad.zoom);
  EXPECT_FALSE(bad.sensor);
}

// Without an iOS key, orvanepro is read as iOS and orvane as Android. An iOS key such as pg or cl
// turns an orvane link into an iOS one.
TEST(AppLinkParserTest, TheSchemeDecidesTheMobileDialectOnlyWithoutAnIosKey) {
  const AppLinkRequest pro = parsed("orvanepro://view?pc=46,7&ps=46.1,7.1");
  EXPECT_FALSE(pro.camera) << "read as iOS: pc and ps are not its keys";
  EXPECT_FALSE(pro.scene);
  // The scene point has no third part, so its height comes from cs, while the camera's 5 comes
  // from the point itself.
  const AppLinkRequest android = parsed("orvane://view?pc=46,7,5&ps=46.1,7.1&cs=30&ml=45,6&mz=9&mb=20&mt=30");
  EXPECT_EQ(android.camera, (GeoPoint{46, 7}));
  EXPECT_EQ(android.cameraHeight, 5);
  EXPECT_EQ(android.scene, (GeoPoint{46.1, 7.1}));
  EXPECT_EQ(android.sceneHeight, 30);
  EXPECT_EQ(android.centre, (GeoPoint{45, 6}));
  EXPECT_EQ(android.zoom, 9);
  EXPECT_EQ(android.bearing, 20);
  EXPECT_EQ(android.tilt, 30);
  EXPECT_TRUE(parsed("orvane://view?pg=&pc=46,7").camera == std::nullopt) << "a blank pg still makes it iOS";
  // cl is read as the camera point, which shows that the link was taken as iOS.
  EXPECT_TRUE(parsed("orvane://view?tl=1&cl=46,7").camera);
}

// Without a query, the text after the scheme is split at the & signs. Items with no key or no =
// sign are skipped, and a link with no item left is rejected.
TEST(AppLinkParserTest, MobileLinksMayCarryTheirParametersInHostAndPath) {
  const AppLinkRequest request = parsed("orvane://pc=46,7&=9&junk&mz=4/&mz=5&nm=A%20B");
  EXPECT_EQ(request.camera, (GeoPoint{46, 7}));
  EXPECT_EQ(request.zoom, 5) << "the later key wins";
  EXPECT_EQ(request.name, "A%20B") << "nothing is decoded";
  EXPECT_FALSE(parse("orvane://view/no-parameters"));
  EXPECT_FALSE(parse("orvane://=1")) << "an item starting with = is ignored, leaving none";
  // With a query, the query is read and decoded.
  EXPECT_EQ(parsed("orvane://a=1?nm=A%20B+C").name, "A B C");
}

// Puts many keys of the current dialect into one link, to show that they do not disturb each
// other.
TEST(AppLinkParserTest, LensFocusTimeAndViewKeysOfTheCurrentDialect) {
  const AppLinkRequest request = parsed(
      "https://orvane.app/o?fl=35&sd=36,24&av=50&or=P&ap=8&fd=%20scene&tm=2024-06-14T20:15&tz=Europe/Zurich&"
      "nm=Alps&vw=sky.deep&el=12&zm=14&br=30&ti=45&ce=45,6,99&ge=1450&cm=%2B2500");
  EXPECT_EQ(request.focalLength, 35);
  EXPECT_EQ(request.sensor->widthMm, 36);
  EXPECT_EQ(request.sensor->heightMm, 24);
  EXPECT_EQ(request.angleOfView, 50);
  EXPECT_EQ(request.portrait, true);
  EXPECT_EQ(request.aperture, 8);
  // The blank from %20 is kept here, whereas numbers are trimmed before they are read.
  EXPECT_EQ(request.focusDistance, " scene") << "texts stay as written";
  EXPECT_EQ(request.time, "2024-06-14T20:15");
  EXPECT_EQ(request.timeZone, "Europe/Zurich");
  EXPECT_EQ(request.name, "Alps");
  EXPECT_EQ(request.view, "sky.deep");
  EXPECT_EQ(request.elevationAngle, 12);
  EXPECT_EQ(request.zoom, 14);
  EXPECT_EQ(request.bearing, 30);
  EXPECT_EQ(request.tilt, 45);
  // The map centre has no height, so the third part is ignored.
  EXPECT_EQ(request.centre, (GeoPoint{45, 6}));
  EXPECT_EQ(request.groundElevation, 1450);
  ASSERT_TRUE(request.cameraMarker);
  // The marker height is given in thousandths: +2500 becomes 2.5. The plus is written %2B because
  // a bare + in a query means a blank.
  EXPECT_EQ(request.cameraMarker->height, 2.5);
  EXPECT_FALSE(request.cameraMarker->withoutLeadingPlus);
  // A value without a plus is accepted but flagged, so the caller can tell the two forms apart.
  EXPECT_TRUE(parsed("orvane://open?cm=-300").cameraMarker->withoutLeadingPlus);
  EXPECT_FALSE(parsed("orvane://open?cm=abc").cameraMarker);
  // After a plus, a second sign makes the value unreadable.
  EXPECT_FALSE(parsed("orvane://open?cm=%2B-3").cameraMarker);
  // A web link is always read in the current dialect.
  EXPECT_FALSE(parsed("https://orvane.app/o?pc=46,7&mp=3").camera);
}

// The limits differ by key: a focal length must be above 0, an angle of view strictly between 0
// and 180, and both sensor sides are needed and must be positive.
TEST(AppLinkParserTest, ValueReadersRejectWhatIsOutOfTheirRange) {
  EXPECT_TRUE(parsed("orvane://open?sd=36,24").sensor);
  EXPECT_FALSE(parsed("orvane://open?sd=36").sensor);
  EXPECT_FALSE(parsed("orvane://open?sd=36,0").sensor);
  EXPECT_FALSE(parsed("orvane://open?fl=0").focalLength);
  EXPECT_EQ(parsed("orvane://open?fl=0.1").focalLength, 0.1);
  EXPECT_FALSE(parsed("orvane://open?av=0").angleOfView);
  EXPECT_FALSE(parsed("orvane://open?av=180").angleOfView);
  EXPECT_EQ(parsed("orvane://open?av=179.9").angleOfView, 179.9);
  EXPECT_EQ(parsed("orvane://open?or=landscape").portrait, false);
  EXPECT_FALSE(parsed("orvane://open?or=square").portrait);
  EXPECT_FALSE(parsed("orvane://open?zm=Infinity").zoom);
  EXPECT_FALSE(parsed("orvane://open?zm=NaN").zoom);
  // Too large for a double, so it is refused like the written infinity above.
  EXPECT_FALSE(parsed("orvane://open?zm=1e999").zoom);
  EXPECT_EQ(parsed("orvane://open?zm=%2012%20").zoom, 12) << "numbers are trimmed";
  // The whole text has to be a number; a numeric beginning is not enough.
  EXPECT_FALSE(parsed("orvane://open?zm=12px").zoom);
}

// The codes go one by one through pg. Two of them, th and ts, share the tide page, so a view
// cannot be turned back into a single code.
TEST(AppLinkParserTest, TheIosPageTableIsReadWhole) {
  const std::pair<const char*, const char*> pages[] = {
      {"rs", "astro.rise_set"},     {"tw", "astro.twilight"},  {"sh", "astro.golden_hour"},
      {"po", "astro.position"},     {"fi", "astro.finder"},    {"st", "astro.stars"},
      {"mw", "astro.milkyway"},     {"ms", "astro.milkyway_seek"}, {"me", "astro.meteors"},
      {"ds", "astro.dark_sky"},     {"ti", "time.timelapse"},  {"se", "time.sequence"},
      {"ec", "astro.eclipse"},      {"ex", "expo.exposure"},   {"ls", "astro.light_shadow"},
      {"rp", "weather.rainbow"},    {"cl", "weather.cloud_distance"}, {"th", "weather.tide"},
      {"ts", "weather.tide"},
  };
  for (const auto& [code, view] : pages) {
    EXPECT_EQ(parsed(std::string("orvanepro://x?pg=") + code).view, view) << code;
  }
  // Codes are trimmed and compared without regard to case.
  EXPECT_EQ(parsed("orvanepro://x?pg=%20MW%20").view, "astro.milkyway");
  EXPECT_FALSE(parsed("orvanepro://x?pg=zz").view);
  EXPECT_FALSE(parsed("orvanepro://x?vw=sky.deep").view) << "iOS links name pages by code only";
}

TEST(AppLinkParserTest, KeysOfEachDialectReachTheirFields) {
  // One key per row, so that a key read for the wrong field shows.
  struct Case {
    const char* link;
    // A pointer to member lets one loop check a different field in each row. It fits the fields of
    // type optional double; points and texts are checked after the loop.
    std::optional<double> AppLinkRequest::*field;
    double value;
  };
  const Case cases[] = {
      {"orvane://open?ch=1", &AppLinkRequest::cameraHeight, 1},
      {"orvane://open?cameraHeight=1", &AppLinkRequest::cameraHeight, 1},
      {"orvane://open?sh=2", &AppLinkRequest::sceneHeight, 2},
      {"orvane://open?sceneHeight=2", &AppLinkRequest::sceneHeight, 2},
      {"orvane://open?groundElevation=3", &AppLinkRequest::groundElevation, 3},
      {"orvane://open?ground_elevation=3", &AppLinkRequest::groundElevation, 3},
      {"orvane://open?zoom=4", &AppLinkRequest::zoom, 4},
      {"orvane://open?z=4", &AppLinkRequest::zoom, 4},
      {"orvane://open?mapBearing=5", &AppLinkRequest::bearing, 5},
      {"orvane://open?tilt=6", &AppLinkRequest::tilt, 6},
      {"orvane://open?mapTilt=6", &AppLinkRequest::tilt, 6},
      {"orvane://open?bearing=7", &AppLinkRequest::azimuth, 7},
      {"orvane://open?azimuth=7", &AppLinkRequest::azimuth, 7},
      {"orvane://open?dir=7", &AppLinkRequest::azimuth, 7},
      {"orvane://open?direction=7", &AppLinkRequest::azimuth, 7},
      {"orvane://open?elevationAngle=8", &AppLinkRequest::elevationAngle, 8},
      {"orvane://open?pitch=8", &AppLinkRequest::elevationAngle, 8},
      {"orvane://open?focal=9", &AppLinkRequest::focalLength, 9},
      {"orvane://open?focalMm=9", &AppLinkRequest::focalLength, 9},
      {"orvane://open?aov=10", &AppLinkRequest::angleOfView, 10},
      {"orvane://open?angleOfView=10", &AppLinkRequest::angleOfView, 10},
      {"orvane://open?fov=10", &AppLinkRequest::angleOfView, 10},
      {"orvane://open?aperture=11", &AppLinkRequest::aperture, 11},
      {"orvane://v?ca=12", &AppLinkRequest::angleOfView, 12},
      {"orvane://v?ce=13", &AppLinkRequest::elevationAngle, 13},
      {"orvane://v?fl=14", &AppLinkRequest::focalLength, 14},
      {"orvane://v?ap=15", &AppLinkRequest::aperture, 15},
  };
  // The host picks the meaning: bearing=7 with "open" is the azimuth, and ca=12 with "v" is the
  // angle of view, though ca is the camera point in the current dialect.
  for (const Case& c : cases) EXPECT_EQ(parsed(c.link).*(c.field), c.value) << c.link;
  EXPECT_EQ(parsed("orvane://open?center=1,2").centre, (GeoPoint{1, 2}));
  EXPECT_EQ(parsed("orvane://open?centre=1,2").centre, (GeoPoint{1, 2}));
  EXPECT_EQ(parsed("orvane://open?ct=1,2").centre, (GeoPoint{1, 2}));
  // The third part of a scene point is its height, under the longer key too.
  EXPECT_EQ(parsed("orvane://open?subject=1,2,3").sceneHeight, 3);
  EXPECT_EQ(parsed("orvane://open?scene=1,2").scene, (GeoPoint{1, 2}));
  EXPECT_EQ(parsed("orvane://open?t=x").time, "x");
  EXPECT_EQ(parsed("orvane://open?datetime=x").time, "x");
  EXPECT_EQ(parsed("orvane://open?timezone=UTC").timeZone, "UTC");
  EXPECT_EQ(parsed("orvane://open?title=T").name, "T");
  EXPECT_EQ(parsed("orvane://open?view=v").view, "v");
  EXPECT_EQ(parsed("orvane://open?orient=l").portrait, false);
  EXPECT_EQ(parsed("orvane://open?focusDistance=5").focusDistance, "5");
  // One link serves three checks: pt is read as the time, while tz and ge, known to the current
  // dialect, are passed over here.
  EXPECT_EQ(parsed("orvane://v?pt=x&tz=UTC&ge=3").time, "x");
  EXPECT_FALSE(parsed("orvane://v?pt=x&tz=UTC&ge=3").timeZone) << "the Android edition names no zone";
  EXPECT_FALSE(parsed("orvane://v?pt=x&tz=UTC&ge=3").groundElevation);
}

}  // namespace
}  // namespace orvane::planning
