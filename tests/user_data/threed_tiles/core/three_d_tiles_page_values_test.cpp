// What the 3D tiles page receives: the normalised camera, the lighting record
// and the script calls with their keys in order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "user_data/threed_tiles/core/three_d_tiles_camera.h"
#include "user_data/threed_tiles/core/three_d_tiles_lighting.h"
#include "user_data/threed_tiles/core/three_d_tiles_page_scripts.h"

namespace orvane::user_data {
namespace {

// Checks the values and script texts that leave the C++ side for the page. The camera normalisers
// are run from one table, and the camera key is shown to be built from their results. The lighting
// record is turned to JSON and compared by key order and rounding, then the same lighting text
// turns up again inside the init and lighting calls. The script builders are compared as text, so
// a changed key name, order or number format fails here.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ThreeDTilesCameraTest, EveryValueIsNormalisedOnBothSidesOfItsLimits) {
  struct Case {
    const char* what;
    // A plain function pointer lets one loop run all six normalisers, since each takes and returns
    // a double.
    double (*normalise)(double);
    double in;
    double out;
  };
  // Heading wraps by whole turns: -30 + 360 = 330, and 725 - 720 = 5. Pitch, field of view, lift
  // and frame width are clamped instead, so 95 becomes 89 and 0.1 becomes 0.25. A value that is
  // not finite is not clamped but replaced by a default that depends on the function: 45 for the
  // field of view, 1.5 for the lift, 1 for the frame width, 0 for the others. Height passes
  // through when finite, negative values included.
  const Case cases[] = {
      {"heading -30", normalisedThreeDTilesHeading, -30, 330},
      {"heading 725", normalisedThreeDTilesHeading, 725, 5},
      {"heading 360", normalisedThreeDTilesHeading, 360, 0},
      {"heading -720", normalisedThreeDTilesHeading, -720, 0},
      {"heading NaN", normalisedThreeDTilesHeading, kNaN, 0},
      {"pitch 95", normalisedThreeDTilesPitch, 95, 89},
      {"pitch -95", normalisedThreeDTilesPitch, -95, -89},
      {"pitch 89", normalisedThreeDTilesPitch, 89, 89},
      {"pitch infinite", normalisedThreeDTilesPitch, kInf, 0},
      {"fov 0.1", normalisedThreeDTilesVerticalFov, 0.1, 0.25},
      {"fov 121", normalisedThreeDTilesVerticalFov, 121, 120},
      {"fov 60", normalisedThreeDTilesVerticalFov, 60, 60},
      {"fov NaN", normalisedThreeDTilesVerticalFov, kNaN, 45},
      {"lift NaN", normalisedThreeDTilesLiftEye, kNaN, 1.5},
      {"lift 0.2", normalisedThreeDTilesLiftEye, 0.2, 0.3},
      {"lift 11", normalisedThreeDTilesLiftEye, 11, 10},
      {"height NaN", normalisedThreeDTilesHeight, kNaN, 0},
      {"height -12", normalisedThreeDTilesHeight, -12, -12},
      {"frame 0.01", normalisedThreeDTilesFrameWidth, 0.01, 0.05},
      {"frame 2", normalisedThreeDTilesFrameWidth, 2, 1},
      {"frame NaN", normalisedThreeDTilesFrameWidth, kNaN, 1},
  };
  for (const Case& c : cases) {
    // Names the table row in a failure, which the shared expectation line alone would not tell.
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.normalise(c.in), c.out);
  }
}

TEST(ThreeDTilesCameraTest, TheCameraKeyJoinsTheNormalisedHundredths) {
  EXPECT_EQ(threeDTilesCameraKey(45, -10, 60), "4500:-1000:6000");
  // Each part is normalised before it is multiplied by 100: -30 becomes 330 and then 33000, 95
  // becomes 89 and then 8900, 0.1 becomes 0.25 and then 25. Two cameras that normalise alike
  // therefore share a key.
  EXPECT_EQ(threeDTilesCameraKey(-30, 95, 0.1), "33000:8900:25");
}

