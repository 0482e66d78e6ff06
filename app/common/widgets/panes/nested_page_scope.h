#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "common/widgets/dialogs/page_builder.h"

class QWidget;

namespace orvane::common::inline widgets {

// What a nested page host tells each page it shows (a scope around the
// page): the page's index in the host's stack (0 for the root page) and the
// host's two operations.
struct NestedPageScope {
  int index = 0;
  // Opens a page after the page at `index`, closing the pages after it first;
  // completes when the new page is closed.
  std::function<QCoro::Task<void>(int index, PageBuilder builder)> pushNestedPage{};
  // Closes the page at `index` and every page after it (never the root page).
  std::function<void(int index)> popNestedPagesTo{};
};

// The nearest nested page above `context`, or nullptr outside any host.
const NestedPageScope* nestedPageOf(const QWidget* context);

}  // namespace orvane::common::widgets
