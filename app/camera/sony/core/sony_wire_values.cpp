#include "camera/sony/core/sony_wire_values.h"

#include <limits>

#include "camera/ptp/core/ptp_bytes.h"

namespace orvane::camera {

namespace {

constexpr std::uint16_t kObjectAdded = 0xC201;
constexpr std::uint16_t kShutterSpeed = 0xD20D;

std::vector<std::uint8_t> littleEndian(std::uint64_t v, int bytes) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
  return out;
}

}  // namespace

std::vector<std::uint8_t> sonyButtonValue(bool pressed) { return u16Le(pressed ? 2 : 1); }
std::vector<std::uint8_t> u16Le(std::uint64_t v) { return littleEndian(v & 0xFFFF, 2); }
std::vector<std::uint8_t> u32Le(std::uint64_t v) { return littleEndian(v & 0xFFFFFFFF, 4); }
std::vector<std::uint8_t> u64Le(std::uint64_t v) { return littleEndian(v, 8); }

std::optional<double> sonyExposureNumber(std::uint16_t code, std::optional<std::int64_t> raw) {
  if (!raw) return std::nullopt;
  if (code != kShutterSpeed) return static_cast<double>(*raw);
  if (*raw == 0 || *raw == 0xFFFFFFFF) return std::numeric_limits<double>::infinity();
  const auto numerator = static_cast<double>((*raw >> 16) & 0xFFFF);
  const auto denominator = static_cast<double>(*raw & 0xFFFF);
  if (denominator == 0) return std::nullopt;
  return numerator / denominator;
}

std::optional<std::uint32_t> parseObjectAddedHandle(std::span<const std::uint8_t> event) {
  std::optional<std::uint32_t> handle;
  if (event.size() >= 16 && ptpU16At(event, 6) == kObjectAdded) {
    handle = ptpU32At(event, 12);
  } else if (event.size() >= 18 && ptpU32At(event, 4) == 8 && ptpU16At(event, 8) == kObjectAdded) {
    handle = ptpU32At(event, 14);
  } else if (event.size() >= 10 && ptpU16At(event, 0) == kObjectAdded) {
    handle = ptpU32At(event, 6);
  }
  if (handle && (*handle == 0 || *handle == 0xFFFFFFFF)) return std::nullopt;
  return handle;
}

}  // namespace orvane::camera