TEST(ThreeDTilesLightingTest, OffIsOneKeyAndOnIsEveryKeyInOrderRounded) {
  // A disabled record carries no other keys, so the numbers it holds cannot make two disabled
  // records differ.
  EXPECT_EQ(threeDTilesLightingJson(kNeutralThreeDTilesLighting).dump(), R"({"enabled":false})");

  ThreeDTilesLighting lit;
  lit.enabled = true;
  lit.e = 0.12345;
  // Numbers keep three decimals. 0.0005 is half a step, so together with its negative it shows
  // which way halves go, while 0.12345 simply drops to 0.123.
  lit.n = 0.0005;
  lit.u = -0.0005;
  lit.skyglow = kNaN;
  const auto json = threeDTilesLightingJson(lit);
  std::vector<std::string> keys;
  // The walk follows the object's own order. The expected list is not alphabetical, so a JSON type
  // that sorts its keys would fail here.
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"enabled", "e", "n", "u", "ambient", "intensity", "tintR", "tintG",
                                            "tintB", "shadowStrength", "materialAmbient", "skyTintR", "skyTintG",
                                            "skyTintB", "groundTintR", "groundTintG", "groundTintB", "skyglow"}));
  EXPECT_DOUBLE_EQ(json["e"].get<double>(), 0.123);
  EXPECT_DOUBLE_EQ(json["n"].get<double>(), 0.001);
  EXPECT_DOUBLE_EQ(json["u"].get<double>(), -0.001) << "halves round away from zero";
  EXPECT_DOUBLE_EQ(json["skyglow"].get<double>(), 0) << "a value that is not finite is sent as 0";
  // The test never sets this field, so 0.4 is the default of the lighting record.
  EXPECT_DOUBLE_EQ(json["materialAmbient"].get<double>(), 0.4);
}

TEST(ThreeDTilesPageScriptsTest, TheCallsCarryTheirKeysInOrder) {
  ThreeDTilesInit init{.apiKey = "AIzaKey",
                       .ionToken = std::nullopt,
                       .sunElevationDeg = 12.5,
                       .lighting = kNeutralThreeDTilesLighting,
                       .observer = {47.5, 8.0, 520.25, 48.25, 1.5},
                       .camera = {330, -10, 60, false, 1},
                       .tileProxyOrigins = {"http://127.0.0.1:8753", "http://127.0.0.1:8755"},
                       .rootProxyOrigin = "http://127.0.0.1:8752"};
  // The whole text is compared. Doubles keep a decimal point even when whole (330 is written
  // 330.0), and the missing ion token leaves out its key altogether instead of sending null.
  EXPECT_EQ(threeDTilesInitScript(init),
            R"(g3dInit({"apiKey":"AIzaKey","sunElevationDeg":12.5,"light":{"enabled":false},"lat":47.5,"lng":8.0,)"
            R"("heightM":520.25,"geoidM":48.25,"liftEyeM":1.5,"headingDeg":330.0,"pitchDeg":-10.0,"fovYDeg":60.0,)"
            R"("skylineEnabled":false,"frameWidthFraction":1.0,)"
            R"("tileProxyOrigins":["http://127.0.0.1:8753","http://127.0.0.1:8755"],)"
            R"("rootProxyOrigin":"http://127.0.0.1:8752"}))");

  // The same record is reused with the token set and the strings and list emptied. The token adds
  // two keys straight after apiKey, while the emptied fields are still sent, as "" and [].
  init.apiKey.clear();
  init.ionToken = "ion-token";
  init.tileProxyOrigins.clear();
  init.rootProxyOrigin.clear();
  const std::string ion = threeDTilesInitScript(init);
  EXPECT_NE(ion.find(R"({"apiKey":"","ionToken":"ion-token","ionAssetId":2275207,"sunElevationDeg")"),
            std::string::npos)
      << ion;
  EXPECT_NE(ion.find(R"("tileProxyOrigins":[],"rootProxyOrigin":""})"), std::string::npos) << ion;

  // Five different numbers, so that two swapped fields would show.
  EXPECT_EQ(threeDTilesSetObserverScript({1, 2, 3, 4, 5}),
            R"(g3dSetObserver({"lat":1.0,"lng":2.0,"heightM":3.0,"geoidM":4.0,"liftEyeM":5.0}))");
  EXPECT_EQ(threeDTilesSetCameraScript({5, -89, 0.25, true, 0.5}),
            R"(g3dSetCamera({"headingDeg":5.0,"pitchDeg":-89.0,"fovYDeg":0.25,"skylineEnabled":true,)"
            R"("frameWidthFraction":0.5}))");
  EXPECT_EQ(threeDTilesSetLightingScript(-3, kNeutralThreeDTilesLighting),
            R"(g3dSetLighting({"sunElevationDeg":-3.0,"light":{"enabled":false}}))");
  // The count is written as a bare integer argument, unlike the other calls, which take an object.
  EXPECT_EQ(threeDTilesSetContentTurnsScript(3), "g3dSetContentTurns(3)");
}

}  // namespace
}  // namespace orvane::user_data
