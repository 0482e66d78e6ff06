#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace orvane::camera {

// EOS property codes this driver reads.
inline constexpr std::uint32_t kCanonExposureMode = 0xD105;  // 4 is bulb
inline constexpr std::uint32_t kCanonDriveMode = 0xD106;
inline constexpr std::uint32_t kCanonFocusMode = 0xD108;

// The Canon EOS driver's view of the body's properties, as its property
// reports leave them.
class CanonCameraDriver {
 public:
  // The current value of each property the body reported, by code.
  std::map<std::uint32_t, std::uint32_t> propertyValues;
  // The allowed values of each property that has a list, by code.
  std::map<std::uint32_t, std::vector<std::uint32_t>> allowedValues;

  // The allowed exposure modes (0xD105); empty when the body reported none.
  std::vector<std::uint32_t> exposureModeChoices() const;
  // The allowed focus modes (0xD108); empty when the body reported none.
  std::vector<std::uint32_t> focusModeChoices() const;
  // The current drive mode (0xD106), or none before the body reported it.
  std::optional<std::uint32_t> driveMode() const;
};

}  // namespace orvane::camera
