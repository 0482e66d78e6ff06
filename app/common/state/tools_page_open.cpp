/*
 * Keeps one page for the process; open() notifies on every call, while setTitle() and clear() can
 * return early without waking listeners.
 */
#include "common/state/tools_page_open.h"

namespace orvane::common::inline state {

ToolsPageOpen& ToolsPageOpen::instance() {
  static ToolsPageOpen holder;
  return holder;
}

void ToolsPageOpen::open(Page page) {
  open_ = true;
  page_ = std::move(page);
  notifyChanged();
}

void ToolsPageOpen::setTitle(std::optional<std::string> title) {
  // A title set while nothing is open is dropped.
  if (!open_ || page_.title == title) return;
  page_.title = std::move(title);
  notifyChanged();
}

void ToolsPageOpen::clear() {
  if (!open_ && !page_.close && !page_.header && !page_.title) return;
  open_ = false;
  page_ = {};
  notifyChanged();
}

}  // namespace orvane::common::state
