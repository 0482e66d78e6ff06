#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/models/core/mesh_cache.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline models {

// A model as the thumbnail machinery asks for it: its key (the record's id)
// and what identifies its stored text.
struct ModelRecord {
  std::string id;
  std::int64_t grammarVersion = 0;
  std::optional<std::string> variant;
};

// Where model texts come from (the 3D model subsystem). Empty: no text can
// be had, so every model waits out its retry time and shows no picture.
struct ModelTextPort {
  // The model's text, none when it cannot be had now.
  std::function<QCoro::Task<std::optional<std::string>>(ModelRecord record)> loadModelText{};
};
inline Port<ModelTextPort> modelTextPort{"common/models/ModelTextPort", PortNeed::optional};

// The meshes, thumbnails and retry times of the models that views draw,
// shared by every view for the whole run. UI loop only; model texts are
// parsed on a pool thread.
class ModelThumbnails {
 public:
  static constexpr std::chrono::seconds kRetryAfter{45};
  static constexpr std::size_t kMaxThumbnails = 200;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Completion = std::function<void(std::optional<QImage>)>;

  // The mesh of a model: the cached entry, else its text parsed in the
  // background (a mesh without geometry becomes none) and cached; without
  // a text, none and a retry time 45 s ahead, nothing cached.
  QCoro::Task<CachedMesh> loadModelMesh(ModelRecord record);

  // The thumbnail under `key`: the cached entry, else the model's mesh drawn
  // `pixels` square in `colour` and cached (none for a size below 1 or a
  // failed load); a model without a mesh gives none and caches nothing.
  QCoro::Task<std::optional<QImage>> modelThumbnail(std::string key, ModelRecord record, int pixels, QColor colour);

  // Answers at once from the cache or, during the model's retry time, with
  // none; joins the render of the same key in flight; otherwise queues a
  // render that runs after every render queued before it. `done` runs on a
  // later loop turn or at once for a cached answer.
  void requestThumbnail(const std::string& key, const ModelRecord& record, int pixels, QColor colour, Completion done);

  // The cache entry (holding none for a thumbnail that could not be made);
  // none without an entry.
  std::optional<std::optional<QImage>> cachedThumbnail(const std::string& key) const;
  void storeThumbnail(const std::string& key, std::optional<QImage> image);
  MeshCache& meshes() { return meshes_; }
  bool inRetryPeriod(const std::string& modelKey) const;
  std::optional<std::chrono::steady_clock::time_point> retryTime(const std::string& modelKey) const;
  std::size_t thumbnailCount() const { return thumbnails_.size(); }
  // How many renders ran since the start (tests count them).
  int rendersStarted() const { return rendersStarted_; }

  void setClock(Clock clock) { clock_ = std::move(clock); }
  // Forgets everything (tests begin from nothing).
  void reset();

 private:
  struct Pending {
    std::vector<Completion> waiters;
  };
  struct QueuedRender {
    std::string key;
    ModelRecord record;
    int pixels = 0;
    QColor colour;
    std::shared_ptr<Pending> pending;
  };
  QCoro::Task<> runQueue();

  Clock clock_ = [] { return std::chrono::steady_clock::now(); };
  MeshCache meshes_;
  std::unordered_map<std::string, std::chrono::steady_clock::time_point> retryUntil_;
  std::list<std::string> thumbnailOrder_;
  std::unordered_map<std::string, std::optional<QImage>> thumbnails_;
  std::unordered_map<std::string, std::shared_ptr<Pending>> inFlight_;
  std::deque<QueuedRender> queue_;
  bool queueRunning_ = false;
  int rendersStarted_ = 0;
};

ModelThumbnails& modelThumbnails();

}  // namespace orvane::common::models
