#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "planning/eclipse_planner/auto_shoot_switch.h"
#include "planning/eclipse_planner/ui/auto_shoot_confirm_dialog.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace orvane::camera {
class AstroCaptureSource;
class SendLogButton;
}

namespace orvane::planning {

// The card of a schedule's Auto Shoot ("autoShootStatusCard"): while armed a
// head line (waiting, starting in n s, capturing); the camera header; the
// arming switch, alone or in a section row with the caller's controls; the
// clock row; while the camera is connected the rows of its state (exposure
// mode, focus, bracket, where its stills go) or of the run (progress, the
// last frame, the end, overruns, missed and failed slots); the testing note. A flash covers it after every
// shutter release. Reads the switch, its run and the active capture source
// each time it is rebuilt: on their changes and on refresh().
class AutoShootStatusCard : public QWidget {
 public:
  // Builds widgets for the card's body, in order, under `parent`.
  using WidgetsBuilder = std::function<std::vector<QWidget*>(QWidget* parent)>;
  struct Options {
    // With it the switch sits in an "Auto Shoot" section row, followed by
    // these controls and then the extra rows.
    WidgetsBuilder extraControls;
    // Under the section row's title, on one line.
    std::optional<QString> subtitle;
    // The run meters its photos: the rows about where the camera's stills go
    // depend on it.
    bool photoFeedback = false;
    WidgetsBuilder extraRows;
    std::optional<BurstInterval> burstInterval;
    // The arming switch changed.
    std::function<void()> onArm;
    // The clock row was pressed.
    std::function<void()> onClockRow;
    // With it the section row offers a settings button that calls it.
    std::function<void()> onOpenSettings;
    // The time the run's slots are compared with; the switch's clock when empty.
    AutoShootSwitch::Clock now;
  };
  AutoShootStatusCard(AutoShootSwitch& autoShoot, Options options, QWidget* parent = nullptr);

  // Rebuilds from the switch, its run and the source (the countdowns move).
  void refresh();

  // Null while not shown.
  QLabel* headerLine() const { return header_; }
  QCheckBox* armSwitch() const { return arm_; }
  // The section row's subtitle and settings button; null outside the form
  // or without them.
  QLabel* subtitleLine() const { return subtitle_; }
  QAbstractButton* settingsButton() const { return settings_; }
  // "Save to card only" beside the row of a camera that sends its stills to
  // a computer; null otherwise.
  QAbstractButton* saveToCardButton() const { return saveToCard_; }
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
  QWidget* addRow(const QString& text, AutoShootRowTone tone, bool check = false);
  void addArmingControl(bool connected, bool canArm);
  void addDivider();
  void addStatusRows();
  void addFeedbackRow(const std::shared_ptr<camera::AstroCaptureSource>& source);
  void followReportButton(bool shown);

  AutoShootSwitch& autoShoot_;
  Options options_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyColumn_ = nullptr;
  QLabel* header_ = nullptr;
  QCheckBox* arm_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QAbstractButton* settings_ = nullptr;
  QAbstractButton* saveToCard_ = nullptr;
  QLabel* clock_ = nullptr;
  QWidget* flash_ = nullptr;
  // Made again for each run, so that its sent state belongs to that run.
  camera::SendLogButton* reportButton_ = nullptr;
  const ScheduleRun* reportRun_ = nullptr;
  bool rebuilding_ = false;
  platform::ListenerHandle switchListener_;
  platform::ListenerHandle sourceListener_;
  platform::ListenerHandle timeSyncListener_;
  platform::ListenerHandle cameraListener_;
};

}  // namespace orvane::planning
