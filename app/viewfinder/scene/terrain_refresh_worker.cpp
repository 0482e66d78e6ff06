#include "viewfinder/scene/terrain_refresh_worker.h"

#include <exception>

#include "platform/core/completer.h"

namespace orvane::viewfinder {

using nlohmann::json;

namespace {

// What one run shares with the token's cancel callback and the worker's
// listeners: the worker, once started, and the first reply (none for an exit
// or a cancellation).
struct TerrainWorkerRun {
  std::unique_ptr<platform::Worker> worker;
  platform::Completer<std::optional<json>> reply;

  void settle(std::optional<json> message) const {
    if (!reply.isCompleted()) reply.complete(std::move(message));
  }
  void kill() const {
    if (worker) worker->kill();
  }
};

// An empty message is an exit without data.
std::optional<json> replyOf(json message) {
  if (message.is_null() || (message.is_array() && message.empty())) return std::nullopt;
  return message;
}

std::string textOf(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

std::unique_ptr<platform::Worker> startTerrainWorkerThread(const std::string& name, platform::Worker::Handler handler) {
  return std::make_unique<platform::Worker>(name, std::move(handler));
}

QCoro::Task<> runTerrainRefreshWorker(platform::Worker::Handler entry, std::shared_ptr<TerrainBuildToken> token,
                                      TerrainWorkerStarter starter, std::string name) {
  token->throwIfCancelled();
  const auto run = std::make_shared<TerrainWorkerRun>();
  const TerrainBuildToken::CallbackId callback = token->addCancelCallback([run] {
    run->kill();
    run->settle(std::nullopt);
  });
  // Whatever ends the run, the worker goes and the token forgets the run.
  struct CleanUp {
    std::shared_ptr<TerrainWorkerRun> run;
    std::shared_ptr<TerrainBuildToken> token;
    TerrainBuildToken::CallbackId callback;
    ~CleanUp() {
      token->removeCancelCallback(callback);
      run->kill();
      run->worker.reset();
    }
  } cleanUp{run, token, callback};

  run->worker = starter(name, std::move(entry));
  // The replies, the exit and the error report all settle the one reply;
  // only the first counts.
  std::weak_ptr<TerrainWorkerRun> weak = run;
  const auto settle = [weak](json message) {
    if (const auto alive = weak.lock()) alive->settle(replyOf(std::move(message)));
  };
  run->worker->setMessageHandler(settle);
  run->worker->setExitHandler(settle);
  // A callback run during the start found no worker to kill.
  if (token->cancelled()) {
    run->kill();
  } else {
    run->worker->send(json::array({"start"}));
  }

  const platform::Completer<std::optional<json>> reply = run->reply;
  const std::optional<json> message = co_await reply;
  token->throwIfCancelled();
  if (!message) {
    throw TerrainWorkerError(TerrainWorkerError::Kind::exitedWithoutData, "Terrain worker exited without data");
  }
  if (!message->is_array() || (*message)[0] != true) {
    const std::string stack = message->is_array() && message->size() > 1 ? textOf((*message)[1]) : std::string();
    throw TerrainWorkerError(TerrainWorkerError::Kind::remote, textOf(message->is_array() ? (*message)[0] : *message),
                             stack);
  }
}

}  // namespace orvane::viewfinder
