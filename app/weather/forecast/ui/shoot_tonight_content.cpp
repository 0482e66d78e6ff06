/*
 * Builds the inside of the Shoot Tonight card from a finished WeatherWindow.
 * buildShootTonightContent reads the model choice once and hands the result on, so that the
 * caption, the model rows and the chart agree on whether the model is automatic. The chart keeps
 * its own copy of the window and works out its geometry anew in each paint, so it follows a
 * resize. Chart and legend use the same cloud colours and statusGood, and clockLabel serves both
 * the headline and the hour axis.
 */
#include "weather/forecast/ui/shoot_tonight_content.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_text.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/forecast_model_rows.h"
#include "weather/forecast/ui/sky_clarity_rows.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// A bright Moon from this phase (0..1) earns a note.
constexpr double kBrightMoon = 0.45;
// Three lanes of 30 px, two gaps of 4 and a margin of 4 above and below make a panel of 106 px.
// The axis takes the last 16 of the chart's 132 px, which leaves 10 px between them.
constexpr double kLaneTop = 4;
constexpr double kLaneHeight = 30;
constexpr double kLaneGap = 4;
constexpr double kAxisHeight = 16;

// The verdict word on its tinted pill.
class VerdictPill : public QWidget {
 public:
  VerdictPill(Verdict verdict, QString text, QWidget* parent) : QWidget(parent), verdict_(verdict), text_(std::move(text)) {
    setObjectName("verdictPill");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size hint depends on the theme's font and the fixed policy makes the hint the real size,
    // so a theme change has to ask the layout for a new size as well as a repaint.
    Theme::repaintOnChange(this, [this] { updateGeometry(); });
  }
  const QString& text() const { return text_; }
  QSize sizeHint() const override {
    // This must stay the font that paintEvent uses, or the text no longer fits the pill. The
    // padding is 10 px at each side and 5 above and below: a text 41.2 px wide gives 42 + 20 = 62.
    const QFontMetricsF metrics(Theme::of(this).font(0.85, 800));
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 20,
                 static_cast<int>(std::ceil(metrics.height())) + 10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const Theme& theme = Theme::of(this);
    const QColor color = verdictColor(theme.colors(), verdict_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    common::paintBorderedBox(painter, rect(), common::withOpacity(color, 0.16), common::withOpacity(color, 0.5), 9);
    painter.setPen(color);
    painter.setFont(theme.font(0.85, 800));
    painter.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  Verdict verdict_;
  QString text_;
};

// The bright Moon note needs a Moon that is up and at least 0.45 lit; 0.62 is shown as 62. Every
// other case, a fainter Moon that is up included, gets the moonless note. The limit is tested
// before rounding, so 0.449 counts as faint although it would round to 45.
std::string moonNote(const l10n::cards::Messages& messages, const WeatherWindow& window) {
  if (window.moonUp && window.moonIllumination >= kBrightMoon) {
    return messages.weatherMoonUpNote(std::to_string(std::lround(window.moonIllumination * 100)));
  }
  return messages.weatherMoonless();
}

QWidget* verdictRow(QWidget* parent, const l10n::cards::Messages& messages, const WeatherWindow& window,
                    bool automaticModel) {
  auto* box = new QWidget(parent);
  box->setObjectName("shootTonightVerdict");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new VerdictPill(window.verdict, qText(verdictLabel(messages, window.verdict)), box), 0,
                 Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  const std::string headline =
      window.bestClearSpan ? messages.weatherWindowClearDark(clockLabel(parent, window.bestClearSpan->start),
                                                             clockLabel(parent, window.bestClearSpan->end))
                           : messages.weatherNoClearWindow();
  auto* headlineText = new common::ThemedText(qText(headline), {.weight = 700}, box);
  headlineText->setObjectName("shootTonightHeadline");
  texts->addWidget(headlineText);
  std::string caption = moonNote(messages, window);
  if (automaticModel) caption += " · " + cloudConfidenceText(messages, window.confidence);
  auto* captionText = new common::ThemedText(
      qText(caption), {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}, box);
  captionText->setObjectName("shootTonightCaption");
  texts->addWidget(captionText);
  row->addLayout(texts, 1);
  return box;
}

QWidget* legend(QWidget* parent, const l10n::cards::Messages& messages) {
  auto* box = new QWidget(parent);
  box->setObjectName("shootTonightLegend");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(legendEntry(box, kLowCloudColor, qText(messages.textLowCloud())));
  row->addWidget(legendEntry(box, kMidCloudColor, qText(messages.textMidCloud())));
  row->addWidget(legendEntry(box, kHighCloudColor, qText(messages.textHighCloud())));
  row->addWidget(legendEntry(box, Theme::of(parent).colors().statusGood, qText(messages.weatherBestWindow())));
  row->addStretch(1);
  return box;
}

// A square of the legend.
class Swatch : public QWidget {
 public:
  Swatch(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(9, 9); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
  }

 private:
  QColor color_;
};

}  // namespace

QWidget* legendEntry(QWidget* parent, const QColor& color, const QString& label) {
  auto* box = new QWidget(parent);
  box->setObjectName("legendEntry");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(new Swatch(color, box), 0, Qt::AlignVCenter);
  auto* text = new common::ThemedText(
      label, {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return c.dimText; }, .maxLines = 1}, box);
  text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(text, 0, Qt::AlignVCenter);
  return box;
}

