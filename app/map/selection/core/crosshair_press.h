#pragma once

#include <cstdint>
#include <optional>

namespace orvane::map {

// The last pointer press on the screen (global logical pixels) and when it
// happened (microseconds on a monotonic clock).
struct PointerPress {
  double x = 0;
  double y = 0;
  std::int64_t atMicros = 0;
};

// The map-centre crosshair's box on the screen (global logical pixels).
struct CrosshairBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

inline constexpr std::int64_t kCrosshairPressMaxAgeMicros = 1'500'000;
inline constexpr double kCrosshairPressRadius = 22;

// Whether a tap now counts as aimed at the crosshair: a press recorded at
// most 1.5 s ago (older than 1,500,000 microseconds is too old) at most 22
// logical pixels from the centre of the crosshair's box.
bool pressAimedAtCrosshair(const std::optional<PointerPress>& press, const std::optional<CrosshairBox>& box,
                           std::int64_t nowMicros);

}  // namespace orvane::map
