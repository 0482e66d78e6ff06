// The JSON form of the corridor records and its gzip and Base64 transport
// forms: strict reading, the absences the form allows, rounding on writing,
// and the fixture week decoded from every form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "aerospace/corridors/core/corridor_json.h"
#include "support/fixtures/corridors/corridor_fixtures.h"
#include "support/gzip_writer.h"

namespace orvane::aerospace {
namespace {

using Json = CorridorJson;

// A valid section that tests copy and then damage in one place. The observation is positional:
// flight id, offset, altitude and time, with the two optional flags left out.
Json sectionJson() {
  return Json::parse(R"({"latW":47.1,"lonW":8.2,"bearing":1.5,"left":-1.2,"right":0.8,"low":30000.0,
    "median":34000.0,"high":37000.0,"samples":2,"observations":[["f1",0.5,34000,1736000000.0]]})");
}

Json corridorJson() {
  Json corridor = Json::object();
  corridor["sections"] = Json::array({sectionJson(), sectionJson()});
  // One pass is a real and the other an integer, so reading the plain site already shows that both
  // number forms are accepted for passes.
  corridor["passes"] = Json::array({1736000000.5, 1736003600});
  return corridor;
}

// The valid baseline for the reading tests. Each call returns a fresh object, so a change made for
// one case cannot leak into the next.
Json siteJson() {
  Json site = Json::object();
  site["datum"] = "WGS84";
  site["latW"] = 47.0;
  site["lonW"] = 8.0;
  site["radius"] = 300;
  site["start"] = "2026-01-05T00:00:00.000Z";
  site["end"] = "2026-01-12T00:00:00.000Z";
  site["flights"] = 12;
  site["truncated"] = true;
  site["hasAircraftCategories"] = true;
  site["corridors"] = Json::array({corridorJson()});
  return site;
}

// Turns the outcome of a read into text that can be compared. A read that succeeds yields "(no
// error)" and so fails the comparison visibly, while an exception of another type is not caught
// here and fails the test by itself.
std::string messageOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const CorridorFormatError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(CorridorJson, ReadsASiteWithEveryField) {
  const CorridorSiteResult site = corridorSiteFromJson(siteJson());
  EXPECT_EQ(site.latitude, 47.0);
  EXPECT_EQ(site.radius, 300.0);
  EXPECT_EQ(site.start, base::DateTime::utc(2026, 1, 5));
  EXPECT_EQ(site.end, base::DateTime::utc(2026, 1, 12));
  EXPECT_EQ(site.flights, 12);
  EXPECT_TRUE(site.truncated);
  EXPECT_TRUE(site.hasAircraftCategories);
  ASSERT_EQ(site.corridors.size(), 1u);
  EXPECT_EQ(site.corridors[0].passes, (std::vector<double>{1736000000.5, 1736003600}));
  // The JSON has no "paths" key, and that must read as an unset optional rather than as an empty
  // list.
  EXPECT_FALSE(site.corridors[0].paths);
  const CorridorSection& section = site.corridors[0].sections[0];
  EXPECT_EQ(section.left, -1.2);
  EXPECT_EQ(section.samples, 2);
  EXPECT_EQ(section.observations, (std::vector<CorridorObservation>{{"f1", 0.5, 34000, 1736000000.0, {}, {}}}));
}

TEST(CorridorJson, TheDatumMustReadWgs84) {
  // The datum is matched exactly, case and spacing included. A wrong type, a null or a missing key
  // gives the same message as a wrong text.
  for (const Json& datum : {Json("wgs84"), Json("WGS 84"), Json(84), Json(nullptr)}) {
    Json site = siteJson();
    site["datum"] = datum;
    EXPECT_EQ(messageOf([&] { corridorSiteFromJson(site); }), "Corridor datum") << datum.dump();
  }
  Json site = siteJson();
  site.erase("datum");
  EXPECT_EQ(messageOf([&] { corridorSiteFromJson(site); }), "Corridor datum");
}

TEST(CorridorJson, FlagsAreTrueOnlyForTheLiteralTrue) {
  // Unlike the required keys, these flags never make the read fail here: a text, a number, a null
  // or an absent key simply counts as false.
  for (const Json& value : {Json("true"), Json(1), Json(false), Json(nullptr)}) {
    Json site = siteJson();
    site["truncated"] = value;
    site["hasAircraftCategories"] = value;
    const CorridorSiteResult read = corridorSiteFromJson(site);
    EXPECT_FALSE(read.truncated) << value.dump();
    EXPECT_FALSE(read.hasAircraftCategories) << value.dump();
  }
  Json site = siteJson();
  site.erase("truncated");
  site.erase("hasAircraftCategories");
  EXPECT_FALSE(corridorSiteFromJson(site).hasAircraftCategories);
}

TEST(CorridorJson, IntegersMustBeJsonIntegersWhileRealsTakeEitherForm) {
  Json site = siteJson();
  // 12.0 is a whole number but is held as a floating-point JSON value, so it is refused. The kind
  // of number decides, not its value.
  site["flights"] = 12.0;
  EXPECT_EQ(messageOf([&] { corridorSiteFromJson(site); }), "Corridor site: \"flights\" must be an integer");
  site = siteJson();
  site["corridors"][0]["sections"][1]["samples"] = 3.0;
  // Each level puts its zero-based position in front of the inner message, so the error leads to
  // the second section of the first corridor.
  EXPECT_EQ(messageOf([&] { corridorSiteFromJson(site); }),
            "corridor 0: section 1: Corridor section: \"samples\" must be an integer");
  site = siteJson();
  // Four billion is a proper JSON integer but exceeds 2,147,483,647, the largest signed 32-bit
  // value. It has to be reported instead of wrapping to another number.
  site["flights"] = 4'000'000'000LL;
  EXPECT_EQ(messageOf([&] { corridorSiteFromJson(site); }), "Corridor site: \"flights\" is out of range");
  site = siteJson();
  // Integer literals are accepted where a real is expected, so 45 reads as 45.0.
  site["latW"] = 45;
  site["corridors"][0]["sections"][0]["high"] = 37000;
  const CorridorSiteResult read = corridorSiteFromJson(site);
  EXPECT_EQ(read.latitude, 45.0);
  EXPECT_EQ(read.corridors[0].sections[0].high, 37000.0);
}

// Each case makes one change to a fresh valid site, so a throw can only come from that change.
// Faults deep inside an observation must also reject the whole site; no corridor is dropped
// quietly to save the rest.
TEST(CorridorJson, EveryRequiredKeyMissingNullOrMistypedFailsTheWholeSite) {
  struct Case {
    std::string name;
    std::function<void(Json&)> change;
  };
  std::vector<Case> cases;
  // Missing and null are tried separately because a reader could treat them differently. The datum
  // and the two flags are left out here, having rules and tests of their own.
  for (const char* key : {"latW", "lonW", "radius", "start", "end", "flights", "corridors"}) {
    cases.push_back({std::string("site without ") + key, [key](Json& s) { s.erase(key); }});
    cases.push_back({std::string("site with null ") + key, [key](Json& s) { s[key] = nullptr; }});
  }
  cases.push_back({"latitude as text", [](Json& s) { s["latW"] = "47"; }});
  // The value has the right JSON type but names month 13 and day 45, so the failure has to come
  // from parsing the date-time, not from the type check.
  cases.push_back({"start no date-time", [](Json& s) { s["start"] = "2026-13-45Tnoon"; }});
  cases.push_back({"end as a number", [](Json& s) { s["end"] = 1736000000; }});
  cases.push_back({"corridors an object", [](Json& s) { s["corridors"] = Json::object(); }});
  cases.push_back({"corridor a number", [](Json& s) { s["corridors"].push_back(3); }});
  for (const char* key : {"sections", "passes"}) {
    cases.push_back({std::string("corridor without ") + key, [key](Json& s) { s["corridors"][0].erase(key); }});
  }
  cases.push_back({"pass as text", [](Json& s) { s["corridors"][0]["passes"].push_back("x"); }});
  cases.push_back({"section a list", [](Json& s) { s["corridors"][0]["sections"][0] = Json::array(); }});
  cases.push_back({"paths an object", [](Json& s) { s["corridors"][0]["paths"] = Json::object(); }});
  cases.push_back({"path an object", [](Json& s) { s["corridors"][0]["paths"] = Json::array({Json::object()}); }});
  cases.push_back({"path of numbers", [](Json& s) { s["corridors"][0]["paths"] = Json::array({{1, 2}}); }});
  // The "observations" key is not in this list because a section may leave it out, as the
  // round-trip test below shows.
  for (const char* key : {"latW", "lonW", "bearing", "left", "right", "low", "median", "high", "samples"}) {
    cases.push_back({std::string("section without ") + key,
                     [key](Json& s) { s["corridors"][0]["sections"][0].erase(key); }});
  }
  cases.push_back({"observations an object",
                   [](Json& s) { s["corridors"][0]["sections"][0]["observations"] = Json::object(); }});
  cases.push_back({"observation an object",
                   [](Json& s) { s["corridors"][0]["sections"][0]["observations"][0] = Json::object(); }});
  cases.push_back({"observation of three",
                   [](Json& s) { s["corridors"][0]["sections"][0]["observations"][0] = {"f", 1, 2}; }});
  cases.push_back({"flight id a number",
                   [](Json& s) { s["corridors"][0]["sections"][0]["observations"][0][0] = 7; }});
  cases.push_back({"offset null",
                   [](Json& s) { s["corridors"][0]["sections"][0]["observations"][0][1] = nullptr; }});
  // This appends a fifth element, the place of the rotorcraft flag. A text there is an error,
  // whereas a text in the site's own flags just reads as false.
  cases.push_back({"rotorcraft flag a text",
                   [](Json& s) { s["corridors"][0]["sections"][0]["observations"][0].push_back("yes"); }});
  for (const Case& c : cases) {
    Json site = siteJson();
    c.change(site);
    EXPECT_THROW(corridorSiteFromJson(site), CorridorFormatError) << c.name;
  }
}

TEST(CorridorJson, ObservationsOfFourFiveAndSixElements) {
  struct Case {
    Json array;
    std::optional<bool> rotorcraft, small;
  };
  // The fifth element is the rotorcraft flag and the sixth the small flag. A null holds a place
  // without giving a value, so [.., null, false] leaves the first unknown and sets the second.
  // Elements after the sixth are ignored.
  const Case cases[] = {
      {Json::parse(R"(["a",1,2,3])"), {}, {}},
      {Json::parse(R"(["a",1,2,3,true])"), true, {}},
      {Json::parse(R"(["a",1,2,3,null])"), {}, {}},
      {Json::parse(R"(["a",1,2,3,null,false])"), {}, false},
      {Json::parse(R"(["a",1,2,3,false,true])"), false, true},
      {Json::parse(R"(["a",1,2,3,true,false,"extra",9])"), true, false},
  };
  for (const Case& c : cases) {
    const CorridorObservation read = corridorObservationFromJson(c.array);
    EXPECT_EQ(read.rotorcraft, c.rotorcraft) << c.array.dump();
    EXPECT_EQ(read.small, c.small) << c.array.dump();
  }
}

TEST(CorridorJson, WritesObservationsRoundedAndWithOnlyTheFlagsKnown) {
  const auto written = [](CorridorObservation o) { return corridorObservationToJson(o).dump(); };
  // The offset keeps three decimals, the altitude none and the time one: 35012.6 becomes the
  // integer 35013, and a time ending in .04 ends in .0.
  EXPECT_EQ(written({"id", 0.1234, 35012.6, 1700000000.04, {}, {}}), R"(["id",0.123,35013,1700000000.0])");
  // Halves round away from zero, so -0.0005 gives -0.001 and -0.5 gives -1. With only the small
  // flag known, a null must fill the rotorcraft place, or the false would be read back as the
  // wrong flag.
  EXPECT_EQ(written({"id", -0.0005, -0.5, 0.05, {}, false}), R"(["id",-0.001,-1,0.1,null,false])");
  EXPECT_EQ(written({"id", 1, 2, 3, true, {}}), R"(["id",1.0,2,3.0,true])");
  EXPECT_EQ(written({"id", 1, 2, 3, false, true}), R"(["id",1.0,2,3.0,false,true])");
}

TEST(CorridorJson, WritesSectionsRoundedInKeyOrder) {
  // Coordinates and bearing keep six decimals, left and right three, and altitudes one. The values
  // probe the edges: 0.0004 drops to 0.0, 34000.05 goes up to 34000.1, and 36999.95 carries over
  // to 37000.0.
  CorridorSection section{47.12345678, -8.1234565, 3.14159265, -1.23456, 0.0004, 30000.04, 34000.05, 36999.95, 4, {}};
  EXPECT_EQ(corridorSectionToJson(section).dump(),
            R"({"latW":47.123457,"lonW":-8.123457,"bearing":3.141593,"left":-1.235,"right":0.0,"low":30000.0,)"
            R"("median":34000.1,"high":37000.0,"samples":4,"observations":[]})");
}

TEST(CorridorJson, AbsentObservationsAndPathsRoundTrip) {
  Json section = sectionJson();
  // Absent and null observations both read as an empty list, and writing gives [] in either case,
  // so this distinction is not kept through a round trip.
  section.erase("observations");
  EXPECT_TRUE(corridorSectionFromJson(section).observations.empty());
  section["observations"] = nullptr;
  EXPECT_EQ(corridorSectionToJson(corridorSectionFromJson(section))["observations"], Json::array());

  Json corridor = corridorJson();
  // Paths behave differently from observations: unset paths are left out when written, never
  // turned into an empty list.
  EXPECT_FALSE(corridorResultToJson(corridorResultFromJson(corridor)).contains("paths"));
  corridor["paths"] = nullptr;
  EXPECT_FALSE(corridorResultFromJson(corridor).paths);
  // The second path is empty on purpose. It must survive both directions, so that the number of
  // paths stays two.
  corridor["paths"] = Json::array({Json::array({sectionJson()}), Json::array()});
  const CorridorResult withPaths = corridorResultFromJson(corridor);
  ASSERT_TRUE(withPaths.paths);
  EXPECT_EQ(withPaths.paths->size(), 2u);
  EXPECT_EQ(corridorResultToJson(withPaths)["paths"].size(), 2u);
}

TEST(CorridorJson, WritesTheSiteInKeyOrderAndThroughTheEncodersHook) {
  const CorridorSiteResult site = corridorSiteFromJson(siteJson());
  // The assignment converts the record implicitly through the JSON library's conversion hook,
  // without naming corridorSiteToJson. The vector of corridors further down is converted element
  // by element in the same way.
  const Json written = site;
  std::vector<std::string> keys;
  for (const auto& item : written.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"datum", "latW", "lonW", "radius", "start", "end", "flights", "truncated",
                                            "hasAircraftCategories", "corridors"}));
  EXPECT_EQ(written["start"], "2026-01-05T00:00:00.000Z");
  EXPECT_EQ(corridorSiteFromJson(written), site);
  const Json list = std::vector<CorridorResult>{site.corridors};
  EXPECT_EQ(list[0], corridorResultToJson(site.corridors[0]));
}

