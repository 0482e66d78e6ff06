#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QRectF>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "planning/comets_meteors/constellation_art_cache.h"
#include "planning/sky_art/core/constellation_artwork.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// A tinted artwork and the rectangle of its visible content (image pixels;
// none when nothing in it is visible enough).
struct DecodedConstellationArt {
  QImage image;
  std::optional<QRectF> contentBounds;
};

// Decodes artwork bytes `width` pixels wide at most (aspect kept, never
// enlarged) and tints the first frame into the warm translucent overlay
// whose opacity follows the drawing's brightness (tintArtworkImage), which
// also finds the content bounds. Throws std::runtime_error naming `source`
// when the bytes are no picture. Any thread.
DecodedConstellationArt decodeConstellationArt(std::string_view bytes, int width, std::string_view source);

// Loads constellation artworks into its two caches: thumbnails (192 px wide,
// 88 images) and full size (768 px, 8 images), each made on first use. A
// load is started once per artwork and cache and joined while under way;
// while two loads of a cache are under way a further request starts nothing
// (the views ask again when `artworkRevision` moves); an artwork whose load failed
// is not loaded again. An arrived image fades in over 350 ms, during which
// `artworkRevision` moves every 16 ms. UI thread only.
class ConstellationArtLoader {
 public:
  // Reads an asset's bytes; the default reads the app's resources (":/" + path).
  using ReadAsset = std::function<QCoro::Task<std::string>(std::string assetPath)>;
  // A monotonic clock in milliseconds; the default is the steady clock.
  using Clock = std::function<std::int64_t()>;

  static constexpr int kMaxLoadsInFlight = 2;
  static constexpr int kFadeMs = 350;
  static constexpr int kFadeTickMs = 16;

  explicit ConstellationArtLoader(ReadAsset readAsset = {}, Clock clock = {});
  ~ConstellationArtLoader();
  ConstellationArtLoader(const ConstellationArtLoader&) = delete;
  ConstellationArtLoader& operator=(const ConstellationArtLoader&) = delete;

  ConstellationArtCache& smallArtworkCache();
  ConstellationArtCache& largeArtworkCache();

  // Starts loading the entry's art into `cache` unless it is there, under
  // way, failed before, or two loads are under way.
  void requestArtworkImage(const ConstellationArtwork& entry, ConstellationArtCache& cache);
  // The entry's decoded art in `cache` (now the most recently used), or none.
  std::optional<QImage> cachedArtworkImage(const ConstellationArtwork& entry, ConstellationArtCache& cache);
  // How far the entry's image in `cache` has faded in: 0..1; 0 when absent.
  double artworkFadeProgress(const ConstellationArtwork& entry, const ConstellationArtCache& cache) const;
  // The cache of 192-px images when small, else the one of 768-px images.
  ConstellationArtCache& artworkCacheFor(bool small) { return small ? smallArtworkCache() : largeArtworkCache(); }
  // Whether the 16 ms fade ticker runs.
  bool fading() const;

  // Incremented when an image arrives, when a load settles (succeeded or
  // failed) and on every fade step: the views repaint on it.
  platform::ValueNotifier<int>& artworkRevision() { return revision_; }
  int loadsInFlight() const { return inFlight_; }

 private:
  QCoro::Task<> load(std::string abbreviation, std::string assetPath, ConstellationArtCache* cache);
  void bumpRevision() { revision_.setValue(revision_.value() + 1); }
  void tick();

  ReadAsset readAsset_;
  Clock clock_;
  std::unique_ptr<QTimer> ticker_;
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
