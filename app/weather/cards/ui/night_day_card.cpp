#include "weather/cards/ui/night_day_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/cards/core/night_darkness.h"
#include "weather/cards/ui/calendar_dot.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/card_rows.h"

namespace orvane::weather {

namespace {

constexpr QRgb kMoonLegendColour = 0xFF4F9DFF;

void paintMark(QPainter& painter, const QRectF& box, const QColor& colour, bool star, double starSize,
               double dotDiameter) {
  if (star) {
    platform::ui::paintMaterialIcon(painter, box, "star_rounded", colour, starSize);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(box.center(), dotDiameter / 2, dotDiameter / 2);
}

// The single mark in front of a rating row's label.
class RowMark : public QWidget {
 public:
  RowMark(QColor colour, bool star, QWidget* parent = nullptr) : QWidget(parent), colour_(colour), star_(star) {
    setFixedSize(9, 9);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMark(painter, QRectF(rect()), colour_, star_, 12, 9);
  }

 private:
  QColor colour_;
  bool star_;
};

QString clockOf(const QWidget* context, std::int64_t ms) {
  return QString::fromStdString(
      common::formatClockTime(common::formatContextOf(context), base::DateTime::fromMillisecondsSinceEpoch(ms)));
}

common::ThemedTextStyle captionStyle() {
  return {.sizeFactor = 0.85, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }};
}

// A rating row with its time window under it.
QWidget* ratingRow(QWidget* parent, const char* labelKey, QColor colour, bool stars, int minutes,
                   const std::vector<int>& thresholds, std::optional<std::int64_t> start,
                   std::optional<std::int64_t> end) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 7, 0, 7);
  line->setSpacing(8);
  line->addWidget(new RowMark(colour, stars), 0, Qt::AlignVCenter);
  line->addWidget(new common::ThemedText(common::viewMessage(parent, labelKey), {.weight = 600}), 1);
  line->addWidget(buildRatingDots(countThresholdsReached(minutes, thresholds), colour, stars), 0, Qt::AlignVCenter);
  line->addSpacing(4);  // 8 + 4: the value stands 12 px after the dots
  line->addWidget(new common::ThemedText(
      formatMinutesDuration(parent, minutes),
      {.weight = 700, .color = [](const platform::ui::ThemeColors& c) { return c.accent; }}));
  column->addLayout(line);
  if (const auto span = formatClockSpan(parent, start, end)) {
    auto* spanLine = new QHBoxLayout;
    spanLine->setContentsMargins(17, 0, 0, 0);
    spanLine->addWidget(new common::ThemedText(*span, captionStyle()));
    column->addLayout(spanLine);
  }
  return box;
}

// The strip itself, repainted only when its inputs change.
class NightStripView : public QWidget {
 public:
  explicit NightStripView(NightAltitudeStripPainter painter, QWidget* parent = nullptr)
      : QWidget(parent), painter_(painter) {
    setFixedHeight(44);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_.paint(painter, QSizeF(size()), this);
  }

 private:
  NightAltitudeStripPainter painter_;
};

QWidget* legendItem(QRgb colour, const QString& text) {
  auto* item = new QWidget;
  auto* row = new QHBoxLayout(item);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new CalendarDot(QColor::fromRgba(colour), 9), 0, Qt::AlignVCenter);
  row->addWidget(new common::ThemedText(text, captionStyle()));
  return item;
}

}  // namespace

QString formatMinutesDuration(const QWidget* context, int minutes) {
  if (minutes <= 0) return common::viewMessage(context, "calx_hours", {{"h", std::int64_t{0}}});
  const std::int64_t h = minutes / 60;
  const std::int64_t r = minutes % 60;
  if (h == 0) return common::viewMessage(context, "calx_minutes", {{"m", r}});
  if (r != 0) return common::viewMessage(context, "calx_hours_minutes", {{"h", h}, {"m", r}});
  return common::viewMessage(context, "calx_hours", {{"h", h}});
}

