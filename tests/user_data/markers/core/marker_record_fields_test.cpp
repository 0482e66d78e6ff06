#include "user_data/markers/core/marker_record_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "support/deep_json.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

TEST(MarkerRecordFields, LenientBooleans) {
  struct Case {
    json value;
    std::optional<bool> expected;
  };
  const Case cases[] = {
      {true, true},        {false, false},   {2, true},        {0, false},     {0.5, true},
      {" Y ", true},       {" 1 ", true},    {"YES", true},    {"true", true}, {"n", false},
      {"No", false},       {" 0", false},    {"FALSE", false}, {"2", std::nullopt},
      {"on", std::nullopt}, {"", std::nullopt}, {nullptr, std::nullopt}, {json::array(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseLenientBool(c.value), c.expected) << c.value.dump();
  }
}

TEST(MarkerRecordFields, DisplayFlagsFallBackToTheOlderKeys) {
  EXPECT_TRUE(markerShowInViewfinder(json{{"showMarker", "yes"}}));
  EXPECT_FALSE(markerShowInViewfinder(json{{"showInViewfinder", false}, {"showMarker", true}}))
      << "the current key wins over the older one";
  EXPECT_TRUE(markerShowInViewfinder(json{{"showInViewfinder", "maybe"}, {"showMarker", 1}}))
      << "a value that does not read leaves the older key to decide";
  EXPECT_TRUE(markerShowNameInViewfinder(json{{"showName", "Y"}}));
  EXPECT_TRUE(markerShowGroundContour(json{{"showGround", 1}}));
  EXPECT_FALSE(markerShowGroundContour(json::object()));
  EXPECT_FALSE(markerShowInViewfinder(json::array()));
}

TEST(MarkerRecordFields, NormalisedFlagsKeepOlderKeysOnlyWhenTrue) {
  const json input{{"title", "Tower"}, {"showMarker", "yes"}, {"showName", false}, {"showGround", "no"}};
  const json out = normalizeMarkerDisplayFlags(input);
  EXPECT_EQ(out.at("title"), "Tower");
  EXPECT_EQ(out.at("showInViewfinder"), true);
  EXPECT_EQ(out.at("showMarker"), true);
  EXPECT_EQ(out.at("showNameInViewfinder"), false);
  EXPECT_EQ(out.at("showGroundContour"), false);
  EXPECT_FALSE(out.contains("showName"));
  EXPECT_FALSE(out.contains("showGround"));
  EXPECT_EQ(input.at("showName"), false) << "the input stays unchanged";

  const json allOff = normalizeMarkerDisplayFlags(json{{"showMarker", false}});
  for (const char* legacy : {"showMarker", "showName", "showGround"}) {
    EXPECT_FALSE(allOff.contains(legacy)) << legacy;
  }
}

TEST(MarkerRecordFields, DimensionsInMetres) {
  struct Case {
    json value;
    std::optional<double> metres;
  };
  const Case cases[] = {
      {2500, 2.5},          {"2500", 2.5},        {"2.5 m", 2.5},      {" 120 CM ", 1.2},
      {"8 ft", 2.4384},     {"8'", 2.4384},       {"8 feet", 2.4384},  {"0.3 km", 300},
      {"-5 cm", -0.05},     {"450mm", 0.45},      {".5m", 0.5},        {"0 m", std::nullopt},
      {0, std::nullopt},    {"abc", std::nullopt}, {true, std::nullopt}, {nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> metres = legacyLengthMetres(c.value);
    ASSERT_EQ(metres.has_value(), c.metres.has_value()) << c.value.dump();
    if (metres) {
      EXPECT_NEAR(*metres, *c.metres, 1e-9) << c.value.dump();
    }
  }
}

TEST(MarkerRecordFields, PutDimensionWritesOrRemoves) {
  json marker{{"width", 3.0}, {"height", 4.0}};
  putDimension(marker, "width", "120 cm");
  putDimension(marker, "height", "unknown");
  putDimension(marker, "bottomHeight", 0);
  EXPECT_DOUBLE_EQ(marker.at("width").get<double>(), 1.2);
  EXPECT_FALSE(marker.contains("height"));
  EXPECT_FALSE(marker.contains("bottomHeight"));
}

TEST(MarkerRecordFields, MarkerDataMustBeAnObject) {
  EXPECT_EQ(parseMarkerDataObject(R"({"title":"A"})").at("title"), "A");
  for (const char* text : {"[1,2]", "\"text\"", "null", "12"}) {
    try {
      parseMarkerDataObject(text);
      ADD_FAILURE() << text;
    } catch (const MarkerDataFormatError& error) {
      EXPECT_STREQ(error.what(), "Marker data is not a JSON object");
    }
  }
  const std::string notJson[] = {
      "{title",
      R"({"width": 1e400})",
      R"({"shots": [{"rotation": -1e400}]})",
      R"({"shots": )" + testing::deeplyNestedJson() + "}",
      testing::deeplyNestedJson(),
  };
  for (const std::string& text : notJson) {
    EXPECT_THROW(parseMarkerDataObject(text), json::parse_error) << text.substr(0, 40);
  }
  // Integers beyond 64 bits read as doubles.
  const json huge = parseMarkerDataObject(R"({"width": 99999999999999999999999})");
  EXPECT_DOUBLE_EQ(legacyLengthMetres(huge.at("width")).value(), 1e20);
}

TEST(MarkerRecordFields, ShotPicturesFollowTheirRenames) {
  json shots = json::parse(R"([
    {"pictures": ["a.jpg", "b.jpg", "keep.jpg", ""], "cover": "a.jpg"},
    {"pictures": ["gone.jpg"], "cover": "other.jpg"},
    {"title": "no pictures"},
    "not a shot"
  ])");
  renameShotPictures(shots, {{"a.jpg", "m1.jpg"}, {"b.jpg", "m2.jpg"}, {"gone.jpg", ""}});
  EXPECT_EQ(shots[0].at("pictures"), json::parse(R"(["m1.jpg", "m2.jpg", "keep.jpg"])"));
  EXPECT_EQ(shots[0].at("cover"), "m1.jpg");
  EXPECT_EQ(shots[1].at("pictures"), json::array()) << "every picture renamed to nothing";
  EXPECT_EQ(shots[1].at("cover"), "other.jpg") << "a cover the table does not name stays";
  EXPECT_EQ(shots[2], (json{{"title", "no pictures"}}));

  json unchanged = shots;
  renameShotPictures(unchanged, {});
  EXPECT_EQ(unchanged, shots);
  json notAList = json::object();
  renameShotPictures(notAList, {{"a", "b"}});
  EXPECT_EQ(notAList, json::object());
}

}  // namespace
}  // namespace orvane::user_data
