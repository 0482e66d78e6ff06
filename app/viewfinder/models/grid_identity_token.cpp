#include "viewfinder/models/grid_identity_token.h"

#include <unordered_map>

namespace orvane::viewfinder {
namespace {

struct Association {
  std::weak_ptr<const common::ElevationGrid> grid;
  std::shared_ptr<const GridIdentity> token;
};

}  // namespace

std::shared_ptr<const GridIdentity> gridIdentityToken(const std::shared_ptr<const common::ElevationGrid>& grid) {
  static std::unordered_map<const common::ElevationGrid*, Association> associations;
  if (!grid) return nullptr;
  // Grids that went are forgotten here, so the table holds only live ones.
  std::erase_if(associations, [](const auto& entry) { return entry.second.grid.expired(); });
  Association& entry = associations[grid.get()];
  if (!entry.token) entry = {grid, std::make_shared<const GridIdentity>()};
  return entry.token;
}

}  // namespace orvane::viewfinder
