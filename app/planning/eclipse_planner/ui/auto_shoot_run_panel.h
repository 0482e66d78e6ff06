#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/eclipse_planner/eclipse_exposure_table_state.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;

namespace orvane::planning {

// The Auto Shoot run of a table: its state ("Waiting to shoot…",
// "Capturing…", or that no camera can run it), the burst warning and the
// start/stop button. Follows the run controller.
class AutoShootRunPanel : public QWidget {
 public:
  struct Inputs {
    ScheduleRunController* controller = nullptr;
    std::function<void()> startStop;
    std::function<std::optional<BurstWarning>()> burstWarning;
  };
  explicit AutoShootRunPanel(Inputs inputs, QWidget* parent = nullptr);

  void refresh();
  QString statusText() const;
  QString warningText() const;
  QPushButton* startStopButton() const { return button_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Inputs inputs_;
  QLabel* status_ = nullptr;
  QLabel* warning_ = nullptr;
  QPushButton* button_ = nullptr;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::planning
