#include "common/terrain/building_area_queries.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/terrain/ports.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline terrain {
namespace {

constexpr std::int64_t kCacheLifetimeMicros = 600LL * 1000 * 1000;
constexpr std::size_t kCacheCapacity = 12;
constexpr double kMetresPerLevel = 3.3;
constexpr double kFallbackHeight = 6.0;

std::function<base::DateTime()>& clockSlot() {
  static std::function<base::DateTime()> clock;
  return clock;
}

std::vector<RemoteAreaCacheEntry>& cache() {
  static std::vector<RemoteAreaCacheEntry> entries;
  return entries;
}

base::DateTime now() { return clockSlot() ? clockSlot()() : base::DateTime::now(); }

std::shared_ptr<BuildingAreaStoreView> requireStore() {
  const auto& storeOf = terrainBuildingAreasPort.get().buildingAreaStore;
  std::shared_ptr<BuildingAreaStoreView> store = storeOf ? storeOf() : nullptr;
  if (!store) throw std::runtime_error("the building-area store is not available");
  return store;
}

bool overlaps(const BuildingArea& area, const GeoBox& box) {
  const auto outlineBox = buildingAreaOutlineBox(area);
  return outlineBox && outlineBox->overlaps(box);
}

bool centroidIn(const std::vector<OutlinePoint>& points, const GeoBox& box) {
  const auto centre = polygonCentroid(points);
  return centre && box.contains(GeoPoint{(*centre)[0], (*centre)[1]});
}

std::string base36(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 36]);
    value /= 36;
  } while (value > 0);
  return text;
}

std::string newOutlineId() {
  static std::mutex mutex;
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::uint32_t> pick(0, 1048575);
  std::uint32_t suffix = 0;
  {
    std::lock_guard lock(mutex);
    suffix = pick(generator);
  }
  const auto micros = base::DateTime::now().microsecondsSinceEpoch();
  return base36(static_cast<std::uint64_t>(std::max<std::int64_t>(micros, 0))) + base36(suffix);
}

std::vector<BuildingArea> cachedAreasOverlapping(const GeoBox& box) {
  std::vector<BuildingArea> areas;
  for (const auto& entry : cache()) {
    for (const auto& area : entry.areas) {
      if (overlaps(area, box)) areas.push_back(area);
    }
  }
  return areas;
}

}  // namespace

platform::ValueNotifier<int>& remoteBuildingAreaRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

const std::vector<RemoteAreaCacheEntry>& remoteBuildingAreaCache() { return cache(); }

void clearRemoteBuildingAreaCache() {
  cache().clear();
  remoteBuildingAreaRevision().setValue(remoteBuildingAreaRevision().value() + 1);
}

void setRemoteAreaCacheClockForTesting(std::function<base::DateTime()> clock) { clockSlot() = std::move(clock); }

std::vector<BuildingArea> dirtyBuildingAreasInBox(const GeoBox& box) {
  std::vector<BuildingArea> dirty;
  for (auto& area : requireStore()->areas()) {
    if (area.status != BuildingAreaStatus::draft && area.dirty && overlaps(area, box)) dirty.push_back(std::move(area));
  }
  return dirty;
}

std::vector<BuildingOutline> draftOutlinesInBox(const GeoBox& box) {
  std::vector<BuildingOutline> outlines;
  for (auto& outline : requireStore()->currentDraft().outlines) {
    if (!outline.excluded && centroidIn(placedOutlinePoints(outline), box)) outlines.push_back(std::move(outline));
  }
  return outlines;
}

std::vector<BuildingOutline> outlinesFromOverpassBuildings(const std::vector<OsmBuildingFootprint>& buildings,
                                                           const GeoBox& box) {
  std::vector<BuildingOutline> outlines;
  for (const auto& building : buildings) {
    if (!centroidIn(building.outlinePoints, box)) continue;
    BuildingOutline outline;
    outline.id = newOutlineId();
    outline.outlinePoints = building.outlinePoints;
    // A closed ring repeats its first point at the end; that repeat is dropped
    // when more than three other points remain (a closed triangle keeps it).
    if (outline.outlinePoints.size() > 4 && outline.outlinePoints.front() == outline.outlinePoints.back()) {
      outline.outlinePoints.pop_back();
    }
    if (building.height) {
      outline.height = *building.height;
      outline.heightSource = BuildingHeightSource::osmHeight;
    } else if (building.levels) {
      outline.height = *building.levels * kMetresPerLevel;
      outline.heightSource = BuildingHeightSource::osmLevels;
    } else {
      outline.height = kFallbackHeight;
      outline.heightSource = BuildingHeightSource::fallback;
    }
    if (building.levels && std::isfinite(*building.levels) && std::fabs(*building.levels) < 1e6) {
      outline.floors = static_cast<int>(std::lround(*building.levels));
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

QCoro::Task<std::vector<BuildingArea>> fetchRemoteBuildingAreas(GeoBox box) {
  const base::DateTime fetchedAt = now();
  const std::int64_t oldest = fetchedAt.microsecondsSinceEpoch() - kCacheLifetimeMicros;
  std::erase_if(cache(),
                [&](const RemoteAreaCacheEntry& entry) { return entry.fetchedAt.microsecondsSinceEpoch() < oldest; });
  for (const auto& entry : cache()) {
    if (!entry.box.contains(box)) continue;
    std::vector<BuildingArea> areas;
    for (const auto& area : entry.areas) {
      if (overlaps(area, box)) areas.push_back(area);
    }
    co_return areas;
  }

  std::vector<BuildingArea> fetched;
  try {
    const auto query = terrainBuildingAreasPort.get().remoteAreasInBox;
    if (!query) throw std::runtime_error("the building-area query is not available");
    fetched = co_await query(box);
  } catch (...) {
    platform::logLine("[building-areas] remote fetch failed: " + platform::describeError(std::current_exception()));
    co_return cachedAreasOverlapping(box);
  }
  cache().push_back({box, fetched, fetchedAt});
  if (cache().size() > kCacheCapacity) cache().erase(cache().begin());
  if (!fetched.empty()) remoteBuildingAreaRevision().setValue(remoteBuildingAreaRevision().value() + 1);
  co_return fetched;
}

QCoro::Task<std::vector<BuildingArea>> buildingAreasForBox(GeoBox box) {
  const std::shared_ptr<BuildingAreaStoreView> store = requireStore();
  co_await store->ensureLoaded();
  std::vector<BuildingArea> areas;
  std::set<std::string> uploaded;
  for (auto& area : store->areas()) {
    if (area.status == BuildingAreaStatus::draft || !overlaps(area, box)) continue;
    if (area.serverObjectId) uploaded.insert(*area.serverObjectId);
    areas.push_back(std::move(area));
  }
  std::vector<BuildingArea> remote = co_await fetchRemoteBuildingAreas(box);
  for (auto& area : remote) {
    if (area.status != BuildingAreaStatus::approved) continue;
    if (area.serverObjectId && uploaded.contains(*area.serverObjectId)) continue;
    areas.push_back(std::move(area));
  }
  co_return areas;
}

}  // namespace orvane::common::terrain
