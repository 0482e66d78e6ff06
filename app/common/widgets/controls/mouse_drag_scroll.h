#pragma once

class QWidget;

namespace orvane::common::inline widgets {

// Lets the mouse drag-scroll every scroll area in `child`'s subtree (the
// child itself included, and scroll areas added later), as a finger would:
// pressing and moving the content scrolls it; a press that does not move past
// a small slop stays a click. Returns `child`.
QWidget* wrapMouseDragScroll(QWidget* child);

}  // namespace orvane::common::widgets
