#pragma once

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/satellite_entry.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

class SatelliteCatalogue;

// The preference of the current choice: one catalogEntryKey text per entry.
inline constexpr const char* kSelectedSatellitesKey = "selected_satellites";
// The choices earlier versions kept per feature, in the order they are moved
// over; read once, never written or removed.
inline constexpr const char* kStationNowSelectedSatellitesKey = "station_now_selected_satellites";
inline constexpr const char* kStationPassesSelectedSatellitesKey = "station_passes_selected_satellites";
inline constexpr const char* kStationTransitsSelectedSatellitesKey = "station_transits_selected_satellites";

// The one choice of satellites the satellite features follow (empty: the two
// crewed stations). Listeners are told of every change at once, on the
// calling path. Used on the UI loop.
class SelectedSatellites : public platform::Listenable {
 public:
  static SelectedSatellites& instance();

  // In stored or given order, repeats kept; empty until loaded.
  const std::vector<SatelliteCatalogEntry>& satellites() const { return satellites_; }

  // Reads the stored choice once per run (moving an older one over the first
  // time); every call waits for that one load.
  QCoro::Task<> loadSelectedSatellites();
  // Replaces the choice, tells the listeners, then stores it.
  QCoro::Task<> setSelectedSatellites(std::vector<SatelliteCatalogEntry> satellites);

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // Back to the state at start (nothing loaded), for tests.
  void resetForTesting();

 private:
  SelectedSatellites() = default;
  void load();

  std::vector<SatelliteCatalogEntry> satellites_;
  bool loaded_ = false;
  platform::ListenerList<> listeners_;
};

// The current element sets of the entries: each group fetched once, in the
// order of its first entry, its satellites picked by catalogue number
// (station names shortened); entries the group lacks are left out. A failed
// group fails the whole call.
QCoro::Task<std::vector<SatelliteEntry>> groupSatellitesByCatalogGroup(const SatelliteCatalogue& catalogue,
                                                                       std::vector<SatelliteCatalogEntry> entries);

}  // namespace orvane::aerospace
