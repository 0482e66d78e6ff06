#pragma once

#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

// The drone's altitude strip (42 × 206): a vertical drag multiplies the
// height it started from by e for every 86 px upwards, within 1..12000 m,
// and snaps to a stop of the metric or the US scale within 6 px of it. Only
// a changed height is reported while dragging; the end of the drag reports
// the last one.
class AltitudeSlider : public QWidget {
 public:
  struct Params {
    double heightM = 120;
    bool usUnits = false;
    std::function<void(double heightM)> onChanged{};
    std::function<void(double heightM)> onChangeEnd{};
  };
  explicit AltitudeSlider(Params params, QWidget* parent = nullptr);

  double heightM() const { return params_.heightM; }
  // A height set by the page (a flight, the sheet); ignored while dragging.
  void setHeightM(double heightM);
  QSize sizeHint() const override { return {42, 206}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Params params_;
  bool dragging_ = false;
  double startHeightM_ = 0;
  double startY_ = 0;
  double lastSentM_ = 0;
};

}  // namespace orvane::viewfinder
