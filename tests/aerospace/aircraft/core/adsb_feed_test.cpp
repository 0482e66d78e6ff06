// ADS-B JSON feeds: request addresses and headers, the snapshot age, the
// radius cut and the reader.
#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/aircraft/core/adsb_feed.h"

namespace orvane::aerospace {
namespace {

// Rounds to the nearest millisecond, because a plain cast would cut off a fraction that binary
// floating point holds slightly too low.
base::DateTime at(double seconds) {
  return base::DateTime::fromMillisecondsSinceEpoch(static_cast<std::int64_t>(std::llround(seconds * 1000)), true);
}

constexpr double kT = 1'700'000'000;  // the receive time in these tests

// Passes neither a receive time nor a server date, and zero for the Age header and the half round
// trip, so the snapshot adds nothing to an aircraft's own age. Tests of the snapshot age call the
// parser directly.
std::vector<LiveAircraft> read(std::string_view body, bool local = false) {
  return parseAdsbAircraftJson(body, std::nullopt, std::nullopt, 0, 0, local);
}

TEST(AdsbFeed, ExpandsEveryPlaceholder) {
  // Whole coordinates are written with one decimal, the radius is rounded to a whole number, and
  // {lon} and {lng} mean the same.
  EXPECT_EQ(expandEndpointUrl("https://h/v2/lat/{lat}/lon/{lon}/dist/{radius}/?x={lng}", 10, 20, 25.4),
            "https://h/v2/lat/10.0/lon/20.0/dist/25/?x=20.0");
  EXPECT_EQ(expandEndpointUrl("{lat},{lon}|{radius}|{radiusKm}", 48.1372, -11.5, 2.5),
            "48.1372,-11.5|3|5");  // halves away from zero; 4.63 km
  // 60 nm at latitude 60: one degree of latitude, two of longitude.
  EXPECT_EQ(expandEndpointUrl("{latMin}/{latMax}/{lonMin}/{lonMax}", 60, 10, 60), "59.0000/61.0000/8.0000/12.0000");
  // Near the pole the northern edge is cut at 90, and a degree of longitude is so short that the
  // box takes in the whole circle.
  EXPECT_EQ(expandEndpointUrl("{latMin}/{latMax}/{lonMin}/{lonMax}", 89.99995, 0, 60),
            "88.9999/90.0000/-180.0000/180.0000");
  // 179.5 plus one degree is cut at 180 and not wrapped to -179.5, so the box ends at the date
  // line.
  EXPECT_EQ(expandEndpointUrl("{lonMin}/{lonMax}", 0, 179.5, 60), "178.5000/180.0000");
  // The key goes in exactly as passed, with no second encoding of the percent sign, and an unknown
  // placeholder stays as it is.
  EXPECT_EQ(expandEndpointUrl("k={key}&k2={key}&{other}", 0, 0, 1, "a%20b"), "k=a%20b&k2=a%20b&{other}");
}

TEST(AdsbFeed, HeadersStartWithAcceptAndCarryTheKey) {
  AircraftSourceEndpoint endpoint{.urlTemplate = "u", .headers = {{"Authorization", "Bearer {key}"}}, .apiKey = "s e"};
  using Headers = std::vector<std::pair<std::string, std::string>>;
  // In a header the key stays raw, with its space. Accept is added in front only when the endpoint
  // has none of its own; the next case shows its own value replacing the default.
  EXPECT_EQ(endpointRequestHeaders(endpoint), (Headers{{"Accept", "*/*"}, {"Authorization", "Bearer s e"}}));
  endpoint.headers = {{"Accept", "application/json"}, {"x-k", "{key}{key}"}};
  EXPECT_EQ(endpointRequestHeaders(endpoint), (Headers{{"Accept", "application/json"}, {"x-k", "s es e"}}));
}

TEST(AdsbFeed, SnapshotAgeTrustsTheRightClock) {
  // The receive time is fixed at kT and the half round trip at 0.25 s, so a result of exactly 0.25
  // means that "now" was not used.
  const auto age = [](std::optional<double> now, std::optional<double> serverDate, double ageHeader = 0) {
    return adsbSnapshotAgeSec(at(kT), serverDate ? std::optional(at(*serverDate)) : std::nullopt, now, ageHeader, 0.25);
  };
  EXPECT_EQ(age(std::nullopt, std::nullopt), 0.25);
  EXPECT_EQ(age(0, std::nullopt), 0.25);
  EXPECT_EQ(age(INFINITY, std::nullopt), 0.25);
  EXPECT_NEAR(age(kT - 3, std::nullopt), 3, 1e-6);
  EXPECT_NEAR(age((kT - 3) * 1000, std::nullopt), 3, 1e-6);  // milliseconds
  EXPECT_EQ(age(kT - 130, std::nullopt), 0.25);              // the local clock disagrees
  EXPECT_EQ(age(kT + 5, std::nullopt), 0);                   // never below 0
  // The server's clock 10 s behind: the age is measured on it.
  EXPECT_NEAR(age(kT - 14, kT - 10), 4 + 0.5 + 0.25, 1e-6);
  EXPECT_NEAR(age(kT - 14, kT - 10, 2), 4 + 2 + 0.5 + 0.25, 1e-6);
  // Within 2 s of the local clock, the local clock is used.
  EXPECT_NEAR(age(kT - 4, kT - 1.5), 4, 1e-6);
}

TEST(AdsbFeed, KeepsAircraftWithinTheRadius) {
  LiveAircraft inside;
  inside.icao = "in";
  inside.latitude = 1;  // 60.04 nm north of the equator
  LiveAircraft outside = inside;
  outside.icao = "out";
  outside.latitude = 1.01;
  LiveAircraft broken = inside;
  broken.icao = "nan";
  broken.latitude = std::nan("");
  // At 1.01 degrees the second aircraft is about 60.6 nm away and falls outside 60.1. The one with
  // a NaN latitude must go too: every comparison with NaN is false, so a test written as "drop if
  // farther" would keep it.
  const auto kept = keepWithinRadius({outside, inside, broken}, 0, 0, 60.1);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].icao, "in");
}

