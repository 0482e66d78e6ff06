#include "common/widgets/dialogs/popup_placement.h"

#include <QWidget>

#include "common/widgets/dialogs/ports.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

std::optional<QMargins> placePopupNearAnchor(const QWidget* context, int width, int gap) {
  const LayoutOverride* layout = layoutOverrideOf(context);
  const auto& placement = dialogsHomePort.get().floatingPanelInsets;
  if (layout == nullptr || !placement) return std::nullopt;
  const QSize screen = context->window()->size();
  const auto* geometry = platform::ui::findScope<WorkspaceGeometryScope>(context);
  const QRect bounds = geometry != nullptr ? geometry->bounds : QRect(QPoint(0, 0), screen);
  return placement(*layout, bounds, screen, width, gap);
}

}  // namespace orvane::common::widgets
