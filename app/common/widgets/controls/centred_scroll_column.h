#pragma once

class QScrollArea;
class QWidget;

namespace orvane::common::inline widgets {

// A frameless, see-through scroll area holding `column` centred across its
// width: the column takes the width up to its own maximum and the margins
// either side share the rest, so pages keep a readable column on wide
// windows.
QScrollArea* buildCentredScrollColumn(QWidget* column);

}  // namespace orvane::common::widgets
