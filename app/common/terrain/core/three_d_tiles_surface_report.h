#pragma once

#include <optional>
#include <vector>

namespace orvane::common::inline terrain {

// What the 3D tiles page reports about the surfaces at a point: the heights
// (metres above mean sea level) of the surfaces under
// the pin in the page's order, the ground around it and the ground itself.
// A report with at least one pin surface is a success.
struct ThreeDTilesSurfaceReport {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::vector<double> pinSurfaces;
  std::optional<double> ringGround;
  std::optional<double> ground;

  bool operator==(const ThreeDTilesSurfaceReport&) const = default;
};

// What the 3D tiles show at a point compared with the elevation model.
enum class Google3DGroundKind { open, roof, bridge, gap, disagree, none };

// A report classified against the elevation model: its kind, the ground
// height (metres) and, for roof, bridge and gap, the deck height.
struct ThreeDTilesGround {
  Google3DGroundKind kind = Google3DGroundKind::none;
  std::optional<double> groundHeight;
  std::optional<double> deckHeight;

  bool operator==(const ThreeDTilesGround&) const = default;
};

// Classifies a report: none without a report or without its ground; disagree
// when a model height is given and no height of the report (ground, pin
// surfaces, ring ground) lies within 15 m of it; bridge or roof when the first
// pin surface stands more than 2.5 m above the ground (bridge when another pin
// surface lies within 2.5 m of the ground); gap when only the ring ground does;
// else open.
ThreeDTilesGround classifyThreeDTilesGround(const std::optional<ThreeDTilesSurfaceReport>& report,
                                            std::optional<double> modelGroundHeight);

}  // namespace orvane::common::terrain
