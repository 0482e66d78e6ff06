#pragma once

#include <QFrame>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <optional>

#include "weather/shared_views/ports.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace orvane::weather {

// The card in which the user finds the astronomy cameras the channel reports,
// opens one for capture and sees which cameras are supported. It scans when
// created and on refresh; closing it releases the camera unless a recording runs.
class AstroCameraPanel : public QFrame {
 public:
  explicit AstroCameraPanel(QWidget* parent = nullptr);
  ~AstroCameraPanel() override;

  const std::optional<AstroCameraProbe>& result() const { return result_; }
  bool scanning() const { return scanning_; }
  bool showSupported() const { return showSupported_; }

  QToolButton* refreshButton() const { return refresh_; }
  QToolButton* supportedToggle() const { return toggle_; }

  // Sets scanning and clears the result, probes, then (when the panel still
  // exists) stores the result, none after a failure, and clears scanning.
  friend QCoro::Task<> rescanAstroCameras(QPointer<AstroCameraPanel> panel);

 private:
  void rebuild();
  QWidget* cameraRow(const AstroCameraEntry& camera);
  QWidget* captureControls(const AstroCameraProbe& probe);

  std::optional<AstroCameraProbe> result_;
  bool scanning_ = false;
  bool showSupported_ = false;
  QToolButton* refresh_ = nullptr;
  QToolButton* toggle_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QLabel* supported_ = nullptr;
};

QCoro::Task<> rescanAstroCameras(QPointer<AstroCameraPanel> panel);

// Closes the astronomy camera unless the native capture source is recording:
// without a source, with a closed one, or one not recording, it is closed.
QCoro::Task<> releaseAstroCameraUnlessRecording();

}  // namespace orvane::weather
