#include "weather/space_weather/ui/aurora_day_views.h"

#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "base/number_text.h"
#include "common/l10n/view_message.h"
#include "weather/cards/core/kp_colour.h"
#include "weather/cards/ui/calendar_day_views.h"

namespace orvane::weather {
namespace {

std::optional<double> highestKp(const GeomagneticDay& day) {
  std::optional<double> highest;
  for (const auto& kp : day.kp) {
    if (kp && (!highest || *kp > *highest)) highest = kp;
  }
  return highest;
}

}  // namespace

void paintAuroraCellMark(QPainter& painter, const QRectF& box, const GeomagneticDay* day) {
  if (!day || day->kp.empty()) return;
  // The day's Kp slots as bars, as high as their value is of 9.
  const std::size_t slotCount = day->kp.size();
  // A forecast of the day's Kp alone is one narrow bar, the eight slots of a
  // day fill up to 30 px.
  const double width = slotCount == 1 ? 8.0 : std::min(box.width() - 6, 30.0);
  const QRectF chart(box.center().x() - width / 2, box.top(), width, box.height());
  const double slotWidth = chart.width() / static_cast<double>(slotCount);
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t j = 0; j < slotCount; ++j) {
    const auto& kp = day->kp[j];
    if (!kp) continue;
    const double height = std::max(1.5, chart.height() * std::clamp(*kp, 0.0, 9.0) / 9.0);
    QColor colour = QColor::fromRgba(kpColour(*kp));
    if (day->isForecast) colour.setAlphaF(0.55);
    painter.fillRect(QRectF(chart.left() + static_cast<double>(j) * slotWidth + 0.5, chart.bottom() - height,
                            slotWidth - 1, height),
                     colour);
  }
}

QWidget* buildAuroraDayDetails(QWidget* parent, const GeomagneticDay* day,
                               const std::optional<KpArchiveYears>& archiveYears) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  if (!day) {
    layout->addWidget(dayDetailNoData(common::viewMessage(box, "calx_no_data"), box));
    if (archiveYears) {
      layout->addWidget(dayDetailNoData(common::viewMessage(box, "calx_kp_archive_range",
                                                            {{"first", std::to_string(archiveYears->minYear)},
                                                             {"last", std::to_string(archiveYears->maxYear)}}),
                                        box));
    }
    return box;
  }
  layout->addWidget(new KpBarChart(day->kp, day->isForecast, QSize(240, 64), box), 0, Qt::AlignHCenter);
  layout->addWidget(forecastMark(day->isForecast, 240, box), 0, Qt::AlignHCenter);
  const auto highest = highestKp(*day);
  layout->addWidget(dayDetailLine(common::viewMessage(box, "calx_kp_max"),
                                  highest ? QString::fromStdString(base::fixedTextTiesAway(*highest, 2))
                                          : QStringLiteral("–"),
                                  box));
  layout->addWidget(dayDetailLine(common::viewMessage(box, "calx_daily_ap"),
                                  day->dailyAp ? QString::number(*day->dailyAp) : QStringLiteral("–"), box));
  if (day->sunspotNumber && *day->sunspotNumber >= 0) {
    layout->addWidget(
        dayDetailLine(common::viewMessage(box, "calx_sunspot_number"), QString::number(*day->sunspotNumber), box));
  }
  layout->addWidget(dayDetailLine(common::viewMessage(box, day->isForecast ? "text_forecast" : "text_observed"),
                                  QString::fromStdString(day->source), box));
  return box;
}

}  // namespace orvane::weather
