#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/ui/camera_setting_row.h"

namespace orvane::camera {

using CameraSettingRows = std::vector<std::shared_ptr<const CameraSettingRow>>;

// Whether a settings section shows its rows: there are rows and not every one
// is a choice row without choices.
bool cameraSettingsShowRows(const CameraSettingRows& rows);

// The rows' short values on one line, spaced evenly, bold and white (dimmed
// for an inactive row); the whole strip is one tap target.
class CameraSettingsStrip final : public QWidget {
 public:
  CameraSettingsStrip(CameraSettingRows rows, std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// The camera's exposure settings on the camera page: every row's own view
// stacked when expanded, else the compact strip; without rows to show, the
// message in small dimmed type, or nothing.
class CameraSettingsSection final : public QWidget {
 public:
  struct Fields {
    CameraSettingRows rows;
    bool expanded = false;
    std::function<void()> onTap;
    std::optional<std::string> message;
  };
  explicit CameraSettingsSection(Fields fields, QWidget* parent = nullptr);
};

}  // namespace orvane::camera
