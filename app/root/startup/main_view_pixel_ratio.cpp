/*
 * Reads the ratio from the default view; without one the answer is nullopt, not an assumed 1.0.
 */
#include "root/startup/main_view_pixel_ratio.h"

#include <QWidget>

#include "platform/ui/platform_view.h"

namespace orvane::root {

std::optional<double> mainViewPixelRatio() {
  const QWidget* view = platform::ui::defaultView();
  if (view == nullptr) return std::nullopt;
  return view->devicePixelRatioF();
}

}  // namespace orvane::root
