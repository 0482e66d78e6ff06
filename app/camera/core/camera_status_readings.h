#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_status.h"

namespace orvane::camera {

// How the drivers turn a body's raw property values into status fields,
// where a make reports a value in its own way. None: the body's value does
// not count as a report.

// Sony 0x5007: kept when not 0 and at most 32766.
std::optional<std::int64_t> sonyApertureReading(std::int64_t raw);
// Nikon 0x5007: kept when above 0 and below 0x7FFF.
std::optional<std::int64_t> nikonApertureReading(std::int64_t raw);
// Sony 0xD218 and Fujifilm 0x5001: a percentage from 0 to 100.
std::optional<std::int64_t> percentBatteryReading(std::int64_t raw);
// Canon 0xD111: the levels 0, 1, 2, 4 and 5 read as 10, 50, 100, 75 and 25 per cent.
std::optional<std::int64_t> canonBatteryReading(std::int64_t raw);
// Sony 0x5010: a signed 32-bit value.
std::int64_t sonyExposureCompensationReading(std::int64_t raw);
// Sony 0xD004 in millimetres: 0xFFFFFFFF is infinity, 0 is none.
std::optional<double> sonyFocusDistanceReading(std::int64_t raw);

// Sony 0xD254: the magnifier level (bits 32 to 47) and point (x bits 16 to
// 31, y bits 0 to 15).
struct MagnifierReading {
  std::int64_t magnification = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;

  bool operator==(const MagnifierReading&) const = default;
};
MagnifierReading sonyMagnifierReading(std::int64_t raw);
// Sony: the magnifier works when 0xD254 is writable and the model (upper
// case, letters and digits only) does not end with "ILCE1M2".
bool sonyMagnifierAvailable(bool magnifierWritable, const std::string& modelName);

// Canon: what can be written follows the exposure program 0xD105: 0 ISO;
// 1 ISO and shutter; 2 and 4 aperture and ISO; 3 all three; others none.
CameraStatusWritable canonWritableForProgram(std::int64_t program);

// Nikon's 32-bit shutter property 0xD100 as status values: 2^32 added to the
// unsigned value, so that its codes never meet those of 0x500D.
std::int64_t nikonLongShutterReading(std::int64_t raw);
// Its choices the same way, keeping only the entries 1 to 0xFFFFFFFC.
std::vector<std::int64_t> nikonLongShutterChoices(const std::vector<std::int64_t>& raw);

}  // namespace orvane::camera
