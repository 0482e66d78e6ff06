/*
 * Colours a scene's geometry on a background thread and hands the result back to a coroutine on
 * the interface loop. A request starts the worker if needed, leaves changed geometry in the shared
 * parcels, posts its number, then posts a numbered lighting and waits. The worker's handler keeps
 * the last geometry it took and answers under the request's number, by which handleReply finds the
 * waiting completer. Exit and disposal both end in failEverything, which fails the start and the
 * requests still waiting.
 */
#include "viewfinder/scene/relight_worker.h"

#include <cstring>
#include <exception>
#include <utility>

#include "platform/core/transferable_bytes.h"
#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {

using nlohmann::json;

namespace {

constexpr const char* kDisposed = "Relight worker disposed";

RelightWorkerError disposedError() { return RelightWorkerError(RelightWorkerError::Kind::disposed, kDisposed); }

// A lighting travels as its 17 values in declaration order.
json lightingMessage(const SceneLighting& l) {
  // The order here has to match `fields` in lightingOf. The material ambient, at index 8, is the
  // one value that may be null.
  return json::array({l.lightEast, l.lightNorth, l.lightUp, l.ambient, l.intensity, l.tintR, l.tintG, l.tintB,
                      l.materialAmbient ? json(*l.materialAmbient) : json(nullptr), l.skyTintR, l.skyTintG, l.skyTintB,
                      l.groundTintR, l.groundTintG, l.groundTintB, l.shadowStrength, l.skyglow});
}

SceneLighting lightingOf(const json& values) {
  if (!values.is_array() || values.size() != 17) throw std::invalid_argument("a lighting has 17 values");
  SceneLighting l;
  // The null at index 8 keeps the place of the optional material ambient, which the loop skips and
  // the line after it reads on its own.
  double* fields[] = {&l.lightEast,   &l.lightNorth,  &l.lightUp,     &l.ambient,        &l.intensity, &l.tintR,
                      &l.tintG,       &l.tintB,       nullptr,        &l.skyTintR,       &l.skyTintG,  &l.skyTintB,
                      &l.groundTintR, &l.groundTintG, &l.groundTintB, &l.shadowStrength, &l.skyglow};
  for (std::size_t i = 0; i < 17; ++i) {
    if (!fields[i]) continue;
    *fields[i] = values[i].get<double>();
  }
  l.materialAmbient = values[8].is_null() ? std::nullopt : std::optional<double>(values[8].get<double>());
  return l;
}

}  // namespace

void RelightGeometryParcels::put(int number, std::shared_ptr<const RelightGeometry> geometry) {
  // The interface loop puts parcels while the worker thread takes them, hence the lock.
  std::lock_guard lock(mutex_);
  parcels_[number] = std::move(geometry);
}

std::shared_ptr<const RelightGeometry> RelightGeometryParcels::take(int number) {
  std::lock_guard lock(mutex_);
  auto found = parcels_.find(number);
  if (found == parcels_.end()) return nullptr;
  std::shared_ptr<const RelightGeometry> geometry = std::move(found->second);
  parcels_.erase(found);
  return geometry;
}

platform::Worker::Handler relightWorkerMain(std::shared_ptr<RelightGeometryParcels> parcels) {
  struct State {
    std::shared_ptr<RelightGeometryParcels> parcels;
    std::shared_ptr<const RelightGeometry> current;
  };
  // The handler owns this state, so the current geometry lasts from one message to the next.
  // `current` is touched by the handler alone and needs no lock; the parcels have their own.
  auto state = std::make_shared<State>(State{std::move(parcels), nullptr});
  return [state](const json& message, platform::WorkerPort& port) {
    if (message.size() == 1 && message[0] == "start") {
      port.post(json::array({"port"}));
      return;
    }
    if (message.size() == 2 && message[0] == "geometry" && message[1].is_number_integer()) {
      std::shared_ptr<const RelightGeometry> geometry = state->parcels->take(message[1].get<int>());
      // This throw lies outside the try block below, so it leaves the handler instead of becoming
      // an answer to a request.
      if (!geometry) throw std::runtime_error("relight geometry " + message[1].dump() + " is missing");
      state->current = std::move(geometry);
      return;
    }
    if (message.size() != 2 || !message[0].is_number_integer()) return;
    // Copied before the try block so that the catch can answer under the same number.
    const json id = message[0];
    try {
      if (!state->current) throw std::runtime_error("no relight geometry yet");
      const std::vector<std::uint32_t> colours = relightGeometryColours(*state->current, lightingOf(message[1]));
      std::vector<std::uint8_t> bytes(colours.size() * sizeof(std::uint32_t));
      // An empty vector may have a null data pointer, which memcpy must not be given even for zero
      // bytes.
      if (!colours.empty()) std::memcpy(bytes.data(), colours.data(), bytes.size());
      port.post(json::array({id, platform::transferableBytes(std::move(bytes))}));
    } catch (...) {
      // The failure travels as a string where the colours would be bytes; handleReply tells the
      // two apart by that type.
      port.post(json::array({id, platform::describeError(std::current_exception())}));
    }
  };
}

std::unique_ptr<platform::Worker> startRelightWorkerThread(const std::string& name, platform::Worker::Handler handler) {
  return std::make_unique<platform::Worker>(name, std::move(handler));
}

RelightWorker::RelightWorker(RelightWorkerStarter starter) : starter_(std::move(starter)) {}

