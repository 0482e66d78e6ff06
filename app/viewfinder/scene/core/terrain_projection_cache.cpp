/*
 * Remembers finished vertex projections and finds them again by comparing the contents of the mesh
 * arrays. A caller looks up first and, on null, projects the mesh and stores the result. Storing
 * moves a mesh to the newest end of the queue, while a lookup changes only the counters.
 */
#include "viewfinder/scene/core/terrain_projection_cache.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

bool sameValues(std::span<const double> a, std::span<const double> b) {
  // NaN never equals itself, so without the extra test a mesh with a NaN azimuth would miss every
  // time. Spans of different lengths are unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

}  // namespace

std::shared_ptr<const TerrainVertexProjection> TerrainProjectionCache::lookup(std::span<const double> positions,
                                                                              const TerrainProjectionKey& key,
                                                                              std::span<const double> azimuths) {
  // Newest first: a still camera finds its meshes at once.
  const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                  [&](const Entry& entry) { return sameValues(entry.positions, positions); });
  // Storing keeps one entry per set of positions, so if this one has another key or other
  // azimuths, no older entry can match.
  if (found != entries_.rend() && found->key == key && sameValues(found->azimuths, azimuths)) {
    ++hits_;
    return found->projection;
  }
  ++misses_;
  return nullptr;
}

void TerrainProjectionCache::store(std::span<const double> positions, const TerrainProjectionKey& key,
                                   std::span<const double> azimuths,
                                   std::shared_ptr<const TerrainVertexProjection> projection) {
  // A mesh seen again under a new pose keeps its copied arrays: a moving
  // camera copies no mesh per frame.
  const auto held = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& entry) { return sameValues(entry.positions, positions); });
  Entry entry;
  if (held != entries_.end()) {
    // The entry is moved out before the erase, which destroys the element and invalidates the
    // iterator.
    entry = std::move(*held);
    entries_.erase(held);
    if (!sameValues(entry.azimuths, azimuths)) entry.azimuths.assign(azimuths.begin(), azimuths.end());
  } else {
    entry.positions.assign(positions.begin(), positions.end());
    entry.azimuths.assign(azimuths.begin(), azimuths.end());
  }
  entry.key = key;
  entry.projection = std::move(projection);
  // A held mesh has already been taken out, so updating one in a full cache evicts nothing; only a
  // new mesh pushes out the one stored longest ago.
  if (entries_.size() >= kMaxEntries) entries_.pop_front();
  entries_.push_back(std::move(entry));
}

}  // namespace orvane::viewfinder
