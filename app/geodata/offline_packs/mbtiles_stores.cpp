/*
 * Keeps the process's tile stores in two maps by key, offline and imagery, and decides when each
 * may be used. A lookup makes the store on first use and later hands out the same raw pointer,
 * which the registry goes on owning. The two kinds are held back differently: a block destroys the
 * offline stores it covers, while imagery maintenance closes the stores but keeps the objects.
 * Nothing here locks, so all calls belong on one thread.
 */
#include "geodata/offline_packs/mbtiles_stores.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/core/app_directories.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

// A null value in either map records a store that could not be made, so loops over the maps test
// the pointer before using it.
struct Registry {
  std::map<std::string, std::unique_ptr<MbtilesStore>> offline;
  std::map<std::string, std::unique_ptr<MbtilesStore>> imagery;
  std::set<std::string> blocked;
  bool imageryMaintenance = false;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// Null when the folder cannot be made. Filesystem errors derive from std::runtime_error, so they
// are caught here too.
std::unique_ptr<MbtilesStore> createStore(MbtilesStoreKind kind, const std::string& key) {
  const auto folder = mbtilesFolderFor(key);
  try {
    platform::ensurePrivateDirectory(folder);
  } catch (const std::runtime_error& error) {
    platform::logLine("[offline-packs] " + std::string(error.what()));
    return nullptr;
  }
  return std::make_unique<MbtilesStore>(kind, key, folder);
}

bool isBlocked(const std::string& key) {
  const auto& blocked = registry().blocked;
  return blocked.contains("*") || blocked.contains(key);
}

}  // namespace

std::filesystem::path mbtilesFolderFor(std::string_view storeKey) {
  return platform::supportDirectory() / "user_data" / "mbtiles" / std::string(storeKey);
}

// Uses the key as given, both for the lookup and as the folder name, so callers pass it already
// sanitised. The pointer dies when the key is blocked or the registry is reset, so look it up
// again rather than hold it across a suspension.
MbtilesStore* offlineStoreFor(const std::string& key) {
  if (key.empty() || isBlocked(key)) return nullptr;
  auto& stores = registry().offline;
  auto found = stores.find(key);
  if (found == stores.end()) found = stores.emplace(key, createStore(MbtilesStoreKind::offline, key)).first;
  // A store that could not be made stays absent until the registry is reset.
  return found->second.get();
}

std::optional<std::string> readOfflineTileFor(const std::string& key, common::TileKey tile) {
  if (key.empty()) return std::nullopt;
  // A blocked key (being cleared) has no store: nothing is read.
  auto* store = offlineStoreFor(sanitizeTileStoreKey(key));
  if (store == nullptr) return std::nullopt;
  return store->readTile(tile);
}

void blockOfflineStoreKey(const std::string& key) {
  auto& reg = registry();
  // The block goes in before the stores are closed, so no later lookup can reopen a pack under
  // this key.
  reg.blocked.insert(key);
  for (auto it = reg.offline.begin(); it != reg.offline.end();) {
    if (key == "*" || it->first == key) {
      if (it->second) it->second->close();
      it = reg.offline.erase(it);
    } else {
      ++it;
    }
  }
}

// Lifts just the entry named: after blocking "*" and "a", unblocking "*" leaves "a" blocked.
void unblockOfflineStoreKey(const std::string& key) { registry().blocked.erase(key); }

bool offlineStoreKeyBlocked(const std::string& key) { return isBlocked(key); }

MbtilesStore* imageryStoreFor(std::string_view sourceId) {
  const auto key = sanitizeTileStoreKey(sourceId);
  auto& stores = registry().imagery;
  auto found = stores.find(key);
  if (found == stores.end()) found = stores.emplace(key, createStore(MbtilesStoreKind::imagery, key)).first;
  return found->second.get();
}

void setImageryMaintenanceRunning(bool running) {
  auto& reg = registry();
  reg.imageryMaintenance = running;
  if (running) {
    // The stores stay in the map, so pointers handed out by imageryStoreFor remain valid
    // throughout maintenance.
    for (auto& [key, store] : reg.imagery) {
      if (store) store->close();
    }
  }
}

std::optional<std::string> readMbtilesTile(MbtilesStore& store, int z, int x, int y) {
  if (registry().imageryMaintenance) return std::nullopt;
  return store.readTile({x, y, z});
}

void writeMbtilesTile(MbtilesStore& store, int z, int x, int y, std::string_view bytes) {
  if (registry().imageryMaintenance) return;
  store.writeTile({x, y, z}, bytes);
}

QCoro::Task<MbtilesStore*> openOfflineMapPack(std::string styleName) {
  co_return imageryStoreFor(styleName);
}

void resetMbtilesStores() {
  auto& reg = registry();
  reg.offline.clear();
  reg.imagery.clear();
  reg.blocked.clear();
  reg.imageryMaintenance = false;
}

}  // namespace orvane::geodata
