#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The unit of the recording's speed readouts.
enum class RecordingSpeedUnit { kmh, mph, ms };

// "km/h", "mph" or "m/s".
std::string_view recordingSpeedUnitWord(RecordingSpeedUnit unit);
// kmh → mph → ms → kmh.
RecordingSpeedUnit nextRecordingSpeedUnit(RecordingSpeedUnit unit);

// A speed given in km/h in `unit` with one decimal ("12.3 km/h"), clamped to
// 0 .. 999 (0 .. 99 in m/s); "-- km/h" without a finite value.
std::string formatRecordingSpeed(std::optional<double> speedKmh, RecordingSpeedUnit unit);

// An elapsed time (microseconds) as "07:05" below one hour, else "1:02:09".
std::string formatElapsed(std::int64_t microseconds);

// The average pace per kilometre over `distanceMeters` in the elapsed time:
// "5'07 /km"; "--'-- /km" under 1 m, without time, or above 999 min/km.
std::string formatPace(std::int64_t elapsedMicroseconds, double distanceMeters);

// Distance over the elapsed time in km/h; 0 without elapsed time.
double averageSpeedKmh(double distanceMeters, std::int64_t elapsedMicroseconds);

}  // namespace orvane::user_data
