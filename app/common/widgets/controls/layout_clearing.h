#pragma once

class QLayout;

namespace orvane::common::inline widgets {

// Empties `layout` for a rebuild: its widgets are hidden at once and deleted
// on a later turn of the loop (a handler of one of them may still be
// running), nested layouts are emptied the same way.
void clearLayout(QLayout* layout);

}  // namespace orvane::common::inline widgets
