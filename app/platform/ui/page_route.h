#pragma once

#include <chrono>

#include "platform/ui/route.h"

namespace orvane::platform::ui {

// The choices of a PageRoute.
struct PageRouteOptions {
  Motion enter{std::chrono::milliseconds(300), curves::fastOutSlowIn};
  Motion exit{std::chrono::milliseconds(250), curves::fastOutSlowIn};
};

// The slide of a page from one full width right of its place to its place,
// linear with the route's animation; several pages open with it.
PageRouteOptions slideInFromRight(std::chrono::milliseconds duration);

// A full page on the theme's background colour: opaque, it slides in from the
// trailing (right) edge over the page below and back out when popped.
class PageRoute : public Route {
 public:
  using Options = PageRouteOptions;

  explicit PageRoute(QWidget* page, RouteSettings settings = {}, Options options = {});

  bool isOpaque() const override { return true; }

 protected:
  QRect bodyGeometry(const QRect& area, double t) const override;
};

// The choices of an OverlayPageRoute.
struct OverlayPageRouteOptions {
  Motion enter{std::chrono::milliseconds(200), curves::easeOut};
  Motion exit{std::chrono::milliseconds(150), curves::easeIn};
};

// A page that is not opaque: it fills the area and fades in, and the routes
// below stay shown (and painted) behind whatever it leaves unpainted. Input
// over it goes to it.
class OverlayPageRoute : public Route {
 public:
  using Options = OverlayPageRouteOptions;

  explicit OverlayPageRoute(QWidget* page, RouteSettings settings = {}, Options options = {});

 protected:
  QRect bodyGeometry(const QRect& area, double t) const override;
  double bodyOpacity(double t) const override { return t; }
};

}  // namespace orvane::platform::ui
