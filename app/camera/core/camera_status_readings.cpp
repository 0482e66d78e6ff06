#include "camera/core/camera_status_readings.h"

#include <cctype>
#include <limits>

namespace orvane::camera {

namespace {

constexpr std::int64_t kTwoToThe32 = std::int64_t{1} << 32;

}  // namespace

std::optional<std::int64_t> sonyApertureReading(std::int64_t raw) {
  if (raw == 0 || raw > 32766) return std::nullopt;
  return raw;
}

std::optional<std::int64_t> nikonApertureReading(std::int64_t raw) {
  if (raw <= 0 || raw >= 0x7FFF) return std::nullopt;
  return raw;
}

std::optional<std::int64_t> percentBatteryReading(std::int64_t raw) {
  if (raw < 0 || raw > 100) return std::nullopt;
  return raw;
}

std::optional<std::int64_t> canonBatteryReading(std::int64_t raw) {
  switch (raw) {
    case 0:
      return 10;
    case 1:
      return 50;
    case 2:
      return 100;
    case 4:
      return 75;
    case 5:
      return 25;
    default:
      return std::nullopt;
  }
}

std::int64_t sonyExposureCompensationReading(std::int64_t raw) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
}

std::optional<double> sonyFocusDistanceReading(std::int64_t raw) {
  if (raw == 0xFFFFFFFF) return std::numeric_limits<double>::infinity();
  if (raw == 0) return std::nullopt;
  return static_cast<double>(raw);
}

MagnifierReading sonyMagnifierReading(std::int64_t raw) {
  const auto bits = static_cast<std::uint64_t>(raw);
  return {static_cast<std::int64_t>(bits >> 32 & 0xFFFF), static_cast<std::int64_t>(bits >> 16 & 0xFFFF),
          static_cast<std::int64_t>(bits & 0xFFFF)};
}

bool sonyMagnifierAvailable(bool magnifierWritable, const std::string& modelName) {
  if (!magnifierWritable) return false;
  std::string normalized;
  for (const char c : modelName) {
    if (std::isalnum(static_cast<unsigned char>(c))) normalized += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const std::string excluded = "ILCE1M2";
  return normalized.size() < excluded.size() ||
         normalized.compare(normalized.size() - excluded.size(), excluded.size(), excluded) != 0;
}

CameraStatusWritable canonWritableForProgram(std::int64_t program) {
  switch (program) {
    case 0:
      return {.iso = true};
    case 1:
      return {.iso = true, .shutter = true};
    case 2:
    case 4:
      return {.aperture = true, .iso = true};
    case 3:
      return {.aperture = true, .iso = true, .shutter = true};
    default:
      return {};
  }
}

std::int64_t nikonLongShutterReading(std::int64_t raw) {
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(raw)) + kTwoToThe32;
}

std::vector<std::int64_t> nikonLongShutterChoices(const std::vector<std::int64_t>& raw) {
  std::vector<std::int64_t> choices;
  for (const std::int64_t value : raw) {
    const std::uint32_t code = static_cast<std::uint32_t>(value);
    if (code >= 1 && code <= 0xFFFFFFFC) choices.push_back(static_cast<std::int64_t>(code) + kTwoToThe32);
  }
  return choices;
}

}  // namespace orvane::camera
