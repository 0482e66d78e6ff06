#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "planning/deep_sky/core/deep_sky_image_record.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The decoded deep-sky photos the sky view draws over the sky, bounded in
// memory. The view calls beginFrame before it draws, request for every photo
// footprint it draws (and imageFor to draw what is ready), endFrame after the
// frame; photos are decoded after the frame, at most two at a time, and
// `revision` rises each time one becomes ready. UI thread only.
class DeepSkyTextureCache {
 public:
  using Decode = std::function<QCoro::Task<QImage>(DeepSkyImageRecord record, int width)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::int64_t kByteBudget = 33554432;  // decoded pixels, 4 bytes each
  static constexpr int kMaxConcurrentLoads = 2;
  static constexpr std::chrono::seconds kRetryAfter{60};

  // `decode` defaults to decodeDeepSkyPhoto, `clock` to the steady clock.
  explicit DeepSkyTextureCache(Decode decode = {}, Clock clock = {});
  ~DeepSkyTextureCache();
  DeepSkyTextureCache(const DeepSkyTextureCache&) = delete;
  DeepSkyTextureCache& operator=(const DeepSkyTextureCache&) = delete;

  void beginFrame();
  // Asks for the record's photo drawn `size` pixels large.
  void request(const DeepSkyImageRecord& record, int size);
  void endFrame();
  // The ready photo of an id (now the most recently used), or none.
  std::optional<QImage> imageFor(std::string_view id);

  platform::ValueNotifier<int>& revision() { return revision_; }

  // The decode size of a drawn size: 64, 128, 256, 512 or 1024 pixels.
  static int decodeSizeFor(int size);

  std::int64_t bytesUsed() const { return bytesUsed_; }
  int inFlightCount() const { return inFlightCount_; }
  bool isBlocked(const std::string& id) const { return blocked_.contains(id); }
  // The decode size of the id's ready photo, 0 when none.
  int readySize(const std::string& id) const;

 private:
  struct Request {
    DeepSkyImageRecord record;
    int size = 0;
  };
  struct ReadyEntry {
    std::string id;
    QImage image;
    int size = 0;
    std::int64_t bytes = 0;
  };

  void enqueue(const Request& request);
  void schedulePump();
  void pump();
  QCoro::Task<> runDecode(Request request);
  bool makeRoom(std::int64_t extra);
  void removeReady(const std::string& id);

  Decode decode_;
  Clock clock_;
  platform::ValueNotifier<int> revision_{0};
  // Ready photos, least recently used first.
  std::list<ReadyEntry> ready_;
  std::unordered_map<std::string, std::list<ReadyEntry>::iterator> readyById_;
  // The queue, oldest first; a request for a queued id replaces it in place.
  std::list<std::pair<std::string, Request>> pending_;
  std::unordered_map<std::string, Request> wanted_;
  std::vector<std::string> wantedOrder_;  // the ids of wanted_ in the order first asked
  std::unordered_map<std::string, Request> previousWanted_;
  std::set<std::string> inFlightIds_;
  std::unordered_map<std::string, std::chrono::steady_clock::time_point> failures_;
  std::set<std::string> blocked_;
  bool inFrame_ = false;
  bool pumpScheduled_ = false;
  int inFlightCount_ = 0;
  std::int64_t bytesUsed_ = 0;
  // Cleared when the cache goes, so decodes and pumps still under way stop.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The process's texture cache, made on first use.
DeepSkyTextureCache& deepSkyTextureCache();

}  // namespace orvane::planning