TEST(AdsbFeed, ReadsTheFieldsOfAnAircraft) {
  const auto aircraft = read(R"({"now": 1, "ac": [{"hex": "4ca9b2", "flight": "RYR12  ", "r": "EI-ABC", "t": "B738",
      "desc": "BOEING 737-800", "ownOp": "Ryanair", "category": "A3", "lat": 53.4, "lon": -6.2, "alt_baro": 35000,
      "alt_geom": 35500, "gs": 450.5, "track": 91.2, "baro_rate": -64, "geom_rate": 32, "seen_pos": 2.5}]})");
  ASSERT_EQ(aircraft.size(), 1u);
  const LiveAircraft& a = aircraft[0];
  EXPECT_EQ(a.icao, "4ca9b2");
  // The spaces that pad the flight member are cut off.
  EXPECT_EQ(a.callsign, "RYR12");
  EXPECT_EQ(a.registration, "EI-ABC");
  EXPECT_EQ(a.typeCode, "B738");
  EXPECT_EQ(a.typeDescription, "BOEING 737-800");
  EXPECT_EQ(a.operatorName, "Ryanair");
  EXPECT_EQ(a.category, "A3");
  EXPECT_EQ(a.latitude, 53.4);
  EXPECT_EQ(a.longitude, -6.2);
  EXPECT_EQ(a.barometricAltitude, 35000);
  EXPECT_EQ(a.geometricAltitude, 35500);
  EXPECT_EQ(a.groundSpeed, 450.5);
  EXPECT_EQ(a.track, 91.2);
  // With both rates present the geometric one wins over the barometric -64.
  EXPECT_EQ(a.verticalRate, 32);
  EXPECT_EQ(a.posAgeSec, 2.5);
  // The body does have a "now", but without a receive time there is nothing to measure it against.
  EXPECT_EQ(a.dataAgeSec, 0);  // no receive time
  EXPECT_FALSE(a.ageIncludesDelay);
  EXPECT_TRUE(hasVelocity(a));
  // The callsign is not taken over as a flight number.
  EXPECT_FALSE(a.flightNumber);
}

