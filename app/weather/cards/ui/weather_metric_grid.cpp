/*
 * Arranges metric rows as a grid of equal-width tiles and paints them. cellsForWidth is the one
 * source of geometry: it picks the column count, asks tileHeight for each row's need and gives a
 * whole run the largest. heightForWidth reads the last cell's bottom and paintEvent draws into the
 * same cells. tileHeight and paintEvent must add up the same paddings, gaps and line heights, or
 * text would run out of its tile.
 */
#include "weather/cards/ui/weather_metric_grid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr double kGap = 8;
constexpr double kMinTileHeight = 72;
constexpr double kPadX = 11;
constexpr double kPadY = 10;
constexpr double kRadius = 8;

// The fonts and line heights that measuring and painting share. Value and detail lines have a set
// height, a multiple of their text size, while the label uses its font's own metrics.
struct TileFonts {
  QFont label;
  QFont value;
  QFont detail;
  double valueLine;
  double detailLine;
};

TileFonts fontsOf(const platform::ui::Theme& theme) {
  return {theme.font(0.85, 600), theme.font(1.15, 700), theme.font(0.85, 500), theme.textSize(1.15) * 1.15,
          theme.textSize(0.85) * 1.3};
}

// The detail's lines wrapped to `width`: each text line of the detail broken
// at word boundaries.
std::vector<QString> wrappedLines(const QString& text, const QFont& font, double width) {
  std::vector<QString> lines;
  for (const QString& paragraph : text.split('\n')) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      // A line's length is known only once its width is set, so this comes before the text is cut
      // out and before the next createLine. The floor of 1 keeps the width positive in a tile
      // narrower than its padding.
      line.setLineWidth(std::max(1.0, width));
      lines.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (paragraph.isEmpty()) lines.push_back(QString());
  }
  return lines;
}

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

WeatherMetricGrid::WeatherMetricGrid(std::vector<WeatherMetricRow> rows, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)) {
  setObjectName("weatherMetricGrid");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Without rows the widget is pinned to zero size, so it takes no room of its own in a layout.
  if (rows_.empty()) setFixedSize(0, 0);
  platform::ui::Theme::repaintOnChange(this);
}

int WeatherMetricGrid::columnsForWidth(int width) {
  if (width >= 430) return 3;
  return width >= 260 ? 2 : 1;
}

double WeatherMetricGrid::tileHeight(const WeatherMetricRow& row, double width) const {
  const TileFonts fonts = fontsOf(platform::ui::Theme::of(this));
  // Follows paintEvent from top to bottom. With a 14 px label and a 20 px value line this is 10 +
  // 14 + 4 + 20 + 10 = 58, which the minimum lifts to 72; two detail lines of 15 px add 3 + 30 and
  // give 91.
  double height = kPadY + QFontMetricsF(fonts.label).height() + 4 + fonts.valueLine + kPadY;
  if (row.detail) {
    height += 3 + fonts.detailLine * wrappedLines(qText(*row.detail), fonts.detail, width - 2 * kPadX).size();
  }
  return std::max(kMinTileHeight, std::ceil(height));
}

std::vector<WeatherMetricGrid::Cell> WeatherMetricGrid::cellsForWidth(int width) const {
  std::vector<Cell> cells;
  if (rows_.empty() || width <= 0) return cells;
  const int columns = columnsForWidth(width);
  // Only the gaps between columns are taken off: at width 430, three columns get (430 - 16) / 3 =
  // 138 px each.
  const double cellWidth = (width - kGap * (columns - 1)) / columns;
  double top = 0;
  // Each pass lays out one run, in two steps because the tallest tile must be known before a box
  // can be made. Seven rows in three columns start runs at 0, 3 and 6; the last run holds row 6
  // and two cells without a row.
  for (std::size_t first = 0; first < rows_.size(); first += columns) {
    double runHeight = 0;
    for (std::size_t i = first; i < first + columns && i < rows_.size(); ++i) {
      runHeight = std::max(runHeight, tileHeight(rows_[i], cellWidth));
    }
    for (int c = 0; c < columns; ++c) {
      const std::size_t index = first + c;
      Cell cell{QRectF(c * (cellWidth + kGap), top, cellWidth, runHeight), std::nullopt};
      if (index < rows_.size()) cell.row = index;
      cells.push_back(cell);
    }
    top += runHeight + kGap;
  }
  return cells;
}

int WeatherMetricGrid::heightForWidth(int width) const {
  const std::vector<Cell> cells = cellsForWidth(width);
  if (cells.empty()) return 0;
  // Cells of a run share their height, so the last cell gives the bottom even when it is a filler.
  // The gap after the last run is not counted.
  return static_cast<int>(std::ceil(cells.back().box.bottom()));
}

QSize WeatherMetricGrid::sizeHint() const {
  if (rows_.empty()) return {0, 0};
  const int width = std::max(this->width(), 320);
  return {width, heightForWidth(width)};
}

// The height follows the width the layout gives (heightForWidth); a minimum
// from the current width would hold the height of a width not yet given.
QSize WeatherMetricGrid::minimumSizeHint() const { return {0, 0}; }

void WeatherMetricGrid::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const TileFonts fonts = fontsOf(theme);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = colors.border;
  border.setAlphaF(0.55);
  for (const Cell& cell : cellsForWidth(width())) {
    if (!cell.row) continue;
    const WeatherMetricRow& row = rows_[*cell.row];
    // A 1 px pen is centred on the outline, so moving in by half a pixel keeps the whole border
    // inside the cell.
    const QRectF box = cell.box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(box, kRadius, kRadius);

    // Taken from the cell and not from the inset box, to match the width tileHeight wrapped with;
    // another width could break the detail into more lines than were reserved.
    const double inner = cell.box.width() - 2 * kPadX;
    const double left = cell.box.left() + kPadX;
    double y = cell.box.top() + kPadY;
    const QFontMetricsF labelMetrics(fonts.label);
    painter.setFont(fonts.label);
    painter.setPen(colors.dimText);
    // Label and value are cut with an ellipsis instead of wrapped, as tileHeight reserves one line
    // for each.
    painter.drawText(QRectF(left, y, inner, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     labelMetrics.elidedText(qText(row.label), Qt::ElideRight, inner));
    y += labelMetrics.height() + 4;

    const QFontMetricsF valueMetrics(fonts.value);
    painter.setFont(fonts.value);
    painter.setPen(colors.text);
    painter.drawText(QRectF(left, y, inner, fonts.valueLine), Qt::AlignLeft | Qt::AlignVCenter,
                     valueMetrics.elidedText(qText(row.value), Qt::ElideRight, inner));
    y += fonts.valueLine;

    if (!row.detail) continue;
    y += 3;
    painter.setFont(fonts.detail);
    painter.setPen(colors.dimText);
    for (const QString& line : wrappedLines(qText(*row.detail), fonts.detail, inner)) {
      painter.drawText(QRectF(left, y, inner, fonts.detailLine), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += fonts.detailLine;
    }
  }
}

}  // namespace orvane::weather
