/*
 * Lays out and paints fact tiles three to a row, with sizes derived from the theme fonts and the
 * width. metricsFor() is the one source of geometry: height, painting and hit testing each compute
 * it afresh, so a tap lands on the tile that was painted there.
 */
#include "planning/comets_meteors/ui/facts_grid.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr double kGap = 10;
constexpr double kPadX = 10;
constexpr double kPadY = 8;

QFont labelFont(const QWidget* w) { return Theme::of(w).font(0.72); }
QFont valueFont(const QWidget* w) { return Theme::of(w).font(1.15, 700); }

}  // namespace

FactsGrid::FactsGrid(std::vector<FactCell> cells, QWidget* parent) : QWidget(parent), cells_(std::move(cells)) {
  setObjectName("factsGrid");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

FactsGrid::Metrics FactsGrid::metricsFor(double width) const {
  Metrics m{};
  // The two gaps come off before the division: a width of 360 gives floor(340 / 3) = 113 px tiles.
  // Rounding down keeps the three columns within the width.
  m.cellWidth = std::floor((width - 2 * kGap) / 3);
  const double inner = m.cellWidth - 2 * kPadX;
  m.labelHeight = QFontMetricsF(labelFont(this)).boundingRect(QStringLiteral("Ag")).height();
  const QFontMetricsF valueMetrics(valueFont(this));
  m.valueLineHeight = valueMetrics.boundingRect(QStringLiteral("Ag")).height();
  m.valueLines = 1;
  for (const FactCell& cell : cells_) {
    const double laidOut = valueMetrics.horizontalAdvance(cell.value);
    // At width 360 the inner width is 113 - 20 = 93, so a value up to about 129 px wide (93 /
    // 0.72) still counts as one line. A single wider value moves every tile to two lines.
    if (!(laidOut <= inner || inner >= 0.72 * laidOut)) m.valueLines = 2;
  }
  // The 2 is the space between label and value. paintEvent() adds the same 2 when it places the
  // value row, so both must change together.
  m.cellHeight = 2 * kPadY + m.labelHeight + 2 + m.valueLineHeight * m.valueLines;
  return m;
}

QRectF FactsGrid::cellRect(std::size_t index, const Metrics& m) const {
  const auto column = static_cast<double>(index % 3);
  const auto row = static_cast<double>(index / 3);
  return QRectF(column * (m.cellWidth + kGap), row * (m.cellHeight + kGap), m.cellWidth, m.cellHeight);
}

int FactsGrid::heightForWidth(int width) const {
  if (cells_.empty()) return 0;
  const Metrics m = metricsFor(width);
  // Rounds up to whole rows: 4 cells give (4 + 2) / 3 = 2 rows with one gap between them.
  const auto rows = static_cast<double>((cells_.size() + 2) / 3);
  return static_cast<int>(std::ceil(rows * m.cellHeight + (rows - 1) * kGap));
}

QSize FactsGrid::sizeHint() const { return QSize(360, heightForWidth(360)); }

void FactsGrid::resizeEvent(QResizeEvent*) {
  valueLines_ = cells_.empty() ? 1 : metricsFor(width()).valueLines;
  // Fixing the height here can cause another resize event, but the result depends only on the
  // width, so it settles at once.
  setFixedHeight(heightForWidth(width()));
}

void FactsGrid::paintEvent(QPaintEvent*) {
  if (cells_.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  const Metrics m = metricsFor(width());
  const QFont label = labelFont(this);
  const QFont value = valueFont(this);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const FactCell& cell = cells_[i];
    const QRectF box = cellRect(i, m);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // The half-pixel inset keeps the 1 px border wholly inside the tile instead of straddling its
    // edge.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const double inner = box.width() - 2 * kPadX;
    // The label stays on one line, scaled down to fit.
    const QFontMetricsF labelMetrics(label);
    const double labelScale = std::min(1.0, inner / std::max(1.0, labelMetrics.horizontalAdvance(cell.label)));
    painter.save();
    painter.translate(box.left() + kPadX, box.top() + kPadY);
    painter.scale(labelScale, labelScale);
    painter.setFont(label);
    painter.setPen(colors.dimText);
    // The painter is already scaled, so the rectangle is divided by the scale to cover the same
    // space on screen: at 0.5, an inner width of 93 becomes 186.
    painter.drawText(QRectF(0, 0, inner / labelScale, m.labelHeight / labelScale), Qt::AlignLeft | Qt::AlignTop,
                     cell.label);
    painter.restore();
    // The value laid out at the inner width, scaled down (never up) into its row.
    const QRectF valueRow(box.left() + kPadX, box.top() + kPadY + m.labelHeight + 2, inner,
                          m.valueLineHeight * m.valueLines);
    const double advance = QFontMetricsF(value).horizontalAdvance(cell.value);
    // With one line, metricsFor() has ensured a scale of at least 0.72. With two, the text keeps
    // full size and wraps, and the clip below cuts off what exceeds the row.
    const double valueScale = m.valueLines == 1 ? std::min(1.0, inner / std::max(1.0, advance)) : 1.0;
    painter.save();
    painter.setClipRect(valueRow);
    painter.translate(valueRow.topLeft());
    painter.scale(valueScale, valueScale);
    painter.setFont(value);
    painter.setPen(cell.valueColor.value_or(colors.text));
    painter.drawText(QRectF(0, 0, valueRow.width() / valueScale, valueRow.height() / valueScale),
                     Qt::AlignLeft | Qt::AlignTop | (m.valueLines == 2 ? Qt::TextWordWrap : 0), cell.value);
    painter.restore();
  }
}

void FactsGrid::mouseReleaseEvent(QMouseEvent* event) {
  const Metrics m = metricsFor(width());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].onTap && cellRect(i, m).contains(event->position())) {
      // Copied before the call, because the action may destroy this grid and cells_ with it. For
      // the same reason nothing is read after it returns.
      const std::function<void()> tap = cells_[i].onTap;
      tap();
      return;
    }
  }
}

}  // namespace orvane::planning