TEST(AdsbFeed, ReadsTheAlternativeMemberNames) {
  const auto aircraft = read(R"([{"icao24": 123, "latitude": 1, "longitude": 2, "altitude": 900, "groundspeed": "80",
      "true_heading": 270, "track": null, "vertical_rate": "-5", "callsign": "X1", "registration": "G-AB",
      "aircraft_type": "C172"}, {"icao": "abc", "lat": 1, "lng": 3, "alt": 100, "speed": 60, "heading": "12.5"}])");
  ASSERT_EQ(aircraft.size(), 2u);
  // A numeric address becomes its decimal text.
  EXPECT_EQ(aircraft[0].icao, "123");
  EXPECT_EQ(aircraft[0].groundSpeed, 80);
  // A null track counts as absent, so the reader goes on to true_heading. Speeds, headings and
  // rates may be numbers or numeric texts.
  EXPECT_EQ(aircraft[0].track, 270);
  EXPECT_TRUE(hasVelocity(aircraft[0]));
  EXPECT_EQ(aircraft[0].verticalRate, -5);
  EXPECT_EQ(aircraft[0].callsign, "X1");
  EXPECT_EQ(aircraft[0].registration, "G-AB");
  EXPECT_EQ(aircraft[0].typeCode, "C172");
  EXPECT_EQ(aircraft[1].longitude, 3);
  EXPECT_EQ(aircraft[1].track, 12.5);
  EXPECT_EQ(aircraft[1].barometricAltitude, 100);
}

TEST(AdsbFeed, SkipsElementsOnTheGroundOrWithoutAPosition) {
  struct Case {
    const char* element;
    bool kept;
  };
  // On the ground means the altitude text "ground", a boolean true in on_ground, or altitude 0
  // with a speed that is 0 or absent; the text "true" does not count. A missing altitude is not
  // altitude 0, so such an aircraft stays. For the position the first member that is not null
  // decides: "north" is not rescued by a valid latitude beside it, but null is. The limits 90 and
  // -180 themselves are valid.
  const Case cases[] = {
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": "ground"})", false},
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": 900, "on_ground": true})", false},
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": 900, "on_ground": "true"})", true},
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": 0, "gs": 0})", false},
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": 0})", false},
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": 1200, "gs": 0})", true},
      {R"({"hex": "a", "lat": 1, "lon": 2, "alt_baro": 0, "gs": 5})", true},
      {R"({"hex": "a", "lat": "48.1", "lon": 2})", true},
      {R"({"hex": "a", "lat": "north", "latitude": 48, "lon": 2})", false},
      {R"({"hex": "a", "lat": null, "latitude": 48, "lon": 2})", true},
      {R"({"hex": "a", "lat": 90.0001, "lon": 2})", false},
      {R"({"hex": "a", "lat": 90, "lon": -180})", true},
      {R"({"hex": "a", "lat": 1, "lon": 180.5})", false},
      {R"({"hex": "a", "lon": 2})", false},
      {R"(["a", 1, 2])", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(std::string("[") + c.element + "]").size(), c.kept ? 1u : 0u) << c.element;
  }
  EXPECT_EQ(read(R"([{"hex": "a", "lat": "48.1", "lon": 2}])")[0].latitude, 48.1);
}

TEST(AdsbFeed, VelocityAltitudeAndAgeRules) {
  // Uses an expectation and an empty aircraft as the fallback, because the fatal assertions of
  // GoogleTest cannot be used in a function that returns a value.
  const auto one = [](std::string_view element, bool local = false) {
    const auto aircraft = read(std::string("[") + std::string(element) + "]", local);
    EXPECT_EQ(aircraft.size(), 1u) << element;
    return aircraft.empty() ? LiveAircraft{} : aircraft[0];
  };
  const LiveAircraft noHeading = one(R"({"lat": 1, "lon": 2, "gs": 300})");
  // A speed without any heading is no velocity, although the speed itself is kept.
  EXPECT_FALSE(hasVelocity(noHeading));
  EXPECT_EQ(noHeading.track.value_or(0), 0);
  EXPECT_EQ(noHeading.groundSpeed, 300);
  // Unlike speed and heading, an altitude given as text is not read.
  EXPECT_FALSE(one(R"({"lat": 1, "lon": 2, "alt_baro": "35000"})").barometricAltitude);
  // The position age is limited to 60 s for a remote feed but not for a local one. Negative or
  // unreadable ages become 0.
  EXPECT_EQ(one(R"({"lat": 1, "lon": 2, "seen_pos": 75})").posAgeSec, 60);
  EXPECT_EQ(one(R"({"lat": 1, "lon": 2, "seen_pos": 75})", true).posAgeSec, 75);
  EXPECT_EQ(one(R"({"lat": 1, "lon": 2, "seen_pos": -3})").posAgeSec, 0);
  EXPECT_EQ(one(R"({"lat": 1, "lon": 2, "seen_pos": "x"})").posAgeSec, 0);
}

