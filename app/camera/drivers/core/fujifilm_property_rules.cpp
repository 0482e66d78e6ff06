/*
 * Pure arithmetic for the Fujifilm driver: live-view pacing, the byte form of property values and
 * the set of response codes that count as accepted.
 */
#include "camera/drivers/core/fujifilm_property_rules.h"

#include <algorithm>

namespace orvane::camera {

std::chrono::milliseconds nextFujifilmLiveViewPause(std::chrono::milliseconds pause, std::chrono::milliseconds readyAfter) {
  // Integer division truncates before the 4 comes off: pause 20 and ready after 13 give 99 / 4 =
  // 24, then 20 again.
  const long long next = (pause.count() + readyAfter.count()) * 3 / 4 - 4;
  return std::chrono::milliseconds(std::max(0LL, next));
}

std::vector<std::uint8_t> encodeFujifilmValue(std::optional<std::uint16_t> dataType, std::int64_t value) {
  const std::uint16_t type = dataType.value_or(0x0004);
  const std::size_t width = (type == 0x0001 || type == 0x0002) ? 1 : (type == 0x0003 || type == 0x0004) ? 2 : 4;
  std::vector<std::uint8_t> bytes(width);
  const auto raw = static_cast<std::uint64_t>(value);
  // Bytes above the width are dropped: 500 in two bytes becomes F4 01, and -1 becomes FF FF.
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(raw >> (8 * i));
  return bytes;
}

bool isAcceptedFujifilmWrite(std::uint16_t response) {
  return response == 0x2001 || response == 0x2005 || response == 0x2008 || response == 0x2013 || response == 0x2018;
}

}  // namespace orvane::camera
