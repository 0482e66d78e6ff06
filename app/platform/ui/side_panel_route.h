#pragma once

#include <QColor>
#include <chrono>

#include "platform/ui/route.h"

namespace orvane::platform::ui {

// The choices of a SidePanelRoute.
struct SidePanelRouteOptions {
  int width = 420;  // logical pixels, at most the area's width
  Qt::Edge edge = Qt::RightEdge;
  QColor barrierColor = QColor(0, 0, 0, 46);  // black at 0.18
  bool dismissible = true;
  QColor background{};  // invalid: the theme's surface colour
  double cornerRadius = 0;  // of the two corners away from the edge
  Motion enter{std::chrono::milliseconds(260), curves::easeOutCubic};
  Motion exit{std::chrono::milliseconds(200), curves::easeInCubic};
};

// A panel of a fixed width, the area's full height, sliding over the window
// from the left or right edge (the trailing, right one unless told), over a light barrier.
class SidePanelRoute : public Route {
 public:
  using Options = SidePanelRouteOptions;

  explicit SidePanelRoute(QWidget* page, RouteSettings settings = {}, Options options = {});

  bool isModal() const override { return true; }
  QColor barrierColor() const override { return options_.barrierColor; }
  bool barrierDismissible() const override { return options_.dismissible; }

 protected:
  QRect bodyGeometry(const QRect& area, double t) const override;

 private:
  Options options_;
};

}  // namespace orvane::platform::ui
