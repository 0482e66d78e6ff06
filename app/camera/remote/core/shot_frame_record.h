#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::camera {

// One shot's timing as the shoot controller tracked it.
struct ShotFrameRecord {
  std::int64_t shotNumber = 0;
  std::string label;            // "2s f/8 ISO 400"
  std::string writtenSettings;  // "iso=0x190 shutter=0x10019"
  std::int64_t pressMs = 0;     // end of the settings step to the end of the release
  std::int64_t holdMs = 0;      // the requested exposure time
  std::int64_t landedMs = -1;   // the wait for the shot to land; -1 when not waited for
  std::int64_t appliedMs = 0;   // what the settings step took
  std::optional<std::int64_t> captureCountBefore;
};

}  // namespace orvane::camera
