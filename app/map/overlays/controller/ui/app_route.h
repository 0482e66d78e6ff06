#pragma once

#include <QWidget>
#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/ui/route.h"

namespace orvane::map {

// A floating page over the screen it came from: not opaque, with an
// invisible barrier, at the top centre at most 640 pixels wide over a soft
// shadow (black at 28 %, blur 24). It slides in from below in 220 ms with
// the curve (0.215, 0.61, 0.355, 1) and out in 300 ms with (0.55, 0.055,
// 0.675, 0.19).
class AppRoute : public platform::ui::Route {
 public:
  static constexpr int kMaxWidth = 640;

  explicit AppRoute(QWidget* page, platform::ui::RouteSettings settings = {});

 protected:
  QRect bodyGeometry(const QRect& area, double t) const override;
};

// Pushes `page` as an AppRoute on the root navigator of `context` (the
// nearest one inside a nested navigator host) and completes with the
// route's result. Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> pushAppRoute(const QWidget* context, QWidget* page);

}  // namespace orvane::map