TEST(AdsbFeed, SnapshotAgeComesFromNowInSecondsOrMilliseconds) {
  const std::string seconds = R"({"now": )" + std::to_string(kT - 2) + R"(, "aircraft": [{"lat": 1, "lon": 2, "seen_pos": 1}]})";
  const std::string millis = R"({"now": )" + std::to_string((kT - 2) * 1000) + R"(, "ac": [{"lat": 1, "lon": 2, "seen_pos": 1}]})";
  for (const std::string& body : {seconds, millis}) {
    const auto aircraft = parseAdsbAircraftJson(body, at(kT), std::nullopt, 0, 0.1);
    ASSERT_EQ(aircraft.size(), 1u);
    // The snapshot was made 2 s before it was received, in either unit. That delay is added to the
    // position's own age, 1 + 2 = 3 s, and the flag records that it is already included, so nobody
    // should add it again.
    EXPECT_NEAR(*aircraft[0].dataAgeSec, 2, 1e-3);
    EXPECT_NEAR(aircraft[0].posAgeSec, 3, 1e-3);
    EXPECT_TRUE(aircraft[0].ageIncludesDelay);
  }
  // A bare list has no "now": the half round trip is the snapshot age.
  const auto bare = parseAdsbAircraftJson(R"([{"lat": 1, "lon": 2}])", at(kT), std::nullopt, 0, 0.1);
  EXPECT_NEAR(*bare[0].dataAgeSec, 0.1, 1e-9);
}

TEST(AdsbFeed, BodiesOfTheWrongShapeOrProviderErrors) {
  struct Case {
    const char* body;
    const char* message;
  };
  // An error member that is not null wins even beside a valid list. A text is quoted as it is, any
  // other value as compact JSON. An empty message marks a body that must be read without an
  // exception.
  const Case cases[] = {
      {R"("text")", "adsb: not an object"},
      {"42", "adsb: not an object"},
      {R"({"now": 1})", "adsb: missing or invalid aircraft array"},
      {R"({"ac": {"hex": "a"}})", "adsb: missing or invalid aircraft array"},
      {R"({"ac": null, "aircraft": []})", ""},  // the first present member is the array
      {R"({"error": "Too many requests"})", "provider rejected request: Too many requests"},
      {R"({"error": {"code": 429}, "ac": []})", R"(provider rejected request: {"code":429})"},
      {R"({"error": null, "ac": []})", ""},
      {"not json", "adsb: body is not JSON"},
      {"", "adsb: body is not JSON"},
  };
  for (const Case& c : cases) {
    try {
      read(c.body);
      // Reached only when nothing was thrown, so it fails for each case that expects a message.
      EXPECT_STREQ("", c.message) << c.body;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.body;
    }
  }
  EXPECT_THROW(read(R"({"error": "x"})"), AircraftProviderRejected);
  EXPECT_THROW(read(R"({})"), AircraftFeedFormatError);
}

