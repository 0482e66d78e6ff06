/*
 * Keeps a bounded list of shared terrain patches and orders it for drawing. Adding a patch first
 * removes those it covers, then appends it, so the list runs from oldest to newest. Sorting works
 * on a copy and leaves that order alone, because trimming takes patches from the front.
 */
#include "viewfinder/scene/terrain_sector_patch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::viewfinder {
namespace {

constexpr std::size_t kMostSectorPatches = 24;

// The angle in [−π, π].
double wrapSigned(double radians) {
  const double turn = 2 * std::numbers::pi;
  double a = std::fmod(radians + std::numbers::pi, turn);
  // fmod keeps the sign of its dividend: −3π/2 shifts to −π/2, one turn makes that 3π/2, and the
  // result is π/2.
  if (a < 0) a += turn;
  return a - std::numbers::pi;
}

}  // namespace

int compareSectorPatchesFarFirst(const TerrainSectorPatch& a, const TerrainSectorPatch& b) {
  return (b.midRadius > a.midRadius) - (b.midRadius < a.midRadius);
}

SectorPatchList sectorPatchesFarFirst(const SectorPatchList& patches) {
  SectorPatchList sorted = patches;
  if (sorted.size() > 1) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return compareSectorPatchesFarFirst(*a, *b) < 0; });
  }
  return sorted;
}

bool sectorPatchCovers(const TerrainSectorPatch& patch, const TerrainSectorPatch& older) {
  return patch.imageryZoom >= older.imageryZoom && patch.innerRadius <= 1.04 * older.innerRadius &&
         patch.outerRadius >= 0.96 * older.outerRadius &&
         std::abs(wrapSigned(older.heading - patch.heading)) + older.halfAngle <= patch.halfAngle + 0.02;
}

void addSectorPatch(SectorPatchList& patches, std::shared_ptr<const TerrainSectorPatch> patch) {
  std::erase_if(patches, [&patch](const auto& older) { return sectorPatchCovers(*patch, *older); });
  patches.push_back(std::move(patch));
  if (patches.size() > kMostSectorPatches) {
    // With 25 patches this erases one, the first.
    patches.erase(patches.begin(), patches.end() - static_cast<std::ptrdiff_t>(kMostSectorPatches));
  }
}

}  // namespace orvane::viewfinder
