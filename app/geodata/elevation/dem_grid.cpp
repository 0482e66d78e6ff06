/*
 * Gives terrain grids a key made from their content, and wraps grids so that the ground sinks
 * around a centre. A key is the SHA-256 of a JSON text built from the grid's descriptor and the
 * digests of its arrays. demVersionKey finds or starts the computation, settle runs it detached
 * and stores the outcome, and await hands that outcome to each caller. Two static tables remember
 * computations by grid address and digests by array address and size. A lowered grid derives its
 * key from the inner grid's key and the pit's parameters instead.
 */
#include "geodata/elevation/dem_grid.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include "geodata/elevation/core/dem_grid_math.h"
#include "geodata/elevation/core/dem_version_text.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

std::string sha256Hex(std::span<const std::byte> bytes) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
      QCryptographicHash::Sha256);
  return digest.toHex().toStdString();
}

// One key computation that every caller for the same grid shares.
struct PendingKey {
  // Either key or error is set by the time done turns true; callers that come earlier queue in
  // waiters.
  std::optional<std::string> key;
  std::exception_ptr error;
  std::vector<platform::Completer<std::string>> waiters;
  bool done = false;
};

struct GridEntry {
  // Weak, so that the table itself never keeps a grid and its heights in memory.
  std::weak_ptr<const DigestedDemGrid> grid;
  std::shared_ptr<PendingKey> pending;
};
// A digest is valid while the grid that held the array lives: grids are
// immutable, so the bytes at that address stay the same array meanwhile.
struct DigestEntry {
  std::weak_ptr<const void> holder;
  std::string digest;
};
using ArrayId = std::pair<const std::byte*, std::size_t>;

// Both tables live on the UI loop.
std::map<const void*, GridEntry>& gridKeys() {
  static std::map<const void*, GridEntry> table;
  return table;
}
std::map<ArrayId, DigestEntry>& arrayDigests() {
  static std::map<ArrayId, DigestEntry> table;
  return table;
}

void dropExpired() {
  std::erase_if(gridKeys(), [](const auto& entry) { return entry.second.grid.expired(); });
  std::erase_if(arrayDigests(), [](const auto& entry) { return entry.second.holder.expired(); });
}

// `holder` keeps the arrays alive while the worker reads them; without one
// (a grid not held by a shared_ptr) nothing is remembered.
QCoro::Task<std::string> computeKey(DemVersionDescriptor inputs, std::shared_ptr<const void> holder) {
  // Must come before the lookups: a new array may sit at the address of a freed one with the same
  // size, and would otherwise get the old digest.
  dropExpired();
  const auto idOf = [](std::span<const std::byte> bytes) { return ArrayId{bytes.data(), bytes.size()}; };
  std::vector<std::span<const std::byte>> missing;
  // Digests known now are copied: while the worker runs, the grid that
  // remembered one may go and another computation drop its entry.
  std::map<ArrayId, std::string> fresh;
  for (const auto& array : inputs.dataArrays) {
    if (const auto known = arrayDigests().find(idOf(array)); known != arrayDigests().end()) {
      fresh[idOf(array)] = known->second.digest;
      continue;
    }
    // An array listed twice is hashed once; both listings find its digest in fresh later.
    if (std::any_of(missing.begin(), missing.end(), [&](const auto& m) { return idOf(m) == idOf(array); })) continue;
    missing.push_back(array);
  }
  if (!missing.empty()) {
    // The lambda copies the spans, not the bytes, so the arrays must stay in place until the
    // worker is done.
    const std::vector<std::string> digests = co_await platform::runInBackground([missing] {
      std::vector<std::string> out;
      for (const auto& bytes : missing) out.push_back(sha256Hex(bytes));
      return out;
    });
    for (std::size_t i = 0; i < missing.size(); ++i) {
      fresh[idOf(missing[i])] = digests[i];
      if (holder) arrayDigests()[idOf(missing[i])] = DigestEntry{holder, digests[i]};
    }
  }
  std::vector<std::string> digests;
  // One digest for each listed array, in the listed order, whether it was remembered or just
  // computed.
  for (const auto& array : inputs.dataArrays) digests.push_back(fresh.at(idOf(array)));
  const std::string json = demVersionJson(inputs.descriptor, digests);
  co_return sha256Hex(std::as_bytes(std::span(json.data(), json.size())));
}

QCoro::Task<> settle(std::shared_ptr<PendingKey> pending, DemVersionDescriptor inputs,
                     std::shared_ptr<const void> holder) {
  try {
    pending->key = co_await computeKey(std::move(inputs), std::move(holder));
  } catch (...) {
    // The error stays with the grid's entry: later calls for that grid get it again without a new
    // try, until the entry is dropped.
    pending->error = std::current_exception();
    platform::logLine("[elevation] version key failed: " + platform::describeError(pending->error));
  }
  // Set before the waiters are woken, and their list is swapped out first, so a caller resumed at
  // once can ask again without changing the list being walked.
  pending->done = true;
  for (auto& waiter : std::exchange(pending->waiters, {})) {
    if (pending->error) {
      waiter.completeError(pending->error);
    } else {
      waiter.complete(*pending->key);
    }
  }
}

