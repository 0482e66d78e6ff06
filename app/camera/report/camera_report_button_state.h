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
enum class SendLogState { idle, sending, sent, failed };

// The send action of a camera page's report button: gathers the report, names
// it and hands it to the installed report sender. Results arrive only while
// the button (`context`) is still shown; the state belongs to that button and
// goes with it.
class CameraReportButtonState {
 public:
  // The connection the page tried last when it failed (none otherwise).
  using AttemptSource = std::function<std::optional<CameraConnectionAttempt>()>;
  // What the report reads; by default the process's connection manager,
  // wire log and automatic-exposure log.
  using SourcesSource = std::function<CameraReportSources()>;
  explicit CameraReportButtonState(QWidget* context, AttemptSource attempt = {}, SourcesSource sources = {})
      : context_(context), attempt_(std::move(attempt)), sources_(std::move(sources)) {}

  platform::ValueNotifier<SendLogState>& state() { return state_; }
  const platform::ValueNotifier<SendLogState>& state() const { return state_; }

  // Whether a report sender is installed (the button exists only then).
  static bool reportSenderAvailable();

  // Sends one report; a tap while a report is being sent does nothing. From
  // sent or failed a new tap sends again.
  QCoro::Task<> sendCameraReport();

 private:
  QPointer<QWidget> context_;
  AttemptSource attempt_;
  SourcesSource sources_;
  platform::ValueNotifier<SendLogState> state_{SendLogState::idle};
};

}  // namespace orvane::camera
