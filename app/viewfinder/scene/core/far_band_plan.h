#pragma once

#include <utility>
#include <vector>

namespace orvane::viewfinder {

// How a far band samples its sector: the ring distances (m, ascending, from
// the near distance to exactly the far one), the columns across the sector
// and the ring growth (each ring step is max(distance × growth, spacing)).
struct FarBandPlan {
  std::vector<double> ringDistances;
  int columnCount = 0;
  double growth = 0;
};

// The rings needed from `near` to `far` (m) with steps of max(distance ×
// growth, spacing): without growth the fixed steps alone; with growth fixed
// steps up to spacing / growth, where the growing step takes over, then
// geometric ones; counted generously (rounded up, plus one).
int farBandRowCount(double near, double far, double spacing, double growth);

// The column count (24, 28, … 256) and ring growth (0 … 0.2) that make the
// coarsest far-end spacing smallest while rows × columns stay within 16-bit
// indices (the smaller count on a tie), and the rings they give. The spacing
// is that of the elevation grid (at least 1 m), the half angle in radians.
FarBandPlan planFarBand(double halfAngle, double gridSpacing, double far, double near);

// The distance bands of a far band's rings as (first ring, last ring) pairs,
// neighbours sharing their boundary ring: a band ends at the first ring at
// least 1.4 times as far as its own first ring, or at the last ring; a last
// band stretching less than √1.4 times is joined to the one before. None for
// fewer than two rings.
std::vector<std::pair<int, int>> splitFarBands(const std::vector<double>& ringDistances);

}  // namespace orvane::viewfinder
