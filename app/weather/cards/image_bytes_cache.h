#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/completer.h"
#include "base/duration.h"

namespace orvane::weather {

// The disk cache of the pictures the cards show (Sun images, aurora ovals,
// space-weather plots): one file per URL in a folder of the system temporary
// folder, used while fresh enough, refetched otherwise, and kept as a stand-in
// when the network fails. The system may delete the files at any time.
// Everything but the folder and file-name helpers runs on the UI loop.

// The time limit of one picture's request, for the whole exchange.
inline constexpr std::chrono::milliseconds kCardImageTimeout{20000};

// The largest picture fetched or kept, in bytes: a longer download is aborted
// (HttpError badData) and a longer cache file is deleted unread.
inline constexpr std::size_t kMaxCardImageBytes = 16u << 20;  // 16 MiB

// Whether the bytes begin like a picture: JPEG (FF D8 FF, at least 6 bytes),
// PNG (89 "PNG", more than 15 bytes), GIF ("GIF", at least 6 bytes), BMP
// ("BM", at least 4 bytes) or WebP ("RIFF" with "WEBP" at offset 8, more than
// 23 bytes). Other bytes pass only when `contentType` is given and starts with
// "image/".
bool looksLikeImage(const QByteArray& bytes, std::optional<std::string_view> contentType = std::nullopt);

// The cache file name of a URL: its FNV-1a hash in hex, then ".img"
// ("abc" gives "1a47e90b.img").
std::string cachedImageFileName(std::string_view url);

// The card image folder "orvane_cards_sun_cache" in `temporaryRoot`, made
// (with its parents, private to this user) when missing. None when it cannot
// be made or is not a real folder of this user: in a shared temporary folder
// another user could have made it first and planted pictures.
std::optional<std::filesystem::path> prepareCardImageFolder(const std::filesystem::path& temporaryRoot);

// The process's card image folder (the Sun image folder): prepareCardImageFolder
// on the system temporary folder chosen at the first call, so that a folder
// deleted meanwhile is made again. Without it nothing is cached and every load
// fetches. Safe to call from any thread.
std::optional<std::filesystem::path> cardImageFolder();

// Deletes the card image folder with every picture in it (a failed delete
// leaves the files) and forgets the temporary folder chosen, so the next use
// makes the folder again. Harmless when there is none.
void clearSunImageCache();

// Where the picture of `url` is cached; none without the folder.
std::optional<std::filesystem::path> cachedImageFile(std::string_view url);

// The bytes of the picture at `url`. A cached file is used without a request
// while it is younger than `maxAge` (any age when none is given), begins like
// a picture and is not longer than kMaxCardImageBytes; a file that does not,
// or is, is deleted. Otherwise the bytes are
// fetched through inFlightImageFetches() with fetchCardImageBytes. Fails with
// the fetch's platform::HttpError; a cache-file error only drops the file for
// this load.
QCoro::Task<QByteArray> loadCachedImageBytes(std::string url, std::optional<base::Duration> maxAge = std::nullopt);

// Deletes the cached file of `url` when there is one. A failure is logged,
// never thrown: the next fetch replaces the file anyway.
void evictCachedImage(std::string_view url);

// One GET of `url` within kCardImageTimeout and kMaxCardImageBytes, without
// joining other fetches.
// A 200 answer whose bytes look like a picture (with the answer's
// Content-Type) is written to `file` when given (a failed write is logged)
// and returned. Otherwise, when `file` holds bytes that look like a picture,
// those are returned: a stale picture beats none. Otherwise the file is
// deleted and the fetch fails with platform::HttpError of kind notFound (404),
// server (another status, or bytes that are no picture), timeout,
// unreachable (no connection; also when the machine reports no network),
// badData (an answer that breaks off or does not decode) or unknown.
QCoro::Task<QByteArray> fetchCardImageBytes(std::string url, std::optional<std::filesystem::path> file);

// The running picture fetches of the process by URL: a load that finds its
// URL here joins that fetch instead of sending another request. The cards and
// the Sun imagery cache share one map (inFlightImageFetches()). UI loop only.
class InFlightImageFetches {
 public:
  using StartFetch = std::function<QCoro::Task<QByteArray>()>;

  // The bytes of the fetch running for `url`, or of `start()` begun now and
  // shared with every caller for that URL until it ends, however it ends.
  // A failure is passed to every caller.
  QCoro::Task<QByteArray> join(std::string url, StartFetch start);

  // Whether no picture fetch is running (tests wait for it before they end).
  bool idle() const { return fetches_.empty(); }

 private:
  struct Fetch {
    std::vector<platform::Completer<QByteArray>> joiners;
  };
  std::map<std::string, std::shared_ptr<Fetch>, std::less<>> fetches_;
};

// The process-wide map of running picture fetches.
InFlightImageFetches& inFlightImageFetches();

}  // namespace orvane::weather
