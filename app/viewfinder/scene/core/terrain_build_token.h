#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>

namespace orvane::viewfinder {

// Thrown by a terrain build that finds its token cancelled. It carries
// nothing: every caller that awaits a build drops the build silently on it
// and never logs it as a failure.
class TerrainBuildCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "terrain build cancelled"; }
};

// The cancellation of one terrain build (the page's scene load) and of the
// workers it runs. A token goes from live to cancelled once and is never
// reused; the page makes one per scene load and cancels the previous one
// before starting the next. Used on the interface loop only.
class TerrainBuildToken {
 public:
  using CallbackId = std::uint64_t;

  bool cancelled() const { return cancelled_; }
  // Throws TerrainBuildCancelled once cancelled.
  void throwIfCancelled() const;

  // Registers a callback that cancellation calls; callbacks run in the order
  // they were added. The id removes it again.
  CallbackId addCancelCallback(std::function<void()> callback);
  void removeCancelCallback(CallbackId id);
  std::size_t cancelCallbackCount() const { return cancelCallbacks_.size(); }

 private:
  friend void cancelTerrainMeshBuild(TerrainBuildToken& token);

  bool cancelled_ = false;
  CallbackId nextId_ = 0;
  // Keyed by increasing id: insertion order.
  std::map<CallbackId, std::function<void()>> cancelCallbacks_;
};

// Marks the token cancelled, then calls every registered callback in order,
// over a copy of the set (a callback may remove itself or others). The
// callbacks stay registered, so a second cancellation calls them again.
void cancelTerrainMeshBuild(TerrainBuildToken& token);

}  // namespace orvane::viewfinder
