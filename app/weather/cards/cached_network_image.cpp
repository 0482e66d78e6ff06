#include "weather/cards/cached_network_image.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "weather/cards/image_bytes_cache.h"

namespace orvane::weather {
namespace {

// Decoding a large picture takes longer than a frame, so it runs off the UI
// loop. The lambda is a local: GCC 12 destroys lambda temporaries of a
// co_await expression twice.
QCoro::Task<QImage> decodeInBackground(ImageDecoder decoder, QByteArray bytes) {
  auto decode = [decoder = std::move(decoder), bytes = std::move(bytes)] { return decoder(bytes); };
  co_return co_await platform::runInBackground(std::move(decode));
}

// One decoding attempt: a null image and an exception from the decoder both
// mean the bytes did not decode; the exception is kept for the caller.
struct Decoded {
  QImage image{};
  std::exception_ptr error{};
};

QCoro::Task<Decoded> tryDecode(ImageDecoder decoder, QByteArray bytes) {
  Decoded decoded;
  try {
    decoded.image = co_await decodeInBackground(std::move(decoder), std::move(bytes));
  } catch (...) {
    decoded.error = std::current_exception();
  }
  co_return decoded;
}

// A coroutine apart from the member so that it keeps its own copies and not
// the image record, which the view may replace while the load runs.
QCoro::Task<QImage> loadImage(std::string url, std::optional<base::Duration> maxAge, ImageDecoder decoder) {
  QByteArray bytes = co_await loadCachedImageBytes(url, maxAge);
  Decoded first = co_await tryDecode(decoder, std::move(bytes));
  if (!first.error && !first.image.isNull()) co_return std::as_const(first.image);

  // Bytes that look like a picture but are not one (a cut-off download, a
  // corrupt file) stay in the cache until deleted, so the retry must not read
  // them again.
  platform::logLine("[cardimage] " + platform::redactedUrl(url) + " does not decode; fetching it again");
  evictCachedImage(url);
  bytes = co_await loadCachedImageBytes(url, maxAge);
  Decoded second = co_await tryDecode(decoder, std::move(bytes));
  if (second.error) std::rethrow_exception(second.error);
  if (!second.image.isNull()) co_return std::as_const(second.image);
  throw platform::HttpError(platform::HttpErrorKind::badData, url, std::nullopt, "the picture does not decode");
}

}  // namespace

QImage decodeImageBytes(const QByteArray& bytes) { return QImage::fromData(bytes); }

QCoro::Task<QImage> CachedNetworkImage::load(ImageDecoder decoder) const {
  return loadImage(url, maxAge, std::move(decoder));
}

}  // namespace orvane::weather
