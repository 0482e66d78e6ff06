#pragma once

#include <qcoro/qcorotask.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/sync/user_data_sync_snapshot.h"

namespace orvane::user_data {

class AccountSheetBackend;
}  // namespace orvane::user_data

namespace orvane::common::inline widgets {
class CompactSwitch;
}  // namespace orvane::common::inline widgets

namespace orvane::user_data {

// What the card reads of the state of the sync.
struct SyncStatusView {
  const char* statusKey;  // message key of the status
  enum class Tone { secondary, error, accent, positive } tone;
  bool syncing;
  bool retryNotice;  // a failure the service retries by itself
};
// "Sync paused" while off; the calm retry notice for a retryable failure;
// else the stage's text. Secondary while off or retrying, error when failed,
// accent while syncing, positive otherwise.
SyncStatusView syncStatusView(bool enabled, const UserDataSyncSnapshot& snapshot);

// What the card needs beyond the sync service.
struct SyncInfoCardConfig {
  // The number of provider keys backed up to the account, followed as it
  // changes; without it the "Keys" row shows "–" (not available).
  platform::ValueNotifier<int>* syncedKeyCount = nullptr;
  // Runs after a successful marker reset: re-aligns the stored markers and
  // answers the text to append ("3 markers re-aligned"), none when none
  // changed. Without it the card re-aligns through its backend.
  std::function<QCoro::Task<std::optional<std::string>>()> afterMarkerReset{};
  // The kinds the marker reset downloads again.
  std::set<OrvaneUserDataKind> markerKinds{OrvaneUserDataKind::marker};
};

// The signed-in account page's card of the user-data sync: the sync switch,
// the status with its progress and last run, the counts of synchronised
// items, and the sync button (tap: Sync Now with the choice of a full sync;
// long press: Reset Markers From Server). It re-reads the sync service on
// every change, so a sync started elsewhere shows here too.
class SyncInfoCard : public QWidget {
  Q_OBJECT

 public:
  // `backend` (the account and its sync) must outlive the card.
  SyncInfoCard(AccountSheetBackend& backend, SyncInfoCardConfig config = {}, QWidget* parent = nullptr);
  ~SyncInfoCard() override;

  common::CompactSwitch* syncSwitch() const { return switch_; }
  QPushButton* syncButton() const { return syncButton_; }
  QPushButton* statusLine() const { return status_; }
  QLabel* lastSyncLine() const { return lastSync_; }
  QProgressBar* progressBar() const { return progress_; }
  // The value label of each summary row, in the table's order.
  const std::vector<QLabel*>& summaryValues() const { return values_; }
  bool isResetBusy() const { return resetBusy_; }

  // Shows the backend's state again (the backend's changes call it).
  void refresh();
  // The button's actions; they complete when the run they start ended.
  QCoro::Task<> syncNow();
  QCoro::Task<> resetMarkers();

 protected:
  bool event(QEvent* event) override;

 private:
  void build();

  AccountSheetBackend& backend_;
  SyncInfoCardConfig config_;
  bool resetBusy_ = false;
  bool longPressed_ = false;
  QTimer longPress_;
  std::vector<platform::ListenerHandle> listeners_;
  QLabel* icon_ = nullptr;
  common::CompactSwitch* switch_ = nullptr;
  QPushButton* syncButton_ = nullptr;
  QPushButton* status_ = nullptr;
  QLabel* lastSync_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::vector<QLabel*> values_;
};

}  // namespace orvane::user_data
