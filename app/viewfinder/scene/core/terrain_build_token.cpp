/*
 * Keeps the cancelled flag and the callbacks of a terrain build, which learns of cancellation by
 * polling throwIfCancelled or by being called back.
 */
#include "viewfinder/scene/core/terrain_build_token.h"

#include <utility>

namespace orvane::viewfinder {

TerrainBuildToken::CallbackId TerrainBuildToken::addCancelCallback(std::function<void()> callback) {
  const CallbackId id = ++nextId_;
  cancelCallbacks_.emplace(id, std::move(callback));
  return id;
}

void TerrainBuildToken::removeCancelCallback(CallbackId id) { cancelCallbacks_.erase(id); }

void cancelTerrainMeshBuild(TerrainBuildToken& token) {
  // Set before the callbacks run, so they already see the token as cancelled.
  token.cancelled_ = true;
  const auto callbacks = token.cancelCallbacks_;
  for (const auto& [id, callback] : callbacks) callback();
}

void TerrainBuildToken::throwIfCancelled() const {
  if (cancelled_) throw TerrainBuildCancelled();
}

}  // namespace orvane::viewfinder
