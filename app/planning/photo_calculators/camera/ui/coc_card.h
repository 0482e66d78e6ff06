#pragma once

#include <QString>
#include <QWidget>

#include "common/settings/camera_sensor.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::planning {

// The frame the camera settings cards share: surface fill, a border-coloured
// border and rounded corners around a column.
class CameraSettingsCardFrame : public QWidget {
 public:
  explicit CameraSettingsCardFrame(QWidget* parent = nullptr);
  QVBoxLayout* column() const { return column_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* column_;
};

// A label taking the free width and a semi-bold accent value.
class CocValueRow : public QWidget {
 public:
  CocValueRow(const QString& label, const QString& value, QWidget* parent = nullptr);
  QString value() const;
  void setValue(const QString& value);

 private:
  QLabel* value_;
};

// The circle-of-confusion card: the standard or pixel-level mode, the circle
// of confusion of the camera in that mode, its diffraction-limited aperture
// and the explanation of both modes. It follows the mode; the page hands it
// a new camera.
class CocCard : public CameraSettingsCardFrame {
 public:
  explicit CocCard(common::CameraSensor camera, QWidget* parent = nullptr);
  ~CocCard() override;

  void setCamera(const common::CameraSensor& camera);
  // "0.0288 mm", and "f/8.9" or "—" without megapixels.
  QString cocText() const;
  QString diffractionText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  common::CameraSensor camera_;
  platform::ListenerHandle modeListener_;
  bool built_ = false;
};

}  // namespace orvane::planning
