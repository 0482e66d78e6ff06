#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// Standard PTP properties a Fujifilm body describes its exposure with.
inline constexpr std::uint16_t kFujifilmBatteryLevel = 0x5001;
inline constexpr std::uint16_t kFujifilmFNumber = 0x5007;
inline constexpr std::uint16_t kFujifilmExposureTime = 0x500D;
inline constexpr std::uint16_t kFujifilmExposureProgram = 0x500E;
inline constexpr std::uint16_t kFujifilmExposureIndex = 0x500F;
inline constexpr std::uint16_t kFujifilmExposureBias = 0x5010;
// Fujifilm's own switches for remote control.
inline constexpr std::uint16_t kFujifilmPriorityMode = 0xD207;
inline constexpr std::uint16_t kFujifilmPcMode = 0xD38C;

// The next pause before a live-view frame: ((P + T) × 3 / 4) − 4 ms, never
// negative, for the pause P now and the time T the last frame needed to
// become ready (both truncated to whole milliseconds). It settles a few
// milliseconds short of the body's frame interval.
std::chrono::milliseconds nextFujifilmLiveViewPause(std::chrono::milliseconds pause, std::chrono::milliseconds readyAfter);

// A raw value as the data phase of a property write: little-endian, 2 bytes
// for the 16-bit data types, 1 byte for the 8-bit ones, 4 bytes otherwise;
// 16-bit when the data type is not known.
std::vector<std::uint8_t> encodeFujifilmValue(std::optional<std::uint16_t> dataType, std::int64_t value);

// Whether a property write's answer counts as accepted (0x2001, 0x2005,
// 0x2008, 0x2013, 0x2018): the body takes or politely ignores the value.
bool isAcceptedFujifilmWrite(std::uint16_t response);

}  // namespace orvane::camera
