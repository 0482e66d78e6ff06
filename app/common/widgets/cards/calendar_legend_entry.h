#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace orvane::common::inline widgets {

// One row of a sky-calendar legend: its mark and what it means. A row with a
// `mark` shows the view it builds and its text in `colour` (none: the
// theme's text colour); a row without one shows `symbol` as a glyph in
// `colour` (none: the dimmed text colour) before the text.
struct CalendarLegendEntry {
  QString symbol{};
  std::optional<QColor> colour{};
  QString text{};
  // Builds the mark as a child of its argument.
  std::function<QWidget*(QWidget* parent)> mark{};
};

}  // namespace orvane::common::widgets
