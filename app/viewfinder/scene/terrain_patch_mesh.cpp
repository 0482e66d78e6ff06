/*
 * Reduces a patch mesh to its slice flag, distances and azimuth span, without vertex arrays.
 */
#include "viewfinder/scene/terrain_patch_mesh.h"

namespace orvane::viewfinder {

BandPatchExtent patchExtentOf(const TerrainPatchMesh& mesh) {
  return {mesh.isBandSlice, mesh.representativeDistance, mesh.farDistance, mesh.centreAzimuth, mesh.halfWidth};
}

}  // namespace orvane::viewfinder
