#pragma once

#include <qcoro/qcorotask.h>

#include "common/widgets/panes/workspace_pane_scope.h"

class QWidget;

namespace orvane::common::inline widgets {

// Opens a settings or tool page from `context`: inside a workspace pane, after
// that pane in its host's stack; elsewhere as a page route pushed on the
// context's navigator (through pushPage). Completes when the page closes.
// Throws std::logic_error when `context` has neither a pane nor a navigator.
QCoro::Task<void> openPage(const QWidget* context, PageBuilder builder);

}  // namespace orvane::common::widgets
