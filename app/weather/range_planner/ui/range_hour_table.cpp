#include "weather/range_planner/ui/range_hour_table.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/range_hour_scale.h"
#include "weather/forecast/ui/range_hour_row_painters.h"
#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"
#include "weather/forecast/weather_table_cells.h"

namespace orvane::weather {

using platform::ui::Theme;

namespace {

constexpr double kProfileRowHeight = 168;

// A widget that paints through a callback.
class PaintBox : public QWidget {
 public:
  PaintBox(std::function<void(QPainter&, QSizeF)> paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_(painter, size());
  }

 private:
  std::function<void(QPainter&, QSizeF)> paint_;
};

QFont labelFont(const Theme& theme, int weight = 400) {
  QFont font = theme.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(10.5 * theme.baseFontSize() / Theme::kDefaultBaseFontSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void drawCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, QColor colour) {
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, text);
}

std::function<void(QPainter&, QSizeF)> textLabel(QString text, QColor colour = QColor(), int weight = 400) {
  return [text = std::move(text), colour, weight](QPainter& painter, QSizeF size) {
    const Theme& theme = Theme::application();
    painter.setFont(labelFont(theme, weight));
    painter.setPen(colour.isValid() ? colour : theme.colors().dimText);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
}

// A wind speed in the user's unit: whole from 10 up, else one decimal.
QString speedText(double kmh) {
  const double v = common::convertWindSpeed(common::DisplaySettings::instance().windSpeedUnit(), kmh);
  return v >= 10 ? QString::number(std::lround(v)) : QString::number(v, 'f', 1);
}

std::function<void(QPainter&, QSizeF)> iconLabel(std::string_view icon) {
  return [icon = std::string(icon)](QPainter& painter, QSizeF size) {
    const Theme& theme = Theme::application();
    const double s = 1.4 * labelFont(theme).pixelSize();
    platform::ui::paintMaterialIcon(painter, QRectF(0, (size.height() - s) / 2, s, s), icon, theme.colors().dimText, s);
  };
}

QString hourLabel(const common::FormatContext& format, const base::DateTime& t) {
  return QString::fromStdString(common::formatClockTime(format, t)).remove(":00");
}

// The colour of a comparison model's label.
QColor modelColour(const std::optional<std::string>& model) {
  if (model == "gfs_seamless") return QColor(0x7F, 0xB2, 0xFF);
  if (model == "icon_seamless") return QColor(0x7C, 0xDC, 0xA6);
  if (model == "ecmwf_ifs025") return QColor(0xFF, 0xB8, 0x6B);
  return QColor();
}

struct CoverRow {
  const char* name;
  const char* labelKey;
  QColor colour;
  std::function<std::optional<double>(const ForecastHour&)> value;
};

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
       [](const ForecastHour& h) { return h.precipitationProbability; }},
  };
}

}  // namespace

