#include "camera/remote/core/metering_spots.h"

namespace orvane::camera {

std::optional<SpotReading> spotReadingOf(const DetectedSpot& spot, double exposureValue) {
  if (spot.brightness < 9 || spot.brightness > 249) return std::nullopt;
  return SpotReading{exposureValue, spot.brightness, spot.x, spot.y, spot.radius};
}

namespace {

template <typename T>
bool sameCentreAndBrightness(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->x == b->x && a->y == b->y && a->brightness == b->brightness;
}

}  // namespace

bool meteringOverlayChanged(const std::optional<DetectedSpot>& spot, const std::optional<SpotReading>& reading,
                            const std::optional<DetectedSpot>& previousSpot,
                            const std::optional<SpotReading>& previousReading) {
  return !sameCentreAndBrightness(spot, previousSpot) || !sameCentreAndBrightness(reading, previousReading);
}

}  // namespace orvane::camera
