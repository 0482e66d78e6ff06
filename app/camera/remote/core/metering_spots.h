#pragma once

#include <optional>

namespace orvane::camera {

// A bright or dark spot found in a live frame: brightness 0..255 and its
// centre and radius as fractions of the frame.
struct DetectedSpot {
  double brightness = 0;
  double x = 0.5;
  double y = 0.5;
  double radius = 0;
};

// A metered spot: its exposure value, pixel brightness, centre and radius.
struct SpotReading {
  double exposureValue = 0;
  double brightness = 0;
  double x = 0.5;
  double y = 0.5;
  double radius = 0;
};

// The two spots the user marked on the live view for an exposure probe.
struct SpotRegion {
  DetectedSpot highlight;
  DetectedSpot shadow;
};

// The reading of a detected spot at `exposureValue`; none for a spot that is
// clipped black or white (brightness outside 9..249).
std::optional<SpotReading> spotReadingOf(const DetectedSpot& spot, double exposureValue);

// Whether the metering overlay must be drawn again: the spot's or the
// reading's centre or brightness changed (absent equals only absent; radii
// and the exposure value are not compared).
bool meteringOverlayChanged(const std::optional<DetectedSpot>& spot, const std::optional<SpotReading>& reading,
                            const std::optional<DetectedSpot>& previousSpot,
                            const std::optional<SpotReading>& previousReading);

}  // namespace orvane::camera
