/*
 * Works out a height from a shadow, or a shadow from a height, for a Sun elevation that is either
 * typed or taken from the planning context. load() replaces the defaults with the stored entries,
 * so it belongs before the setters, which keep lengths in metres and write them to the preferences
 * at once. outcome() stores nothing and derives its answer from the current fields on each call.
 */
#include "planning/measure/measure_mode_page_state.h"

#include <cmath>

#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "planning/measure/core/length_or_infinity_text.h"

namespace orvane::planning {

ShadowPageServices defaultShadowPageServices() {
  return {
      .planningSun = []() -> std::optional<PlanningSun> {
        const auto& positions = common::PlanningContext::instance().skyBodyPositions();
        if (!positions.valid()) return std::nullopt;
        return PlanningSun{positions.numbers().sunAltitude, positions.numbers().sunAzimuth};
      },
      .listenToSun =
          [](std::function<void()> listener) {
            return common::PlanningContext::instance().skyBodyPositions().addListener(std::move(listener));
          },
      .usFeet = [] { return common::usesImperialUnits(); },
  };
}

MeasureModePageState::MeasureModePageState(ShadowPageServices services) : services_(std::move(services)) {}

std::optional<PlanningSun> MeasureModePageState::planningSun() const {
  if (!services_.planningSun) return std::nullopt;
  auto sun = services_.planningSun();
  // outcome() tests its range with <= and >=, and NaN would pass both, so a non-finite elevation
  // is turned into no Sun here.
  if (sun && !std::isfinite(sun->elevation)) return std::nullopt;
  return sun;
}

void MeasureModePageState::load() {
  prefs_.load();
  // Any stored number but 1, or none at all, means height mode, matching what setMode() writes.
  mode_ = prefs_.getInt("mode") == 1 ? ShadowMode::shadow : ShadowMode::height;
  // A stored length that could not have been entered is not taken.
  if (const auto v = prefs_.getDouble("shadow"); v && *v > 0 && std::isfinite(*v)) shadowLength_ = *v;
  if (const auto v = prefs_.getDouble("height"); v && *v > 0 && std::isfinite(*v)) height_ = *v;
  // Unlike the lengths, a slope may be zero or negative, so only finiteness is tested.
  if (const auto v = prefs_.getDouble("slope"); v && std::isfinite(*v)) slope_ = *v;
  const bool feet = services_.usFeet && services_.usFeet();
  shadowText = formatLengthOrInfinity(shadowLength_, feet);
  heightText = formatLengthOrInfinity(height_, feet);
  slopeText = slope_ != 0 ? common::formatNumberTrimmed(slope_) : std::string();
}

void MeasureModePageState::fillSunField() {
  if (sunFieldFilled_) return;
  // Set before the Sun is read: if it is missing or below the horizon now, later calls still leave
  // the field alone.
  sunFieldFilled_ = true;
  if (const auto sun = planningSun(); sun && sun->elevation > 0) sunText = common::formatNumberTrimmed(sun->elevation);
}

void MeasureModePageState::setMode(ShadowMode mode) {
  mode_ = mode;
  prefs_.setInt("mode", mode == ShadowMode::shadow ? 1 : 0);
}

void MeasureModePageState::setTypedLength(std::optional<double> shown) {
  if (!shown || !(*shown > 0) || !std::isfinite(*shown)) return;
  const double metres = toMetres(*shown, services_.usFeet && services_.usFeet());
  // The typed length is the mode's input, not its result: in height mode it is the shadow that was
  // measured.
  if (mode_ == ShadowMode::height) {
    shadowLength_ = metres;
    prefs_.setDouble("shadow", metres);
  } else {
    height_ = metres;
    prefs_.setDouble("height", metres);
  }
}

void MeasureModePageState::setTypedSunElevation(std::optional<double> degrees) {
  sunElevationOverride_ = degrees && std::isfinite(*degrees) ? degrees : std::nullopt;
}

void MeasureModePageState::usePlanningSun() {
  const auto sun = planningSun();
  if (!sun) return;
  sunText = common::formatNumberTrimmed(sun->elevation);
  // From here the page keeps this elevation even when the planning Sun moves. One at or below the
  // horizon is taken too and makes outcome() return ShadowNoSun.
  sunElevationOverride_ = sun->elevation;
}

void MeasureModePageState::setTypedSlope(std::optional<double> degrees) {
  slope_ = degrees && std::isfinite(*degrees) ? *degrees : 0;
  prefs_.setDouble("slope", slope_);
}

ShadowOutcome MeasureModePageState::outcome() const {
  const auto sun = planningSun();
  const std::optional<double> e = sunElevationOverride_ ? sunElevationOverride_
                                  : sun                 ? std::optional<double>(sun->elevation)
                                                        : std::nullopt;
  // An override wins whatever its value: a typed 0 gives ShadowNoSun even while the planning Sun
  // stands at 35.
  if (!e || *e <= 0 || *e >= 90) return ShadowNoSun{};
  ShadowResult result{.mode = mode_, .verdict = sunElevationQuality(*e), .sunElevation = *e,
                      .sunAzimuth = sun ? sun->azimuth : std::nullopt};
  if (mode_ == ShadowMode::height) {
    const auto r = heightFromShadow(slope_, shadowLength_, shadowLengthTolerance(shadowLength_), *e);
    if (!r) return ShadowInvalid{};
    result.value = *r;
  } else {
    const auto length = shadowLengthFromHeight(slope_, height_, *e);
    if (!length) return ShadowInvalid{};
    result.value = MeasuredValue{*length, std::nullopt, std::nullopt};
  }
  return result;
}

}  // namespace orvane::planning
