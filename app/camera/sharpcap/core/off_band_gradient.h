#pragma once

#include <optional>
#include <vector>

#include "camera/sharpcap/core/tune_status.h"

namespace orvane::camera {

// Which way a narrow-band filter is off band across the solar disc: the
// slope (gx, gy) of a plane fitted to every tile's off-band value, and the
// plane's value gx·x + gy·y at each tile (none for a tile without values).
struct OffBandFit {
  double gx = 0;
  double gy = 0;
  std::vector<std::optional<double>> values;  // by tile index, row-major
};

// The least-squares fit of each tile's (brightness − 1) / 0.1 − (texture − 1)
// / 0.3 against (1, x, y, x² + y²), x and y the tile centre's offset from the
// disc centre in disc radii. None when the status is not ready, the disc
// radius, tile size or tiles across is not positive, fewer than 8 tiles have
// both values, or the normal equations are singular (a pivot below 1e-9).
std::optional<OffBandFit> offBandGradient(const TuneStatus& status);

}  // namespace orvane::camera