TEST(CorridorJson, WritingAValueThatIsNotFiniteFails) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(corridorObservationToJson({"a", kNaN, 1, 1, {}, {}}), std::domain_error);
  EXPECT_THROW(corridorObservationToJson({"a", 1, kInf, 1, {}, {}}), std::domain_error);
  // 1e300 is finite, but the altitude is written as an integer and this value fits in none, so it
  // must fail like a NaN or an infinity.
  EXPECT_THROW(corridorObservationToJson({"a", 1, 1e300, 1, {}, {}}), std::domain_error);
  CorridorSection section;
  section.latitude = kNaN;
  EXPECT_THROW(corridorSectionToJson(section), std::domain_error);
  // Unrounded values too: a NaN would be written as null and refused when read.
  CorridorSiteResult site;
  site.radius = kInf;
  EXPECT_THROW(corridorSiteToJson(site), std::domain_error);
  EXPECT_THROW(corridorResultToJson({{}, {kNaN}, {}}), std::domain_error);
}

TEST(CorridorTransport, EveryFormOfTheFixtureWeekDecodesToTheSameSite) {
  // Three stored forms of one week: plain JSON, its gzip bytes, and those bytes as Base64. The
  // plain form is the reference that both decoders must match field by field.
  const std::string text = test::readCorridorFixture("site_week.json");
  const std::string packed = test::readCorridorFixture("site_week.json.gz");
  const std::string base64 = test::readCorridorFixture("site_week.txt");
  const CorridorSiteResult fromJson = corridorSiteFromJson(Json::parse(text));
  EXPECT_EQ(decodeCorridorSiteBytes(packed), fromJson);
  EXPECT_EQ(decodeCorridorSiteText(base64), fromJson);
  // The encoder must reproduce the stored text exactly, so a line break or a trailing newline on
  // either side would fail here.
  EXPECT_EQ(encodeBytesAsBase64(packed), base64);
  // The generator rounds as the writer does: writing back gives the same JSON.
  EXPECT_EQ(corridorSiteToJson(fromJson), Json::parse(text));
  EXPECT_EQ(fromJson.corridors.size(), 6u);
  EXPECT_TRUE(fromJson.hasAircraftCategories);
}

