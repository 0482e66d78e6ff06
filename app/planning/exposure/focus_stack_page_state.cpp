/*
 * Holds the near and far limits of a focus stack in metres, together with the texts of their two
 * input fields. Typing and dragging on the diagram both end in the same stored distances, and
 * plan() combines these with the shared camera settings. A far distance of 0 stands for infinity
 * in memory and in the store, and is turned into a real infinity only for the plan.
 */
#include "planning/exposure/focus_stack_page_state.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "common/format/length_formatters.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "planning/measure/core/length_or_infinity_text.h"

namespace orvane::planning {
namespace {

// Feet are divided by this to get metres: 10 ft becomes about 3.048 m.
constexpr double kFeetPerMetre = 3.28084;

// The field admits digits and the decimal point only, so a whole parse is enough.
std::optional<double> positiveNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // The fixed format takes no exponent: "1e3" stops at the "e", so the end check below refuses it.
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
  // The negated comparison refuses NaN as well as zero and negatives.
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string lengthText(double metres) {
  return formatLengthOrInfinity(metres, common::usesImperialUnits());
}

}  // namespace

double displayLengthToMetres(double value) {
  return common::usesImperialUnits() ? value / kFeetPerMetre : value;
}

FocusStackPageState::FocusStackPageState() = default;

void FocusStackPageState::restore() {
  prefs_.load();
  if (const auto near = prefs_.getDouble("near")) nearDistance_ = *near;
  if (const auto far = prefs_.getDouble("far")) farDistance_ = *far;
  nearField_ = lengthText(nearDistance_);
  // Infinity is shown as an empty field, matching what an emptied field means when typed.
  farField_ = farDistance_ > 0 ? lengthText(farDistance_) : std::string();
}

void FocusStackPageState::onNearFieldChanged(const std::string& text) {
  nearField_ = text;
  const auto value = positiveNumber(text);
  // The last valid distance stays in use while a number is half typed, such as "0." on the way to
  // "0.5".
  if (!value) return;
  nearDistance_ = displayLengthToMetres(*value);
  prefs_.setDouble("near", nearDistance_);
}

void FocusStackPageState::onFarFieldChanged(const std::string& text) {
  farField_ = text;
  const auto value = positiveNumber(text);
  farDistance_ = value ? displayLengthToMetres(*value) : 0;
  prefs_.setDouble("far", farDistance_);
}

void FocusStackPageState::onNearFromDiagram(double metres) {
  nearDistance_ = metres;
  // A drag rewrites the text, whereas typing leaves it exactly as entered.
  nearField_ = lengthText(metres);
  prefs_.setDouble("near", nearDistance_);
}

void FocusStackPageState::onFarFromDiagram(double metres) {
  if (std::isinf(metres) || std::isnan(metres)) {
    farDistance_ = 0;
    farField_.clear();
  } else {
    farDistance_ = metres;
    farField_ = lengthText(metres);
  }
  prefs_.setDouble("far", farDistance_);
}

double FocusStackPageState::farDistanceOrInfinity() const {
  return farDistance_ > 0 ? farDistance_ : std::numeric_limits<double>::infinity();
}

std::vector<StackFrame> FocusStackPageState::plan() const {
  const auto& selected = common::selectedCameraNotifier().value();
  // Without a selection: a 36 × 24 mm body of 45 megapixels.
  const common::CameraSensor body = selected ? *selected : common::CameraSensor{"", std::nullopt, 36, 24, 45.0};
  // Distances go in as millimetres, like the focal length: 0.3 m becomes 300, and infinity stays
  // infinite.
  return planFocusStack(common::exposureAperture().value(), common::circleOfConfusionMm(body),
                        farDistanceOrInfinity() * 1000, common::lensFocalLengthMm().value(), nearDistance_ * 1000);
}

}  // namespace orvane::planning
