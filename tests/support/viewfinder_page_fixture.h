#pragma once

// What the started-app tests of the viewfinder page share: an elevation
// tile kept in memory as if it were stored on this computer, and the page
// the home page shows.

#include <QWidget>
#include <cmath>
#include <cstdint>
#include <memory>

#include "geodata/elevation/hgt_tile_source.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::testing {

// How long a test waits for a viewfinder scene to load: a terrain build takes
// seconds alone and many times that under the sanitizers beside a whole suite.
inline constexpr int kSceneLoadWaitMs = 120000;

// The 1° tile whose south-west corner is (`latitude`, `longitude`), at 900 m
// with a 3000 m mountain `peakNorthKm` north and `peakEastKm` east of the
// tile's point (`atLatitude`, `atLongitude`) on a ridge running north and
// south through it.
inline void rememberMountainTile(int latitude, int longitude, double atLatitude, double atLongitude, double peakNorthKm,
                                 double peakEastKm) {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = latitude;
  tile->longitude = longitude;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  const double kmPerLon = 111.32 * std::cos(atLatitude * M_PI / 180);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      const double north = (latitude + 1 - row / 240.0 - atLatitude) * 111.32 - peakNorthKm;
      const double east = (longitude + col / 240.0 - atLongitude) * kmPerLon - peakEastKm;
      const double peak = std::exp(-(north * north + east * east) / 8);
      const double ridge = std::exp(-east * east / 2) * std::exp(-std::abs(north) / 12);
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2100 * std::max(peak, 0.7 * ridge));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(latitude, longitude), tile);
}

// The viewfinder page the started app shows, when it shows one.
inline viewfinder::ViewfinderPage* shownViewfinderPage(const QWidget* view) {
  // By dynamic_cast: the page declares no meta-object of its own.
  for (QWidget* child : view->findChildren<QWidget*>()) {
    auto* page = dynamic_cast<viewfinder::ViewfinderPage*>(child);
    if (page != nullptr && page->isVisible()) return page;
  }
  return nullptr;
}

}  // namespace orvane::testing
