#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "planning/comets_meteors/constellation_art_cache.h"
#include "planning/comets_meteors/core/constellation_art_entries.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// A decoded artwork and the rectangle of its visible content (image pixels;
// none when the whole image is empty).
struct DecodedConstellationArt {
  QImage image;
  std::optional<QRectF> contentBounds;
};

// Decodes artwork bytes `width` pixels wide at most (aspect kept, never
// enlarged) and finds its content: the pixels that are not transparent, or
// in an image without alpha the pixels that are not black. Throws
// std::runtime_error naming `source` when the bytes are no picture. Any thread.
DecodedConstellationArt decodeConstellationArt(std::string_view bytes, int width, std::string_view source);

// Loads constellation artworks into its two caches: thumbnails (192 px wide,
// 88 images) and full size (768 px, 8 images), each made on first use. A
// load is started once per key and joined while under way; while two loads
// are under way a further request starts nothing (the views ask again when
// `revision` moves); a key whose load failed is not loaded again. UI thread only.
class ConstellationArtLoader {
 public:
  // Reads an asset's bytes; the default reads the app's resources (":/" + path).
  using ReadAsset = std::function<QCoro::Task<std::string>(std::string assetPath)>;

  static constexpr int kMaxLoadsInFlight = 2;

  explicit ConstellationArtLoader(ReadAsset readAsset = {});
  ~ConstellationArtLoader();
  ConstellationArtLoader(const ConstellationArtLoader&) = delete;
  ConstellationArtLoader& operator=(const ConstellationArtLoader&) = delete;

  ConstellationArtCache& thumbnailCache();
  ConstellationArtCache& fullCache();

  // Starts loading the entry's art into `cache` unless it is there, under
  // way, failed before, or two loads are under way.
  void requestLoad(const ConstellationArtEntry& entry, ConstellationArtCache& cache);
  // The entry's decoded art in `cache` (now the most recently used), or none.
  std::optional<QImage> image(const ConstellationArtEntry& entry, ConstellationArtCache& cache);

  // Incremented whenever a load finishes, whether it succeeded or failed.
  platform::ValueNotifier<int>& revision() { return revision_; }
  int loadsInFlight() const { return inFlight_; }

 private:
  QCoro::Task<> load(std::string key, ConstellationArtCache* cache);

  ReadAsset readAsset_;
  std::unique_ptr<ConstellationArtCache> thumbnails_;
  std::unique_ptr<ConstellationArtCache> full_;
  platform::ValueNotifier<int> revision_{0};
  int inFlight_ = 0;
  // Cleared when the loader goes, so loads still under way touch nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The process's loader and its caches, made on first use.
ConstellationArtLoader& constellationArtLoader();

}  // namespace orvane::planning
