#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/server_trajectory_request.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace orvane::aerospace {

// The summary of trajectory parts: "Stage 2 track", "Stage 1 track",
// "heading N°" (whole degrees) and "other settings", those present, joined
// with ", "; empty for no parts. `context` is a view inside a localisation scope.
QString describeTrajectoryParts(const QWidget* context, const TrajectoryParts& parts);

// What the panel runs; tests and the page may put others in.
struct ServerTrajectoryActions {
  std::function<QCoro::Task<>(RocketLaunch)> publish;
  std::function<QCoro::Task<>(RocketLaunch)> remove;
  // The confirmation: title, body, confirm label; true to go on.
  std::function<QCoro::Task<bool>(const QWidget* context, QString title, QString body, QString confirm)> confirm;
};
// Publish and remove through the backend function; the confirmation dialog.
ServerTrajectoryActions defaultServerTrajectoryActions();

// The staff panel of a launch's trajectory block: publishes this device's
// tracks and heading to every user or removes the launch's server record,
// each after a confirmation, and says what each side holds. Empty and of no
// size unless staff tools are enabled. Rebuilds on the rocket trajectory
// tables' revision.
class ServerTrajectoryPanel : public QWidget {
 public:
  explicit ServerTrajectoryPanel(RocketLaunch launch, QWidget* parent = nullptr,
                                 ServerTrajectoryActions actions = defaultServerTrajectoryActions());
  ~ServerTrajectoryPanel() override;

  bool busy() const { return busy_; }
  bool shown() const { return shown_; }
  QAbstractButton* publishButton() const { return publish_; }
  // Null while the panel offers no removal.
  QAbstractButton* removeButton() const { return remove_; }
  QString statusText() const;
  QString hintText() const;  // empty when there is something to publish

  // The buttons' flows: confirm, then run with busy set and a message after.
  QCoro::Task<> publishFlow();
  QCoro::Task<> removeFlow();

  void rebuild();

 private:
  QCoro::Task<> runChange(QString title, QString body, QString confirmLabel,
                          std::function<QCoro::Task<>(RocketLaunch)> action, QString success);
  void setBusy(bool busy);

  RocketLaunch launch_;
  ServerTrajectoryActions actions_;
  bool busy_ = false;
  bool shown_ = false;
  QVBoxLayout* column_ = nullptr;
  QAbstractButton* publish_ = nullptr;
  QAbstractButton* remove_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* hint_ = nullptr;
  platform::ListenerHandle revisionListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
