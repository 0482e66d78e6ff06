#include "camera/ui/camera_page_layout.h"

#include <algorithm>

namespace orvane::camera {

int portraitLockQuarterTurns(double width, double height, const std::vector<ScreenOrientation>& requested) {
  if (requested.empty()) return 0;
  const bool landscape = std::ranges::any_of(requested, [](ScreenOrientation o) {
    return o == ScreenOrientation::landscapeLeft || o == ScreenOrientation::landscapeRight;
  });
  return !landscape && height > width ? 1 : 0;
}

double cameraSideButtonSlotWidth(double screenWidth) { return std::clamp((screenWidth - 176) / 2 - 16, 44.0, 160.0); }

}  // namespace orvane::camera
