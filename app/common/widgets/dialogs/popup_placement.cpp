#include "common/widgets/dialogs/popup_placement.h"

#include <QWidget>
#include <utility>

#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {
namespace {

FloatingPanelInsets& installed() {
  static FloatingPanelInsets placement;
  return placement;
}

}  // namespace

void setFloatingPanelInsets(FloatingPanelInsets placement) { installed() = std::move(placement); }

std::optional<QMargins> placePopupNearAnchor(const QWidget* context, int width, int gap) {
  const LayoutOverride* layout = layoutOverrideOf(context);
  if (layout == nullptr || !installed()) return std::nullopt;
  const QSize screen = context->window()->size();
  const auto* geometry = platform::ui::findScope<WorkspaceGeometryScope>(context);
  const QRect bounds = geometry != nullptr ? geometry->bounds : QRect(QPoint(0, 0), screen);
  return installed()(*layout, bounds, screen, width, gap);
}

}  // namespace orvane::common::widgets
