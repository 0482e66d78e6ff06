#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/settings/camera_sensor.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

// What the My Camera sheet closes with: a shortcut, or none for "All Cameras".
// Closing the sheet any other way gives no choice at all.
struct CameraSheetChoice {
  std::optional<common::CameraSensor> camera{};
};
nlohmann::json cameraSheetResult(const CameraSheetChoice& choice);
std::optional<CameraSheetChoice> cameraSheetChoiceFrom(const nlohmann::json& result);

// The content of the My Camera sheet: its title, the shortcuts most recent
// first (the one that is the same camera as `current` in the accent colour
// with a check mark), a divider and the "All Cameras" row. It follows the
// shortcut list live and is at most 70 % of the screen high, its list
// scrolling when that is reached.
class MyCameraSheet : public QWidget {
 public:
  explicit MyCameraSheet(common::CameraSensor current, QWidget* parent = nullptr);
  ~MyCameraSheet() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void close(const CameraSheetChoice& choice);

  common::CameraSensor current_;
  QVBoxLayout* rows_ = nullptr;
  QWidget* scroll_ = nullptr;
  platform::ListenerHandle shortcutsListener_;
  bool built_ = false;
};

}  // namespace orvane::planning
