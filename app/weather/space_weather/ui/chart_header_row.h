#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvane::weather {

// The header of the space-weather charts: at the left the leading view, else
// the title (dim, 0.85 of the base size), then right-aligned the value in a
// pill tinted with `colour` at 15 % (two lines at most, then an ellipsis).
class ChartHeaderRow : public QWidget {
 public:
  // `value` is rich text; `leading` (may be null) replaces the title and is
  // taken over by the row.
  ChartHeaderRow(const QString& title, const QString& value, const QColor& colour, QWidget* leading,
                 QWidget* parent = nullptr);
};

}  // namespace orvane::weather
