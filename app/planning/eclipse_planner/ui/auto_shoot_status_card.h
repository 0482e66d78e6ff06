#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/eclipse_planner/auto_shoot_switch.h"
#include "planning/eclipse_planner/ui/auto_shoot_confirm_dialog.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace orvane::camera {
class SendLogButton;
}

namespace orvane::planning {

// The card of a schedule's Auto Shoot ("autoShootStatusCard"): while armed a
// head line (waiting, starting in n s, capturing); the camera header; the
// arming switch; the clock row; while the camera is connected the rows of
// its state or of the run (progress, the last frame, the end, overruns,
// missed and failed slots); the testing note. A flash covers it after every
// shutter release. Reads the switch, its run and the active capture source
// each time it is rebuilt: on their changes and on refresh().
class AutoShootStatusCard : public QWidget {
 public:
  struct Options {
    std::optional<BurstInterval> burstInterval;
    // The arming switch changed.
    std::function<void()> onArm;
    // The clock row was pressed.
    std::function<void()> onClockRow;
    // The time the run's slots are compared with; the switch's clock when empty.
    AutoShootSwitch::Clock now;
  };
  AutoShootStatusCard(AutoShootSwitch& autoShoot, Options options, QWidget* parent = nullptr);

  // Rebuilds from the switch, its run and the source (the countdowns move).
  void refresh();

  // Null while not shown.
  QLabel* headerLine() const { return header_; }
  QCheckBox* armSwitch() const { return arm_; }
  QLabel* clockRow() const { return clock_; }
  QWidget* flash() const { return flash_; }
  // The "Send camera log" button; none while the app has no report sender.
  camera::SendLogButton* reportButton() const { return reportButton_; }
  // The texts of the status rows, in order.
  QStringList rowTexts() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void addRow(const QString& text, AutoShootRowTone tone, bool check = false);
  void addStatusRows();
  void followReportButton(bool shown);

  AutoShootSwitch& autoShoot_;
  Options options_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyColumn_ = nullptr;
  QLabel* header_ = nullptr;
  QCheckBox* arm_ = nullptr;
  QLabel* clock_ = nullptr;
  QWidget* flash_ = nullptr;
  // Made again for each run, so that its sent state belongs to that run.
  camera::SendLogButton* reportButton_ = nullptr;
  const ScheduleRun* reportRun_ = nullptr;
  bool rebuilding_ = false;
  platform::ListenerHandle switchListener_;
  platform::ListenerHandle sourceListener_;
  platform::ListenerHandle timeSyncListener_;
};

}  // namespace orvane::planning
