#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "common/widgets/dialogs/app_navigation.h"

class QWidget;

namespace orvane::common::inline widgets {

// Provided by the home workspace: the rectangle its contents take, in window
// coordinates (logical pixels).
struct WorkspaceGeometryScope {
  QRect bounds;
};

// The workspace layout's placement of a floating panel: the insets (left 0,
// top, right, bottom) at which a panel of `width` sits beside the contents
// inside `bounds`, `gap` pixels from them, or none.
using FloatingPanelInsets = std::function<std::optional<QMargins>(const LayoutOverride& layout, QRect bounds,
                                                                  QSize screen, int width, int gap)>;

// Installs the workspace layout's placement (an empty function removes it).
void setFloatingPanelInsets(FloatingPanelInsets placement);

// Where a floating popup of `width` (logical pixels) goes beside the
// workspace contents: none outside a LayoutOverride or without an installed
// placement; else the placement's answer within the nearest
// WorkspaceGeometryScope's bounds (the whole window from the origin without one).
std::optional<QMargins> placePopupNearAnchor(const QWidget* context, int width, int gap = 3);

}  // namespace orvane::common::widgets
