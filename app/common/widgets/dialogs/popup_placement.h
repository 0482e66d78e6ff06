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

// Where a floating popup of `width` (logical pixels) goes beside the
// workspace contents: none outside a LayoutOverride or without the workspace
// layout's placement (DialogsHomePort); else its answer within the nearest
// WorkspaceGeometryScope's bounds (the whole window from the origin without one).
std::optional<QMargins> placePopupNearAnchor(const QWidget* context, int width, int gap = 3);

}  // namespace orvane::common::widgets
