/*
 * Paints an hour table from one list of rows, shown by two boxes side by side: a fixed label
 * column and a strip of hour columns that can scroll. The constructor measures the texts into
 * `metrics_` first, then lets one of three builders append to `rows_`, and only then sums the
 * heights and creates both boxes. Each row carries paint callbacks that hold copies of what they
 * draw, so painting never reaches back into the table. Column widths, row heights and fonts are
 * therefore fixed once built, while most text colours are looked up at each paint.
 */
#include "weather/range_planner/ui/range_hour_table.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/range_hour_scale.h"
#include "weather/forecast/ui/range_hour_row_painters.h"
#include "weather/forecast/ui/weather_cell_painter.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

using platform::ui::Theme;

namespace {

// Height of an overhead row in logical pixels. The height axis and the profile beside it are both
// painted at this height, so their fractions of it line up.
constexpr double kProfileRowHeight = 168;
// Stored as UTF-8, which QString's constructor from `const char*` decodes, so the implicit
// conversions in the helpers below yield a single dash.
constexpr char kMissing[] = "–";

using Paint = std::function<void(QPainter&, QSizeF)>;
using SeriesHours = std::vector<std::optional<ForecastHour>>;

// A widget that paints through a callback.
class PaintBox : public QWidget {
 public:
  // The callback lives as long as the widget, so it must own or share whatever it draws and not
  // refer to locals of its maker.
  PaintBox(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The callback gets the full widget size, not the exposed part, so its layout is the same at
    // every repaint.
    paint_(painter, size());
  }