RelightWorker::~RelightWorker() {
  if (!disposed_) disposeRelightWorker();
}

void RelightWorker::spawnRelightWorker() {
  try {
    worker_ = starter_("viewfinder-relight", relightWorkerMain(parcels_));
    worker_->setMessageHandler([this](json message) { handleReply(std::move(message)); });
    worker_->setExitHandler([this](const json& notice) { handleExit(notice); });
    worker_->send(json::array({"start"}));
  } catch (...) {
    worker_.reset();
    // The failure goes to those waiting for the start. `started_` stays set, so later requests
    // meet the same failure and no second start is tried.
    started_->completeError(std::current_exception());
  }
}

QCoro::Task<> RelightWorker::ensureRelightWorkerStarted() {
  if (!started_) {
    // Has to exist before the spawn, whose catch block reports through it.
    started_.emplace();
    spawnRelightWorker();
  }
  // Nothing of this object is touched after the wait: disposal with the page
  // fails the wait.
  const platform::SharedCompleter<bool> started = *started_;
  co_await started.wait();
}

QCoro::Task<RelightResult> RelightWorker::relightInBackground(std::vector<std::vector<float>> normalLists,
                                                              std::vector<ModelRelightData> models,
                                                              SceneLighting lighting) {
  if (disposed_) throw disposedError();
  if (exited_) throw *exited_;
  co_await ensureRelightWorkerStarted();
  // Checked again because the worker may have been disposed of or have exited during the wait.
  if (disposed_) throw disposedError();
  if (exited_) throw *exited_;
  // The comparison goes through the full contents, so a request that differs only in its lighting
  // sends no geometry.
  if (!geometry_ || !relightGeometryMatches(*geometry_, normalLists, models)) {
    geometry_ = std::make_shared<const RelightGeometry>(RelightGeometry{std::move(normalLists), std::move(models)});
    const int parcel = nextParcel_++;
    // The parcel must be in place before the message naming it, since the worker throws when it
    // finds none. The geometry message in turn goes ahead of the lighting, so the request is
    // coloured with this geometry.
    parcels_->put(parcel, geometry_);
    worker_->send(json::array({"geometry", parcel}));
  }
  const int id = ++requestCounter_;
  const platform::Completer<std::vector<std::uint8_t>> reply;
  // Registered before the send, so that the reply finds its completer.
  pending_.emplace(id, reply);
  worker_->send(json::array({id, lightingMessage(lighting)}));
  // A later request may replace `geometry_` during the wait. The local pointer keeps the result
  // paired with the geometry it was coloured for, and the code after the wait uses locals only.
  std::shared_ptr<const RelightGeometry> geometry = geometry_;
  const std::vector<std::uint8_t> bytes = co_await reply;
  std::vector<std::uint32_t> colours(bytes.size() / sizeof(std::uint32_t));
  if (!colours.empty()) std::memcpy(colours.data(), bytes.data(), colours.size() * sizeof(std::uint32_t));
  co_return RelightResult{std::move(geometry), std::move(colours), lighting};
}

void RelightWorker::handleReply(json message) {
  if (!message.is_array()) return;
  if (message.size() == 1 && message[0] == "port") {
    if (started_ && !started_->isCompleted()) started_->complete(true);
    return;
  }
  if (message.size() != 2 || !message[0].is_number_integer()) return;
  const auto pending = pending_.find(message[0].get<int>());
  // A reply whose number is no longer waiting is dropped.
  if (pending == pending_.end()) return;
  if (message[1].is_string()) {
    const platform::Completer<std::vector<std::uint8_t>> reply = std::move(pending->second);
    pending_.erase(pending);
    reply.completeError(
        std::make_exception_ptr(RelightWorkerError(RelightWorkerError::Kind::failed, message[1].get<std::string>())));
    return;
  }
  std::optional<std::vector<std::uint8_t>> bytes = platform::materializeTileBytes(message[1]);
  if (!bytes) return;  // not of a reply's shape
  // Moved out and erased before completing, because the resumed waiter may send new requests or
  // destroy this object.
  const platform::Completer<std::vector<std::uint8_t>> reply = std::move(pending->second);
  pending_.erase(pending);
  reply.complete(std::move(*bytes));
}

void RelightWorker::failEverything(const RelightWorkerError& error) {
  // Copies the error first: handleExit passes a reference to the member `exited_`.
  const auto failure = std::make_exception_ptr(error);
  if (started_ && !started_->isCompleted()) started_->completeError(failure);
  // Waiters may resume into code that destroys this object: locals only.
  const auto pending = std::exchange(pending_, {});
  for (const auto& [id, reply] : pending) reply.completeError(failure);
}

void RelightWorker::handleExit(const json& notice) {
  // Set before the waiters are failed, so one that asks again at once is refused with the same
  // error.
  exited_ = RelightWorkerError(RelightWorkerError::Kind::exited, "Relight isolate exited: " + notice.dump());
  failEverything(*exited_);
}

void RelightWorker::disposeRelightWorker() {
  // Set first for the same reason as `exited_` in handleExit. A second call finds no worker and
  // nothing waiting, so it changes nothing.
  disposed_ = true;
  geometry_.reset();
  if (worker_) worker_->kill();
  worker_.reset();
  failEverything(disposedError());
}

}  // namespace orvane::viewfinder
