/*
 * Lays out a three-day storm forecast as a grid of labels: a row of dates, then one row for each
 * Kp threshold. The constructor builds all cells once and keeps no copy of the forecast, so new
 * data needs a new table. paintEvent draws the separating lines from the cell positions the layout
 * has worked out, so they follow a resize without any bookkeeping.
 */
#include "weather/space_weather/ui/kp_probability_table.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/core/storm_probability_colour.h"

namespace orvane::weather {
namespace {

// The cell of a text in `font` and `colour` with the table's padding.
QLabel* cell(const QString& text, const QFont& font, const QColor& colour, Qt::Alignment alignment, int vertical,
             QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  // Changes only the text role on a copy of the label's palette, so its other colours stay as they
  // were.
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setContentsMargins(4, vertical, 4, vertical);
  return label;
}

}  // namespace

KpProbabilityTable::KpProbabilityTable(const GeomagneticForecast& forecast, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
  setObjectName("kpProbabilityTable");
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(0);
  // Flexible widths 1.5 : 1 : 1 : 1.
  grid_->setColumnStretch(0, 3);
  for (int column = 1; column <= 3; ++column) grid_->setColumnStretch(column, 2);

  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // An empty widget fills the corner above the row labels.
  grid_->addWidget(new QWidget(this), 0, 0);
  for (int day = 0; day < 3; ++day) {
    // A missing date shows a dash, and its column still lists the percentages. A known one is
    // built as a local date, so no shift from UTC can move it to a neighbouring day.
    const std::optional<base::CalendarDate>& date = forecast.dayDates[static_cast<std::size_t>(day)];
    const QString text =
        date ? QString::fromStdString(common::formatMonthDay(common::formatContextOf(this),
                                                             base::DateTime::local(date->year, date->month, date->day)))
             : QString::fromUtf8("—");
    QLabel* header = cell(text, theme.font(0.85, 700), theme.colors().dimText, Qt::AlignHCenter, 8, this);
    header->setObjectName(QStringLiteral("kpProbabilityDay%1").arg(day));
    grid_->addWidget(header, 0, day + 1);
  }
  // Row 0 holds the dates, so thresholds start at row 1, in rising order of strength.
  buildProbabilityRow(1, QString::fromUtf8("≥ Kp4"), forecast.active);
  buildProbabilityRow(2, QString::fromUtf8("≥ Kp5 · G1"), forecast.minorStorm);
  buildProbabilityRow(3, QString::fromUtf8("≥ Kp6 · G2"), forecast.moderateStorm);
  buildProbabilityRow(4, QString::fromUtf8("≥ Kp7 · G3+"), forecast.strongExtremeStorm);
}

void KpProbabilityTable::buildProbabilityRow(int row, const QString& label, const std::array<int, 3>& percentages) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QLabel* labelCell = cell(label, theme.font(0.85, 600), theme.colors().text, Qt::AlignLeft, 9, this);
  // Object names count thresholds from 0, one less than the grid row: row 1 has
  // kpProbabilityLabel0 and the values kpProbability0_0 to kpProbability0_2.
  labelCell->setObjectName(QStringLiteral("kpProbabilityLabel%1").arg(row - 1));
  grid_->addWidget(labelCell, row, 0);
  for (int day = 0; day < 3; ++day) {
    const int percent = percentages[static_cast<std::size_t>(day)];
    // A percentage without a colour of its own falls back to the dim text colour.
    const std::optional<std::uint32_t> colour = probabilityColour(percent);
    QLabel* value = cell(QString::number(percent) + "%", theme.font(1.0, 700),
                         colour ? QColor::fromRgba(*colour) : theme.colors().dimText, Qt::AlignHCenter, 9, this);
    value->setObjectName(QStringLiteral("kpProbability%1_%2").arg(row - 1).arg(day));
    grid_->addWidget(value, row, day + 1);
  }
}

void KpProbabilityTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor line = platform::ui::Theme::of(this).colors().border;
  // Scales the theme's alpha rather than setting it, so a border that is already translucent
  // becomes fainter still.
  line.setAlphaF(0.6 * line.alphaF());
  painter.setPen(QPen(line, 0.6));
  // Inner lines only: between the rows and between the columns.
  for (int row = 1; row < grid_->rowCount(); ++row) {
    // With no spacing in the grid, the top of a cell is also the lower edge of the row above, so
    // the line falls on their shared border. Five rows give four lines, and the four columns below
    // give three.
    const double y = grid_->cellRect(row, 0).top();
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
  }
  for (int column = 1; column < grid_->columnCount(); ++column) {
    const double x = grid_->cellRect(0, column).left();
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
  }
}

}  // namespace orvane::weather
