#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "common/widgets/dialogs/page_builder.h"

class QWidget;

namespace orvane::common::inline widgets {

// What a workspace pane host tells each page it shows (a scope around the
// page): the page's depth in the host's stack (0 for the root page) and the
// host's two operations.
struct WorkspacePaneScope {
  int depth = 0;
  // Opens a page after the page at `depth`, closing the pages after it first;
  // completes when the new page is closed.
  std::function<QCoro::Task<void>(int depth, PageBuilder builder)> open{};
  // Closes the page at `index` and every page after it (never the root page).
  std::function<void(int index)> close{};
};

// The nearest pane above `context`, or nullptr outside any pane host.
const WorkspacePaneScope* paneOf(const QWidget* context);

}  // namespace orvane::common::widgets