std::string clockLabel(const QWidget* context, const DateTime& time) {
  return common::formatClockTime(common::formatContextOf(context), time);
}

NightCloudChart::NightCloudChart(WeatherWindow window, DateTime referenceTime, QWidget* parent)
    : QWidget(parent), window_(std::move(window)), referenceTime_(referenceTime) {
  setObjectName("nightCloudChart");
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void NightCloudChart::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::vector<ForecastHour>& hours = window_.rangeHours;
  if (hours.empty()) return;
  // Each hour stands for the hour centred on it.
  const DateTime start = hours.front().localTime - Duration::minutes(30);
  // The half hours at both ends keep the span at one hour even for a single entry, so xOf never
  // divides by zero there. Hours from 20:00 to 05:00 give an axis from 19:30 to 05:30, and 20:00
  // lands at 0.5 / 10 = 5 % of the width.
  const DateTime end = hours.back().localTime + Duration::minutes(30);
  const double span = static_cast<double>(end.difference(start).inMicroseconds());
  const double w = width();
  const auto xOf = [&](const DateTime& t) {
    return std::clamp(static_cast<double>(t.difference(start).inMicroseconds()) / span, 0.0, 1.0) * w;
  };
  const double lanesBottom = kLaneTop + 3 * kLaneHeight + 2 * kLaneGap;

  painter.setPen(Qt::NoPen);
  painter.setBrush(common::withOpacity(colors.surfaceAlt, 0.6));
  painter.drawRoundedRect(QRectF(0, 0, w, lanesBottom + kLaneTop), 6, 6);
  // The dark run.
  const double darkLeft = xOf(window_.darkStart - Duration::minutes(30));
  // darkStart and darkEnd are treated as hour centres like the bars, so the shade covers their
  // whole slots. bestClearSpan below is drawn from its exact start to its exact end.
  const double darkRight = xOf(window_.darkEnd + Duration::minutes(30));
  painter.setBrush(common::withOpacity(colors.background, 0.55));
  painter.drawRect(QRectF(darkLeft, 0, darkRight - darkLeft, lanesBottom + kLaneTop));

  // High cloud on top, low cloud at the bottom.
  const QColor laneColors[] = {kHighCloudColor, kMidCloudColor, kLowCloudColor};
  for (const ForecastHour& hour : hours) {
    const double left = xOf(hour.localTime - Duration::minutes(30));
    const double right = xOf(hour.localTime + Duration::minutes(30));
    const double covers[] = {hour.cloudHigh, hour.cloudMid, hour.cloudLow};
    for (int lane = 0; lane < 3; ++lane) {
      // std::clamp would let a NaN through and the test below would not stop it, so NaN becomes 0
      // first and leaves the lane empty for that hour.
      const double cover = std::clamp(std::isnan(covers[lane]) ? 0.0 : covers[lane], 0.0, 100.0);
      if (cover <= 0) continue;
      const double top = kLaneTop + lane * (kLaneHeight + kLaneGap);
      // Bars grow up from the lane's floor: 50 % cover fills 15 of the 30 px, at an opacity of
      // 0.35 + 0.325 = 0.675. The base of 0.35 keeps thin cloud visible.
      const double barHeight = kLaneHeight * cover / 100;
      painter.setBrush(common::withOpacity(laneColors[lane], 0.35 + 0.65 * cover / 100));
      painter.drawRect(QRectF(left + 0.5, top + kLaneHeight - barHeight, std::max(right - left - 1, 1.0), barHeight));
    }
  }
  // Painted after the bars, in a tint thin enough to show them through. The solid strip takes the
  // lowest 4 px of the panel, from 102 to 106.
  if (window_.bestClearSpan) {
    const double left = xOf(window_.bestClearSpan->start);
    const double right = xOf(window_.bestClearSpan->end);
    painter.setBrush(common::withOpacity(colors.statusGood, 0.18));
    painter.drawRect(QRectF(left, 0, right - left, lanesBottom + kLaneTop));
    painter.setBrush(colors.statusGood);
    painter.drawRoundedRect(QRectF(left, lanesBottom + kLaneTop - 4, right - left, 4), 2, 2);
  }
  // Tested first because xOf holds times outside the axis at its edges, which would put the line
  // at a false time.
  if (!referenceTime_.isBefore(start) && !referenceTime_.isAfter(end)) {
    painter.setPen(QPen(colors.accent, 2));
    const double x = xOf(referenceTime_);
    painter.drawLine(QPointF(x, 0), QPointF(x, lanesBottom + kLaneTop));
  }

  // Hour labels, as many as fit.
  painter.setFont(theme.font(0.72));
  painter.setPen(colors.dimText);
  const QFontMetricsF metrics(painter.font());
  double labelWidth = 0;
  for (const ForecastHour& hour : hours) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(clockLabel(this, hour.localTime))));
  }
  const double hourWidth = w / static_cast<double>(hours.size());
  // Spaces the labels by the widest one plus 8 px: with 35 px labels and 32 px per hour, ceil(43 /
  // 32) = 2, so every second hour is labelled.
  const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil((labelWidth + 8) / hourWidth)));
  const double axisTop = height() - kAxisHeight;
  for (std::size_t i = 0; i < hours.size(); i += step) {
    const double x = xOf(hours[i].localTime);
    const QString label = QString::fromStdString(clockLabel(this, hours[i].localTime));
    // Centres the label on its hour but holds it inside the chart. The inner max keeps the upper
    // bound from dropping below 0 in a chart narrower than a label, since std::clamp needs its
    // bounds in order.
    const double labelLeft = std::clamp(x - labelWidth / 2, 0.0, std::max(0.0, w - labelWidth));
    painter.drawText(QRectF(labelLeft, axisTop, labelWidth + 2, kAxisHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

// The test for an empty list is needed because all_of is true for an empty range, which would hide
// the chart with no rows in its place. A single model that disagrees brings the chart back.
bool modelsStandInForChart(const WeatherWindow& window, bool automaticModel) {
  if (!automaticModel || window.modelWindows.empty()) return false;
  return std::all_of(window.modelWindows.begin(), window.modelWindows.end(),
                     [](const ModelWindowSummary& summary) { return agreesWithBestMatch(summary); });
}

QWidget* buildShootTonightContent(QWidget* parent, const WeatherWindow& window, const DateTime& referenceTime) {
  // Held in a local for the whole build, since messages is made from the object it points to.
  const std::shared_ptr<const common::AppLocalizations> lookup = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*lookup);
  const bool automaticModel = !weatherModelChoice().value().has_value();
  auto* box = new QWidget(parent);
  box->setObjectName("shootTonightContent");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(verdictRow(box, messages, window, automaticModel));
  if (automaticModel && !window.modelWindows.empty()) {
    column->addSpacing(10);
    column->addWidget(new ForecastModelRows(*lookup, window.modelWindows, box));
  }
  // This can be skipped only when the rows above were added, so the content never lacks both the
  // rows and the chart.
  if (!modelsStandInForChart(window, automaticModel)) {
    column->addSpacing(12);
    column->addWidget(new NightCloudChart(window, referenceTime, box));
  }
  column->addSpacing(6);
  column->addWidget(legend(box, messages));
  return box;
}

}  // namespace orvane::weather
