#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/worker.h"
#include "viewfinder/scene/core/terrain_build_token.h"

namespace orvane::viewfinder {

// A terrain worker run that ended without a result, other than by
// cancellation. Callers fall back to computing on the interface loop.
class TerrainWorkerError : public std::runtime_error {
 public:
  enum class Kind {
    exitedWithoutData,  // "Terrain worker exited without data"
    remote,             // the computation threw; what() is its text
  };
  TerrainWorkerError(Kind kind, const std::string& message, std::string stackText = {})
      : std::runtime_error(message), kind_(kind), stackText_(std::move(stackText)) {}
  Kind kind() const { return kind_; }
  // The worker's stack text of a remote error (empty where none is kept).
  const std::string& stackText() const { return stackText_; }

 private:
  Kind kind_;
  std::string stackText_;
};

// Starts a worker thread that runs `handler`; throws when it cannot.
using TerrainWorkerStarter =
    std::function<std::unique_ptr<platform::Worker>(const std::string& name, platform::Worker::Handler handler)>;
std::unique_ptr<platform::Worker> startTerrainWorkerThread(const std::string& name, platform::Worker::Handler handler);

// Runs `entry` in a fresh worker named `name` ("terrain-refresh" for the
// generic runs, the mesh builders name theirs) that it sends one start message, and completes when the worker replies [true]. Throws
// TerrainBuildCancelled when the token is or becomes cancelled (the worker is
// killed at once, without waiting for it), TerrainWorkerError for an error
// report [error text, stack text] or a reply without data, and a failure of
// `starter` as it stands. Afterwards the worker is killed and the token holds
// no callback of the run. Interface loop only.
QCoro::Task<> runTerrainRefreshWorker(platform::Worker::Handler entry, std::shared_ptr<TerrainBuildToken> token,
                                      TerrainWorkerStarter starter = startTerrainWorkerThread,
                                      std::string name = "terrain-refresh");

// Computes `computation(argument)` in a fresh background worker, as
// runTerrainRefreshWorker describes; the argument is copied into the worker
// and the result moved out of it.
template <typename Result, typename Argument>
QCoro::Task<Result> spawnTerrainRefreshWorker(Argument argument, std::function<Result(const Argument&)> computation,
                                              std::shared_ptr<TerrainBuildToken> token,
                                              TerrainWorkerStarter starter = startTerrainWorkerThread,
                                              std::string name = "terrain-refresh") {
  // Written by the worker before its reply is posted, read after it arrives.
  auto result = std::make_shared<std::optional<Result>>();
  platform::Worker::Handler entry = [argument = std::move(argument), computation = std::move(computation), result](
                                        const nlohmann::json&, platform::WorkerPort& port) {
    result->emplace(computation(argument));
    port.post(nlohmann::json::array({true}));
  };
  co_await runTerrainRefreshWorker(std::move(entry), std::move(token), std::move(starter), std::move(name));
  co_return std::move(**result);
}

}  // namespace orvane::viewfinder
