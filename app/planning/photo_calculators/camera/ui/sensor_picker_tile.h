#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "common/settings/camera_sensor.h"

namespace orvane::planning {

// The camera field of the tool pages: `label` above a rounded box showing the
// camera's name over its sensor label, with a camera icon and an expand-more
// mark. A tap runs pickCamera; a chosen camera goes to `onChanged` (callers
// pass saveSelectedCamera) while the tile still lives.
class SensorPickerTile : public QWidget {
 public:
  SensorPickerTile(QString label, const common::CameraSensor& camera,
                   std::function<void(const common::CameraSensor&)> onChanged, QWidget* parent = nullptr);

  const common::CameraSensor& camera() const { return camera_; }
  void setCamera(const common::CameraSensor& camera);
  // The two lines the box shows: the name and the sensor label.
  QString nameText() const;
  QString labelText() const;
  // The box that takes the tap (below the label).
  QRect boxRect() const;
  // Runs the pick flow, as a tap on the box does.
  void pick();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int labelHeight() const;

  QString label_;
  common::CameraSensor camera_;
  std::function<void(const common::CameraSensor&)> onChanged_;
};

}  // namespace orvane::planning
