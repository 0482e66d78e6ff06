/*
 * Turns raw recording figures (speed in km/h, microseconds, metres) into the short texts of the
 * readouts. The functions hold no state and can be called in any order. Speed texts take their
 * suffix from the unit word function, and the unit stepping function supplies the next unit in the
 * cycle. Missing or unusable input gives a dash placeholder or zero instead of an error.
 */
#include "user_data/tracks/recording/ui/recording_readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::user_data {

std::string_view recordingSpeedUnitWord(RecordingSpeedUnit unit) {
  switch (unit) {
    case RecordingSpeedUnit::kmh: return "km/h";
    case RecordingSpeedUnit::mph: return "mph";
    case RecordingSpeedUnit::ms: return "m/s";
  }
  return "km/h";
}

RecordingSpeedUnit nextRecordingSpeedUnit(RecordingSpeedUnit unit) {
  switch (unit) {
    case RecordingSpeedUnit::kmh: return RecordingSpeedUnit::mph;
    case RecordingSpeedUnit::mph: return RecordingSpeedUnit::ms;
    case RecordingSpeedUnit::ms: return RecordingSpeedUnit::kmh;
  }
  return RecordingSpeedUnit::kmh;
}

std::string formatRecordingSpeed(std::optional<double> speedKmh, RecordingSpeedUnit unit) {
  const std::string word(recordingSpeedUnitWord(unit));
  // The finite test must come before the clamp: NaN passes through std::clamp unchanged and would
  // be printed, and infinity would show as 999.0.
  if (!speedKmh || !std::isfinite(*speedKmh)) return "-- " + word;
  double value = *speedKmh;
  double limit = 999.0;
  if (unit == RecordingSpeedUnit::mph) value *= 0.621371;
  if (unit == RecordingSpeedUnit::ms) {
    value /= 3.6;
    limit = 99.0;
  }
  // The limit applies after conversion: 36 km/h gives "10.0 m/s", while anything above 356.4 km/h
  // stays at "99.0 m/s".
  value = std::clamp(value, 0.0, limit);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ", value);
  return text + word;
}

std::string formatElapsed(std::int64_t microseconds) {
  const std::int64_t hours = microseconds / 3'600'000'000;
  // Each part subtracts the larger units already shown, and fractions are dropped. 3'729'000'000
  // µs gives 1 hour, 62 - 60 = 2 minutes and 3729 - 3720 = 9 seconds, so "1:02:09".
  const std::int64_t minutes = microseconds / 60'000'000 - hours * 60;
  const std::int64_t seconds = microseconds / 1'000'000 - (microseconds / 60'000'000) * 60;
  char text[48];
  if (hours < 1) {
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
  }
  return text;
}

std::string formatPace(std::int64_t elapsedMicroseconds, double distanceMeters) {
  static const std::string kNoPace = "--'-- /km";
  // Written as a negated comparison so that a NaN distance also ends here.
  if (!(distanceMeters >= 1.0)) return kNoPace;
  const std::int64_t milliseconds = elapsedMicroseconds / 1000;
  if (milliseconds <= 0) return kNoPace;
  // Minutes divided by kilometres: 307'000 ms over 1000 m gives 5.1167, which prints as "5'07
  // /km".
  const double pace = static_cast<double>(milliseconds) / 60'000.0 / (distanceMeters / 1000.0);
  if (!std::isfinite(pace) || pace > 999.0) return kNoPace;
  const double minutes = std::floor(pace);
  // Seconds that round up to 60 stay at 59: the minutes are not carried.
  const double seconds = std::clamp(std::round((pace - minutes) * 60.0), 0.0, 59.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f'%02d /km", minutes, static_cast<int>(seconds));
  return text;
}

double averageSpeedKmh(double distanceMeters, std::int64_t elapsedMicroseconds) {
  // Converting to double first keeps fractions of a millisecond. 5000 m in 1'800'000'000 µs is 0.5
  // h, so 10 km/h; zero or negative time skips the division.
  const double hours = static_cast<double>(elapsedMicroseconds) / 1000.0 / 3'600'000.0;
  if (hours > 0) return (distanceMeters / 1000.0) / hours;
  return 0.0;
}

}  // namespace orvane::user_data