TEST(CorridorTransport, EachDamagedStepFailsNamingIt) {
  const std::string site = siteJson().dump();
  const std::string packed = testing::gzipOf(site);
  std::string damaged = packed;
  // XOR with a non-zero mask always changes the byte, so the stream is certain to differ from the
  // packed one whatever value stood there.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  struct Case {
    std::string name;
    std::function<void()> decode;
    // Only the start of the message is compared. For the damaged stream that is just the prefix,
    // because how the damage shows depends on which byte was hit.
    std::string messageStart;
  };
  // The cases follow the decoding order: Base64, gzip, end of stream, UTF-8, JSON, object, and
  // last the site's own fields. Each input passes the steps before the one it tests. Cutting nine
  // bytes removes the 8-byte gzip trailer and one byte of compressed data.
  const Case cases[] = {
      {"not Base64", [] { decodeCorridorSiteText("H4sI*"); }, "Corridor site text: not Base64"},
      {"Base64 with a line break", [&] { decodeCorridorSiteText(encodeBytesAsBase64(packed) + "\n"); },
       "Corridor site text: not Base64"},
      {"not gzip", [&] { decodeCorridorSiteBytes(site); }, "Corridor site bytes: not gzip data"},
      {"cut short", [&] { decodeCorridorSiteBytes(packed.substr(0, packed.size() - 9)); },
       "Corridor site bytes: the gzip data ends early"},
      {"damaged stream", [&] { decodeCorridorSiteBytes(damaged); }, "Corridor site bytes: "},
      {"bytes after the stream", [&] { decodeCorridorSiteBytes(packed + "x"); },
       "Corridor site bytes: bytes follow the end of the gzip data"},
      {"malformed UTF-8", [] { decodeCorridorSiteBytes(testing::gzipOf("{\"datum\":\"WGS\xff\"}")); },
       "Corridor site bytes: the unpacked text is not UTF-8"},
      {"no JSON", [] { decodeCorridorSiteBytes(testing::gzipOf("{\"datum\":")); }, "Corridor site bytes: not JSON"},
      {"an array", [] { decodeCorridorSiteBytes(testing::gzipOf("[]")); }, "Corridor site bytes: the JSON text is not an object"},
      {"lower-case datum", [] { decodeCorridorSiteBytes(testing::gzipOf(R"({"datum":"wgs84"})")); }, "Corridor datum"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(messageOf(c.decode).starts_with(c.messageStart)) << c.name << ": " << messageOf(c.decode);
  }
  // The undamaged bytes still decode to the same site, which shows that the failures above come
  // from the damage and not from the way the test packs its data.
  EXPECT_EQ(decodeCorridorSiteBytes(packed), corridorSiteFromJson(siteJson()));
}

}  // namespace
}  // namespace orvane::aerospace
