// Reading the panorama pages' messages, their view and position fields, the
// zoom of a field of view and the script calls made into the pages.
#include "viewfinder/panorama/core/panorama_page_message.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewfinder/panorama/core/panorama_script_call.h"

namespace orvane::viewfinder {
namespace {

TEST(PanoramaPageMessageTest, ReadsTypeAndDataObject) {
  const PanoramaPageMessage message = readPanoramaPageMessage(R"({"type":"pov","data":{"heading":1}})");
  EXPECT_EQ(message.type, "pov");
  EXPECT_EQ(message.data, nlohmann::json({{"heading", 1}}));
}

// Four shapes of "data" are tried: absent, array, string and null. Each must leave the type
// readable and the data an empty object, so later field lookups simply find nothing.
TEST(PanoramaPageMessageTest, DataThatIsNoObjectCountsAsEmpty) {
  for (const char* text : {R"({"type":"ready"})", R"({"type":"ready","data":[1,2]})", R"({"type":"ready","data":"x"})",
                           R"({"type":"ready","data":null})"}) {
    const PanoramaPageMessage message = readPanoramaPageMessage(text);
    EXPECT_EQ(message.type, "ready") << text;
    EXPECT_TRUE(message.data.is_object() && message.data.empty()) << text;
  }
}

TEST(PanoramaPageMessageTest, BadMessagesNameWhatIsWrong) {
  struct Case {
    const char* text;
    PanoramaMessageErrorKind kind;
    const char* says;
  };
  const Case cases[] = {
      {"", PanoramaMessageErrorKind::notJson, "not JSON"},
      {"{\"type\":", PanoramaMessageErrorKind::notJson, "not JSON"},
      {"[1]", PanoramaMessageErrorKind::notObject, "array"},
      {"\"ready\"", PanoramaMessageErrorKind::notObject, "string"},
      {"{}", PanoramaMessageErrorKind::noType, "\"type\""},
      {R"({"type":3})", PanoramaMessageErrorKind::noType, "\"type\""},
  };
  for (const Case& c : cases) {
    // The exception is caught by hand because its kind and its text are both checked. A call that
    // returns normally reaches ADD_FAILURE, so a message wrongly accepted cannot pass unnoticed.
    try {
      readPanoramaPageMessage(c.text);
      ADD_FAILURE() << "read " << c.text;
    } catch (const PanoramaMessageError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.text;
      // The text must name what was found or lacking, such as "array" for [1], besides the fixed
      // phrase checked next.
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("panorama page message"), std::string::npos) << error.what();
    }
  }
}

TEST(PanoramaPageMessageTest, StreetViewPovNeedsThreeNumbers) {
  // Whole JSON numbers count as well as fractions: heading 10 and zoom 1 are integers here.
  EXPECT_EQ(streetViewPovOf({{"heading", 10}, {"pitch", -5.5}, {"zoom", 1}}), (PanoramaPov{10, -5.5, 1}));
  for (const char* missing : {"heading", "pitch", "zoom"}) {
    // The object is rebuilt for each field, so exactly one field is bad at a time and the other
    // two cannot be the cause of the refusal.
    nlohmann::json data = {{"heading", 10}, {"pitch", 0}, {"zoom", 1}};
    data[missing] = "1";
    EXPECT_FALSE(streetViewPovOf(data)) << missing << " as text";
    // A JSON true is a boolean and must not pass as the number 1.
    data[missing] = true;
    EXPECT_FALSE(streetViewPovOf(data)) << missing << " as bool";
    data.erase(missing);
    EXPECT_FALSE(streetViewPovOf(data)) << missing << " absent";
  }
}

TEST(PanoramaPageMessageTest, PhotoSpherePovClampsTheFieldOfView) {
  struct Case {
    double fov;
    double kept;
  };
  // The angle is held to 1..179: 200 becomes 179, while 0.2 and -5 become 1. The limits themselves
  // and 90 pass unchanged.
  for (const Case c : {Case{200, 179}, Case{179, 179}, Case{90, 90}, Case{1, 1}, Case{0.2, 1}, Case{-5, 1}}) {
    const auto pov = photoSpherePovOf({{"heading", 3}, {"pitch", 4}, {"fov", c.fov}});
    ASSERT_TRUE(pov) << c.fov;
    EXPECT_EQ(*pov, (PhotoSpherePov{3, 4, c.kept})) << c.fov;
  }
  // Clamping applies to numbers only. An angle given as text, or a zoom in place of the angle,
  // yields no view at all.
  EXPECT_FALSE(photoSpherePovOf({{"heading", 3}, {"pitch", 4}, {"fov", "90"}}));
  EXPECT_FALSE(photoSpherePovOf({{"heading", 3}, {"pitch", 4}, {"zoom", 1}}));
}

TEST(PanoramaPageMessageTest, PositionNeedsTwoNumbers) {
  EXPECT_EQ(panoramaPositionOf({{"lat", 47.5}, {"lng", 8}}), (PanoramaPosition{47.5, 8}));
  EXPECT_FALSE(panoramaPositionOf({{"lat", 47.5}}));
  // A key that is present with a null value is refused just like an absent one.
  EXPECT_FALSE(panoramaPositionOf({{"lat", 47.5}, {"lng", nullptr}}));
}

TEST(PanoramaPageMessageTest, ErrorTextFallsBackWhenNotText) {
  EXPECT_EQ(panoramaErrorTextOf({{"message", "quota"}}, "Street View error"), "quota");
  // The number 5 is not turned into the text "5"; the caller's fallback is used instead.
  EXPECT_EQ(panoramaErrorTextOf({{"message", 5}}, "Street View error"), "Street View error");
  EXPECT_EQ(panoramaErrorTextOf(nlohmann::json::object(), "Panorama error"), "Panorama error");
}

TEST(PanoramaPageMessageTest, ZoomOfFieldOfView) {
  // Multiplying by pi / 360 halves the angle and turns it into radians. At 90 degrees the tangent
  // of 45 degrees is 1 and its logarithm 0, which leaves zoom 1.
  const auto formula = [](double f) { return 1 - std::log2(std::tan(f * std::numbers::pi / 360)); };
  // 90 degrees is zoom 1; the clamps of the angle (0.5, 179) and of the zoom
  // (-3, 8) on both sides.
  struct Case {
    double fov;
    double zoom;
  };
  // For 179 degrees the bare formula gives about -5.84, so -3 is expected, and 200 must match it.
  // For 1 degree it gives about 7.84, still under 8, so that case checks the formula close to the
  // limit.
  const Case cases[] = {
      {90, 1},
      {60, formula(60)},
      {179, std::max(-3.0, formula(179))},
      {200, std::max(-3.0, formula(179))},
      {0.5, 8},
      {0.1, 8},
      {1, std::min(8.0, formula(1))},
      {120, formula(120)},
  };
  for (const Case& c : cases) EXPECT_NEAR(zoomOfFieldOfView(c.fov), c.zoom, 1e-12) << c.fov;
  // These two checks show that the table really reaches the zoom limits: the formula gives about
  // 8.84 at 0.5 degrees. Without them, the limited cases could pass with no limit at work.
  EXPECT_GT(formula(0.5), 8) << "the zoom clamp acts below the angle clamp";
  EXPECT_LT(formula(179), -3) << "the zoom clamp acts at the widest angle";
}

TEST(PanoramaPageMessageTest, SamePositionWithinOneMillionthOfADegree) {
  const PanoramaPosition at{47, 8};
  // Both axes are off by 0.9e-6, about 1.27e-6 along the diagonal, and the positions still count
  // as the same. The limit therefore holds for latitude and longitude separately, not for their
  // combined distance.
  EXPECT_TRUE(isSamePanoramaPosition(at, {47 + 0.9e-6, 8 - 0.9e-6}));
  EXPECT_FALSE(isSamePanoramaPosition(at, {47 + 1.1e-6, 8}));
  EXPECT_FALSE(isSamePanoramaPosition(at, {47, 8 - 1.1e-6}));
}

TEST(PanoramaScriptCallTest, NumbersAreDecimalAndArgumentsJoined) {
  EXPECT_EQ(panoramaScriptNumber(10), "10");
  EXPECT_EQ(panoramaScriptNumber(-0.25), "-0.25");
  // Small values are written out in full, without an exponent.
  EXPECT_EQ(panoramaScriptNumber(1e-7), "0.0000001");
  // Arguments are inserted as given, so text has to be made a quoted literal before it gets here.
  EXPECT_EQ(panoramaScriptCall("svMoveTo", {"1", "2"}), "svMoveTo(1, 2)");
  EXPECT_EQ(panoramaScriptCall("f", {}), "f()");
}

TEST(PanoramaScriptCallTest, DataUrlTypeFollowsTheLowerCaseSuffix) {
  struct Case {
    const char* path;
    const char* prefix;
  };
  // Only a ".png" ending, in either case, gives the PNG type. "/a/png" has no dot and ".webp" is
  // not told apart, so both fall back to JPEG.
  for (const Case c : {Case{"/a/pano.png", "data:image/png;base64,"}, Case{"/a/PANO.PNG", "data:image/png;base64,"},
                       Case{"/a/pano.jpg", "data:image/jpeg;base64,"}, Case{"/a/pano.webp", "data:image/jpeg;base64,"},
                       Case{"/a/png", "data:image/jpeg;base64,"}}) {
    // "YWJj" is the base64 form of the three bytes of "abc"; three bytes fill one group, so no
    // padding follows.
    EXPECT_EQ(photoSphereDataUrl(c.path, "abc"), std::string(c.prefix) + "YWJj") << c.path;
  }
  // The literal brings its own outer quotes and escapes the inner one, so it can be put straight
  // into a script call.
  EXPECT_EQ(jsonStringLiteral("a\"b"), "\"a\\\"b\"");
}

}  // namespace
}  // namespace orvane::viewfinder