std::optional<QString> formatClockSpan(const QWidget* context, std::optional<std::int64_t> start,
                                       std::optional<std::int64_t> end) {
  if (!start || !end) return std::nullopt;
  return clockOf(context, *start) + QStringLiteral(" – ") + clockOf(context, *end);
}

RatingMarks::RatingMarks(int count, QColor colour, bool stars, Style style, QWidget* parent)
    : QWidget(parent), count_(count), colour_(colour), stars_(stars), style_(style) {
  setFixedSize(sizeHint());
}

void RatingMarks::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 3; ++i) {
    painter.setOpacity(i < count_ ? 1.0 : style_.faintOpacity);
    const QRectF box(i * style_.box.width(), 0, style_.box.width(), style_.box.height());
    paintMark(painter, box, colour_, stars_, style_.starSize, style_.dotDiameter);
  }
}

QWidget* buildRatingDots(int count, QColor colour, bool stars, QWidget* parent) {
  return new RatingMarks(count, colour, stars, {QSize(14, 12), 10, 7, 0.2}, parent);
}

QWidget* buildRatingMarks(int count, QColor colour, bool stars, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  layout->addWidget(new RatingMarks(count, colour, stars, {QSize(10, 9), 8, 5, 0.22}));
  layout->addStretch();
  return row;
}

NightAltitudeChart::NightAltitudeChart(double latitude, double longitude, std::int64_t sunsetMs,
                                       std::int64_t sunriseMs, QWidget* parent)
    : QWidget(parent), painter_{latitude, longitude, sunsetMs, sunriseMs} {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* legend = new QHBoxLayout;
  legend->setSpacing(16);
  legend->addWidget(legendItem(kMoonLegendColour, common::viewMessage(this, "body_moon")));
  legend->addWidget(legendItem(kCoreRatingColour, common::viewMessage(this, "text_milky_way_core")));
  legend->addStretch();
  column->addLayout(legend);
  column->addSpacing(8);
  column->addWidget(new NightStripView(painter_));
  column->addSpacing(4);
  auto* ends = new QHBoxLayout;
  ends->addWidget(new common::ThemedText(clockOf(this, sunsetMs), captionStyle()));
  ends->addStretch();
  auto style = captionStyle();
  style.alignment = Qt::AlignRight;
  ends->addWidget(new common::ThemedText(clockOf(this, sunriseMs), style));
  column->addLayout(ends);
}

QWidget* buildNightDayCard(const base::CalendarDate&, const DayCardData* data, double latitude, double longitude,
                           QWidget* parent) {
  const auto* night = dynamic_cast<const NightDarknessData*>(data);
  if (night == nullptr) return buildCardNoData(common::viewMessage(parent, "calx_no_data"), parent);
  std::vector<QWidget*> rows;
  if (!night->darkStart || !night->darkEnd) rows.push_back(buildCardNote(common::viewMessage(parent, "calx_no_dark_night")));
  rows.push_back(ratingRow(parent, "calx_moonless_rating", QColor::fromRgba(kMoonlessRatingColour), true,
                           night->moonlessMinutes, kMoonlessThresholds, night->moonlessStart, night->moonlessEnd));
  auto* gap6 = new QWidget;
  gap6->setFixedHeight(6);
  rows.push_back(gap6);
  rows.push_back(ratingRow(parent, "calx_mw_center", QColor::fromRgba(kCoreRatingColour), false, night->coreMinutes,
                           kCoreThresholds, night->coreStart, night->coreEnd));
  auto* gap18 = new QWidget;
  gap18->setFixedHeight(18);
  rows.push_back(gap18);
  rows.push_back(new NightAltitudeChart(latitude, longitude, night->sunsetMs, night->sunriseMs, parent));
  auto* gap10 = new QWidget;
  gap10->setFixedHeight(10);
  rows.push_back(gap10);
  rows.push_back(new CardInfoRow(common::viewMessage(parent, "calx_moon_illumination"),
                                 QString::number(std::lround(night->moonIllumination * 100)) + "%"));
  return buildCardColumn(rows, parent);
}

}  // namespace orvane::weather
