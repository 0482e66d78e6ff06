/*
 * Holds the entries of the angle page and turns them into a height with its range and verdict.
 * load() must run first: it opens the stored values and writes the texts from them. Setters for
 * typed input change only the number, while setDistance, aimTop and aimBase also rewrite the text.
 * outcome() works everything out afresh from inputs(), which reads the pins through the services
 * wherever no override is set, so changes to the pins show up at the next call.
 */
#include "planning/measure/measure_angle_page_state.h"

#include <cmath>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/geo/geodesy.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_scene_ground_delta.h"
#include "map/pins/home_map_pins.h"
#include "planning/measure/core/length_or_infinity_text.h"

namespace orvane::planning {
namespace {

// Turns NaN and infinity into none, so stored, typed and pin values share a single test for being
// usable.
std::optional<double> finite(std::optional<double> v) { return v && std::isfinite(*v) ? v : std::nullopt; }

}  // namespace

AnglePageServices defaultAnglePageServices() {
  // Each function reads the map's state when called, so nothing here goes stale as the pins move.
  return {
      .pinDistance = []() -> std::optional<double> {
        const auto& camera = map::cameraPinLocation().value();
        const auto& scene = map::scenePinLocation().value();
        if (!camera || !scene) return std::nullopt;
        return common::distanceBetween(*camera, *scene);
      },
      .eyeHeightAboveGround = [] { return std::optional<double>(map::cameraEyeElevation()); },
      // The map keeps this difference current as the pins and their grounds change.
      .groundDropToSubject = [] { return map::cameraSceneGroundDelta().value(); },
      .listenToPins =
          [](std::function<void()> listener) {
            // One listener is registered with all five sources, so a change touching several of
            // them may call it more than once.
            std::vector<platform::ListenerHandle> handles;
            handles.push_back(map::cameraPinLocation().addListener(listener));
            handles.push_back(map::scenePinLocation().addListener(listener));
            handles.push_back(map::cameraHeight().addListener(listener));
            handles.push_back(map::cameraMarkerLink().addListener(listener));
            handles.push_back(map::cameraSceneGroundDelta().addListener(listener));
            return handles;
          },
      .usFeet = [] { return common::usesImperialUnits(); },
  };
}

// The texts stay empty until load() fills them from the stored values.
MeasureAnglePageState::MeasureAnglePageState(AnglePageServices services) : services_(std::move(services)) {}

void MeasureAnglePageState::load() {
  prefs_.load();
  // Any stored number other than 1 means both ends are sighted.
  mode_ = prefs_.getInt("mode") == 1 ? AngleMode::topOnly : AngleMode::topAndBase;
  // A missing or non-finite entry leaves the member's initial value: 200 m here, 15° for the top
  // and -2° for the base.
  if (const auto v = finite(prefs_.getDouble("distance"))) distance_ = *v;
  if (const auto v = finite(prefs_.getDouble("top"))) topAngle_ = *v;
  if (const auto v = finite(prefs_.getDouble("base"))) baseAngle_ = *v;
  distanceText = formatLengthOrInfinity(distance_, usFeet());
  topText = common::formatNumberTrimmed(topAngle_);
  baseText = common::formatNumberTrimmed(baseAngle_);
}

std::optional<double> MeasureAnglePageState::pinDistance() const {
  // The function is tested before the call because calling an empty std::function throws.
  return services_.pinDistance ? finite(services_.pinDistance()) : std::nullopt;
}

double MeasureAnglePageState::effectiveEyeHeight() const {
  // An override of 0 still counts as one and hides the pins' value.
  if (eyeHeightOverride_) return *eyeHeightOverride_;
  return (services_.eyeHeightAboveGround ? finite(services_.eyeHeightAboveGround()) : std::nullopt).value_or(0);
}

double MeasureAnglePageState::effectiveGroundDifference() const {
  if (groundDifferenceOverride_) return *groundDifferenceOverride_;
  // Positive when the camera stands on higher ground than the subject; an unknown difference
  // counts as level ground.
  return (services_.groundDropToSubject ? finite(services_.groundDropToSubject()) : std::nullopt).value_or(0);
}

void MeasureAnglePageState::setTypedDistance(std::optional<double> shown) {
  // Rejected input keeps the last distance, so clearing the field while typing does not lose it.
  // The text is left alone so as not to disturb the typing.
  if (!shown || !(*shown > 0) || !std::isfinite(*shown)) return;
  distance_ = toMetres(*shown, usFeet());
  prefs_.setDouble("distance", distance_);
}

void MeasureAnglePageState::setDistance(double metres) {
  // The value is taken and stored without a test, so the caller answers for its being a real
  // distance.
  distance_ = metres;
  distanceText = formatLengthOrInfinity(metres, usFeet());
  prefs_.setDouble("distance", metres);
}

void MeasureAnglePageState::setMode(AngleMode mode) {
  mode_ = mode;
  // load() reads these numbers back, so changing them would misread settings already saved.
  prefs_.setInt("mode", mode == AngleMode::topOnly ? 1 : 0);
}

void MeasureAnglePageState::setTopAngle(std::optional<double> degrees) {
  if (!finite(degrees)) return;
  topAngle_ = *degrees;
  prefs_.setDouble("top", topAngle_);
}

void MeasureAnglePageState::setBaseAngle(std::optional<double> degrees) {
  if (!finite(degrees)) return;
  baseAngle_ = *degrees;
  prefs_.setDouble("base", baseAngle_);
}

void MeasureAnglePageState::aimTop(double elevation) {
  setTopAngle(elevation);
  topText = common::formatNumberTrimmed(elevation);
}

void MeasureAnglePageState::aimBase(double elevation) {
  setBaseAngle(elevation);
  baseText = common::formatNumberTrimmed(elevation);
}

void MeasureAnglePageState::setTypedEyeHeight(std::optional<double> shown) {
  // Unlike an empty distance, empty or non-finite input has an effect here: it drops the override
  // and the pins' value applies again.
  eyeHeightOverride_ = finite(shown) ? std::optional<double>(toMetres(*shown, usFeet())) : std::nullopt;
}

void MeasureAnglePageState::setTypedGroundDifference(std::optional<double> shown) {
  // The sign is kept, so ground lower than the subject's can be entered as a negative number.
  groundDifferenceOverride_ = finite(shown) ? std::optional<double>(toMetres(*shown, usFeet())) : std::nullopt;
}

AngleHeightInputs MeasureAnglePageState::inputs() const {
  AngleHeightInputs in{.distance = distance_, .topAngle = topAngle_};
  // Only the fields of the current mode are filled; the others keep the defaults of
  // AngleHeightInputs. Overrides typed in top-only mode thus have no influence while both ends are
  // sighted, but return when the mode is switched back.
  if (mode_ == AngleMode::topAndBase) {
    in.baseAngle = baseAngle_;
  } else {
    in.eyeHeight = effectiveEyeHeight();
    in.groundDifference = effectiveGroundDifference();
  }
  return in;
}

AngleOutcome MeasureAnglePageState::outcome() const {
  // One set of inputs serves both the value and the eye height shown, so they cannot disagree if a
  // pin moves. An eye at 1.6 m on ground 3 m higher than the subject's is 4.6 m above the base.
  const AngleHeightInputs in = inputs();
  return {.value = angleHeightRange(in),
          .verdict = topAngleQuality(topAngle_),
          .eyeAboveBase = in.eyeHeight + in.groundDifference,
          .curvature = curvatureRefractionDrop(distance_)};
}

}  // namespace orvane::planning
