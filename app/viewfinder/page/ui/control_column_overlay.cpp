/*
 * Carries the measured rectangle of the control column into the page state and on to the page
 * body. The reporter calls storeControlColumnRect, which then calls syncBodyChrome; both stop when
 * nothing changed, which avoids needless updates.
 */
#include "viewfinder/page/ui/control_column_overlay.h"

#include <QPointer>

#include "common/widgets/layout/measured_rect_reporter.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"

namespace orvane::viewfinder {
namespace {

bool sameRect(const BodyRect& a, const BodyRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

common::MeasuredRectReporter* buildControlColumnOverlay(ViewfinderPage& page, QWidget* column) {
  const QPointer<ViewfinderPage> self(&page);
  // The reporter may still report while the page is being destroyed, hence the guarded pointer.
  auto* reporter = new common::MeasuredRectReporter(column, &page, [self](const QRectF& rect) {
    if (self) storeControlColumnRect(*self, rect);
  });
  reporter->setObjectName(QStringLiteral("viewfinderControlColumn"));
  return reporter;
}

void storeControlColumnRect(ViewfinderPage& page, const QRectF& rect) {
  const BodyRect next = rect.isNull() ? BodyRect{} : BodyRect{rect.left(), rect.top(), rect.right(), rect.bottom()};
  // A hidden page keeps its last rectangle.
  if (!page.isVisible() || sameRect(next, page.state().panels.controlColumnRect)) return;
  page.update([&](ViewfinderPageState& state) { state.panels.controlColumnRect = next; });
  syncBodyChrome(page);
}

void syncBodyChrome(ViewfinderPage& page) {
  ViewfinderPageBody* body = page.body();
  if (body == nullptr) return;
  const ViewfinderPageState& state = page.state();
  const ViewfinderPageBodyState& now = body->state();
  if (now.switches.fullscreen == state.fullscreen && sameRect(now.keepClear, state.panels.controlColumnRect)) return;
  // Starts from a copy of the body's state, so that the fields not set here keep their values.
  ViewfinderPageBodyState next = now;
  next.switches.fullscreen = state.fullscreen;
  next.keepClear = state.panels.controlColumnRect;
  body->setState(std::move(next));
}

}  // namespace orvane::viewfinder
