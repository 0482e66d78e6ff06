// The page's messages as the view reads them, including those it drops.
#include "user_data/threed_tiles/core/three_d_tiles_page_message.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

namespace page = three_d_tiles_page;

// Returns nothing both when the parser drops the text and when it yields another message type, so
// an empty result alone does not tell which. The tests that need a plain refusal call the parser
// directly.
template <typename M>
std::optional<M> read(std::string_view text) {
  const auto message = parseThreeDTilesPageMessage(text);
  if (!message || !std::holds_alternative<M>(*message)) return std::nullopt;
  return std::get<M>(*message);
}

TEST(ThreeDTilesPageMessageTest, WhatIsNotAMessageIsIgnored) {
  // Being valid JSON is not enough: the text must be an object whose "type" is a known string. The
  // last entry has a type and data and is dropped all the same.
  for (const char* text : {"", "not json", "[1,2]", R"("ready")", R"({"data":{}})", R"({"type":7})",
                           R"({"type":"later","data":{}})",
                           R"({"type":"surfacePick","data":{"requestId":1,"ok":true}})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseThreeDTilesPageMessage(text).has_value());
  }
  // A ready message is accepted whatever its data holds.
  EXPECT_TRUE(read<page::Ready>(R"({"type":"ready","data":"not an object"})"));
}

TEST(ThreeDTilesPageMessageTest, RootLoadedAndErrorTakeTheirDefaults) {
  EXPECT_FALSE(read<page::RootLoaded>(R"({"type":"rootLoaded"})")->usageRecorded);
  // Only the JSON value true counts as recorded; the text "yes" is treated like a missing field.
  EXPECT_FALSE(read<page::RootLoaded>(R"({"type":"rootLoaded","data":{"usageRecorded":"yes"}})")->usageRecorded);
  EXPECT_TRUE(read<page::RootLoaded>(R"({"type":"rootLoaded","data":{"usageRecorded":true}})")->usageRecorded);
  EXPECT_EQ(read<page::Error>(R"({"type":"error","data":{"message":"quota"}})")->message, "quota");
  // A message that is not text is replaced by a fixed one, so the error still has something to
  // show.
  EXPECT_EQ(read<page::Error>(R"({"type":"error","data":{"message":5}})")->message, "Google 3D Tiles failed to load.");
}

TEST(ThreeDTilesPageMessageTest, ProgressCountsAreMadeWhole) {
  struct Case {
    const char* data;
    ThreeDTilesProgress expected;
  };
  // A number is rounded, 2.6 to 3, and text is read only if it is a whole number, so "3" gives 3
  // but "2.5" gives 0. Null, other text and a missing field also give 0, and the message itself is
  // still accepted.
  const Case cases[] = {
      {R"({"remaining":"3","loaded":12})", {3, 12}},
      {R"({"remaining":2.6,"loaded":"x"})", {3, 0}},
      {R"({"remaining":"2.5","loaded":null})", {0, 0}},
      {R"({})", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const auto message = read<page::Progress>(std::string(R"({"type":"progress","data":)") + c.data + "}");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->progress, c.expected);
  }
}

TEST(ThreeDTilesPageMessageTest, SkylinePointsAreCheckedClampedAndNeverOne) {
  // Of the four entries two survive. The first has x raised from -0.5 to 0 and the last has y
  // lowered from 1.5 to 1. "bad" is no object and the third has its x as text, so both are left
  // out without losing the message.
  const auto two = read<page::Skyline>(
      R"({"type":"skyline","data":{"cameraKey":"4500:-1000:6000","points":[{"x":-0.5,"y":0.25,"distanceM":90},)"
      R"("bad",{"x":"1","y":0},{"x":0.5,"y":1.5}]}})");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->cameraKey, "4500:-1000:6000");
  EXPECT_EQ(two->points, (std::vector<SkylinePoint>{{0, 0.25}, {0.5, 1}}));

  EXPECT_FALSE(read<page::Skyline>(R"({"type":"skyline","data":{"points":[{"x":0.1,"y":0.2}]}})"))
      << "a single point is dropped";
  const auto none = read<page::Skyline>(R"({"type":"skyline","data":{"cameraKey":3,"points":[]}})");
  ASSERT_TRUE(none) << "no points is passed on";
  EXPECT_TRUE(none->points.empty());
  EXPECT_FALSE(none->cameraKey) << "a key that is no text is no key";
  // Points that are not a list make the whole message invalid, unlike an empty list.
  EXPECT_FALSE(read<page::Skyline>(R"({"type":"skyline","data":{"points":{}}})"));
}

TEST(ThreeDTilesPageMessageTest, SkyCoverageNeedsRowsAndSpans) {
  // In the first row 1.2 is lowered to 1.0 and "x" is left out. The 5 is no list but still yields
  // an empty row, so the rows after such an entry would keep their positions.
  const auto coverage =
      read<page::SkyCoverageReport>(R"({"type":"skyCoverage","data":{"rows":2,"spans":[[0.1,1.2,"x"],5]}})");
  ASSERT_TRUE(coverage);
  EXPECT_EQ(coverage->coverage, (SkyCoverage{2, {{0.1, 1.0}, {}}}));
  // The row count must be a whole number above 0 and the spans must be a list; otherwise the whole
  // message is dropped, not repaired.
  for (const char* data : {R"({"rows":0,"spans":[]})", R"({"rows":1.5,"spans":[]})", R"({"rows":1})",
                           R"({"rows":1,"spans":{}})"}) {
    SCOPED_TRACE(data);
    EXPECT_FALSE(parseThreeDTilesPageMessage(std::string(R"({"type":"skyCoverage","data":)") + data + "}"));
  }
}

TEST(ThreeDTilesPageMessageTest, ASurfaceReportKeepsOnlyFiniteNumbers) {
  // Bad optional values are dropped one by one: the longitude is text and stays empty, and the pin
  // surfaces lose "x" and null but keep their order. The missing ground stays empty and is not
  // filled from ringGroundM.
  const auto surface = read<page::Surface>(
      R"({"type":"surface","data":{"requestedEyeM":530,"eyeM":531.5,"pinSurfacesM":[512.5,"x",null,498.25],)"
      R"("lat":47.1,"lng":"8.5","ringGroundM":499,"lifted":true}})");
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->report, (common::ThreeDTilesSurfaceReport{.latitude = 47.1,
                                                               .longitude = std::nullopt,
                                                               .pinSurfaces = {512.5, 498.25},
                                                               .ringGround = 499,
                                                               .ground = std::nullopt}));
  // Each case breaks one required field: requestedEyeM is missing, eyeM is text, or pinSurfacesM
  // is no list. An empty list by itself would be a list, so the first case fails for the missing
  // height.
  for (const char* data : {R"({"eyeM":1,"pinSurfacesM":[]})", R"({"requestedEyeM":1,"eyeM":"1","pinSurfacesM":[]})",
                           R"({"requestedEyeM":1,"eyeM":1,"pinSurfacesM":5})"}) {
    SCOPED_TRACE(data);
    EXPECT_FALSE(parseThreeDTilesPageMessage(std::string(R"({"type":"surface","data":)") + data + "}"));
  }
}

}  // namespace
}  // namespace orvane::user_data
