#include "weather/cards/ui/kp_day_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/calendar_badges/core/calendar_badge_rules.h"
#include "weather/cards/core/kp_colour.h"
#include "weather/cards/ui/ap_bar_chart_painter.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/card_rows.h"
#include "weather/cards/ui/kp_bar_chart_painter.h"
#include "weather/cards/ui/painter_layer.h"
#include "weather/space_weather/geomagnetic_activity_store.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

QColor dimText(const platform::ui::ThemeColors& colours) { return colours.dimText; }

// A full-width chart 0.85 × 1.5 × base + 64 px high.
QWidget* chartView(PainterLayer::Paint paint, const QString& name, QWidget* parent) {
  auto* view = new PainterLayer(std::move(paint), parent);
  view->setObjectName(name);
  view->setFixedHeight(static_cast<int>(std::lround(Theme::of(parent).textSize(0.85) * 1.5 + 64)));
  view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return view;
}

// The highest Kp badge: "Kp 5.3" in the scale colour on that colour at 0.18.
class KpBadge : public QWidget {
 public:
  KpBadge(double kp, QWidget* parent) : QWidget(parent), colour_(QColor::fromRgba(kpColour(kp))) {
    setObjectName("kpBadge");
    text_ = "Kp " + QString::fromStdString(formatKpValue(kp));
    Theme::repaintOnChange(this, [this] {
      updateGeometry();
      update();
    });
  }
  const QColor& colour() const { return colour_; }
  QSize sizeHint() const override {
    const QFontMetricsF metrics(Theme::of(this).font(1.15, 700));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + 24)),
            static_cast<int>(std::ceil(metrics.height() + 12))};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(colour_, 0.18));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    painter.setFont(Theme::of(this).font(1.15, 700));
    painter.setPen(colour_);
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text_);
  }

 private:
  QColor colour_;
  QString text_;
};

// The status of the values: a clock and "Forecast" in dim text, or an
// outlined check and "Observed" in green.
QWidget* statusLabel(bool forecast, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(forecast ? "kpStatusForecast" : "kpStatusObserved");
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  const Theme& theme = Theme::of(parent);
  const QColor colour = forecast ? theme.colors().dimText : QColor::fromRgb(0x4ED47A);
  auto* icon = new QWidget(box);
  const int side = static_cast<int>(std::lround(theme.baseFontSize()));
  icon->setFixedSize(side, side);
  auto* iconLayer = new PainterLayer(
      [forecast, colour](QPainter& painter, QSizeF size, const QWidget*) {
        painter.setRenderHint(QPainter::Antialiasing);
        platform::ui::paintMaterialIcon(painter, QRectF(QPointF(0, 0), size),
                                        forecast ? "schedule" : "check_circle_outline", colour, size.height());
      },
      icon);
  iconLayer->setGeometry(0, 0, side, side);
  layout->addWidget(icon, 0, Qt::AlignVCenter);
  const QString text = common::viewMessage(parent, forecast ? "text_forecast" : "text_observed");
  layout->addWidget(new common::ThemedText(text, {.sizeFactor = 0.85, .weight = 600,
                                                  .color = [colour](const platform::ui::ThemeColors&) { return colour; }},
                                           box),
                    0, Qt::AlignVCenter);
  return box;
}

QWidget* spacer(int height, QWidget* parent) {
  auto* gap = new QWidget(parent);
  gap->setFixedHeight(height);
  return gap;
}

QWidget* captionLine(const QString& text, QWidget* parent) {
  auto* line = new common::ThemedText(text, {.sizeFactor = 0.85, .color = dimText}, parent);
  return line;
}

bool allApPresent(const std::vector<std::optional<int>>& values) {
  return values.size() >= 2 &&
         std::all_of(values.begin(), values.end(), [](const auto& value) { return value && *value >= 0; });
}

