/*
 * Turns a range plan's figures into labelled tiles and positions them by its own arithmetic
 * instead of a Qt layout. The constructor fills items_ in display order, an item being a single
 * tile or a row of three; place() then walks that list for a given width. The height queries and
 * the resize handler both go through place(), so the height reported to the parent and the
 * geometry applied agree. The figures are turned to text once and the plan is not kept, so a
 * changed plan needs a new grid.
 */
#include "weather/range_planner/ui/weather_range_summary_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/theme.h"
#include "weather/forecast/wind_speed_text.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

constexpr double kGap = 8;
constexpr double kTwoColumnsFrom = 360;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Whole percent, halves away from zero.
QString percent(double value) { return QString::number(std::llround(value)) + "%"; }

QString twoDecimals(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// A labelled figure: the label in 10.5 px dim text over the value in 13 px bold, at most 2 lines.
QWidget* buildTile(const QString& label, const QString& value, QWidget* parent) {
  const platform::ui::ThemeColors& colors = Theme::of(parent).colors();
  auto* tile = new QWidget(parent);
  tile->setObjectName("rangeTile");
  tile->setAttribute(Qt::WA_StyledBackground, true);
  // The id selector limits the background to the tile itself; a bare rule would cascade to the
  // labels inside.
  tile->setStyleSheet(QString("#rangeTile { background: %1; border-radius: 8px; }").arg(colors.surfaceAlt.name()));
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(2);
  auto* caption = common::themedLabel(label, tile, 10.5 / Theme::kDefaultBaseFontSize, 400, colors.dimText);
  caption->setObjectName("rangeTileLabel");
  column->addWidget(caption);
  auto* shown = common::themedLabel(value, tile, 13.0 / Theme::kDefaultBaseFontSize, 700, colors.text);
  shown->setObjectName("rangeTileValue");
  column->addWidget(shown);
  // Takes up the spare height when a row stretches this tile to its tallest neighbour, so the text
  // stays at the top.
  column->addStretch(1);
  return tile;
}

// Tiles side by side with equal shares, 8 px apart, stretched to the tallest.
QWidget* tileRow(const std::vector<QWidget*>& tiles, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName("rangeTileRow");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(static_cast<int>(kGap));
  for (QWidget* tile : tiles) {
    // The tiles arrive as children of the grid. Moving them under the row makes the row own them
    // and lets the wrap treat the three as one item.
    tile->setParent(row);
    layout->addWidget(tile, 1);
  }
  return row;
}

}  // namespace

// For a single tile, 400 gives (400 - 8) / 2 = 196, while 359 gives the full 359.
double summaryItemWidth(double width, bool isRow) {
  const int columns = width >= kTwoColumnsFrom ? 2 : 1;
  if (isRow) return width;
  return (width - (columns - 1) * kGap) / columns;
}

WeatherRangeSummaryGrid::WeatherRangeSummaryGrid(const WeatherRangePlan& plan, QWidget* parent) : QWidget(parent) {
  setObjectName("rangePlanTiles");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  const auto messages = common::appLocalizationsOf(parent ? parent : this);
  const auto text = [&](const char* key) { return q(messages->message(key)); };
  const QString none = "--";
  const auto tile = [&](const char* key, const QString& value) {
    items_.push_back({buildTile(text(key), value, this), false});
  };
  const auto row = [&](std::vector<QWidget*> tiles) { items_.push_back({tileRow(tiles, this), true}); };
  // The order of these calls decides the pairing. At 400 px cloud cover stands alone because a
  // full-width row follows it, rain chance and wind share a line, and dew risk ends up alone.
  tile("weather_row_cloud_cover", percent(plan.meanCloudCover) + " / " + percent(plan.maxCloudCover));
  row({buildTile(text("text_low_cloud"), percent(plan.meanLowCloud), this),
       buildTile(text("text_mid_cloud"), percent(plan.meanMidCloud), this),
       buildTile(text("text_high_cloud"), percent(plan.meanHighCloud), this)});
  tile("weather_row_precip_probability", percent(plan.maxPrecipitationProbability));
  tile("text_wind", q(formatWindSpeed(plan.meanWind)) + " / " + q(formatWindSpeed(plan.maxGust)));
  row({buildTile(text("weather_row_visibility"),
                 plan.minVisibilityKm ? q(common::formatKmOrMiles(*plan.minVisibilityKm)) : none, this),
       buildTile(text("text_haze"), plan.meanAerosolOpticalDepth ? twoDecimals(*plan.meanAerosolOpticalDepth) : none, this),
       buildTile(text("weather_row_pm25"), plan.maxPm25 ? QString::number(std::llround(*plan.maxPm25)) : none,
                 this)});
  tile("weather_lens_dew_risk", plan.dewRisk ? text("weather_verdict_fair") : text("weather_lens_dew_clear"));
}

int WeatherRangeSummaryGrid::place(int width, bool apply) const {
  // A wrap running left to right: an item that does not fit the line's rest starts the next line.
  double x = 0;
  double y = 0;
  double lineHeight = 0;
  for (const Item& item : items_) {
    const double w = summaryItemWidth(width, item.isRow);
    // At width 400 the second tile starts at 196 + 8 = 204 and ends at exactly 400, so it fits;
    // the half pixel of slack keeps rounding error from breaking such a pair. The x > 0 test stops
    // an item wider than the page from leaving an empty line above it.
    if (x > 0 && x + w > width + 0.5) {
      x = 0;
      y += lineHeight + kGap;
      lineHeight = 0;
    }
    // The width is cut down here but rounded below, so the height is measured for a width no
    // larger than the one set: 196.5 asks at 196 and is placed at 197.
    const int h = item.widget->hasHeightForWidth() ? item.widget->heightForWidth(static_cast<int>(w))
                                                   : item.widget->sizeHint().height();
    if (apply) item.widget->setGeometry(QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                              static_cast<int>(std::lround(w)), h));
    lineHeight = std::max(lineHeight, static_cast<double>(h));
    x += w + kGap;
  }
  // No gap is added after the last line, and an empty list gives 0.
  return static_cast<int>(std::ceil(y + lineHeight));
}

int WeatherRangeSummaryGrid::heightForWidth(int width) const { return place(width, false); }

QSize WeatherRangeSummaryGrid::sizeHint() const {
  const int w = std::max(width(), 200);
  return QSize(w, heightForWidth(w));
}

// The constructor leaves the tiles unplaced; they get their geometry here, from the new width.
void WeatherRangeSummaryGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place(event->size().width(), true);
}

}  // namespace orvane::weather
