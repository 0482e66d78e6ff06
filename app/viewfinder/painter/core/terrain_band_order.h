#pragma once

#include <cstddef>
#include <vector>

namespace orvane::viewfinder {

// What the drawing order of terrain patch meshes reads of each.
struct BandPatchExtent {
  bool band = false;
  double sortDistance = 0;      // metres
  double farthestDistance = 0;  // metres
  double centreBearing = 0;     // radians
  double halfWidth = 0;         // radians
};

// `angle` brought into −π..π.
double wrapToPi(double angle);

// Whether band patch `band` covers plain patch `plain`: the plain one reaches
// no farther and its bearing range lies inside the band's.
bool bandCoversPatch(const BandPatchExtent& band, const BandPatchExtent& plain);

// The indices of the patches to draw, in drawing order: the plain patches no
// band patch covers, far to near, then the band patches, far to near.
std::vector<std::size_t> terrainBandDrawOrder(const std::vector<BandPatchExtent>& patches);

}  // namespace orvane::viewfinder
