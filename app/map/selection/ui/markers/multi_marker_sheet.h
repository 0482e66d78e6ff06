#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "map/selection/ui/markers/deferred_sheet.h"

class QLabel;

namespace orvane::map {

class SheetActionBar;

// The ".mrk" document of shared markers: the map centre ("lat", "lng", 6
// decimals), the zoom (2 decimals) and the markers' documents.
nlohmann::json sharedMarkersDocument(const std::vector<nlohmann::json>& markers, double latitude, double longitude,
                                     double zoom);

// Where the multi-marker sheet reads and deletes the markers (the user data
// by default).
struct MultiMarkerSheetServices {
  std::function<QCoro::Task<std::optional<nlohmann::json>>(std::string sid)> load{};
  std::function<QCoro::Task<>(std::string sid)> remove{};
};

// The sheet of several selected markers of the user: "N markers selected"
// and the action bar (layout "multiMarker") with Edit (the joint editor),
// Share (one ".mrk" file) and Delete (after the bulk confirmation). Each
// action starts only while no other runs.
class MultiMarkerSheet : public DeferredSheet {
 public:
  using Services = MultiMarkerSheetServices;

  MultiMarkerSheet(std::vector<std::string> sids, std::function<void()> onDismiss, Services services = Services(),
                   QWidget* parent = nullptr);

  bool busy() const { return busy_; }
  QString headingText() const;
  SheetActionBar* actionBar() const { return bar_; }

  QCoro::Task<> bulkEditSelectedMarkers();
  QCoro::Task<> shareSelectedMarkers();
  QCoro::Task<> deleteSelectedMarkers();

 protected:
  void build() override;

 private:
  std::vector<std::string> sids_;
  std::function<void()> onDismiss_;
  Services services_;
  bool busy_ = false;
  QLabel* heading_ = nullptr;
  SheetActionBar* bar_ = nullptr;
};

}  // namespace orvane::map
