#include "common/settings/camera_sensor.h"

#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

namespace orvane::common::inline settings {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// The diagonal of a 36 × 24 mm frame.
constexpr double kFullFrameDiagonalMm = 43.266615305567875;
constexpr double kSizeTolerance = 1e-4;
// Plans made for a sensor within this much of the body's keep their focal length.
constexpr double kSameSensorDimensionMm = 0.05;

// The Airy disk diameter per f-number (µm): 2.44 × 0.55 µm, the middle of the visible band.
constexpr double kAiryMicrometresPerFNumber = 1.341626;

double diagonalMm(const CameraSensor& body) { return std::hypot(body.widthMm, body.heightMm); }

// Two pixel pitches (mm) from the megapixels over the width, square pixels
// assumed; none when the megapixels or the height are not above 0.
std::optional<double> twoPixelPitchesMm(const CameraSensor& body) {
  if (!body.megapixels || !(*body.megapixels > 0) || !(body.heightMm > 0)) return std::nullopt;
  const double pixelsAcross = std::sqrt(*body.megapixels * 1e6 * body.widthMm / body.heightMm);
  if (!(pixelsAcross > 0)) return std::nullopt;
  return body.widthMm / pixelsAcross * 2.0;
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> fragments) {
  return std::any_of(fragments.begin(), fragments.end(),
                     [text](std::string_view fragment) { return text.find(fragment) != std::string_view::npos; });
}

// A JSON number, or a text that holds one as a whole (surrounding blanks
// allowed); none otherwise.
std::optional<double> jsonNumber(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_number()) return found->get<double>();
  if (!found->is_string()) return std::nullopt;
  std::string_view text = found->get_ref<const std::string&>();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

double focalLengthForAngle(double angleDegrees, double dimensionMm) {
  return dimensionMm / (2.0 * std::tan(angleDegrees * kRadiansPerDegree / 2.0));
}

double angleOfViewDegrees(double focalLengthMm, double dimensionMm) {
  return 2.0 * std::atan2(dimensionMm, 2.0 * focalLengthMm) / kRadiansPerDegree;
}

std::pair<double, double> angleOfViewForBody(bool portrait, const CameraSensor& body, double focalLengthMm,
                                             std::optional<double> fisheyeCircleDegrees) {
  const double horizontalMm = portrait ? body.heightMm : body.widthMm;
  const double verticalMm = portrait ? body.widthMm : body.heightMm;
  if (!fisheyeCircleDegrees) {
    return {angleOfViewDegrees(focalLengthMm, horizontalMm), angleOfViewDegrees(focalLengthMm, verticalMm)};
  }
  // Equisolid projection: r = 2 f sin(θ / 2), with θ measured from the axis.
  const auto equisolid = [&](double dimensionMm) {
    const double ratio = std::clamp(dimensionMm / (4.0 * focalLengthMm), 0.0, 1.0);
    return std::min(4.0 * std::asin(ratio) / kRadiansPerDegree, *fisheyeCircleDegrees);
  };
  return {equisolid(horizontalMm), equisolid(verticalMm)};
}

CameraSensor defaultCameraBody(const AppLocalizations& localizations) {
  return CameraSensor{localizations.message("sensor_full_frame"), std::nullopt, 36.0, 24.0, 45.0};
}

const std::vector<double>& standardFocalLengths() {
  static const std::vector<double> lengths{
      8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  20,  21,  23,  24,   25,   26,   27,   28,
      30,  32,  33,  35,  38,  40,  45,  50,  55,  56,  58,  60,  63,  64,  65,   70,   75,   80,   85,
      90,  100, 105, 110, 120, 135, 140, 150, 160, 180, 200, 210, 230, 240, 250,  280,  300,  350,  400,
      420, 450, 500, 560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};
  return lengths;
}

CameraSensor fallbackCameraBody() { return CameraSensor{"Full frame", std::nullopt, 36.0, 24.0, std::nullopt}; }

bool isSameCamera(const CameraSensor& a, const CameraSensor& b) {
  return a.name == b.name && a.maker == b.maker && std::abs(a.widthMm - b.widthMm) < kSizeTolerance &&
         std::abs(a.heightMm - b.heightMm) < kSizeTolerance &&
         std::abs(a.megapixels.value_or(-1.0) - b.megapixels.value_or(-1.0)) < kSizeTolerance;
}

double cocDiagonal(const CameraSensor& body) { return diagonalMm(body) / 1500.0; }

double pixelLevelCoc(const CameraSensor& body) { return twoPixelPitchesMm(body).value_or(cocDiagonal(body)); }

double circleOfConfusionMm(const CameraSensor& body, bool pixelLevel) {
  return pixelLevel ? pixelLevelCoc(body) : cocDiagonal(body);
}

std::optional<double> diffractionThresholdFNumber(const CameraSensor& body) {
  const auto coc = twoPixelPitchesMm(body);
  if (!coc) return std::nullopt;
  return *coc * 1000.0 / kAiryMicrometresPerFNumber;
}

double cropFactor(const CameraSensor& body) { return kFullFrameDiagonalMm / diagonalMm(body); }

double compressedRawFactor(const CameraSensor* body) {
  const std::string key = body == nullptr ? std::string() : lowerCase(body->maker.value_or(body->name));
  if (containsAny(key, {"canon"})) return 0.6;
  if (containsAny(key, {"fujifilm", "fuji"})) return 0.8;
  if (containsAny(key, {"sony", "nikon", "panasonic", "lumix"})) return 0.85;
  if (containsAny(key, {"olympus", "om system", "pentax", "ricoh", "leica", "sigma"})) return 0.85;
  if (containsAny(key, {"hasselblad"})) return 0.95;
  if (containsAny(key, {"phase one"})) return 1.0;
  return 0.85;
}

double mbPerMegapixel(CaptureFileFormat format, const CameraSensor* body) {
  switch (format) {
    case CaptureFileFormat::craw:
      return compressedRawFactor(body);
    case CaptureFileFormat::raw:
      return 1.2;
    case CaptureFileFormat::jpeg:
      return 0.35;
    case CaptureFileFormat::heif:
      return 0.22;
  }
  return 1.0;
}

std::optional<double> focalLengthFromPlan(const nlohmann::json& plan, const CameraSensor& body) {
  if (!plan.is_object()) return std::nullopt;
  const std::optional<double> focal = jsonNumber(plan, "focalLength");
  const std::optional<double> angle = jsonNumber(plan, "horizontalAngleOfView");
  const bool focalCounts = focal && *focal > 0;
  const bool angleCounts = angle && *angle > 0 && *angle < 180;
  if (!focalCounts && !angleCounts) return std::nullopt;

  const auto orientation = plan.find("cameraOrientation");
  const bool portrait = orientation != plan.end() && orientation->is_boolean() && orientation->get<bool>();
  const double bodyDimensionMm = portrait ? body.heightMm : body.widthMm;

  std::optional<double> planDimensionMm;
  const auto sensorWidth = jsonNumber(plan, "focalSensorWidth");
  const auto sensorHeight = jsonNumber(plan, "focalSensorHeight");
  if (sensorWidth && sensorHeight && *sensorWidth > 0 && *sensorHeight > 0) {
    planDimensionMm = portrait ? *sensorHeight : *sensorWidth;
  }

  if (focalCounts && (!planDimensionMm || std::abs(*planDimensionMm - bodyDimensionMm) <= kSameSensorDimensionMm)) {
    return *focal;
  }
  const std::optional<double> keptAngle =
      (!focalCounts || !planDimensionMm) ? angle : std::optional(angleOfViewDegrees(*focal, *planDimensionMm));
  if (keptAngle && *keptAngle > 0 && *keptAngle < 180) return focalLengthForAngle(*keptAngle, bodyDimensionMm);
  return std::nullopt;
}

}  // namespace orvane::common::settings
