/*
 * Provides model thumbnails asynchronously, keeping parsed meshes by record id and finished
 * pictures by the caller's key. requestThumbnail answers at once from the cache or during a retry
 * pause, joins a request in flight for the same key, or queues a new one. runQueue takes the queue
 * one render at a time through modelThumbnail, which gets its mesh from loadModelMesh, and then
 * calls everyone waiting. The parse is handed to a background thread, while the caches and the
 * queue are updated outside it.
 */
#include "common/models/model_thumbnails.h"

#include <algorithm>
#include <cctype>

#include "common/models/core/model_script_port.h"
#include "common/models/model_mesh_painter.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::common::inline models {
namespace {

bool isBlank(const std::string& text) {
  // True for an empty text too. The cast is needed because isspace is undefined for negative char
  // values.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Runs on a pool thread: plain values in, a plain value out.
MeshModel parseModelTextInWorker(const std::string& text, std::int64_t grammarVersion) {
  return readModelText(text, grammarVersion);
}

}  // namespace

// The record is taken by value, since the coroutine may outlive the caller's copy while it waits.
QCoro::Task<CachedMesh> ModelThumbnails::loadModelMesh(ModelRecord record) {
  // This tests for an entry, not for a mesh: a stored null means the model was read before and
  // found empty.
  if (const auto cached = meshes_.find(record.id)) co_return CachedMesh(*cached);
  std::optional<std::string> text;
  if (const auto& load = modelTextPort.get().loadModelText) text = co_await load(record);
  if (!text || isBlank(*text)) {
    // Without a text nothing is cached; the model is left alone for kRetryAfter and may then be
    // loaded again.
    retryUntil_[record.id] = clock_() + kRetryAfter;
    co_return CachedMesh();
  }
  MeshModel mesh = co_await platform::runInBackground([text = std::move(*text), version = record.grammarVersion] {
    return parseModelTextInWorker(text, version);
  });
  CachedMesh result = isMeshEmpty(mesh) ? nullptr : std::make_shared<const MeshModel>(std::move(mesh));
  retryUntil_.erase(record.id);
  meshes_.cacheMeshModel(record.id, result);
  co_return CachedMesh(result);
}

QCoro::Task<std::optional<QImage>> ModelThumbnails::modelThumbnail(std::string key, ModelRecord record, int pixels,
                                                                 QColor colour) {
  if (const auto cached = cachedThumbnail(key)) co_return std::optional<QImage>(*cached);
  std::optional<QImage> image;
  try {
    const CachedMesh mesh = co_await loadModelMesh(record);
    // Leaves without storing a picture, so a model whose text could not be loaded gets another
    // chance after its pause.
    if (!mesh) co_return std::optional<QImage>();  // not nullopt: the task keeps its value in an optional
    if (pixels >= 1) image = renderModelThumbnail(*mesh, pixels, colour);
  } catch (const std::exception& error) {
    platform::logLine("[models] the thumbnail of model " + record.id + " failed: " + error.what());
  }
  // A render that threw or gave no picture is stored as none, and later requests for the key get
  // that answer without a new attempt.
  storeThumbnail(key, image);
  co_return std::optional<QImage>(image);
}

void ModelThumbnails::requestThumbnail(const std::string& key, const ModelRecord& record, int pixels, QColor colour,
                                       Completion done) {
  // The outer optional tells whether the key is known, the inner one whether it has a picture.
  // Here done runs before this method returns.
  if (const auto cached = cachedThumbnail(key)) return done(*cached);
  if (inRetryPeriod(record.id)) return done(std::nullopt);
  if (const auto flying = inFlight_.find(key); flying != inFlight_.end()) {
    flying->second->waiters.push_back(std::move(done));
    return;
  }
  auto pending = std::make_shared<Pending>();
  pending->waiters.push_back(std::move(done));
  // Registered before the queue starts, so that further requests for the key join this one instead
  // of rendering it again.
  inFlight_[key] = pending;
  queue_.push_back({key, record, pixels, colour, pending});
  if (!queueRunning_) {
    queueRunning_ = true;
    platform::runDetached(runQueue());
  }
}

QCoro::Task<> ModelThumbnails::runQueue() {
  // Never inside the request that started it: its caller is still mid-way.
  co_await platform::delay(std::chrono::milliseconds(0));
  while (!queue_.empty()) {
    // The entry is moved out because the queue may grow or be cleared while the render is awaited.
    QueuedRender render = std::move(queue_.front());
    queue_.pop_front();
    ++rendersStarted_;
    std::optional<QImage> image;
    try {
      image = co_await modelThumbnail(render.key, render.record, render.pixels, render.colour);
    } catch (const std::exception& error) {
      // One failed render must not stop the ones queued after it.
      platform::logLine("[models] a thumbnail render failed: " + std::string(error.what()));
    }
    // After a reset the key may belong to a newer request, whose entry must stay. Erasing comes
    // before the waiters are called, so one that asks for the key again does not add itself to the
    // list being walked.
    if (const auto flying = inFlight_.find(render.key); flying != inFlight_.end() && flying->second == render.pending) {
      inFlight_.erase(flying);
    }
    for (const Completion& waiter : render.pending->waiters) waiter(image);
  }
  // Nothing is awaited between finding the queue empty and clearing the flag, so a request made
  // during a render is picked up by the loop.
  queueRunning_ = false;
}

std::optional<std::optional<QImage>> ModelThumbnails::cachedThumbnail(const std::string& key) const {
  const auto entry = thumbnails_.find(key);
  if (entry == thumbnails_.end()) return std::nullopt;
  return entry->second;
}

void ModelThumbnails::storeThumbnail(const std::string& key, std::optional<QImage> image) {
  // Removing the old entry first keeps each key once in the order list, which must match the map.
  // Eviction goes by the time of storing, not of last use.
  if (const auto old = thumbnails_.find(key); old != thumbnails_.end()) {
    thumbnailOrder_.remove(key);
    thumbnails_.erase(old);
  }
  // Dropping the evicted entry releases its image handle.
  while (thumbnails_.size() >= kMaxThumbnails) {
    thumbnails_.erase(thumbnailOrder_.front());
    thumbnailOrder_.pop_front();
  }
  thumbnailOrder_.push_back(key);
  thumbnails_[key] = std::move(image);
}

bool ModelThumbnails::inRetryPeriod(const std::string& modelKey) const {
  const auto until = retryTime(modelKey);
  // The pause is over once the clock reaches the stored time.
  return until && *until > clock_();
}

std::optional<std::chrono::steady_clock::time_point> ModelThumbnails::retryTime(const std::string& modelKey) const {
  const auto entry = retryUntil_.find(modelKey);
  if (entry == retryUntil_.end()) return std::nullopt;
  return entry->second;
}

// queueRunning_ is left as it is: a queue still running finds the list empty and clears the flag
// itself.
void ModelThumbnails::reset() {
  meshes_ = MeshCache();
  retryUntil_.clear();
  thumbnailOrder_.clear();
  thumbnails_.clear();
  inFlight_.clear();
  queue_.clear();
  rendersStarted_ = 0;
  clock_ = [] { return std::chrono::steady_clock::now(); };
}

ModelThumbnails& modelThumbnails() {
  // Created at the first call and shared by all callers until the program ends.
  static ModelThumbnails thumbnails;
  return thumbnails;
}

}  // namespace orvane::common::models
