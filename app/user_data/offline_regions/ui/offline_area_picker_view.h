#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/offline_regions/core/offline_region.h"

class QVBoxLayout;
class QPushButton;

namespace orvane::user_data {

class OfflineIconButton;

// The select-area step of the offline sheet: the hint, Confirm area, reset
// and (while the framed area is off screen) recenter, the clear-cache button
// and the recent areas with their saved shares; the map-cache actions clear
// every pack or remove one area. UI loop.
class OfflineAreaPickerView : public QWidget {
 public:
  struct Callbacks {
    std::function<void()> confirm;
    std::function<void()> close;
    std::function<void(const OfflineRegionHistoryEntry&)> historyRow;
  };
  OfflineAreaPickerView(Callbacks callbacks, QWidget* parent = nullptr);
  ~OfflineAreaPickerView() override;

  bool busy() const { return busy_; }
  // The map-cache action: every pack without an entry, else that area.
  QCoro::Task<> runAreaPickerCacheAction(std::optional<OfflineRegionHistoryEntry> entry);
  // Completes once the history in view is loaded (tests).
  QCoro::Task<> reloadHistory();

 private:
  void rebuildHistory();
  void updateBusy();

  Callbacks callbacks_;
  bool busy_ = false;
  std::optional<std::vector<std::pair<OfflineRegionHistoryEntry, std::optional<double>>>> history_;
  QVBoxLayout* historyLayout_;
  QPushButton* clearCache_;
  OfflineIconButton* recenter_;
  QWidget* clearSpinner_;
  platform::ListenerHandle offScreenListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
