#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "common/settings/camera_sensor.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::viewfinder {

// The viewfinder's panorama settings sheet: a scrolling column 16 px from
// the sides and the bottom with the title "Panorama Settings" (bold, 1.3
// times the base size), 12 px below it the panorama planner's settings
// panel and 16 px below that the summary of the current plan on the camera
// body that `cameraBody` answers. The summary is made again whenever the lens
// focal length or the camera body changes.
class PanoramaSettingsSheet : public QWidget {
 public:
  static constexpr int kInset = 16;
  static constexpr int kTitleGap = 12;
  static constexpr int kSummaryGap = 16;

  PanoramaSettingsSheet(std::function<common::CameraSensor()> cameraBody, QWidget* parent);

  QLabel* title() const { return title_; }
  // The settings panel and the plan summary; null without the planner's views.
  QWidget* settingsPanel() const { return panel_; }
  QWidget* planSummary() const { return summary_; }

 private:
  void rebuildSummary();

  std::function<common::CameraSensor()> cameraBody_;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* panel_ = nullptr;
  QWidget* summary_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::viewfinder
