#pragma once

#include <QWidget>

namespace orvane::map {

// Wraps the map-centre crosshair: records every pointer press of the
// application (where and when) and, after each layout, the crosshair's box
// on the screen, so that the map can tell a tap aimed at the crosshair.
// Going away it clears the box when it is still its own; the press record
// stays.
class CrosshairPressRecorder : public QWidget {
 public:
  // Takes `crosshair` as its child, filling it.
  explicit CrosshairPressRecorder(QWidget* crosshair, QWidget* parent = nullptr);
  ~CrosshairPressRecorder() override;

  QWidget* crosshair() const { return crosshair_; }
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void recordBox();

  QWidget* crosshair_;
  bool filtering_ = false;
};

}  // namespace orvane::map
