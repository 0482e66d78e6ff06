/*
 * Checks how marker overrides are read from and written to JSON in two forms: a table keyed by
 * marker with full field names, and a compact object with short keys for a single marker. Both
 * readers drop a field they cannot use and keep the rest, but a bad photo name fails the whole
 * input. They differ in how they report failure: the table reader throws, the compact one gives no
 * value. The last test checks which overrides count as having content.
 */
#include "user_data/offline_markers/core/marker_override.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/deep_json.h"

namespace orvane::user_data {
namespace {

TEST(MarkerOverride, ReadsTheStoredTable) {
  const auto table = markerOverridesFromJsonText(R"({
    "abc": {"latitude": 45.5, "longitude": " 7.1 ", "widthMeters": "wide", "heightMeters": [3],
            "rotationDegrees": 30, "fromSeaLevel": true, "bottomElevationMeters": 1,
            "hidden": true, "photoNames": ["a.jpg", "  ", " b.jpg"], "planFileName": " p.json ", "planJson": "  "},
    "hiddenOnly": {"hidden": true},
    "notAnObject": 12
  })");
  // The entry that is the number 12 is skipped without an error, which leaves two of the three.
  ASSERT_EQ(table.size(), 2u);
  const MarkerOverride& abc = table.at("abc");
  EXPECT_EQ(abc.latitude, 45.5);
  EXPECT_EQ(abc.longitude, 7.1) << "a text holding a number is read";
  EXPECT_EQ(abc.widthMeters, std::nullopt);
  EXPECT_EQ(abc.heightMeters, std::nullopt);
  EXPECT_EQ(abc.rotationDegrees, 30);
  EXPECT_EQ(abc.fromSeaLevel, true);
  EXPECT_TRUE(abc.hidden);
  EXPECT_EQ(abc.photoNames, (std::vector<std::string>{"a.jpg", " b.jpg"})) << "blank names go, others stay as they are";
  // The plan file name is trimmed, unlike the photo names, which keep their leading space.
  EXPECT_EQ(abc.planFileName, "p.json");
  EXPECT_EQ(abc.planJson, std::nullopt) << "a blank text is no plan";
  EXPECT_TRUE(abc.changesPlacement());
  EXPECT_FALSE(table.at("hiddenOnly").changesPlacement()) << "hiding does not move a marker";
}

TEST(MarkerOverride, RejectsWhatIsNotATable) {
  // Valid JSON of the wrong shape gives invalid_argument, while text that fails as JSON gives
  // parse_error further down.
  EXPECT_THROW(markerOverridesFromJsonText("[1]"), std::invalid_argument);
  EXPECT_THROW(markerOverridesFromJsonText(R"({"ok": {"hidden": true}, "m": {"photoNames": ["a.jpg", 3]}})"),
               std::invalid_argument)
      << "a photo name that is not a text fails the whole table";
  EXPECT_TRUE(markerOverridesFromJsonText("{}").empty());
  // Besides broken text, this covers numbers too large for a double, whose limit is about 1.8e308,
  // and nesting that is too deep, both at the top and inside a field.
  const std::string notJson[] = {
      "{",
      R"({"m": {"latitude": 1e400}})",
      R"({"m": {"photoNames": [-1e400]}})",
      R"({"m": {"planJson": )" + testing::deeplyNestedJson() + "}}",
      testing::deeplyNestedJson(),
  };
  for (const std::string& text : notJson) {
    EXPECT_THROW(markerOverridesFromJsonText(text), nlohmann::json::parse_error) << text.substr(0, 40);
  }
  // Integers beyond 64 bits read as doubles.
  const auto table =
      markerOverridesFromJsonText(R"({"m": {"widthMeters": 18446744073709551616, "latitude": 1e308}})");
  // The number is 2 to the power 64, one more than the largest unsigned 64-bit integer.
  EXPECT_EQ(table.at("m").widthMeters, 18446744073709551616.0);
  EXPECT_EQ(table.at("m").latitude, 1e308);
}

TEST(MarkerOverride, WritesWhatItReads) {
  MarkerOverride full;
  full.latitude = 45.5;
  full.longitude = 7.25;
  // Zero here and false for fromSeaLevel are set values, not missing ones, so both must survive
  // the round trip; the compact text below shows them as 0.0 and false.
  full.bottomElevationMeters = 0;
  full.widthMeters = 3.048;
  full.heightMeters = 12;
  full.rotationDegrees = 359.5;
  full.fromSeaLevel = false;
  full.hidden = true;
  full.photoNames = {"m_2.jpg", "m_1.jpg"};
  full.planFileName = "Plan.ruv";
  full.planJson = "{\"title\":\"Dawn\"}";
  const std::map<std::string, MarkerOverride> table = {{"abc", full}, {"empty", MarkerOverride{}}};
  // The entry without any values must come back too, so the table keeps a marker's key even when
  // its object is empty.
  EXPECT_EQ(markerOverridesFromJsonText(markerOverridesToJsonText(table)), table);
  EXPECT_EQ(markerOverrideToJson(MarkerOverride{}).dump(), "{}") << "unset values, false and empty ones are left out";
  EXPECT_EQ(markerOverrideFromCompactJson(markerOverrideToCompactJson(full).dump()), full);
  // The exact text is compared, so the order of the keys is fixed as well. The height 12 is
  // written as 12.0 because the field is a double.
  EXPECT_EQ(markerOverrideToCompactJson(full).dump(),
            R"({"v":1,"la":45.5,"ln":7.25,"b":0.0,"w":3.048,"h":12.0,"r":359.5,"sl":false,"x":true,)"
            R"("p":["m_2.jpg","m_1.jpg"],"pf":"Plan.ruv","pj":"{\"title\":\"Dawn\"}"})");
}

TEST(MarkerOverride, TheTwoFormsOfAMovedHiddenMarker) {
  MarkerOverride override;
  override.latitude = 1.5;
  override.hidden = true;
  EXPECT_EQ(markerOverrideToCompactJson(override).dump(), R"({"v":1,"la":1.5,"x":true})");
  EXPECT_EQ(markerOverrideToJson(override).dump(), R"({"latitude":1.5,"hidden":true})");
}

TEST(MarkerOverride, TheCompactReaderGivesNoneForWhatItCannotRead) {
  const auto read = markerOverrideFromCompactJson(R"({"v":1,"b":" 12.5 ","w":"12,5","x":"true","sl":1})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->bottomElevationMeters, 12.5);
  EXPECT_EQ(read->widthMeters, std::nullopt) << "an unparsable text reads as absent";
  EXPECT_FALSE(read->hidden) << "only the value true hides";
  EXPECT_EQ(read->fromSeaLevel, std::nullopt) << "only a JSON boolean is a flag";
  // Here the reader gives up on the whole object: the root is not an object, the text is not JSON,
  // or a photo name is null.
  for (const char* text : {"[1]", "\"x\"", "{", R"({"p":["a.jpg",null]})", ""}) {
    EXPECT_EQ(markerOverrideFromCompactJson(text), std::nullopt) << text;
  }
}

TEST(MarkerOverride, ContentWhenItDoesAnything) {
  EXPECT_FALSE(hasOverrideContent(MarkerOverride{}));
  // Being set is what counts, not the value: a rotation of 0 and a false flag are content too.
  const std::vector<void (*)(MarkerOverride&)> edits = {
      [](MarkerOverride& o) { o.hidden = true; },
      [](MarkerOverride& o) { o.fromSeaLevel = false; },
      [](MarkerOverride& o) { o.rotationDegrees = 0; },
      [](MarkerOverride& o) { o.photoNames = {"m_1.jpg"}; },
      [](MarkerOverride& o) {
        o.planFileName = "Plan.ruv";
        o.planJson = "{}";
      },
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    MarkerOverride override;
    edits[i](override);
    EXPECT_TRUE(hasOverrideContent(override)) << i;
  }
  // A plan needs both its file name and its text; either one alone leaves the override without
  // content.
  MarkerOverride halfPlan;
  halfPlan.planFileName = "Plan.ruv";
  EXPECT_FALSE(hasOverrideContent(halfPlan)) << "a plan file name without its plan";
  halfPlan.planJson = "";
  EXPECT_FALSE(hasOverrideContent(halfPlan));
  MarkerOverride planOnly;
  planOnly.planJson = "{}";
  EXPECT_FALSE(hasOverrideContent(planOnly));
}

}  // namespace
}  // namespace orvane::user_data