RangeHourTable::RangeHourTable(RangeHourTableInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(inputs_.upper ? "rangeHourTableUpper" : "rangeHourTableLower");
  const Theme& theme = Theme::of(parent ? parent : this);
  const QFontMetricsF metrics(labelFont(theme));
  const std::size_t n = std::max<std::size_t>(inputs_.hours->size(), 1);
  labelWidth_ = std::min(metrics.horizontalAdvance(QStringLiteral("16.5k ft")) + 8, 0.28 * inputs_.width) + 8;
  columnWidth_ = std::max(40.0, std::floor((inputs_.width - labelWidth_) / static_cast<double>(n)));

  if (inputs_.upper) {
    buildUpperRows();
  } else if (inputs_.overhead) {
    buildLowerOverheadRows();
  } else {
    buildLowerCoverRows();
  }

  double height = 0;
  for (const Row& row : rows_) height += row.height;
  const double contentWidth = columnWidth_ * static_cast<double>(inputs_.hours->size());
  const auto rows = rows_;
  auto* labels = new PaintBox(
      [rows](QPainter& painter, QSizeF size) {
        double y = 0;
        for (const Row& row : rows) {
          painter.save();
          painter.translate(0, y);
          if (row.paintLabel) row.paintLabel(painter, QSizeF(size.width(), row.height));
          painter.restore();
          y += row.height;
        }
      },
      this);
  labels->setFixedSize(static_cast<int>(std::ceil(labelWidth_)), static_cast<int>(std::ceil(height)));

  const DaylightTintPainter tint{inputs_.hours, theme.colors().border};
  const bool tinted = !inputs_.upper && !inputs_.overhead;
  auto* content = new PaintBox(
      [rows, tint, tinted](QPainter& painter, QSizeF size) {
        if (tinted) tint.paint(painter, size);
        double y = 0;
        for (const Row& row : rows) {
          painter.save();
          painter.translate(0, y);
          if (row.paintContent) row.paintContent(painter, QSizeF(size.width(), row.height));
          if (!row.message.isEmpty()) {
            drawCentred(painter, QRectF(0, 0, size.width(), row.height), row.message,
                        labelFont(Theme::application()), Theme::application().colors().text);
          }
          painter.restore();
          y += row.height;
        }
      },
      nullptr);
  content->setFixedSize(static_cast<int>(std::ceil(contentWidth)), static_cast<int>(std::ceil(height)));
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("rangeHourScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const bool scrolls = contentWidth > inputs_.width - std::ceil(labelWidth_) + 0.5;
  scroll_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(content);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const int tableHeight =
      static_cast<int>(std::ceil(height)) + (scrolls ? scroll_->horizontalScrollBar()->sizeHint().height() : 0);
  scroll_->setFixedHeight(tableHeight);
  setFixedHeight(tableHeight);
  scroll_->viewport()->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(labels, 0, Qt::AlignTop);
  layout->addWidget(scroll_, 1);
}

bool RangeHourTable::isComparison() const {
  return inputs_.series.size() >= 2 || (inputs_.series.size() == 1 && inputs_.series.front().model);
}

void RangeHourTable::buildUpperRows() {
  const common::FormatContext format = common::formatContextOf(parentWidget() ? parentWidget() : this);
  std::vector<QString> labels;
  for (const ForecastHour& h : *inputs_.hours) labels.push_back(hourLabel(format, h.localTime));
  const double cw = columnWidth_;
  rows_.push_back({"hours", 22, nullptr,
                   [labels, cw](QPainter& painter, QSizeF size) {
                     const Theme& theme = Theme::application();
                     for (std::size_t j = 0; j < labels.size(); ++j) {
                       drawCentred(painter, QRectF(static_cast<double>(j) * cw, 0, cw, size.height()), labels[j],
                                   labelFont(theme), theme.colors().dimText);
                     }
                   },
                   {}});
  const HourStripPainter strip{inputs_.hours};
  rows_.push_back({"daylight", 5, nullptr, [strip](QPainter& painter, QSizeF size) { strip.paint(painter, size); }, {}});
  const auto windFor = [cw](std::vector<std::optional<ForecastHour>> hours) {
    return [hours = std::move(hours), cw](QPainter& painter, QSizeF size) {
      const Theme& theme = Theme::application();
      const double arrow = 1.2 * labelFont(theme).pixelSize();
      for (std::size_t j = 0; j < hours.size(); ++j) {
        const double x = static_cast<double>(j) * cw;
        const std::optional<double> direction = hours[j] ? hours[j]->windDirection : std::nullopt;
        painter.save();
        painter.translate(x + (cw - arrow) / 2, 3);
        WindArrowPainter{direction, theme.colors().dimText}.paint(painter, QSizeF(arrow, arrow));
        painter.restore();
        const std::optional<double> speed = hours[j] ? hours[j]->windSpeed : std::nullopt;
        drawCentred(painter, QRectF(x, arrow + 4, cw, size.height() - arrow - 4), speed ? speedText(*speed) : QStringLiteral("–"),
                    labelFont(theme, 700), theme.colors().text);
      }
    };
  };
  const bool comparison = isComparison();
  const bool fahrenheit = common::DisplaySettings::instance().temperatureUnit() == common::TemperatureUnit::fahrenheit;
  const auto temperatureFor = [cw, fahrenheit](std::vector<std::optional<ForecastHour>> hours) {
    return [hours = std::move(hours), cw, fahrenheit](QPainter& painter, QSizeF size) {
      const Theme& theme = Theme::application();
      const auto degrees = [fahrenheit](std::optional<double> c) {
        if (!c) return QStringLiteral("–");
        return QString::number(std::lround(fahrenheit ? *c * 9 / 5 + 32 : *c)) + QStringLiteral("°");
      };
      for (std::size_t j = 0; j < hours.size(); ++j) {
        const double x = static_cast<double>(j) * cw;
        const std::optional<double> t = hours[j] ? hours[j]->temperature : std::nullopt;
        const std::optional<double> dew = hours[j] ? hours[j]->dewPoint : std::nullopt;
        drawCentred(painter, QRectF(x, 2, cw, size.height() / 2), degrees(t), labelFont(theme, 700), theme.colors().text);
        drawCentred(painter, QRectF(x, size.height() / 2, cw, size.height() / 2 - 2), degrees(dew), labelFont(theme),
                    theme.colors().dimText);
      }
    };
  };
  const QString temperatureUnit = QString::fromStdString(common::temperatureUnitLabel());
  if (comparison) rows_.push_back({"temperature_header", 20, textLabel(temperatureUnit), nullptr, {}});
  for (const ModelHourSeries& series : inputs_.series) {
    const QString label = comparison ? QString::fromStdString(forecastModelShortLabel(series.model)) : temperatureUnit;
    rows_.push_back({"temperature", 40,
                     textLabel(label, comparison ? modelColour(series.model) : QColor(), comparison ? 700 : 400),
                     temperatureFor(series.hours), {}});
  }
  const QString unit =
      QString::fromStdString(std::string(windUnitLabel(common::DisplaySettings::instance().windSpeedUnit())));
  if (comparison) rows_.push_back({"wind_header", 20, textLabel(unit), nullptr, {}});
  for (const ModelHourSeries& series : inputs_.series) {
    const QString label = comparison ? QString::fromStdString(forecastModelShortLabel(series.model)) : unit;
    rows_.push_back({"wind", 40, textLabel(label, comparison ? modelColour(series.model) : QColor(), comparison ? 700 : 400),
                     windFor(series.hours), {}});
  }
}

void RangeHourTable::buildLowerCoverRows() {
  const auto messages = common::appLocalizationsOf(parentWidget() ? parentWidget() : this);
  const double cw = columnWidth_;
  const bool comparison = isComparison();
  for (const CoverRow& cover : coverRows()) {
    const QString label = QString::fromStdString(messages->message(cover.labelKey));
    if (comparison) rows_.push_back({QString(cover.name) + "_header", 20, textLabel(label), nullptr, {}});
    for (const ModelHourSeries& series : inputs_.series) {
      const QString rowLabel = comparison ? QString::fromStdString(forecastModelShortLabel(series.model)) : label;
      // Without comparison the precipitation row is labelled by its icon.
      auto paintLabel = !comparison && std::string_view(cover.name) == "precipitation"
                            ? iconLabel("umbrella_rounded")
                            : textLabel(rowLabel, comparison ? modelColour(series.model) : QColor(), comparison ? 700 : 400);
      rows_.push_back({cover.name, 26, paintLabel,
                       [cover, hours = series.hours, cw](QPainter& painter, QSizeF size) {
                         const Theme& theme = Theme::application();
                         for (std::size_t j = 0; j < hours.size(); ++j) {
                           const QRectF slot(static_cast<double>(j) * cw + 1, 1, cw - 2, size.height() - 2);
                           std::optional<double> value = hours[j] ? cover.value(*hours[j]) : std::nullopt;
                           if (value) value = std::clamp(*value, 0.0, 100.0);
                           const double opacity = value ? *value * 0.82 / 100 + 0.08 : 0;
                           QColor fill = cover.colour;
                           fill.setAlphaF(static_cast<float>(opacity));
                           painter.setPen(Qt::NoPen);
                           painter.setBrush(fill);
                           painter.drawRoundedRect(slot, 4, 4);
                           const QColor ink = opacity > 0.5                 ? QColor(0x1B, 0x22, 0x30)
                                              : value && *value >= 1 ? theme.colors().text
                                                                     : theme.colors().dimText;
                           drawCentred(painter, slot, value ? QString::number(std::lround(*value)) : QStringLiteral("–"),
                                       labelFont(theme, 700), ink);
                         }
                       },
                       {}});
    }
  }
}

void RangeHourTable::buildLowerOverheadRows() {
  const bool us = common::usesImperialUnits();
  HeightAxisLabelsPainter axis;
  for (const double h : axisHeights(us)) {
    axis.labels.push_back(QString::fromStdString(formatHeightTick(h, us)));
    axis.fractions.push_back(1 - heightFraction(h));
  }
  axis.style = labelFont(Theme::of(this));
  axis.colour = Theme::of(this).colors().dimText;
  const bool comparison = isComparison();
  const QColor border = Theme::of(this).colors().border;
  for (std::size_t i = 0; i < inputs_.series.size(); ++i) {
    const ModelHourSeries& series = inputs_.series[i];
    if (comparison) {
      rows_.push_back({"overhead_header", 20,
                       textLabel(QString::fromStdString(forecastModelShortLabel(series.model)), modelColour(series.model), 700),
                       nullptr, {}});
    }
    const RangeHourRowEntry entry = i < inputs_.entries.size() ? inputs_.entries[i] : RangeHourRowEntry{};
    const OverheadRowPainter row{std::make_shared<const std::vector<std::optional<ForecastHour>>>(series.hours),
                                 entry.image, entry.groundElevation, border};
    rows_.push_back({"overhead", kProfileRowHeight, [axis](QPainter& painter, QSizeF size) { axis.paint(painter, size); },
                     [row](QPainter& painter, QSizeF size) { row.paint(painter, size); },
                     entry.label ? QString::fromStdString(*entry.label) : QString()});
    std::vector<QString> bases;
    for (const auto& hour : series.hours) bases.push_back(QString::fromStdString(estimatedCloudBaseText(hour, us)));
    const double cw = columnWidth_;
    rows_.push_back({"cloud_base", 24, textLabel(QString::fromStdString(common::heightUnitLabel())),
                     [bases, cw](QPainter& painter, QSizeF size) {
                       const Theme& theme = Theme::application();
                       for (std::size_t j = 0; j < bases.size(); ++j) {
                         drawCentred(painter, QRectF(static_cast<double>(j) * cw, 0, cw, size.height()), bases[j],
                                     labelFont(theme), theme.colors().text);
                       }
                     },
                     {}});
  }
}

}  // namespace orvane::weather
