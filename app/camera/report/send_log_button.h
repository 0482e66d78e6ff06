#pragma once

#include <QAbstractButton>

#include "camera/report/camera_report_button_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::camera {

// "Send camera log": an outlined button whose icon, text and colour follow
// its send state (idle, sending, sent, failed). A tap sends one report of
// the camera connection through the installed report sender; taps while a
// report is being sent do nothing. Create it only where
// CameraReportButtonState::reportSenderAvailable().
class SendLogButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SendLogButton(QWidget* parent = nullptr, CameraReportButtonState::SourcesSource sources = {});

  SendLogState sendState() const { return state_.state().value(); }
  QString label() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  CameraReportButtonState state_;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::camera
