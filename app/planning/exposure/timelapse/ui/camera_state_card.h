#pragma once

#include <QFrame>
#include <functional>
#include <optional>
#include <string>

#include "planning/exposure/timelapse/camera_exposure_readiness.h"

class QToolButton;

namespace orvane::planning {

class ReadinessChip;

// What the camera state card shows.
struct CameraStateCardInputs {
  std::string brandName;
  int intervalSeconds = 0;
  std::optional<CameraExposureReadiness> readiness;
  bool reading = false;
  // Absent while a pretest runs (the refresh button is disabled then).
  std::function<void()> onRefresh;
};

// The camera's name and interval, its current exposure and three readiness
// chips (exposure mode, focus mode, photo return), with a refresh button.
class CameraStateCard : public QFrame {
 public:
  explicit CameraStateCard(CameraStateCardInputs inputs, QWidget* parent = nullptr);

  QToolButton* refreshButton() const { return refresh_; }
  ReadinessChip* exposureModeChip() const { return exposureChip_; }
  ReadinessChip* focusModeChip() const { return focusChip_; }
  ReadinessChip* photoReturnChip() const { return photoChip_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* refresh_ = nullptr;
  ReadinessChip* exposureChip_ = nullptr;
  ReadinessChip* focusChip_ = nullptr;
  ReadinessChip* photoChip_ = nullptr;
};

}  // namespace orvane::planning
