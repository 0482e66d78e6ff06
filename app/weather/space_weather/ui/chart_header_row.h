#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace orvane::weather {

// The header of the space-weather charts: at the left the leading view, else
// the title (dim, 0.85 of the base size), then right-aligned the value view
// in a pill tinted with `colour` at 15 %.
class ChartHeaderRow : public QWidget {
 public:
  // `value` and `leading` (may be null; it replaces the title) are taken over
  // by the row.
  ChartHeaderRow(const QString& title, QWidget* value, const QColor& colour, QWidget* leading,
                 QWidget* parent = nullptr);
};

// A value view of rich text runs, wrapped to two lines at most.
QWidget* chartRichValue(const QString& html);

// A value view of one line of plain text, cut with an ellipsis to its width.
QWidget* chartOneLineValue(const QString& text, const QFont& font, const QColor& colour);

}  // namespace orvane::weather
