#include "common/terrain/core/three_d_tiles_surface_report.h"

#include <cmath>

namespace orvane::common::inline terrain {
namespace {

constexpr double kAgreementM = 15;
constexpr double kStructureM = 2.5;

bool within(double a, double b, double limit) { return std::abs(a - b) <= limit; }

}  // namespace

ThreeDTilesGround classifyThreeDTilesGround(const std::optional<ThreeDTilesSurfaceReport>& report,
                                            std::optional<double> modelGroundHeight) {
  if (!report || !report->ground) return {};
  const double ground = *report->ground;
  if (modelGroundHeight) {
    bool agrees = within(ground, *modelGroundHeight, kAgreementM);
    for (double surface : report->pinSurfaces) agrees = agrees || within(surface, *modelGroundHeight, kAgreementM);
    if (report->ringGround) agrees = agrees || within(*report->ringGround, *modelGroundHeight, kAgreementM);
    if (!agrees) return {Google3DGroundKind::disagree, ground, std::nullopt};
  }
  if (!report->pinSurfaces.empty() && report->pinSurfaces.front() - ground > kStructureM) {
    const double deck = report->pinSurfaces.front();
    for (double surface : report->pinSurfaces) {
      if (within(surface, ground, kStructureM)) return {Google3DGroundKind::bridge, ground, deck};
    }
    return {Google3DGroundKind::roof, ground, deck};
  }
  if (report->ringGround && *report->ringGround - ground > kStructureM) {
    return {Google3DGroundKind::gap, ground, *report->ringGround};
  }
  return {Google3DGroundKind::open, ground, std::nullopt};
}

}  // namespace orvane::common::terrain
