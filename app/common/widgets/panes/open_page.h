#pragma once

#include <qcoro/qcorotask.h>

#include "common/widgets/panes/nested_page_scope.h"

class QWidget;

namespace orvane::common::inline widgets {

// Opens a settings or tool page from `context`: inside a nested page host, after
// that page in its host's stack; elsewhere as a page route pushed on the
// context's navigator (through pushPage). Completes when the page closes.
// Throws std::logic_error when `context` has neither a host nor a navigator.
QCoro::Task<void> openPage(const QWidget* context, PageBuilder builder);

}  // namespace orvane::common::widgets
