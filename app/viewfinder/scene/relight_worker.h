#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/completer.h"
#include "platform/core/shared_completer.h"
#include "platform/core/worker.h"
#include "viewfinder/scene/relight_geometry.h"

namespace orvane::viewfinder {

// Why a background relight gave no colours.
class RelightWorkerError : public std::runtime_error {
 public:
  enum class Kind {
    disposed,  // "Relight worker disposed"
    failed,    // the worker could not colour the request; what() is its text
    exited,    // "Relight isolate exited: " and the worker's notification
  };
  RelightWorkerError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Geometry copies on their way to the worker: immutable, handed over by
// number rather than encoded into a message.
class RelightGeometryParcels {
 public:
  void put(int number, std::shared_ptr<const RelightGeometry> geometry);
  // The geometry of that number, no longer held here; null when there is none.
  std::shared_ptr<const RelightGeometry> take(int number);

 private:
  std::mutex mutex_;
  std::map<int, std::shared_ptr<const RelightGeometry>> parcels_;
};

// The relight worker's message loop, one message at a time:
// - ["start"] answers ["port"], the sign that the worker runs;
// - ["geometry", parcel] makes the parcel's geometry the current one (a
//   missing parcel is an error that ends the worker);
// - [id, lighting] answers [id, bytes] with the colours of the current
//   geometry (relightGeometryColours, 32-bit values in the machine's order)
//   or [id, error text] when it cannot (no geometry yet);
// other messages are ignored.
platform::Worker::Handler relightWorkerMain(std::shared_ptr<RelightGeometryParcels> parcels);

// Starts a worker thread that runs `handler`; throws when it cannot.
using RelightWorkerStarter =
    std::function<std::unique_ptr<platform::Worker>(const std::string& name, platform::Worker::Handler handler)>;
std::unique_ptr<platform::Worker> startRelightWorkerThread(const std::string& name, platform::Worker::Handler handler);

// The page's long-lived background worker "viewfinder-relight", seen from
// the interface loop: it keeps a copy of the scene's geometry, so that a
// change of light sends only the lighting and gets back one array of colours.
// The worker starts on the first request; the geometry is sent again only
// when the given one differs from the copy. A worker that exits fails what
// waits and every later request ("Relight isolate exited: "); disposal (or
// destruction) kills it at once and fails what waits and every later request
// ("Relight worker disposed"). Interface loop only.
class RelightWorker {
 public:
  explicit RelightWorker(RelightWorkerStarter starter = startRelightWorkerThread);
  ~RelightWorker();
  RelightWorker(const RelightWorker&) = delete;
  RelightWorker& operator=(const RelightWorker&) = delete;

  // The colours of the terrain normal lists and models for `lighting`,
  // computed in the worker; throws RelightWorkerError, or the failure of the
  // worker's start.
  QCoro::Task<RelightResult> relightInBackground(std::vector<std::vector<float>> normalLists,
                                                 std::vector<ModelRelightData> models, SceneLighting lighting);

  // Completes once the worker runs, started by the first call.
  QCoro::Task<> ensureRelightWorkerStarted();

  void disposeRelightWorker();

  bool disposed() const { return disposed_; }
  std::size_t pendingRequestCount() const { return pending_.size(); }
  // The geometry copy last sent to the worker, or null.
  const std::shared_ptr<const RelightGeometry>& geometryCopy() const { return geometry_; }

 private:
  void spawnRelightWorker();
  void handleReply(nlohmann::json message);
  void handleExit(const nlohmann::json& notice);
  void failEverything(const RelightWorkerError& error);

  RelightWorkerStarter starter_;
  std::unique_ptr<platform::Worker> worker_;
  std::shared_ptr<RelightGeometryParcels> parcels_ = std::make_shared<RelightGeometryParcels>();
  std::optional<platform::SharedCompleter<bool>> started_;
  std::map<int, platform::Completer<std::vector<std::uint8_t>>> pending_;
  std::shared_ptr<const RelightGeometry> geometry_;
  int requestCounter_ = 0;
  int nextParcel_ = 0;
  bool disposed_ = false;
  // Set once the worker has exited: what later requests fail with.
  std::optional<RelightWorkerError> exited_;
};

}  // namespace orvane::viewfinder
