#pragma once

#include <QString>
#include <QWidget>

#include "common/settings/camera_sensor.h"

namespace orvane::planning {

// A tile with a title and the camera body in use: its name with the sensor's
// width × height in mm.
class SensorPickerTile : public QWidget {
 public:
  SensorPickerTile(QString title, const common::CameraSensor& body, QWidget* parent = nullptr);
  QString bodyText() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  common::CameraSensor body_;
};

}  // namespace orvane::planning