std::vector<QWidget*> recordRows(const GeomagneticDay& day, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  std::vector<QWidget*> rows;
  // Header: the highest Kp and the status.
  auto* header = new QWidget(parent);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 8, 0, 8);
  headerLayout->setSpacing(0);
  if (const auto highest = maxKpSample(day.kp)) {
    headerLayout->addWidget(new KpBadge(*highest, header));
    headerLayout->addSpacing(10);
  }
  headerLayout->addWidget(statusLabel(day.isForecast, header));
  headerLayout->addStretch(1);
  rows.push_back(header);
  rows.push_back(spacer(10, parent));

  const double labelSize = theme.textSize(0.85);
  if (day.kp.size() > 1) {
    rows.push_back(buildCardSectionTitle(common::viewMessage(parent, "text_kp"), parent));
    const KpBarChartPainter kp{.values = day.kp,
                               .forecast = day.isForecast,
                               .showGrid = true,
                               .labelSize = labelSize,
                               .labelColour = theme.colors().dimText,
                               .softForecast = true};
    rows.push_back(chartView([kp](QPainter& painter, QSizeF size, const QWidget* context) {
      kp.paint(painter, size, context);
    }, "kpChart", parent));
    rows.push_back(spacer(12, parent));
  }
  const QString apTitle = common::viewMessage(parent, "calx_ap_values");
  if (allApPresent(day.ap)) {
    rows.push_back(buildCardSectionTitle(apTitle, parent));
    const ApBarChartPainter ap{.values = day.ap, .labelSize = labelSize, .labelColour = theme.colors().dimText};
    rows.push_back(chartView([ap](QPainter& painter, QSizeF size, const QWidget* context) {
      ap.paint(painter, size, context);
    }, "apChart", parent));
    rows.push_back(spacer(12, parent));
  } else if (day.dailyAp) {
    rows.push_back(new CardInfoRow(apTitle, QString::number(*day.dailyAp), std::nullopt, apTitle,
                                   common::viewMessage(parent, "calx_ap_info"), parent));
  }
  if (day.sunspotNumber && *day.sunspotNumber != -1) {
    rows.push_back(new CardInfoRow(common::viewMessage(parent, "calx_sunspot"), QString::number(*day.sunspotNumber),
                                   std::nullopt, std::nullopt, std::nullopt, parent));
  }
  if (day.bartelsDay) {
    const QString title = common::viewMessage(parent, "calx_bartels_day");
    rows.push_back(new CardInfoRow(title, QString::number(*day.bartelsDay), std::nullopt, title,
                                   common::viewMessage(parent, "calx_bartels_info"), parent));
  }
  rows.push_back(spacer(14, parent));
  if (!day.source.empty()) {
    rows.push_back(captionLine(common::viewMessage(parent, "calx_data_source", {{"source", day.source}}), parent));
  }
  if (day.issuedAt) {
    rows.push_back(spacer(2, parent));
    const base::DateTime issued = base::DateTime::fromMillisecondsSinceEpoch(*day.issuedAt).toLocal();
    const std::string when = common::formatDateTime(common::viewFormatContext(parent), issued);
    rows.push_back(captionLine(common::viewMessage(parent, "calx_data_issued", {{"time", when}}), parent));
  }
  return rows;
}

}  // namespace

QWidget* buildKpDayCardBody(const std::optional<GeomagneticDay>& record,
                            const std::optional<KpArchiveYears>& archiveYears, QWidget* parent) {
  // The rows are built under a holder so that they see the parent's theme and messages.
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  std::vector<QWidget*> rows;
  if (!record) {
    QString text = common::viewMessage(holder, "calx_no_data");
    if (archiveYears) {
      // A line break the text layout honours.
      text += QChar(QChar::LineSeparator) + common::viewMessage(holder, "calx_kp_coverage",
                                         {{"first", std::to_string(archiveYears->minYear)},
                                          {"last", std::to_string(archiveYears->maxYear)}});
    }
    rows.push_back(buildCardNoData(text, holder));
  } else {
    rows = recordRows(*record, holder);
  }
  layout->addWidget(buildCardColumn(rows, holder));
  holder->setObjectName("kpDayCard");
  return holder;
}

QWidget* buildKpDayCard(const base::CalendarDate&, const DayCardData* data, double, double, QWidget* parent) {
  const auto* kp = dynamic_cast<const KpDayData*>(data);
  return buildKpDayCardBody(kp ? kp->record : std::nullopt, GeomagneticActivityStore::instance().archiveYears(),
                            parent);
}

KpSparkline::KpSparkline(std::vector<std::optional<double>> values, std::optional<double> endValue, QWidget* parent)
    : QWidget(parent), shown_(std::move(values)) {
  setFixedSize(32, 16);
  if (endValue && !shown_.empty() && shown_.back()) {
    const double last = *shown_.back();
    for (auto& value : shown_) {
      if (value) value = *endValue - (last - *value) * 0.1;
    }
  }
}

void KpSparkline::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  KpBarChartPainter{.values = shown_}.paint(painter, QSizeF(size()), this);
}

}  // namespace orvane::weather
