#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// Shows on the home map what is already kept offline while the user manages
// offline data: the cells of the downloaded map packs of the satellite style
// and the 1-degree cells of the downloaded 90 m elevation tiles, as polygon
// overlays of the home map controller (so every engine draws them). One for the
// process; UI loop.
class OfflineCoverage {
 public:
  static constexpr const char* kMapCoverageOwner = "offline_map_coverage_area";
  static constexpr const char* kElevationCoverageOwner = "offline_elevation_coverage";
  static constexpr const char* kDownloadingGridOwner = "offline_downloading_grid";

  // Where the pieces it reads come from; tests point them at temporary folders.
  struct Sources {
    // The satellite style whose packs are shown; none when no satellite style is available.
    std::function<std::optional<HomeMapStyle>()> satelliteStyle;
    // The pack folder of a style.
    std::function<std::filesystem::path(HomeMapStyle)> packFolder;
    // The folders of downloaded elevation tiles.
    std::function<std::vector<std::filesystem::path>()> elevationFolders;
  };

  static OfflineCoverage& instance();
  explicit OfflineCoverage(Sources sources);

  // True while the coverage overlays are wanted.
  platform::ValueNotifier<bool>& shown() { return shown_; }

  // Shows the coverage: both overlays are computed and published.
  QCoro::Task<> refreshOfflineCoverage();
  // Publishes the packs of `style`; removes them while hidden or without a
  // style. The last update started wins.
  QCoro::Task<> updateOfflineMapCoverage(std::optional<HomeMapStyle> style);
  // Publishes the elevation cells while the coverage is shown.
  QCoro::Task<> updateOfflineElevationCoverage();
  // Hides the coverage and removes its overlays.
  void hideOfflineCoverage();

  // The south-west corners of the downloaded elevation tiles, in first-found
  // order, a tile in two folders once; never fails (an unreadable folder lists nothing).
  QCoro::Task<std::vector<std::pair<int, int>>> listOfflineElevationTiles();

 private:
  Sources sources_;
  platform::ValueNotifier<bool> shown_{false};
  int generation_ = 0;
};

// The elevation tiles in `folders`: direct entries ending in ".hgt" whose name
// is a tile name, in first-found order; a later file of the same name keeps the
// first one's place. Blocking.
std::vector<std::pair<int, int>> scanOfflineElevationTiles(const std::vector<std::filesystem::path>& folders);

}  // namespace orvane::map