 private:
  Paint paint_;
};

// Scales a design size with the theme's base font size: 10.5 gives 11 at the default base size and
// 21 at twice that. The floor of 1 is needed because Qt rejects a pixel size of 0 or less.
QFont sizedFont(const Theme& theme, double px, int weight) {
  QFont font = theme.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(px * theme.baseFontSize() / Theme::kDefaultBaseFontSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// Leaves its font and pen set on the painter; callers rely on the save and restore around each row
// to drop them.
void drawCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, QColor colour) {
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A text label in the label style, bold in `colour` when one is given, left and centred vertically.
Paint textLabel(QString text, QFont style, QColor colour = QColor()) {
  // An invalid colour, the default, stands for "none given": the text then keeps its weight and
  // takes the theme's dim colour at paint time.
  if (colour.isValid()) style.setWeight(QFont::Bold);
  return [text = std::move(text), style, colour](QPainter& painter, QSizeF size) {
    painter.setFont(style);
    painter.setPen(colour.isValid() ? colour : Theme::application().colors().dimText);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
  };
}

// An icon label at 1.4 × the label font size in dim text, left and centred vertically.
Paint iconLabel(std::string_view icon, const QFont& style) {
  // The style must have its size set in pixels, since `pixelSize()` returns -1 for a font sized in
  // points.
  const double s = 1.4 * style.pixelSize();
  return [icon = std::string(icon), s](QPainter& painter, QSizeF size) {
    platform::ui::paintMaterialIcon(painter, QRectF(0, (size.height() - s) / 2, s, s), icon,
                                    Theme::application().colors().dimText, s);
  };
}

// Each hour's cell centred in its column.
Paint cellStrip(std::size_t count, double cellWidth, std::function<void(QPainter&, std::size_t, QRectF)> cell) {
  // Cell j starts at j × cellWidth, so with 40 wide columns hour 3 spans 120 to 160. The cells
  // share one painter with no save between them, so a cell that moves the origin has to restore it
  // itself, or all later cells shift.
  return [count, cellWidth, cell = std::move(cell)](QPainter& painter, QSizeF size) {
    for (std::size_t j = 0; j < count; ++j) cell(painter, j, QRectF(static_cast<double>(j) * cellWidth, 0, cellWidth, size.height()));
  };
}

// Shortens full hours so that narrow columns can hold them: "14:00" becomes "14", while "14:30"
// stays. The constructor measures these same strings, so a change here also changes the column
// width.
QString hourLabel(const common::FormatContext& format, const base::DateTime& t) {
  return QString::fromStdString(common::formatClockTime(format, t)).remove(":00");
}

// A wind speed in the user's unit: whole from 10 up, else one decimal.
QString speedText(std::optional<double> kmh) {
  if (!kmh) return kMissing;
  const double v = common::convertWindSpeed(common::DisplaySettings::instance().windSpeedUnit(), *kmh);
  // The limit is tested on the converted value, not on km/h: 12.6 in the user's unit shows as "13"
  // and 5 as "5.0".
  return v >= 10 ? QString::number(std::lround(v)) : QString::number(v, 'f', 1);
}

// Converts before rounding, so that only one rounding takes place: 21.6 °C is 70.88 °F and shows
// 71°, whereas rounding to 22 first would give 72°.
QString degreesText(std::optional<double> celsius, bool fahrenheit) {
  if (!celsius) return kMissing;
  return QString::number(std::lround(fahrenheit ? *celsius * 9 / 5 + 32 : *celsius)) + QStringLiteral("°");
}

// The colour of a comparison model's label; none for any other id.
QColor modelColour(const std::optional<std::string>& model) {
  // An empty optional compares unequal to every literal, so a series without a model falls through
  // to the invalid colour, which `textLabel` draws as a plain dim label.
  if (model == "gfs_seamless") return QColor(0x7F, 0xB2, 0xFF);
  if (model == "icon_seamless") return QColor(0x7C, 0xDC, 0xA6);
  if (model == "ecmwf_ifs025") return QColor(0xFF, 0xB8, 0x6B);
  return QColor();
}

// One percentage row of the cover view: `value` picks its number out of an hour, and `icon`, when
// set, replaces the text label outside comparison. The strings are literals, so copies of the
// struct held by paint callbacks stay valid.
struct CoverRow {
  const char* name;
  const char* labelKey;
  QColor colour;
  std::function<std::optional<double>(const ForecastHour&)> value;
  const char* icon = nullptr;
};

// The order here is the order of the rows from top to bottom. The constructor measures the labels
// of this list and `buildLowerCoverRows` draws them, so a row added here is counted in the label
// column as well.
std::vector<CoverRow> coverRows() {
  return {
      {"cover_total", "weather_range_view_cover", QColor(0xE8, 0xEC, 0xF2),
       [](const ForecastHour& h) { return std::optional(h.cloudTotal); }},
      {"cover_high", "text_high_cloud", QColor(0x8F, 0xAA, 0xC2),
       [](const ForecastHour& h) { return std::optional(h.cloudHigh); }},
      {"cover_mid", "text_mid_cloud", QColor(0xA8, 0xD7, 0xBE),
       [](const ForecastHour& h) { return std::optional(h.cloudMid); }},
      {"cover_low", "text_low_cloud", QColor(0xDD, 0xE6, 0xEA),
       [](const ForecastHour& h) { return std::optional(h.cloudLow); }},
      {"precipitation", "weather_row_precip_probability", QColor(0x4F, 0x9D, 0xFF),
       [](const ForecastHour& h) { return h.precipitationProbability; }, "umbrella_rounded"},
  };
}

}  // namespace

// Worked values: 0 gives opacity 0.08 in dim ink, 50 gives 0.49 in the text colour, and 60 gives
// 0.572 in dark ink; the change to dark comes at about 51.2 %. A missing value differs from 0 by
// having no fill at all.
PercentCellLook percentCellLook(std::optional<double> value) {
  if (!value) return {0, PercentCellInk::dim, QString::fromUtf8(kMissing)};
  // Holding the value within 0 to 100 keeps the opacity between 0.08 and 0.90, which `setAlphaF`
  // accepts; an input of 120 is also shown as "100".
  const double v = std::clamp(*value, 0.0, 100.0);
  const double opacity = v * 0.82 / 100 + 0.08;
  const PercentCellInk ink = opacity > 0.5 ? PercentCellInk::dark : v >= 1 ? PercentCellInk::text : PercentCellInk::dim;
  return {opacity, ink, QString::number(std::lround(v))};
}

// `inputs.hours` must not be null, as it is dereferenced without a test; an empty list is fine.
// The order of the steps matters: the builders read `metrics_`, and the boxes copy the finished
// `rows_`.
RangeHourTable::RangeHourTable(RangeHourTableInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(inputs_.upper ? "rangeHourTableUpper" : "rangeHourTableLower");
  const QWidget* context = parent ? parent : this;
  const Theme& theme = Theme::of(context);
  const auto messages = common::appLocalizationsOf(context);
  const common::FormatContext format = common::formatContextOf(context);
  std::vector<QString> hourLabels;
  for (const ForecastHour& h : *inputs_.hours) hourLabels.push_back(hourLabel(format, h.localTime));
  // The row labels of the page, so that both grids share one label column.
  std::vector<QString> measured;
  // Depends on the series alone, so it can be asked before any row exists.
  const bool comparison = isComparison();
  for (const CoverRow& cover : coverRows()) {
    // A row labelled by its icon adds an empty string, so that a text which is not shown does not
    // widen the label column.
    measured.push_back(cover.icon && !comparison ? QString() : QString::fromStdString(messages->message(cover.labelKey)));
  }
  // All three names are measured whatever the series hold, so the width of the label column does
  // not depend on which models are being compared.
  for (const char* model : {"gfs_seamless", "icon_seamless", "ecmwf_ifs025"}) {
    measured.push_back(QString::fromStdString(forecastModelShortLabel(std::string(model))));
  }
  // Has to come before the builders, which copy these metrics into their callbacks; rows built
  // earlier would keep the default metrics.
  metrics_ = computeHourlyGridMetrics(sizedFont(theme, 10.5, 400), sizedFont(theme, 13, 700), measured, hourLabels,
                                      inputs_.width);

  if (inputs_.upper) {
    buildUpperRows();
  } else if (inputs_.overhead) {
    buildLowerOverheadRows();
  } else {
    buildLowerCoverRows();
  }

  // Both boxes get this same total and step through the same rows, which keeps each label level
  // with its content.
  double height = 0;
  for (const Row& row : rows_) height += row.height;
  const double contentWidth = metrics_.columnWidth * static_cast<double>(inputs_.hours->size());
  // The boxes paint long after this constructor has returned, so each callback owns a copy of the
  // rows instead of pointing at `rows_`.
  const auto rows = rows_;
  auto* labels = new PaintBox(
      [rows](QPainter& painter, QSizeF size) {
        double y = 0;
        for (const Row& row : rows) {
          // Every row paints as if it began at (0, 0); the restore then undoes the shift together
          // with any font, pen or brush the row has set.
          painter.save();
          painter.translate(0, y);
          // Rows such as "hours" have no label painter, and calling an empty `std::function`
          // throws.
          if (row.paintLabel) row.paintLabel(painter, QSizeF(size.width(), row.height));
          painter.restore();
          y += row.height;
        }
      },
      this);
  // Widget sizes are whole pixels; rounding up keeps a fractional rest from cutting off the last
  // row or the widest label.
  labels->setFixedSize(static_cast<int>(std::ceil(metrics_.labelColumnWidth)), static_cast<int>(std::ceil(height)));

  const DaylightTintPainter columnsPainter{inputs_.hours, theme.colors().border};
  const QFont messageStyle = metrics_.labelStyle;
  auto* content = new PaintBox(
      [rows, columnsPainter, messageStyle](QPainter& painter, QSizeF size) {
        // Painted first and over the full height, so the tint lies behind all rows and runs
        // through them without a break.
        columnsPainter.paint(painter, size);
        const platform::ui::ThemeColors& colors = Theme::application().colors();
        QColor line = colors.border;
        line.setAlphaF(0.6f);
        double y = 0;
        for (const Row& row : rows) {
          painter.save();
          painter.translate(0, y);
          if (row.paintContent) row.paintContent(painter, QSizeF(size.width(), row.height));
          if (row.separator) painter.fillRect(QRectF(0, 0, size.width(), 1), line);
          // Drawn after the row's content so that it lies on top. It is centred over the width of
          // all hours, not over the part scrolled into view.
          if (!row.message.isEmpty()) {
            drawCentred(painter, QRectF(0, 0, size.width(), row.height), row.message, messageStyle, colors.text);
          }
          painter.restore();
          y += row.height;
        }
      },
      nullptr);
  // Columns spread over the free width fill it exactly, without a scroll bar for a rounding rest.
  const double freeWidth = inputs_.width - std::ceil(metrics_.labelColumnWidth);
  // The label column is rounded up, so columns that fill the width can exceed the rest by a
  // fraction. With a width of 400 and labels of 61.2, the box takes 62 and leaves 338, while the
  // columns take 338.8: within the tolerance of 1, so nothing scrolls.
  const bool scrolls = contentWidth > freeWidth + 1;
  // Without scrolling the content is trimmed to the free width, 338 in that case. The inner `max`
  // covers a free width between -1 and 0, which passes the tolerance but is no valid size.
  const double shownWidth = scrolls ? contentWidth : std::min(contentWidth, std::max(freeWidth, 0.0));
  content->setFixedSize(static_cast<int>(std::ceil(shownWidth)), static_cast<int>(std::ceil(height)));
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("rangeHourScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bar is either always there or never, not shown on demand, so the height it takes is known
  // when the table height is computed below.
  scroll_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Hands ownership of `content` to the scroll area, which is why it was created without a parent.
  scroll_->setWidget(content);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The bar takes its height from the viewport. Without this addition it would cover the bottom of
  // the last row, which could not be reached because vertical scrolling has no bar.
  const int tableHeight =
      static_cast<int>(std::ceil(height)) + (scrolls ? scroll_->horizontalScrollBar()->sizeHint().height() : 0);
  scroll_->setFixedHeight(tableHeight);
  setFixedHeight(tableHeight);
  scroll_->viewport()->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Aligned to the top so that the labels stay level with their rows when the scroll bar makes the
  // table taller than the label column.
  layout->addWidget(labels, 0, Qt::AlignTop);
  layout->addWidget(scroll_, 1);
}

// A single series counts as a comparison when it names a model, since its row then needs the
// model's label; no series, or one without a model, gives the plain layout.
bool RangeHourTable::isComparison() const {
  return inputs_.series.size() >= 2 || (inputs_.series.size() == 1 && inputs_.series.front().model);
}

// `cells` is called once per series while the rows are built and returns the painter for that
// series. The painter must copy the hours it needs, because the series passed in may be a local of
// this method.
void RangeHourTable::addMetricRows(const QString& name, Paint label, double height,
                                   const std::function<Paint(const ModelHourSeries&)>& cells) {
  // With no series at all the row is still added, from an empty series, so the table keeps its
  // shape and the cells show the missing mark.
  if (!isComparison()) {
    const ModelHourSeries none;
    rows_.push_back({name, height, std::move(label), cells(inputs_.series.empty() ? none : inputs_.series.front()), {}});
    return;
  }
  // The label moves into a header row of its own, as the label column is needed for the model
  // names. Two models give "wind_header", "wind", "wind", so row names are not unique.
  rows_.push_back({name + "_header", metrics_.groupHeaderHeight, std::move(label), nullptr, {}, true});
  for (const ModelHourSeries& series : inputs_.series) {
    rows_.push_back({name, height,
                     textLabel(QString::fromStdString(series.model ? forecastModelShortLabel(series.model) : ""),
                               metrics_.labelStyle, modelColour(series.model)),
                     cells(series), {}});
  }
}

// The callbacks below capture copies of the metrics, counts and hours, never `this`, so they stay
// valid wherever the rows are copied.
void RangeHourTable::buildUpperRows() {
  const common::FormatContext format = common::formatContextOf(parentWidget() ? parentWidget() : this);
  const HourlyGridMetrics m = metrics_;
  const std::size_t count = inputs_.hours->size();
  std::vector<QString> labels;
  for (const ForecastHour& h : *inputs_.hours) labels.push_back(hourLabel(format, h.localTime));
  rows_.push_back({"hours", m.hourRowHeight, nullptr,
                   cellStrip(count, m.columnWidth,
                             [labels, m](QPainter& painter, std::size_t j, QRectF box) {
                               drawCentred(painter, box, labels[j], m.labelStyle, Theme::application().colors().dimText);
                             }),
                   {}});
  const HourStripPainter strip{inputs_.hours};
  rows_.push_back({"daylight", 5, nullptr, [strip](QPainter& painter, QSizeF size) { strip.paint(painter, size); }, {}});

  const bool comparison = isComparison();
  // Only the header row of a comparison needs a label here; in the plain layout the weather icons
  // stand without one.
  addMetricRows("weather", comparison ? iconLabel("wb_cloudy_outlined", m.labelStyle) : nullptr, m.iconRowHeight,
                [m, count](const ModelHourSeries& series) {
                  return cellStrip(count, m.columnWidth,
                                   [hours = series.hours, m](QPainter& painter, std::size_t j, QRectF box) {
                                     // A series may be shorter than the table's hours or have
                                     // gaps, and both show the missing mark. The index test must
                                     // come first, as `operator[]` does not check its range.
                                     if (j >= hours.size() || !hours[j]) {
                                       drawCentred(painter, box, kMissing, m.labelStyle,
                                                   Theme::application().colors().dimText);
                                       return;
                                     }
                                     // The icon is a square of 0.8 of the row height, moved so
                                     // that its middle meets the cell's: in a row 30 high it is 24
                                     // wide and starts 12 left of and above the centre.
                                     const double s = 0.8 * m.iconRowHeight;
                                     painter.save();
                                     painter.translate(box.center() - QPointF(s / 2, s / 2));
                                     weatherCodeIconForHour(*hours[j], s).paint(painter);
                                     painter.restore();
                                   });
                });

  // Read once for the whole row, at the same moment as the unit label, so that the numbers and the
  // label name the same unit.
  const bool fahrenheit = common::DisplaySettings::instance().temperatureUnit() == common::TemperatureUnit::fahrenheit;
  addMetricRows("temperature", textLabel(QString::fromStdString(common::temperatureUnitLabel()), m.labelStyle),
                m.temperatureRowHeight, [m, count, fahrenheit](const ModelHourSeries& series) {
                  return cellStrip(count, m.columnWidth,
                                   [hours = series.hours, m, fahrenheit](QPainter& painter, std::size_t j, QRectF box) {
                                     const platform::ui::ThemeColors& colors = Theme::application().colors();
                                     // Null for an hour that is out of range or missing, so one
                                     // test serves both values; a present hour can still lack
                                     // either of them.
                                     const ForecastHour* h = j < hours.size() && hours[j] ? &*hours[j] : nullptr;
                                     // The temperature gets one text line below a margin of 5, and
                                     // the dew point gets the rest down to 5 above the bottom. In
                                     // a row 42 high with a line of 16, that is 5 to 21 and 21 to
                                     // 37.
                                     const double split = box.top() + 5 + QFontMetricsF(m.valueStyle).height();
                                     drawCentred(painter, QRectF(box.left(), box.top() + 5, box.width(), split - box.top() - 5),
                                                 degreesText(h ? h->temperature : std::nullopt, fahrenheit), m.valueStyle,
                                                 colors.text);
                                     drawCentred(painter, QRectF(box.left(), split, box.width(), box.bottom() - split - 5),
                                                 degreesText(h ? h->dewPoint : std::nullopt, fahrenheit), m.labelStyle,
                                                 colors.dimText);
                                   });
                });

  const QString unit =
      QString::fromStdString(std::string(windUnitLabel(common::DisplaySettings::instance().windSpeedUnit())));
  addMetricRows("wind", textLabel(unit, m.labelStyle), m.windRowHeight, [m, count](const ModelHourSeries& series) {
    return cellStrip(count, m.columnWidth, [hours = series.hours, m](QPainter& painter, std::size_t j, QRectF box) {
      const platform::ui::ThemeColors& colors = Theme::application().colors();
      const ForecastHour* h = j < hours.size() && hours[j] ? &*hours[j] : nullptr;
      const QString speed = speedText(h ? h->windSpeed : std::nullopt);
      const double arrow = 1.2 * m.labelStyle.pixelSize();
      const QFontMetricsF valueMetrics(m.valueStyle);
      // Arrow, gap of 2 and number are centred as one group. With an arrow of 12 and a number 16
      // wide the group is 30; in a column of 40 the arrow starts at 5 and the number at 19.
      const double rowWidth = arrow + 2 + valueMetrics.horizontalAdvance(speed);
      const double top = box.top() + 5;
      const double lineHeight = valueMetrics.height();
      const double left = box.center().x() - rowWidth / 2;
      painter.save();
      // Half the difference in height is added so that the arrow sits in the middle of the speed's
      // text line.
      painter.translate(left, top + (lineHeight - arrow) / 2);
      WindArrowPainter{h ? h->windDirection : std::nullopt, colors.dimText}.paint(painter, QSizeF(arrow, arrow));
      painter.restore();
      painter.setFont(m.valueStyle);
      painter.setPen(colors.text);
      painter.drawText(QRectF(left + arrow + 2, top, rowWidth - arrow - 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       speed);
      // The gusts take what is left under the speed line, less a margin of 5 at the bottom that
      // matches the one on top.
      drawCentred(painter, QRectF(box.left(), top + lineHeight, box.width(), box.bottom() - top - lineHeight - 5),
                  speedText(h ? h->windGusts : std::nullopt), m.labelStyle, colors.dimText);
    });
  });
}

void RangeHourTable::buildLowerCoverRows() {
  const auto messages = common::appLocalizationsOf(parentWidget() ? parentWidget() : this);
  const HourlyGridMetrics m = metrics_;
  const std::size_t count = inputs_.hours->size();
  const bool comparison = isComparison();
  // Scales the value font by 12/13, so a value size of 13 gives 12 and larger text settings keep
  // the same ratio.
  const QFont cellStyle = [&] {
    QFont font = m.valueStyle;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(m.valueStyle.pixelSize() * 12.0 / 13.0))));
    return font;
  }();
  for (const CoverRow& cover : coverRows()) {
    const QString label = QString::fromStdString(messages->message(cover.labelKey));
    // Without comparison the precipitation row is labelled by its icon.
    Paint paintLabel = cover.icon && !comparison ? iconLabel(cover.icon, m.labelStyle) : textLabel(label, m.labelStyle);
    // `cover` is captured by value because the list it comes from is a temporary that ends with
    // the loop, long before the first paint.
    addMetricRows(cover.name, std::move(paintLabel), m.percentRowHeight, [cover, m, count, cellStyle](const ModelHourSeries& series) {
      return cellStrip(count, m.columnWidth,
                       [cover, hours = series.hours, cellStyle](QPainter& painter, std::size_t j, QRectF box) {
                         const platform::ui::ThemeColors& colors = Theme::application().colors();
                         // One pixel off each side leaves a gap of 2 between neighbouring cells,
                         // through which the daylight tint shows.
                         const QRectF slot = box.adjusted(1, 1, -1, -1);
                         const std::optional<double> value =
                             j < hours.size() && hours[j] ? cover.value(*hours[j]) : std::nullopt;
                         const PercentCellLook look = percentCellLook(value);
                         QColor fill = cover.colour;
                         // The opacity is 0 for a missing value, so only the dash is drawn over
                         // the tint.
                         fill.setAlphaF(static_cast<float>(look.opacity));
                         painter.setPen(Qt::NoPen);
                         painter.setBrush(fill);
                         painter.drawRoundedRect(slot, 4, 4);
                         // The dark ink is a fixed colour because it stands on a strong fill of
                         // the row's own colour; the other two inks lie on a weak fill and follow
                         // the theme.
                         const QColor ink = look.ink == PercentCellInk::dark   ? QColor(0x1B, 0x22, 0x30)
                                            : look.ink == PercentCellInk::text ? colors.text
                                                                               : colors.dimText;
                         drawCentred(painter, slot, look.text, cellStyle, ink);
                       });
    });
  }
}

// Adds a profile row and a cloud base row per series, with a header before them in a comparison.
// Without any series it adds nothing, unlike the cover view, which then shows rows of missing
// marks.
void RangeHourTable::buildLowerOverheadRows() {
  const bool us = common::usesImperialUnits();
  const HourlyGridMetrics m = metrics_;
  HeightAxisLabelsPainter axis;
  // Labels and fractions are filled in step, one pair per tick. The fraction is turned over, 0.25
  // becoming 0.75, because y grows downwards when painting.
  for (const double h : axisHeights(us)) {
    axis.labels.push_back(QString::fromStdString(formatHeightTick(h, us)));
    axis.fractions.push_back(1 - heightFraction(h));
  }
  axis.style = m.labelStyle;
  axis.colour = Theme::of(this).colors().dimText;
  axis.textScaling = m.textScaler;
  const bool comparison = isComparison();
  const QColor border = Theme::of(this).colors().border;
  const std::size_t count = inputs_.hours->size();
  for (std::size_t i = 0; i < inputs_.series.size(); ++i) {
    const ModelHourSeries& series = inputs_.series[i];
    if (comparison) {
      // Only headers after the first get the separating line, since nothing stands above the first
      // one.
      rows_.push_back({"overhead_header", m.groupHeaderHeight,
                       textLabel(QString::fromStdString(forecastModelShortLabel(series.model)), m.labelStyle,
                                 modelColour(series.model)),
                       nullptr, {}, i > 0});
    }
    // Entries belong to series by index; a series beyond the end of the list falls back to a
    // default entry instead of reading out of range.
    const RangeHourRowEntry entry = i < inputs_.entries.size() ? inputs_.entries[i] : RangeHourRowEntry{};
    // The hours are put behind a shared pointer because the rows are copied several times on their
    // way into the boxes; the copies then share one list.
    const OverheadRowPainter row{std::make_shared<const SeriesHours>(series.hours), entry.image,
                                 entry.groundElevation, border};
    rows_.push_back({"overhead", kProfileRowHeight, [axis](QPainter& painter, QSizeF size) { axis.paint(painter, size); },
                     [row](QPainter& painter, QSizeF size) { row.paint(painter, size); },
                     entry.label ? QString::fromStdString(*entry.label) : QString()});
    // The texts are made now, one per hour of the series, so painting only looks them up.
    std::vector<QString> bases;
    for (const auto& hour : series.hours) bases.push_back(QString::fromStdString(estimatedCloudBaseText(hour, us)));
    // The strip stops at the shorter of the two lists: a short series leaves its last columns
    // empty rather than reading past `bases`, and a long one is cut to the table's hours.
    rows_.push_back({"cloud_base", m.cloudBaseRowHeight,
                     textLabel(QString::fromStdString(common::heightUnitLabel()), m.labelStyle),
                     cellStrip(std::min(count, bases.size()), m.columnWidth,
                               [bases, m](QPainter& painter, std::size_t j, QRectF box) {
                                 drawCentred(painter, box, bases[j], m.labelStyle, Theme::application().colors().text);
                               }),
                     {}});
  }
}

}  // namespace orvane::weather
