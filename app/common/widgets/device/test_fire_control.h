#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

#include <qcoro/qcorotask.h>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {

// The camera trigger of the station-pass shoot checklist: whether it is ready
// (notifying when that changes), and its fire and release steps.
class CameraTrigger : public platform::Listenable {
 public:
  virtual bool isReady() const = 0;
  // Presses the shutter; throws when the camera refuses.
  virtual QCoro::Task<> fire() = 0;
  // Lets the shutter go after a press.
  virtual QCoro::Task<> release() = 0;
};

// The checklist's test-fire button: fires the trigger, holds it for the hold
// time, then releases it. Shows the busy label in the statusBad colour while
// firing, else the label; enabled only while the trigger is ready and no test
// is firing. Follows the trigger and the theme.
class TestFireControl : public QAbstractButton {
 public:
  // Empty labels read "station_passes_shoot_test_fire_label" and
  // "station_passes_shoot_test_fire_firing" from the messages.
  TestFireControl(std::shared_ptr<CameraTrigger> trigger, std::chrono::milliseconds holdTime, QString label = {},
                  QString busyLabel = {}, QWidget* parent = nullptr);

  bool isFiring() const { return firing_; }
  // The text shown now.
  QString currentText() const;
  // One test: nothing when already firing or the trigger is not ready. A
  // failed fire step is logged and ends the test; the release step runs
  // after the hold time even when the view has gone (its failure is logged).
  void fire();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Copies what it needs: the view may go while the test runs.
  static QCoro::Task<> runTest(std::shared_ptr<CameraTrigger> trigger, std::chrono::milliseconds hold,
                               QPointer<TestFireControl> view);
  void setFiring(bool firing);
  void refresh();

  std::shared_ptr<CameraTrigger> trigger_;
  std::chrono::milliseconds holdTime_;
  QString label_;
  QString busyLabel_;
  bool firing_ = false;
  platform::ListenerHandle triggerListener_;
};

}  // namespace orvane::common::widgets
