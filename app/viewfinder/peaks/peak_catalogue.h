#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/shared_completer.h"
#include "viewfinder/peaks/core/peak_catalogue_files.h"

namespace orvane::viewfinder {

// The credit line of the shipped peak data (the Natural Earth elevation
// points, public domain), drawn with the peak labels.
inline constexpr const char* kPeakDataCredit = "Peak data: Made with Natural Earth";

// The application's catalogue of named peaks, read lazily from the packaged
// files: the manifest at most once, each region on first need, none ever
// unloaded or read again. A failed load stays the answer for that file for
// the life of the catalogue (logged once). UI loop.
class PeakCatalogue {
 public:
  // Reads a packaged file by its path under the package folder's parent
  // ("packages/orvane_cards/..."); throws when it cannot.
  using AssetReader = std::function<std::string(const std::string& path)>;

  static PeakCatalogue& instance();
  // A catalogue over the Qt resources (":/" + path), or over `reader`.
  explicit PeakCatalogue(AssetReader reader = {});
  PeakCatalogue(const PeakCatalogue&) = delete;
  PeakCatalogue& operator=(const PeakCatalogue&) = delete;

  // Completes once the manifest is loaded: the first call starts the one
  // load, every call waits on it; throws the load's PeakCatalogueError.
  QCoro::Task<> ensurePeakManifest();
  // Completes once the region's peaks are loaded; one load per region.
  QCoro::Task<> ensurePeakRegion(const PeakRegion& region);
  // The manifest, then every region around the place, loaded together.
  QCoro::Task<> ensurePeaksAt(double latitude, double longitude);

  // The regions around the place; none before the manifest has loaded.
  std::vector<PeakRegion> regionsAt(double latitude, double longitude) const;
  // Whether at least one region covers the place and all of them are loaded.
  bool peaksReadyAt(double latitude, double longitude) const;
  // Every loaded peak, region after region in the order they finished loading.
  std::vector<CataloguePeak> loadedPeaks() const;
  // The loaded regions' peaks ranked for an observer (rankPeakCandidates);
  // none while the place is not ready, in which case the loads start and
  // `onReady` runs once they end with the place ready (never for a place no
  // region covers).
  std::vector<PeakCandidate> peakCandidatesAt(double latitude, double longitude, double eyeHeight,
                                              std::function<void()> onReady);

  bool manifestLoaded() const { return regions_.has_value(); }
  // How many files were read (tests: a region is read once).
  int filesRead() const { return filesRead_; }

 private:
  QCoro::Task<> loadPeakManifest();
  QCoro::Task<> loadPeakRegion(PeakRegion region);
  std::string read(const std::string& path);

  AssetReader reader_;
  std::optional<std::vector<PeakRegion>> regions_;
  std::optional<platform::SharedCompleter<void>> manifestLoad_;
  std::map<std::string, std::vector<CataloguePeak>> loadedPeaks_;
  std::vector<std::string> loadOrder_;
  std::map<std::string, platform::SharedCompleter<void>> regionLoads_;
  int filesRead_ = 0;
};

}  // namespace orvane::viewfinder
