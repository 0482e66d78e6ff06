#pragma once

#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

// A round dial for the drone's heading: pressing or dragging anywhere on it
// turns the needle towards the pointer (clockwise from up, 0..360). Each
// changed heading is reported while the pointer moves, and the last one
// again when it lifts.
class HeadingDial : public QWidget {
 public:
  struct Params {
    double headingDeg = 0;
    std::function<void(double degrees)> onChanged{};
    std::function<void(double degrees)> onChangeEnd{};
  };
  explicit HeadingDial(Params params, QWidget* parent = nullptr);

  double headingDeg() const { return params_.headingDeg; }
  QSize sizeHint() const override { return {220, 220}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void pointAt(QPointF position);

  Params params_;
  bool pressed_ = false;
};

}  // namespace orvane::viewfinder
