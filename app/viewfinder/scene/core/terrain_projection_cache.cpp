#include "viewfinder/scene/core/terrain_projection_cache.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

bool sameValues(std::span<const double> a, std::span<const double> b) {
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
  std::erase_if(entries_, [&](const Entry& entry) { return sameValues(entry.positions, positions); });
  if (entries_.size() >= kMaxEntries) entries_.pop_front();
  entries_.push_back(Entry{key, std::vector<double>(positions.begin(), positions.end()),
                           std::vector<double>(azimuths.begin(), azimuths.end()), std::move(projection)});
}

}  // namespace orvane::viewfinder
