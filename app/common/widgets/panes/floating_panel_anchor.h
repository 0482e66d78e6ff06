#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>

#include "common/widgets/panes/floating_panel_controller.h"

class QWidget;

namespace orvane::common::inline widgets {

// What an anchor reports for the room it is given: the area's size (0 x 0
// unless both sides are finite) and the covered bottom, the larger of the
// view's inset and the minimum inset, held within 0 .. the height (0 when
// the height is infinite or not a number).
struct FloatingPanelLayout {
  QSizeF size;
  double bottomInset = 0;
};
FloatingPanelLayout floatingPanelLayout(double maxWidth, double maxHeight, double viewBottomInset,
                                        double minimumBottomInset);

// Makes an area of the window (a workspace pane) the place of a floating
// panel: it claims the controller, tells it the area's size, covered bottom
// and whether it is shown on every resize or change, reports the area's
// window position after the frame, and provides the controller
// (FloatingPanelScope) to the views inside the area. Removed, it releases
// its claim. Its owner keeps it, and keeps the controller longer; the area
// may go first.
class FloatingPanelAnchor : public QObject {
 public:
  struct Options {
    bool open = true;
    double minimumBottomInset = 0;
  };

  FloatingPanelAnchor(QWidget* area, FloatingPanelController& controller, Options options);
  FloatingPanelAnchor(QWidget* area, FloatingPanelController& controller)
      : FloatingPanelAnchor(area, controller, Options{}) {}
  ~FloatingPanelAnchor() override;

  // Moves to another controller: releases the old claim and claims the new
  // one; in any case the position is reported again after the frame.
  void setController(FloatingPanelController& controller);
  void setOpen(bool open);
  // Whether the area is on screen: shown, it opens at once; absent, it
  // closes after the frame unless it is shown again by then (a layout change
  // passing through keeps the panel).
  void setPresent(bool present);
  // The view's own covered bottom (an on-screen keyboard, a bottom bar).
  void setViewBottomInset(double inset);
  void setMinimumBottomInset(double inset);

  QWidget* area() const { return area_; }
  FloatingPanelController& controller() const { return *controller_; }
  int claim() const { return claim_; }
  bool isOpen() const { return options_.open; }
  bool isPresent() const { return present_; }
  // The area's top-left corner in window (root overlay) coordinates.
  QPointF windowOffset() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOut();

  QPointer<QWidget> area_;
  FloatingPanelController* controller_;
  Options options_;
  double viewBottomInset_ = 0;
  bool present_ = true;
  int claim_ = 0;
  FloatingPanelScope scope_;
};

}  // namespace orvane::common::widgets
