#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace orvane::camera {

// The pill beside the camera title that counts the further connected
// cameras: a camera icon and "+" followed by the count.
class OtherCamerasBadge : public QWidget {
 public:
  explicit OtherCamerasBadge(int count, QWidget* parent = nullptr);

  // The badge for `connectedCameras` connected cameras, one of them shown:
  // none unless more than one is connected.
  static OtherCamerasBadge* forConnectedCameras(int connectedCameras, QWidget* parent);

  QString text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;

  QString text_;
};

}  // namespace orvane::camera
