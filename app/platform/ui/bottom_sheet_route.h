#pragma once

#include <QColor>
#include <chrono>
#include <optional>

#include "platform/ui/corner_radii.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/route.h"

namespace orvane::platform::ui {

class GestureTracker;

// The choices of a BottomSheetRoute.
struct BottomSheetRouteOptions {
  int maxWidth = 640;                    // logical pixels
  double maxHeightFraction = 9.0 / 16.0; // of the area's height
  bool enableDrag = true;
  bool showDragHandle = false;
  std::optional<double> dragCloseDistance{};  // pixels; none: half the sheet's height
  double dragCloseVelocity = 700;             // downward, pixels per second
  QColor barrierColor = defaultBarrierColor();
  bool dismissible = true;
  QColor background{};  // invalid: the theme's surface colour
  QColor border{};      // invalid: the theme's border colour; transparent: none
  CornerRadii radii = CornerRadii::top(20);
  Motion enter{std::chrono::milliseconds(250), curves::decelerate};
  Motion exit{std::chrono::milliseconds(200), curves::easeIn};
};

// A modal bottom sheet: the page on a surface with rounded top corners,
// rising from the bottom edge over a barrier, as wide as sheetWidth() allows
// and at its size hint up to a fraction of the area's height. With drag enabled the sheet follows a
// vertical drag while it is the current route and, on release, closes
// (through its pop guard) when dragged further than the close distance or
// flung down faster than the close velocity; otherwise it springs back.
class BottomSheetRoute : public Route {
 public:
  using Options = BottomSheetRouteOptions;

  explicit BottomSheetRoute(QWidget* page, RouteSettings settings = {}, Options options = {});

  bool isModal() const override { return true; }
  QColor barrierColor() const override { return options_.barrierColor; }
  bool barrierDismissible() const override { return options_.dismissible; }

 protected:
  QRect bodyGeometry(const QRect& area, double t) const override;
  // The sheet's width in `area` (the navigator's), asked at every layout:
  // the area's width up to the maximum width of the options.
  virtual int sheetWidth(const QRect& area) const;
  void didMount() override;

 private:
  QCoro::Task<> closeByDrag();

  Options options_;
  bool dragging_ = false;
};

}  // namespace orvane::platform::ui
