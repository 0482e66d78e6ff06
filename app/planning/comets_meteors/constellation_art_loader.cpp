#include "planning/comets_meteors/constellation_art_loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

constexpr int kThumbnailWidth = 192;
constexpr int kThumbnailCapacity = 88;
constexpr int kFullWidth = 768;
constexpr int kFullCapacity = 8;
// Faint fringes of a drawing's anti-aliasing count as empty.
constexpr int kContentThreshold = 8;

// Read off the UI thread, so that the outcome, a failure too, comes on a
// later turn of the loop and never inside the request of a rebuilding view.
QCoro::Task<std::string> readResourceAsset(std::string assetPath) {
  co_return co_await platform::runInBackground([assetPath] {
    QFile file(QString::fromStdString(":/" + assetPath));
    if (!file.open(QIODevice::ReadOnly)) {
      throw std::runtime_error("constellation art " + assetPath + ": cannot be opened (" +
                               file.errorString().toStdString() + ")");
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  });
}

std::optional<QRectF> findContentBounds(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const bool alpha = image.hasAlphaChannel();
  int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb pixel = line[x];
      const int level = alpha ? qAlpha(pixel) : std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
      if (level < kContentThreshold) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1));
}

}  // namespace

DecodedConstellationArt decodeConstellationArt(std::string_view bytes, int width, std::string_view source) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && width > 0 && size.width() > width) {
    reader.setScaledSize(QSize(width, std::max(1, static_cast<int>(std::lround(double(size.height()) * width /
                                                                               size.width())))));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    throw std::runtime_error("constellation art " + std::string(source) + ": " + reader.errorString().toStdString());
  }
  if (width > 0 && image.width() > width) image = image.scaledToWidth(width, Qt::SmoothTransformation);
  std::optional<QRectF> bounds = findContentBounds(image);
  return {std::move(image), bounds};
}

ConstellationArtLoader::ConstellationArtLoader(ReadAsset readAsset)
    : readAsset_(readAsset ? std::move(readAsset) : ReadAsset(&readResourceAsset)) {}

ConstellationArtCache& ConstellationArtLoader::thumbnailCache() {
  if (!thumbnails_) thumbnails_ = std::make_unique<ConstellationArtCache>(kThumbnailWidth, kThumbnailCapacity);
  return *thumbnails_;
}

ConstellationArtCache& ConstellationArtLoader::fullCache() {
  if (!full_) full_ = std::make_unique<ConstellationArtCache>(kFullWidth, kFullCapacity);
  return *full_;
}

void ConstellationArtLoader::requestLoad(const ConstellationArtEntry& entry, ConstellationArtCache& cache) {
  const std::string& key = entry.assetPath;
  if (cache.contains(key) || cache.loadsInFlight.contains(key) || cache.failed.contains(key)) return;
  if (inFlight_ >= kMaxLoadsInFlight) return;
  cache.loadsInFlight.insert(key);
  ++inFlight_;
  platform::runDetached(load(key, &cache));
}

std::optional<QImage> ConstellationArtLoader::image(const ConstellationArtEntry& entry, ConstellationArtCache& cache) {
  return cache.image(entry.assetPath);
}

QCoro::Task<> ConstellationArtLoader::load(std::string key, ConstellationArtCache* cache) {
  const std::shared_ptr<bool> alive = alive_;
  const int width = cache->decodeWidth();
  std::optional<DecodedConstellationArt> decoded;
  std::string failure;
  try {
    std::string bytes = co_await readAsset_(key);
    decoded = co_await platform::runInBackground(
        [bytes = std::move(bytes), width, key] { return decodeConstellationArt(bytes, width, key); });
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!*alive) co_return;
  cache->loadsInFlight.erase(key);
  --inFlight_;
  if (decoded) {
    cache->insert(key, std::move(decoded->image), decoded->contentBounds);
  } else {
    // Artwork the app cannot show is left out of the views, not an error the user can act on.
    cache->failed.insert(key);
    platform::logLine("[constellation art] " + failure);
  }
  revision_.setValue(revision_.value() + 1);
}

ConstellationArtLoader::~ConstellationArtLoader() { *alive_ = false; }

ConstellationArtLoader& constellationArtLoader() {
  static ConstellationArtLoader loader;
  return loader;
}

}  // namespace orvane::planning
