#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "viewfinder/scene/core/terrain_vertex_projection.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// What a terrain mesh's projection depends on besides its vertices: the
// pose and picture size, the flat height every vertex is drawn at (none: its
// own), and whether depths are worked out (depth of field).
struct TerrainProjectionKey {
  ViewCameraPose pose{};
  ViewportSize size{};
  std::optional<double> flatHeight;
  bool withDepths = false;

  friend bool operator==(const TerrainProjectionKey&, const TerrainProjectionKey&) = default;
};

// Projections of terrain meshes kept across frames and painters, so that a
// still camera projects no vertex again. Each painter holds its own copy of
// the scene's arrays, so an entry belongs to the positions it was made from
// by value, not by address: it answers while the key is equal and the
// positions and the azimuths hold the very values it was made from (NaN
// matching NaN). It holds the entries of the last kMaxEntries meshes; one
// thread at a time.
class TerrainProjectionCache {
 public:
  static constexpr std::size_t kMaxEntries = 64;

  // The projection stored for the mesh, or null (counted as a miss).
  std::shared_ptr<const TerrainVertexProjection> lookup(std::span<const double> positions,
                                                        const TerrainProjectionKey& key,
                                                        std::span<const double> azimuths);
  // Keeps copies of the positions and azimuths with the projection as the
  // entry of those positions, replacing an earlier one.
  void store(std::span<const double> positions, const TerrainProjectionKey& key, std::span<const double> azimuths,
             std::shared_ptr<const TerrainVertexProjection> projection);

  int hits() const { return hits_; }
  int misses() const { return misses_; }

 private:
  struct Entry {
    TerrainProjectionKey key;
    std::vector<double> positions;
    std::vector<double> azimuths;
    std::shared_ptr<const TerrainVertexProjection> projection;
  };
  std::deque<Entry> entries_;  // oldest first
  int hits_ = 0;
  int misses_ = 0;
};

}  // namespace orvane::viewfinder
