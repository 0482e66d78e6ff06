/*
 * Loads constellation artworks on request, decodes and tints them off the UI thread, and puts them
 * into a small or a large cache. A view requests an image, reads it from the cache once it has
 * arrived, and asks for its fade progress while drawing. Each finished load bumps the revision,
 * and a timer goes on bumping it until no cached image is still fading. The caches, counters and
 * timer are touched only outside the background work, and a shared flag tells a resuming load
 * whether the loader still exists.
 */
#include "planning/comets_meteors/constellation_art_loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <vector>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "map/overlays/settings_and_about/about_texts.h"
#include "planning/sky_art/core/artwork_tint.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// The small cache holds many narrow images and the large one a few wide ones, which bounds the
// memory of each. Widths are in pixels.
constexpr int kThumbnailWidth = 192;
constexpr int kThumbnailCapacity = 88;
constexpr int kFullWidth = 768;
constexpr int kFullCapacity = 8;

// Read off the UI thread, so that the outcome, a failure too, comes on a
// later turn of the loop and never inside the request of a rebuilding view.
QCoro::Task<std::string> readResourceAsset(std::string assetPath) {
  co_return co_await platform::runInBackground([assetPath] {
    // The ":/" prefix makes Qt read from the resources built into the program.
    QFile file(QString::fromStdString(":/" + assetPath));
    if (!file.open(QIODevice::ReadOnly)) {
      throw std::runtime_error("constellation art " + assetPath + ": cannot be opened (" +
                               file.errorString().toStdString() + ")");
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  });
}

// Counts from an arbitrary start, so only the difference between two readings means anything.
std::int64_t steadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

DecodedConstellationArt decodeConstellationArt(std::string_view bytes, int width, std::string_view source) {
  // This wraps the caller's bytes without copying them, so they must stay alive until the image
  // has been read.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // Scaling in the reader avoids holding the full-size picture: 1536 by 1024 at width 768 is read
  // as 768 by 512. The height is kept at 1 or more for very flat images. Narrower images keep
  // their size.
  if (size.isValid() && width > 0 && size.width() > width) {
    reader.setScaledSize(QSize(width, std::max(1, static_cast<int>(std::lround(double(size.height()) * width /
                                                                               size.width())))));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    throw std::runtime_error("constellation art " + std::string(source) + ": " + reader.errorString().toStdString());
  }
  // Catches images whose size the reader could not tell before decoding, as those were not scaled
  // above.
  if (width > 0 && image.width() > width) image = image.scaledToWidth(width, Qt::SmoothTransformation);
  // Fixes the layout at four bytes per pixel in the order red, green, blue, alpha, which the
  // copying below counts on.
  const QImage frame = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  // Drops this reference before the pixel buffers are allocated, so a separate decoded copy is not
  // kept alongside them.
  image = QImage();
  const auto* bits = frame.constBits();
  // Rows may be padded: copy them into one tight run of pixels.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(frame.width()) * frame.height() * 4);
  for (int y = 0; y < frame.height(); ++y) {
    std::copy_n(bits + static_cast<std::size_t>(y) * frame.bytesPerLine(), frame.width() * 4,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width() * 4);
  }
  TintedArtwork tinted = tintArtworkImage(pixels, frame.width(), frame.height());
  QImage overlay(frame.width(), frame.height(), QImage::Format_RGBA8888_Premultiplied);
  if (overlay.isNull()) throw std::runtime_error("constellation art " + std::string(source) + ": out of memory");
  // The tinted pixels are tight while the overlay's rows may be padded, so each row is placed
  // through scanLine.
  for (int y = 0; y < frame.height(); ++y) {
    std::copy_n(tinted.rgba.begin() + static_cast<std::ptrdiff_t>(y) * frame.width() * 4, frame.width() * 4,
                overlay.scanLine(y));
  }
  std::optional<QRectF> bounds;
  if (tinted.bounds) {
    bounds = QRectF(QPointF(tinted.bounds->minX, tinted.bounds->minY), QPointF(tinted.bounds->maxX, tinted.bounds->maxY));
  }
  return {std::move(overlay), bounds};
}

// An empty function selects the default, the built-in resources or the steady clock; passing
// others replaces the source or the time.
ConstellationArtLoader::ConstellationArtLoader(ReadAsset readAsset, Clock clock)
    : readAsset_(readAsset ? std::move(readAsset) : ReadAsset(&readResourceAsset)),
      clock_(clock ? std::move(clock) : Clock(&steadyNowMs)) {}

// Built on first use, so a size that is never asked for has no cache and tick() skips it.
ConstellationArtCache& ConstellationArtLoader::smallArtworkCache() {
  if (!thumbnails_) thumbnails_ = std::make_unique<ConstellationArtCache>(kThumbnailWidth, kThumbnailCapacity);
  return *thumbnails_;
}

ConstellationArtCache& ConstellationArtLoader::largeArtworkCache() {
  if (!full_) full_ = std::make_unique<ConstellationArtCache>(kFullWidth, kFullCapacity);
  return *full_;
}

// Starts at most one load per key and cache, and does nothing for a key that is present, under way
// or failed. A request beyond kMaxLoadsInFlight is dropped, not queued, so the view has to ask
// again later. The limit counts each cache on its own.
void ConstellationArtLoader::requestArtworkImage(const ConstellationArtwork& entry, ConstellationArtCache& cache) {
  map::registerArtworkLicenceOnce();
  const std::string& key = entry.abbreviation;
  if (cache.contains(key) || cache.loadsInFlight.contains(key) || cache.failed.contains(key)) return;
  if (static_cast<int>(cache.loadsInFlight.size()) >= kMaxLoadsInFlight) return;
  // Marked before the load starts, so a repeated request in the meantime is turned away, and
  // load() finds the entry to remove.
  cache.loadsInFlight.insert(key);
  ++inFlight_;
  platform::runDetached(load(key, entry.assetPath, &cache));
}

std::optional<QImage> ConstellationArtLoader::cachedArtworkImage(const ConstellationArtwork& entry, ConstellationArtCache& cache) {
  return cache.image(entry.abbreviation);
}

// Gives the share of the fade that has passed since arrival, from 0 to 1, and 0 for an image that
// is not there. Half of kFadeMs after arrival it is 0.5.
double ConstellationArtLoader::artworkFadeProgress(const ConstellationArtwork& entry,
                                            const ConstellationArtCache& cache) const {
  const std::optional<std::int64_t> arrived = cache.arrivedAtMs(entry.abbreviation);
  if (!arrived) return 0;
  return std::clamp(static_cast<double>(clock_() - *arrived) / kFadeMs, 0.0, 1.0);
}

bool ConstellationArtLoader::fading() const { return ticker_ && ticker_->isActive(); }

void ConstellationArtLoader::tick() {
  // Bumped before the age check, so the last tick still announces the finished fade before the
  // timer stops.
  bumpRevision();
  // The ticker runs while any image of either cache is younger than the fade.
  const std::int64_t now = clock_();
  for (ConstellationArtCache* cache : {thumbnails_.get(), full_.get()}) {
    if (!cache) continue;
    // The cache offers no way to walk its entries, so each known artwork is looked up by key.
    for (const ConstellationArtwork& artwork : constellationArtworks()) {
      const std::optional<std::int64_t> arrived = cache->arrivedAtMs(artwork.abbreviation);
      if (arrived && now - *arrived <= kFadeMs - 1) return;
    }
  }
  ticker_->stop();
}

QCoro::Task<> ConstellationArtLoader::load(std::string abbreviation, std::string assetPath,
                                           ConstellationArtCache* cache) {
  // This copy of the flag outlives the loader, so it can still be read when the load resumes after
  // the loader is gone.
  const std::shared_ptr<bool> alive = alive_;
  const int width = cache->decodeWidth();
  std::optional<DecodedConstellationArt> decoded;
  std::string failure;
  try {
    std::string bytes = co_await readAsset_(assetPath);
    // The bytes move into the task, which keeps them alive while the decoder works on a view of
    // them.
    decoded = co_await platform::runInBackground(
        [bytes = std::move(bytes), width, assetPath] { return decodeConstellationArt(bytes, width, assetPath); });
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Must come before any use of the cache or a member, since the loader owns both.
  if (!*alive) co_return;
  // The slot is freed on success and failure alike; otherwise failed loads would use up the limit.
  cache->loadsInFlight.erase(abbreviation);
  --inFlight_;
  if (decoded) {
    // The clock is read at insertion, so the fade starts when the image can be shown and not when
    // it was requested.
    cache->insert(abbreviation, std::move(decoded->image), decoded->contentBounds, clock_());
    bumpRevision();
    if (!ticker_) {
      ticker_ = std::make_unique<QTimer>();
      ticker_->setInterval(kFadeTickMs);
      // Capturing this is sound because the loader owns the timer, which is destroyed with it.
      QObject::connect(ticker_.get(), &QTimer::timeout, [this] { tick(); });
    }
    if (!ticker_->isActive()) ticker_->start();
  } else {
    // Artwork the app cannot show is left out of the views, not an error the user can act on.
    cache->failed.insert(abbreviation);
    platform::logLine("Constellation art " + abbreviation + ": " + failure);
  }
  // Reached after a failure too, so listeners learn that the load has ended and its slot is free.
  bumpRevision();
}

// Loads still waiting see the cleared flag and return without touching the loader.
ConstellationArtLoader::~ConstellationArtLoader() { *alive_ = false; }

ConstellationArtLoader& constellationArtLoader() {
  static ConstellationArtLoader loader;
  return loader;
}

}  // namespace orvane::planning
