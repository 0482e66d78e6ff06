/*
 * Holds the inputs of a hyperlapse plan and writes each accepted change straight to the
 * preferences, from which restore reads them back. The distance is held twice, as the typed text
 * and as the last valid number, so half-typed text does not disturb the plan.
 */
#include "planning/exposure/hyperlapse_page_state.h"

#include <cstdio>

namespace orvane::planning {

void HyperlapsePageState::restore() {
  prefs_.load();
  // The range check comes before the cast, so a stored number without a matching mode leaves the
  // current one in place.
  if (const auto mode = prefs_.getInt("mode"); mode && (*mode == 0 || *mode == 1)) {
    inputs_.mode = static_cast<HyperlapseMode>(*mode);
  }
  const auto positive = [this](const char* key, double& field) {
    // A missing key, 0, a negative number or NaN, for which the comparison is false, leaves the
    // field as it was.
    if (const auto value = prefs_.getDouble(key); value && *value > 0) field = *value;
  };
  positive("distanceKm", inputs_.distanceKm);
  positive("intervalSec", inputs_.intervalSec);
  positive("durationMin", inputs_.durationMin);
  positive("moveMeters", inputs_.moveMeters);
  positive("fps", inputs_.fps);
  if (const auto ms = prefs_.getInt("startMs")) {
    startTime_ = base::DateTime::fromMillisecondsSinceEpoch(*ms);
  } else {
    startTime_.reset();
  }
  // Runs after the stored distance has been applied, so the text field opens with the number the
  // plan uses.
  distanceText_ = formatPlainNumber(inputs_.distanceKm);
}

void HyperlapsePageState::onDistanceTextChanged(const std::string& text) {
  // The text is kept even if it does not parse. Clearing the field after 2.5 leaves an empty text
  // while distanceKm stays 2.5.
  distanceText_ = text;
  const auto km = parsePositiveNumber(text);
  if (!km) return;
  inputs_.distanceKm = *km;
  prefs_.setDouble("distanceKm", *km);
}

void HyperlapsePageState::setMode(HyperlapseMode mode) {
  inputs_.mode = mode;
  prefs_.setInt("mode", static_cast<int>(mode));
}

void HyperlapsePageState::setIntervalSec(double seconds) {
  inputs_.intervalSec = seconds;
  prefs_.setDouble("intervalSec", seconds);
}

void HyperlapsePageState::setDurationMin(double minutes) {
  inputs_.durationMin = minutes;
  prefs_.setDouble("durationMin", minutes);
}

void HyperlapsePageState::setMoveMeters(double metres) {
  inputs_.moveMeters = metres;
  prefs_.setDouble("moveMeters", metres);
}

void HyperlapsePageState::setFps(double fps) {
  inputs_.fps = fps;
  prefs_.setDouble("fps", fps);
}

void HyperlapsePageState::setStartTime(base::DateTime time) {
  startTime_ = time;
  prefs_.setInt("startMs", time.millisecondsSinceEpoch());
}

std::string formatHyperlapseStartTime(const base::DateTime& time) {
  char buffer[48];
  // Pads to two digits, as in 2024-03-05 07:09; snprintf cuts an overlong result to the buffer and
  // does not overrun it.
  std::snprintf(buffer, sizeof buffer, "%lld-%02d-%02d %02d:%02d", static_cast<long long>(time.year()),
                static_cast<int>(time.month()), static_cast<int>(time.day()), static_cast<int>(time.hour()),
                static_cast<int>(time.minute()));
  return buffer;
}

}  // namespace orvane::planning
