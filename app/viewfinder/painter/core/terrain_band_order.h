#pragma once

#include <cstddef>
#include <vector>

namespace orvane::viewfinder {

// What the drawing order of terrain patch meshes reads of each.
struct BandPatchExtent {
  bool isBandSlice = false;
  double representativeDistance = 0;  // metres
  double farDistance = 0;             // metres
  double centreAzimuth = 0;           // radians
  double halfWidth = 0;               // radians
};

// `angle` brought into −π..π.
double wrapToPi(double angle);

// Whether the band slice `band` covers the grid patch `patch`: the patch is
// not a band slice, `band` is one, the patch reaches no farther and its
// azimuth span lies inside the band's. The caller tells two distinct meshes.
bool coveredByBand(const BandPatchExtent& patch, const BandPatchExtent& band);

// The indices of the patches to draw, in drawing order: the grid patches no
// band slice covers, far to near, then the band slices, far to near.
std::vector<std::size_t> terrainBandDrawOrder(const std::vector<BandPatchExtent>& patches);

}  // namespace orvane::viewfinder
