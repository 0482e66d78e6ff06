#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "common/settings/camera_sensor.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// A 42 px high rounded box with the camera's name (at most two lines) between
// a camera icon and an expand-more mark; a tap runs pickCamera and makes the
// chosen camera the selected one while the box still lives.
class CameraSelectorButton : public QWidget {
 public:
  static constexpr int kHeight = 42;

  explicit CameraSelectorButton(common::CameraSensor camera, QWidget* parent = nullptr);
  const common::CameraSensor& camera() const { return camera_; }
  void setCamera(const common::CameraSensor& camera);
  void pick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QSize sizeHint() const override { return {240, kHeight}; }

 private:
  common::CameraSensor camera_;
};

// The camera row of the camera settings page: the selector for the selected
// camera and a square add button that puts it first in the shortcuts,
// disabled while it is among them already.
class CameraChooserRow : public QWidget {
 public:
  explicit CameraChooserRow(common::CameraSensor camera, QWidget* parent = nullptr);
  ~CameraChooserRow() override;

  void setCamera(const common::CameraSensor& camera);
  CameraSelectorButton* selector() const { return selector_; }
  QAbstractButton* addButton() const { return add_; }

 private:
  void updateAddButton();

  common::CameraSensor camera_;
  CameraSelectorButton* selector_ = nullptr;
  QAbstractButton* add_ = nullptr;
  platform::ListenerHandle shortcutsListener_;
};

}  // namespace orvane::planning