// The reader keeps only the members it reads while it decodes: what it
// passes over must not change what it reads.
TEST(AdsbFeed, MembersNobodyReadsAreLeftOutWhateverTheirShape) {
  // The body sets traps: a lat of 9 inside nav_modes, hex given twice, a null "ac" nested under
  // "after", and a "now" that is an object.
  const auto aircraft = read(R"({"ac": [{"hex": "a1", "mlat": [{"x": [1, [2]]}], "lat": 1, "nav_modes": {"lat": 9},
      "lon": 2, "gs": 100, "flight": {"code": ["X", 1]}, "hex": "a2", "track": [5]}], "after": {"ac": null},
      "now": {"t": 1}})");
  ASSERT_EQ(aircraft.size(), 1u);
  EXPECT_EQ(aircraft[0].icao, "a2") << "a repeated member: the last one";
  EXPECT_EQ(aircraft[0].latitude, 1) << "a member of a nested object is not the aircraft's";
  EXPECT_EQ(aircraft[0].callsign, R"({"code":["X",1]})") << "a read member keeps its whole value";
  EXPECT_FALSE(aircraft[0].track) << "a list is no number";

  // Names as long as a read one and with its first letter, or longer than any,
  // are none of them.
  const auto nearMisses = read(R"([{"hex": "a", "lat": 1, "lon": 2, "gs": 10, "lax": 5, "hez": "b", "tracks": 7,
      "vertical_rates": 3, "true_headinh": 8, "": 4}])");
  ASSERT_EQ(nearMisses.size(), 1u);
  EXPECT_EQ(nearMisses[0].icao, "a");
  EXPECT_EQ(nearMisses[0].latitude, 1);
  EXPECT_FALSE(nearMisses[0].track);
  EXPECT_FALSE(nearMisses[0].verticalRate);

  // The list that is there first by name, wherever it stands in the body, and
  // the last of a repeated list.
  const auto lists = read(R"({"aircraft": [{"hex": "second", "lat": 1, "lon": 1, "gs": 1}],
      "ac": [{"hex": "dropped", "lat": 1, "lon": 1, "gs": 1}], "ac": [{"hex": "first", "lat": 1, "lon": 1, "gs": 1}]})");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].icao, "first");
  // The null "ac" is passed over, so the object under "aircraft" is what gets judged and refused.
  EXPECT_THROW(read(R"({"ac": null, "aircraft": {"hex": "x"}})"), AircraftFeedFormatError);

  // As deep as any JSON the application reads, and no deeper.
  const std::string deep = std::string(125, '[') + std::string(125, ']');  // 128 with the three around
  EXPECT_EQ(read(R"({"ac": [{"lat": 1, "lon": 2, "gs": 3, "x": )" + deep + "}]}").size(), 1u);
  // One level more, 126 + 3 = 129, is refused as a format error and does not exhaust the stack.
  const std::string tooDeep = std::string(126, '[') + std::string(126, ']');
  EXPECT_THROW(read(R"({"ac": [{"lat": 1, "lon": 2, "gs": 3, "x": )" + tooDeep + "}]}"), AircraftFeedFormatError);
}

TEST(AdsbFeed, ResponseRecordReadsTheTimingHeaders) {
  using std::chrono::milliseconds;
  const AircraftFeedResponse response =
      readFeedResponse("[]", "Tue, 14 Nov 2023 22:13:10 GMT", " 4 ", milliseconds(900), at(kT));
  EXPECT_EQ(response.body, "[]");
  EXPECT_EQ(response.via, "direct");
  EXPECT_EQ(response.receivedAt, at(kT));
  EXPECT_EQ(response.serverDate, base::DateTime::utc(2023, 11, 14, 22, 13, 10));
  EXPECT_EQ(response.ageHeaderSec, 4);
  EXPECT_EQ(response.halfRttSec, 0.45);

  // Unreadable headers count as absent and do not fail the response. Half of 9 s would be 4.5 s,
  // which is cut to 3.
  const AircraftFeedResponse bare = readFeedResponse("", "yesterday", "soon", milliseconds(9000), at(kT));
  EXPECT_FALSE(bare.serverDate);
  EXPECT_EQ(bare.ageHeaderSec, 0);
  EXPECT_EQ(bare.halfRttSec, 3);  // at most 3 s
  EXPECT_EQ(readFeedResponse("", std::nullopt, std::nullopt, milliseconds(-5), at(kT)).halfRttSec, 0);
}

}  // namespace
}  // namespace orvane::aerospace
