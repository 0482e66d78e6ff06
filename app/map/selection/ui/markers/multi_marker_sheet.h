#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "map/selection/ui/markers/deferred_sheet.h"
#include "map/selection/ui/markers/marker_sharing.h"

class QLabel;

namespace orvane::map {

class SheetActionBar;

// Where the multi-marker sheet reads, shares and deletes the markers (the
// user data and the share steps of shareMarkerItems by default).
struct MultiMarkerSheetServices {
  std::function<QCoro::Task<std::vector<user_data::UserDataItem>>(std::vector<std::string> sids)> loadItems{};
  MarkerShareSteps share{};
  std::function<QCoro::Task<>(std::string sid)> remove{};
};

// The sheet of several selected markers of the user: "N markers selected"
// and the action bar (layout "multiMarker") with Edit (the joint editor),
// Share (one ".mrk" file, shared over the window once the selection ended)
// and Delete (after the bulk confirmation). Each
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
