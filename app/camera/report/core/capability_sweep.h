#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// What one GetDevicePropDesc of the capability sweep gave for a property.
struct SweepEntry {
  std::optional<std::uint16_t> dataType;  // none when no descriptor was decoded
  bool writable = false;                  // the descriptor's get/set value was 1
  std::int64_t currentValue = 0;
  std::vector<std::int64_t> acceptedValues;
  std::optional<std::uint16_t> refusalCode;  // the response when the camera refused the descriptor

  // A data type and no refusal.
  bool described() const { return dataType && !refusalCode; }
  bool settable() const { return described() && writable; }
};

// The sweep of a camera's device properties made after it connects.
struct CapabilitySweep {
  std::string cameraLabel;
  std::map<std::uint16_t, SweepEntry> entries;  // by property code
  int codesAsked = 0;
  std::chrono::microseconds elapsed{0};
  std::optional<std::string> stopReason;
};

// described + " described, " + settable + " settable, " + refused +
// " refused, of " + asked + " asked in " + whole ms + "ms", then " — stopped: "
// and the reason when the sweep stopped early. Every entry that is not
// described counts as refused.
std::string capabilitySweepSummary(const CapabilitySweep& sweep);

}  // namespace orvane::camera
