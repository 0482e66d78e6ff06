#pragma once

#include <QString>
#include <QWidget>

namespace orvane::planning {

// A painted angle-of-view figure: a fan opening upwards from the camera at
// the bottom centre by the angle (degrees, drawn up to 180), with its text
// over the arc.
class AngleOfViewDiagram : public QWidget {
 public:
  AngleOfViewDiagram(double angleDegrees, QString text, QWidget* parent = nullptr);

  double angleDegrees() const { return angle_; }
  const QString& text() const { return text_; }
  // The apex and the reach of the fan in widget coordinates.
  QPointF apex() const;
  double reach() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double angle_;
  QString text_;
};

}  // namespace orvane::planning
