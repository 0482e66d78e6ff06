#pragma once

#include <optional>
#include <vector>

namespace orvane::camera {

// The Tuning Assistant's last status from the SharpCap bridge: the frame cut
// into tiles, each tile's texture and brightness (none where unmeasured),
// and the solar disc, all in frame pixels. A width or height of 0 is unknown.
struct TuneStatus {
  bool ready = false;
  int tilesX = 0;
  int tilesY = 0;
  double tileSize = 0;
  std::vector<std::optional<double>> texture;
  std::vector<std::optional<double>> brightness;
  double discCenterX = 0;
  double discCenterY = 0;
  double discRadius = 0;
  int width = 0;
  int height = 0;

  bool operator==(const TuneStatus&) const = default;
};

// The Sun's or the Moon's disc that the bridge's tracking located, in frame
// pixels; a frame width or height of 0 is unknown.
struct DiscLocation {
  double x = 0;
  double y = 0;
  double radius = 0;
  int width = 0;
  int height = 0;

  bool operator==(const DiscLocation&) const = default;
};

}  // namespace orvane::camera
