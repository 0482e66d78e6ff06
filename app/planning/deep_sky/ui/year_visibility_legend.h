#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvane::planning {

// A colour square (0.85 × the caption size, thin border outline, slightly
// rounded) followed by its label in the caption style.
class LegendSwatch : public QWidget {
 public:
  LegendSwatch(QColor colour, QString label, QWidget* parent = nullptr);
  QString label() const { return label_; }
  QColor colour() const { return colour_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  QString label_;
};

// The heat map's legend: Moonless, Moonlit, Night and Twilight swatches in a
// wrapping row.
class YearVisibilityLegend : public QWidget {
 public:
  explicit YearVisibilityLegend(QWidget* parent = nullptr);
};

}  // namespace orvane::planning
