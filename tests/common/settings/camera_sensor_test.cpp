/*
 * Checks the arithmetic around CameraSensor: angles of view, size classes, lookup keys, circles of
 * confusion, file size factors, comparison of bodies and the focal length taken from a saved plan.
 * Table rows pair an input with a result worked out beforehand, and rounded results are compared
 * with a tolerance about as wide as their last digit. The full-frame body at the top is constant;
 * a test that needs a variant copies it, so the tests share no changing state.
 */
#include "common/settings/camera_sensor.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace orvane::common {
namespace {

// The brace order is name, maker, width, height, megapixels. The megapixels stay empty because the
// circle of confusion test needs a body without them, and fallbackCameraBody() must equal this
// value, name included.
const CameraSensor kFullFrame{"Full frame", std::nullopt, 36, 24, std::nullopt};

TEST(CameraSensor, FocalLengthsAndAnglesOfView) {
  // 36 / (2 tan 45°) = 18 mm; the next line runs the same pair backwards.
  EXPECT_NEAR(focalLengthForAngle(90, 36), 18, 1e-9);
  EXPECT_NEAR(angleOfViewDegrees(18, 36), 90, 1e-9);

  // Portrait swaps the sides: 2 atan(24 / 48) = 53.13 degrees across and 2 atan(36 / 48) = 73.74
  // upright.
  const auto [horizontal, vertical] = angleOfViewForBody(true, kFullFrame, 24);
  EXPECT_NEAR(horizontal, 53.13, 0.005) << "portrait: the 24 mm side is horizontal";
  EXPECT_NEAR(vertical, 73.74, 0.005);

  // The fourth argument selects the fisheye formula 4 asin(side / (4 f)), here with 4 f = 32, and
  // also caps both angles.
  const auto [fishH, fishV] = angleOfViewForBody(false, kFullFrame, 8, 180.0);
  EXPECT_DOUBLE_EQ(fishH, 180) << "36 / 32 is clamped to 1, 360 degrees, limited by the circle";
  EXPECT_DOUBLE_EQ(fishV, 180) << "4 asin(24 / 32) = 194.4 degrees, limited by the circle";
  // With the cap raised to 200 the long side still hits it, while the short side now shows its own
  // 194.4 degrees.
  const auto [wideH, wideV] = angleOfViewForBody(false, kFullFrame, 8, 200.0);
  EXPECT_DOUBLE_EQ(wideH, 200);
  EXPECT_NEAR(wideV, 194.4, 0.05);
}

TEST(CameraSensor, SizeClassesByWidthWithThresholdsInTheLargerClass) {
  // Each lower bound (40, 33, 25, 19, 15, 11) stands beside a width 0.01 below it, so turning a >=
  // into a > would fail here. NaN compares false with any bound and must end in the smallest
  // class, like zero and negative widths.
  const std::pair<double, SensorType> cases[] = {
      {54, SensorType::mediumFormat}, {44, SensorType::mediumFormat}, {40.0, SensorType::mediumFormat},
      {39.99, SensorType::fullFrame}, {36, SensorType::fullFrame},    {33.0, SensorType::fullFrame},
      {32.99, SensorType::apsH},      {27.9, SensorType::apsH},       {25.0, SensorType::apsH},
      {24.99, SensorType::apsC},      {22.3, SensorType::apsC},       {19.0, SensorType::apsC},
      {18.99, SensorType::microFourThirds}, {15.0, SensorType::microFourThirds},
      {14.99, SensorType::oneInch},   {11.0, SensorType::oneInch},    {10.99, SensorType::compact},
      {0, SensorType::compact},       {-5, SensorType::compact},
      {std::numeric_limits<double>::quiet_NaN(), SensorType::compact},
      {std::numeric_limits<double>::infinity(), SensorType::mediumFormat},
  };
  for (const auto& [width, type] : cases) {
    EXPECT_EQ(sensorTypeForWidth(width), type) << width;
    EXPECT_EQ((CameraSensor{"", std::nullopt, width, 1000, std::nullopt}).sensorType(), type)
        << width << ": the height plays no part";
  }
}

TEST(CameraSensor, ADatabaseBodyIsACameraWithMakerAndModel) {
  const SensorSpec spec = makeSensorSpec("  OM System ", "OM-1 Mark II\t", 17.4, 13.0, 20.4);
  // Both parts are trimmed and lower-cased, then joined with a bar; spaces inside a part stay.
  EXPECT_EQ(spec.key(), "om system|om-1 mark ii");
  EXPECT_EQ(spec.model(), "OM-1 Mark II\t") << "the model is kept as given; only the key trims";
  EXPECT_EQ(spec.maker, "  OM System ");
  // Zero, negative and absent megapixels all end up empty, so later code has one form of "unknown"
  // to handle.
  EXPECT_EQ(makeSensorSpec("Sony", "A7 IV", 35.9, 23.9, 0).megapixels, std::nullopt);
  EXPECT_EQ(makeSensorSpec("Sony", "A7 IV", 35.9, 23.9, -3).megapixels, std::nullopt);
  EXPECT_EQ(makeSensorSpec("Sony", "A7 IV", 35.9, 23.9, std::nullopt).megapixels, std::nullopt);
  // Without a maker the bar still leads, which keeps the model in its place within the key.
  EXPECT_EQ((CameraSensor{"A7 IV", std::nullopt, 35.9, 23.9, std::nullopt}).key(), "|a7 iv");
}

TEST(CameraSensor, CircleOfConfusionAndCropFactor) {
  CameraSensor body = kFullFrame;
  body.megapixels = 24;
  // The pixel count across follows from the area and the aspect ratio: sqrt(24,000,000 * 36 / 24)
  // = 6000.
  EXPECT_NEAR(pixelLevelCoc(body), 0.012, 1e-12) << "6000 pixels across, two pitches of 0.006 mm";
  // The diagonal of 43.267 mm divided by 1500.
  EXPECT_NEAR(cocDiagonal(body), 0.028844, 1e-6);
  EXPECT_NEAR(pixelLevelCoc(kFullFrame), cocDiagonal(kFullFrame), 1e-15) << "no megapixels";
  body.megapixels = -1;
  EXPECT_EQ(pixelLevelCoc(body), cocDiagonal(body));
  EXPECT_NEAR(cropFactor(CameraSensor{"APS-C", std::nullopt, 23.5, 15.6, std::nullopt}), 1.53, 0.005);
  EXPECT_DOUBLE_EQ(cropFactor(kFullFrame), 1.0);
}

TEST(CameraSensor, CircleOfConfusionByModeAndDiffractionThreshold) {
  struct Case {
    CameraSensor body;
    double standardMm, pixelLevelMm;
    std::optional<double> threshold;
  };
  // In the rows with a threshold it grows in step with the pixel-level circle: 0.012 / 8.944 and
  // 0.0087636 / 6.532 are both about 0.0013416. A height of 0 leaves no aspect ratio to derive
  // pixels from, so both modes give 36 / 1500 = 0.024.
  const Case cases[] = {
      {{"", std::nullopt, 36, 24, 24.0}, 0.0288444, 0.012, 8.944},
      {{"", std::nullopt, 36, 24, 45.0}, 0.0288444, 0.0087636, 6.532},
      {{"", std::nullopt, 36, 24, std::nullopt}, 0.0288444, 0.0288444, std::nullopt},  // the same in both modes
      {{"", std::nullopt, 36, 24, 0.0}, 0.0288444, 0.0288444, std::nullopt},
      {{"", std::nullopt, 36, 0, 24.0}, 0.024, 0.024, std::nullopt},  // no height: the diagonal, no threshold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.megapixels.value_or(-1));
    EXPECT_NEAR(circleOfConfusionMm(c.body, false), c.standardMm, 5e-8);
    EXPECT_NEAR(circleOfConfusionMm(c.body, true), c.pixelLevelMm, 5e-8);
    const auto threshold = diffractionThresholdFNumber(c.body);
    // Stops the test on a mismatch, so that *c.threshold below is read only when it holds a value.
    ASSERT_EQ(threshold.has_value(), c.threshold.has_value());
    if (threshold) EXPECT_NEAR(*threshold, *c.threshold, 5e-4);
  }
}

TEST(CameraSensor, FileSizeFactorsByMaker) {
  struct Case {
    std::optional<std::string> maker;
    std::string name;
    double factor;
  };
  // A given maker decides alone: the Nikon named "Canon-like" gets the general 0.85. The name is
  // searched only when the maker is absent, as for the EOS R5.
  for (const Case& c : {Case{std::nullopt, "Canon EOS R5", 0.6}, Case{"Hasselblad", "X2D", 0.95},
                        Case{"FUJIFILM", "X-T5", 0.8}, Case{"Phase One", "IQ4", 1.0}, Case{"Nikon", "Canon-like", 0.85},
                        Case{std::nullopt, "Mystery", 0.85}}) {
    const CameraSensor body{c.name, c.maker, 36, 24, std::nullopt};
    EXPECT_DOUBLE_EQ(compressedRawFactor(&body), c.factor) << c.name;
  }
  EXPECT_DOUBLE_EQ(compressedRawFactor(nullptr), 0.85);
  const CameraSensor canon{"Canon", std::nullopt, 36, 24, std::nullopt};
  EXPECT_DOUBLE_EQ(mbPerMegapixel(CaptureFileFormat::craw, &canon), 0.6);
  EXPECT_DOUBLE_EQ(mbPerMegapixel(CaptureFileFormat::raw, &canon), 1.2);
  EXPECT_DOUBLE_EQ(mbPerMegapixel(CaptureFileFormat::jpeg, nullptr), 0.35);
  EXPECT_DOUBLE_EQ(mbPerMegapixel(CaptureFileFormat::heif, nullptr), 0.22);
}

TEST(CameraSensor, SameSensorWithinTolerances) {
  const CameraSensor a{"Z8", "Nikon", 35.9, 23.9, 45.7};
  CameraSensor b = a;
  b.widthMm += 5e-5;
  EXPECT_TRUE(isSameCamera(a, b));
  // The steps add up to 1.5e-4, so the width tolerance lies between that and the 5e-5 accepted
  // above.
  b.widthMm += 1e-4;
  EXPECT_FALSE(isSameCamera(a, b));
  b = a;
  b.maker.reset();
  EXPECT_FALSE(isSameCamera(a, b));
  b = a;
  b.megapixels.reset();
  EXPECT_FALSE(isSameCamera(a, b));
  CameraSensor c = b;
  c.megapixels = -1;
  EXPECT_TRUE(isSameCamera(b, c)) << "no megapixels reads as -1";
}

TEST(CameraSensor, FocalLengthFromPlanKeepsTheAngleOfView) {
  struct Case {
    const char* plan;
    std::optional<double> focal;
  };
  const CameraSensor body{"Body", std::nullopt, 36, 24, std::nullopt};
  // A focal length saved with another sensor is rescaled by width, 50 * 36 / 23.5 = 76.6, or by
  // height in portrait. A missing or zero focal length falls back to the angle, and 180 degrees
  // gives nothing because no finite focal length covers it.
  for (const Case& c : {
           Case{R"({"focalLength": 50, "focalSensorWidth": 23.5, "focalSensorHeight": 15.6})", 76.6},
           Case{R"({"focalLength": "50", "focalSensorWidth": "23.5", "focalSensorHeight": " 15.6 "})", 76.6},
           Case{R"({"focalLength": 35})", 35.0},
           Case{R"({"focalLength": 35, "focalSensorWidth": 36.04, "focalSensorHeight": 24})", 35.0},
           Case{R"({"focalLength": 35, "focalSensorWidth": 23.5, "focalSensorHeight": 0})", 35.0},
           Case{R"({"horizontalAngleOfView": 90})", 18.0},
           Case{R"({"focalLength": 0, "horizontalAngleOfView": 90, "focalSensorWidth": 23.5, "focalSensorHeight": 15.6})",
                18.0},
           Case{R"({"horizontalAngleOfView": 90, "cameraOrientation": true})", 12.0},
           Case{R"({"focalLength": 24, "focalSensorWidth": 23.5, "focalSensorHeight": 15.6, "cameraOrientation": true})",
                24 * 24 / 15.6},
           Case{R"({"horizontalAngleOfView": 180})", std::nullopt},
           Case{R"({"focalLength": "abc", "horizontalAngleOfView": "x"})", std::nullopt},
           Case{R"({})", std::nullopt},
       }) {
    const auto focal = focalLengthFromPlan(nlohmann::json::parse(c.plan), body);
    ASSERT_EQ(focal.has_value(), c.focal.has_value()) << c.plan;
    if (focal) {
      EXPECT_NEAR(*focal, *c.focal, 0.05) << c.plan;
    }
  }
}

// A catalogue stand-in with the one message the default body reads.
class SensorMessages : public AppLocalizations {
 public:
  std::string_view messageNamespace() const override { return kCardsNamespace; }
  std::string localeName() const override { return "de"; }
  std::string message(std::string_view key) const override {
    // Asking for any other text throws, so a body that needs a second message fails the test.
    if (key != "sensor_full_frame") throw std::out_of_range(std::string(key));
    return "Vollformat";
  }
  std::string formatMessage(std::string_view key, const MessageArguments&) const override { return message(key); }
};

TEST(CameraSensor, BuiltInBodies) {
  const CameraSensor body = defaultCameraBody(SensorMessages());
  // The default body takes its name from the catalogue and has 45 megapixels; the fallback needs
  // no catalogue and has none.
  EXPECT_EQ(body, (CameraSensor{"Vollformat", std::nullopt, 36, 24, 45}));
  EXPECT_EQ(fallbackCameraBody(), kFullFrame);
}

}  // namespace
}  // namespace orvane::common