// Holds its own share of the pending key, because the table entry may be dropped while the caller
// waits.
QCoro::Task<std::string> await(std::shared_ptr<PendingKey> pending) {
  if (!pending->done) {
    platform::Completer<std::string> waiter;
    pending->waiters.push_back(waiter);
    co_return co_await waiter;
  }
  if (pending->error) std::rethrow_exception(pending->error);
  co_return std::string(*pending->key);
}

}  // namespace

QCoro::Task<std::string> DigestedDemGrid::versionKey() const { return demVersionKey(*this); }

// The lookup and the new entry happen during the call, not when the task is awaited, so two calls
// in a row for a shared grid start one computation.
QCoro::Task<std::string> demVersionKey(const DigestedDemGrid& grid) {
  std::weak_ptr<const DigestedDemGrid> self = grid.weak_from_this();
  auto& table = gridKeys();
  // The address alone proves nothing, since a new grid can take the place of a freed one; the
  // entry counts only if its weak pointer still leads to this very grid.
  if (const auto found = table.find(&grid);
      found != table.end() && !found->second.grid.expired() && found->second.grid.lock().get() == &grid) {
    return await(found->second.pending);
  }
  auto pending = std::make_shared<PendingKey>();
  // A grid not held by a shared_ptr cannot be remembered safely; its key is
  // computed for this call only.
  if (!self.expired()) table[&grid] = GridEntry{self, pending};
  std::shared_ptr<const void> holder = self.lock();
  // A failing versionInputs fails the pending key like a failing digest.
  try {
    platform::runDetached(settle(pending, grid.versionInputs(), std::move(holder)));
  } catch (...) {
    pending->error = std::current_exception();
    // Nobody waits on this new pending key yet, so there is no one to wake; await below passes the
    // error on.
    pending->done = true;
  }
  return await(pending);
}

// Running computations are not stopped: they own their pending key, still wake their waiters, and
// may add digests to the emptied table afterwards.
void clearDemVersionMemory() {
  gridKeys().clear();
  arrayDigests().clear();
}

// The longitude scale is worked out once, for the centre's latitude: at 60 degrees a degree of
// longitude is half as long as at the equator.
LoweredElevationGrid::LoweredElevationGrid(std::shared_ptr<const DemGrid> inner, double centreLatitude,
                                           double centreLongitude, double drop, double radius)
    : inner_(std::move(inner)),
      centreLatitude_(centreLatitude),
      centreLongitude_(centreLongitude),
      drop_(drop),
      radius_(radius),
      metresPerDegreeLongitude_(kMetresPerDegree * std::cos(centreLatitude * M_PI / 180.0)) {}

std::optional<double> LoweredElevationGrid::elevationAt(double latitude, double longitude) const {
  const std::optional<double> height = inner_ ? inner_->elevationAt(latitude, longitude) : std::nullopt;
  if (!height) return std::nullopt;
  const double dy = (latitude - centreLatitude_) * kMetresPerDegree;
  const double dx = (longitude - centreLongitude_) * metresPerDegreeLongitude_;
  // Flat-plane distance from the centre, using the centre's longitude scale for every point.
  return *height - dropAt(std::sqrt(dx * dx + dy * dy));
}

double LoweredElevationGrid::dropAt(double distance) const { return terrainLowering(distance, drop_, radius_); }

QCoro::Task<std::string> LoweredElevationGrid::versionKey() const {
  const auto* versioned = dynamic_cast<const VersionedDemGrid*>(inner_.get());
  // Inside a coroutine, so the caller meets this error when awaiting the task, not at the call.
  if (!versioned) throw UnversionedTerrainError();
  // Copies first: this grid may go while the inner key is computed.
  const double lat = centreLatitude_, lng = centreLongitude_, drop = drop_, radius = radius_;
  // versioned is a bare pointer into the inner grid; this share keeps it valid across the
  // co_await.
  const std::shared_ptr<const DemGrid> keepInner = inner_;
  const std::string innerKey = co_await versioned->versionKey();
  co_return loweredVersionKey(innerKey, lat, lng, drop, radius);
}

std::shared_ptr<const DemGrid> lowerGridUnderCamera(std::shared_ptr<const DemGrid> grid,
                                                    std::optional<double> groundElevation, double latitude,
                                                    double longitude, double cameraElevation) {
  // An already lowered grid is returned as it is, so pits do not stack. An unknown ground height
  // also leaves the grid unchanged, as does a missing drop below.
  if (dynamic_cast<const LoweredElevationGrid*>(grid.get()) || !groundElevation) return grid;
  const std::optional<double> drop = cameraPitDrop(*groundElevation, cameraElevation);
  if (!drop) return grid;
  return std::make_shared<LoweredElevationGrid>(std::move(grid), latitude, longitude, *drop, cameraPitRadius(*drop));
}

// Repeats the mesh's pit on another grid, so that both sink by the same amount at the same place.
// A null or unlowered mesh grid leaves the other one as it is. Pass an unlowered grid: a lowered
// one would be wrapped again and the two drops would add up.
std::shared_ptr<const DemGrid> applyMeshLowering(const std::shared_ptr<const DemGrid>& meshGrid,
                                                 std::shared_ptr<const DemGrid> grid) {
  const auto* lowered = dynamic_cast<const LoweredElevationGrid*>(meshGrid.get());
  if (!lowered) return grid;
  return std::make_shared<LoweredElevationGrid>(std::move(grid), lowered->centreLatitude(), lowered->centreLongitude(),
                                                lowered->drop(), lowered->radius());
}

}  // namespace orvane::geodata
