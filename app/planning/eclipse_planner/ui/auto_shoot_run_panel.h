#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/eclipse_planner/eclipse_exposure_table_state.h"
#include "platform/core/listener_handle.h"

class QFrame;
class QLabel;
class QPushButton;

namespace orvane::camera {
class SendLogButton;
}

namespace orvane::planning {

// The Auto Shoot run of a table: its state ("Waiting to shoot…",
// "Capturing…", or that no camera can run it), the burst warning and the
// start/stop button. Follows the run controller.
class AutoShootRunPanel : public QWidget {
 public:
  struct Inputs {
    AutoShootSwitch* controller = nullptr;
    std::function<void()> startStop;
    std::function<std::optional<BurstWarning>()> burstWarning;
  };
  explicit AutoShootRunPanel(Inputs inputs, QWidget* parent = nullptr);

  void refresh();
  QString statusText() const;
  QString warningText() const;
  QPushButton* startStopButton() const { return button_; }
  // The "Send camera log" button; none while the app has no report sender.
  camera::SendLogButton* reportButton() const { return reportButton_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Inputs inputs_;
  QLabel* status_ = nullptr;
  QLabel* warning_ = nullptr;
  QPushButton* button_ = nullptr;
  QFrame* divider_ = nullptr;
  QLabel* betaNote_ = nullptr;
  camera::SendLogButton* reportButton_ = nullptr;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::planning
