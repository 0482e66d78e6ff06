#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// The ISO wheel's text of a raw code: Nikon "AUTO" for 0xFFFFFFFF and the
// decimal code otherwise; the other makes the decoded ISO number, or "AUTO"
// for their auto and unset codes.
std::string isoWheelLabel(CameraBrand brand, std::int64_t code);

// The ISO wheel's title: `title`, with " · AUTO" when auto ISO is on and the
// current value's text (none without a value) does not already say "AUTO".
std::string isoWheelTitle(const std::string& title, bool isoAuto, const std::optional<std::string>& currentText);

// The exposure-mode wheel's choices and value, in the codes the wheel writes.
struct ExposureModeWheel {
  std::vector<std::int64_t> options;
  std::int64_t current = 0;

  bool operator==(const ExposureModeWheel&) const = default;
};

// Canon keeps its codes 0 to 4; the other makes keep the codes whose low 16
// bits are 1 to 4, as those bits. Sorted without duplicates; none left gives
// 1 to 4. The current mode (Canon as is, else its low 16 bits; without one
// the first option, or 1 outside Canon) falls back to the first option when
// it is not offered.
ExposureModeWheel exposureModeWheel(CameraBrand brand, const std::vector<std::int64_t>& choices,
                                    std::optional<std::int64_t> current);

}  // namespace orvane::camera
