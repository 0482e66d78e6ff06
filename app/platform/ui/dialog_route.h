#pragma once

#include <QColor>
#include <chrono>

#include "platform/ui/corner_radii.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/route.h"

namespace orvane::platform::ui {

// The choices of a DialogRoute.
struct DialogRouteOptions {
  QColor barrierColor = defaultBarrierColor();
  bool dismissible = true;  // a barrier tap closes it (through its pop guard)
  QColor background{};      // invalid: the theme's surface colour
  double cornerRadius = 16;
  Motion enter{std::chrono::milliseconds(150), curves::easeOut};
  Motion exit{std::chrono::milliseconds(100), curves::easeIn};
};

// A dialog: the page on a rounded surface, centred at its size hint (kept
// kMargin inside the area), over a barrier; it fades in and out.
class DialogRoute : public Route {
 public:
  static constexpr int kMargin = 24;

  using Options = DialogRouteOptions;

  explicit DialogRoute(QWidget* page, RouteSettings settings = {}, Options options = {});

  bool isModal() const override { return true; }
  QColor barrierColor() const override { return options_.barrierColor; }
  bool barrierDismissible() const override { return options_.dismissible; }

 protected:
  QRect bodyGeometry(const QRect& area, double t) const override;
  double bodyOpacity(double t) const override { return t; }

 private:
  Options options_;
};

}  // namespace orvane::platform::ui
