#pragma once

#include <QWidget>

#include <functional>
#include <set>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/reminders/core/notification_kind.h"

class QVBoxLayout;

namespace orvane::user_data {

// The notification settings: the testing notice, the notification check
// panel (with the plan notice status line as its child), then the plan,
// model, community and app-update sections, one row per kind with its bell
// and value chip. Loads the settings when it opens and rebuilds whenever they
// notify. On this desktop plan kinds cannot be switched on.
class NotificationSettingsPage : public QWidget {
 public:
  explicit NotificationSettingsPage(QWidget* parent = nullptr);

  bool busy() const { return busy_ || saving_; }
  bool loadFailed() const { return loadFailed_; }
  // The bell of a row: switches its kind (ignored while busy).
  void toggle(NotificationKind kind);
  // The value chips: the lead dialog, the summary day and time pickers.
  void editLead();
  void editSummaryTime(NotificationKind kind);
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  QCoro::Task<> load();
  QCoro::Task<> runToggle(NotificationKind kind, bool on);
  // Performs the write, then waits for the plan notices' reschedule hook.
  QCoro::Task<> save(std::function<QCoro::Task<>()> write);
  bool rowOn(NotificationKind kind) const;
  QWidget* row(NotificationKind kind, QString value, std::function<void()> onValue);

  QVBoxLayout* body_ = nullptr;
  bool loadFailed_ = false;
  bool saving_ = false;
  bool busy_ = false;
  std::set<NotificationKind> hinted_;
  platform::ListenerHandle listening_;
  platform::ListenerHandle statusListening_;
};

// The text of the plan notice status line for the status, or empty while no
// plan kind is on.
QString planNoticeStatusText(const QWidget* context);

}  // namespace orvane::user_data
