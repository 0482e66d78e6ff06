#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace orvane::home {

// A small text beside a piece's main text: the 12-hour day-period marker of
// the hour cell (one or two lines) or the fraction of the second cell.
struct RowCellMarker {
  QString text{};  // "\n" between two lines
  QFont font{};
  QColor colour{};
  double lineHeight = 1;  // times the font size, for two lines
};

// How a piece of the time row looks: text in a font and colour, padding, an
// optional rounded fill, a 1 px bottom border (transparent keeps the size),
// an optional box width to centre in, and an optional marker.
struct RowCellLook {
  QString text{};
  QFont font{};
  QColor colour{};
  QMarginsF padding{};
  QColor fill{Qt::transparent};
  double radius = 0;
  QColor bottomBorder{Qt::transparent};
  bool hasBottomBorder = false;
  std::optional<double> boxWidth{};
  std::optional<RowCellMarker> marker{};
  bool markerFirst = false;
  bool baselineMarker = false;  // aligned on the text baseline, no gap
  QColor outline{Qt::transparent};  // a 1 px border around the fill
  std::optional<QString> iconName{};  // a Material icon instead of text
  double iconSize = 0;
};

// One piece of the time row (a clock cell, a separator, a date field, a
// label), painted from its look at a scale (fonts, paddings and widths
// multiplied), tappable when it has an action. Its size is its content's.
class RowCell : public QWidget {
 public:
  explicit RowCell(QWidget* parent = nullptr);

  void setLook(RowCellLook look);
  const RowCellLook& look() const { return look_; }
  void setScale(double scale);
  void setOnTap(std::function<void()> onTap);
  bool tappable() const { return static_cast<bool>(onTap_); }
  // The width and height at scale 1.
  QSizeF naturalSize() const;
  // The distance from the top to the main text's baseline, at the current scale.
  double baseline() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QSizeF contentSize(double scale) const;
  QSizeF markerSize(double scale) const;

  RowCellLook look_;
  double scale_ = 1;
  std::function<void()> onTap_;
};

// The font scaled by `scale` (pixel size).
QFont scaledFont(const QFont& font, double scale);

}  // namespace orvane::home
