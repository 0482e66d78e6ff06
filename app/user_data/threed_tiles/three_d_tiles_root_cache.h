#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/insertion_ordered_map.h"
#include "platform/core/http_client.h"
#include "platform/core/shared_completer.h"

namespace orvane::user_data {

// A root document's answer and whether it came from memory.
struct RootDocumentAnswer {
  platform::HttpResponse response{};
  bool fromMemory = false;
};

// The tileset root documents of the Map Tiles API, kept in memory while their
// HTTP freshness allows (at most 3 h, less 45 min), at most 4 of them;
// overlapping identical fetches share one request. Nothing is persisted. Use
// on the UI loop.
class ThreeDTilesRootCache {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr std::size_t kMaxEntries = 4;
  static constexpr std::chrono::seconds kUpstreamTimeout{30};

  explicit ThreeDTilesRootCache(std::function<Clock::time_point()> clock = Clock::now);

  // Called after each root document the upstream answered with 200.
  void setUsageHook(std::function<void()> hook);

  // The root document at `url` (https, every query parameter included),
  // requested with the forwarded `headers` (lower-case names). Fails with
  // HttpError when the upstream gives no answer within 30 s. Every status is
  // answered; only a 200 tileset document whose headers allow it is kept.
  QCoro::Task<RootDocumentAnswer> fetchRootDocument(std::string url, std::map<std::string, std::string> headers);

  // Forgets every document fetched with this API key ("key" query parameter);
  // nothing for "".
  void invalidateRootDocumentsForKey(std::string_view key);

  // Whether a document of this API key is kept and still fresh; false for "".
  bool hasFreshRootDocumentForKey(std::string_view key);

 private:
  struct Entry {
    Clock::time_point expiry;
    platform::HttpResponse response;
  };
  void dropExpired();
  QCoro::Task<RootDocumentAnswer> fetchUpstream(std::string cacheKey, std::string url,
                                                std::map<std::string, std::string> headers);

  std::function<Clock::time_point()> clock_;
  std::function<void()> usageHook_;
  base::InsertionOrderedMap<std::string, Entry> entries_;
  std::map<std::string, platform::SharedCompleter<RootDocumentAnswer>, std::less<>> inFlight_;
};

// The process's one root document cache, made on first use.
ThreeDTilesRootCache& threeDTilesRootCache();

}  // namespace orvane::user_data
