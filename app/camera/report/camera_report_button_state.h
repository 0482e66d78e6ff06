#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "camera/report/camera_report.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

// What the camera report button shows.
enum class SendState { idle, sending, sent, failed };

// The send action of a camera page's report button: gathers the report, names
// it and hands it to the installed report sender. Results arrive only while
// the button (`context`) is still shown; the state belongs to that button and
// goes with it.
class CameraReportButtonState {
 public:
  // `connectedCamera` tells which camera is connected when a report is made
  // (none: no camera); the page that holds the camera connection gives it.
  using ConnectedCameraSource = std::function<std::optional<ConnectedCamera>()>;
  explicit CameraReportButtonState(QWidget* context, ConnectedCameraSource connectedCamera = {})
      : context_(context), connectedCamera_(std::move(connectedCamera)) {}

  platform::ValueNotifier<SendState>& state() { return state_; }

  // Whether a report sender is installed (the button exists only then).
  static bool reportSenderAvailable();

  // Sends one report; a tap while a report is being sent does nothing. From
  // sent or failed a new tap sends again.
  QCoro::Task<> sendCameraReport();

 private:
  QPointer<QWidget> context_;
  ConnectedCameraSource connectedCamera_;
  platform::ValueNotifier<SendState> state_{SendState::idle};
};

}  // namespace orvane::camera
