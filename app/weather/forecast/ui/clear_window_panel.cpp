/*
 * Turns one night's WeatherWindow into widgets: a panel with verdict, model comparison, charts and
 * legend, and a separate set of bars for a single dark hour. buildClearWindowPanel reads the model
 * choice once and passes the result down, since it decides the caption, whether model rows appear
 * and whether the charts can be left out. Everything is built from the window as it is at the
 * call, so new data needs a new panel. The charts paint later and therefore share their own copy
 * of the window. Qt parents own the widgets.
 */
#include "weather/forecast/ui/clear_window_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/sky_clarity.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/forecast_model_rows.h"
#include "weather/forecast/ui/sky_clarity_rows.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/ui/window_timeline_painters.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

using base::DateTime;
using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// A bright Moon from this phase (0..1) earns a note.
constexpr double kBrightMoon = 0.45;

std::function<QColor(const ThemeColors&)> dimText() {
  return [](const ThemeColors& c) { return c.dimText; };
}

// A strip drawn by one of the night painters, as wide as the panel.
template <typename Painter>
class PainterStrip : public QWidget {
 public:
  // Keeps the painter by value; it needs a paint(QPainter&, QSizeF) method, which is called with
  // the strip's current size on each repaint. The height is fixed, while the width of 320 in
  // sizeHint is a preference that the Expanding policy lets the layout stretch.
  PainterStrip(Painter painter, int height, const char* name, QWidget* parent)
      : QWidget(parent), painter_(std::move(painter)) {
    setObjectName(name);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override { return QSize(320, height()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter_.paint(painter, QSizeF(size()));
  }

 private:
  Painter painter_;
};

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

// The chip's box: surface with a 1 px border, corners 7.
class ChipBox : public QWidget {
 public:
  explicit ChipBox(QWidget* parent) : QWidget(parent) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    common::paintBorderedBox(painter, rect(), colors.surface, colors.border, 7);
  }
};

// The Moon has to be up and at least 0.45 lit to be mentioned: 0.62 gives "62" for the note, while
// a Moon that is up at 0.30 gets the same text as no Moon at all.
std::string moonNote(const l10n::cards::Messages& messages, const WeatherWindow& window) {
  if (window.moonUp && window.moonIllumination >= kBrightMoon) {
    return messages.weatherMoonUpNote(std::to_string(std::lround(window.moonIllumination * 100)));
  }
  return messages.weatherMoonless();
}

std::string clockLabel(const QWidget* context, const DateTime& time) {
  return common::formatClockTime(common::formatContextOf(context), time);
}

QWidget* verdictRow(QWidget* parent, const l10n::cards::Messages& messages, const WeatherWindow& window,
                    bool automaticModel) {
  auto* box = new QWidget(parent);
  box->setObjectName("clearWindowVerdict");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // Top alignment keeps the pill level with the headline, as the headline and caption together can
  // be taller than the pill.
  row->addWidget(new VerdictPill(window.verdict, qText(verdictLabel(messages, window.verdict)), box), 0,
                 Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  const std::string headline =
      window.clearWindow ? messages.weatherWindowClearDark(clockLabel(parent, window.clearWindow->start),
                                                           clockLabel(parent, window.clearWindow->end))
                         : messages.weatherNoClearWindow();
  auto* headlineText = new common::ThemedText(qText(headline), {.weight = 700}, box);
  headlineText->setObjectName("clearWindowHeadline");
  texts->addWidget(headlineText);
  std::string caption = moonNote(messages, window);
  // The confidence describes how far the cloud models agree, so it is added only when no single
  // model has been chosen.
  if (automaticModel) caption += " · " + cloudConfidenceText(messages, window.confidence);
  auto* captionText = new common::ThemedText(qText(caption), {.sizeFactor = 0.85, .color = dimText()}, box);
  captionText->setObjectName("clearWindowCaption");
  texts->addWidget(captionText);
  row->addLayout(texts, 1);
  return box;
}

// The night timeline (132), the Sun strip (8) and the time axis (16), 6 and 2 apart.
QWidget* nightCharts(QWidget* parent, const WeatherWindow& window, const DateTime& planningTime) {
  // Painting happens after this function has returned, when the caller's window may be gone. One
  // const copy is shared by the three painters and is freed with the last of them.
  const auto shared = std::make_shared<const WeatherWindow>(window);
  auto* box = new QWidget(parent);
  box->setObjectName("clearWindowCharts");
  // Margins and spacing are zero so that the three strips get the same width and the gaps are
  // exactly those added below: 132 + 6 + 8 + 2 + 16 = 164 px in all.
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new PainterStrip<WindowTimelinePainter>({shared, planningTime}, 132, "windowTimeline", box));
  column->addSpacing(6);
  column->addWidget(new PainterStrip<WindowSunStripPainter>({shared}, 8, "windowSunStrip", box));
  column->addSpacing(2);
  const common::FormatContext format = common::formatContextOf(parent);
  // The formatter captures the format context by value, since the axis calls it after this
  // function has ended.
  WindowTimeAxisPainter axis{.baseFontSize = Theme::of(parent).baseFontSize(),
                             .window = shared,
                             .timeFormatter = [format](const DateTime& t) { return common::formatClockTime(format, t); }};
  column->addWidget(new PainterStrip<WindowTimeAxisPainter>(std::move(axis), 16, "windowTimeAxis", box));
  return box;
}

}  // namespace

VerdictPill::VerdictPill(Verdict verdict, QString text, QWidget* parent)
    : QWidget(parent), verdict_(verdict), text_(std::move(text)) {
  setObjectName("verdictPill");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A theme change can alter the font and with it the size hint. As the Fixed policy makes the
  // layout use that hint as it is, the layout has to be told to ask again, not just repaint.
  Theme::repaintOnChange(this, [this] { updateGeometry(); });
}

// Rounds the text size up before adding 10 px on each side and 5 px above and below, so the text
// is not clipped: an advance of 41.3 and a height of 16.2 give 62 × 27. The font must stay the
// same as in paintEvent, or the measured size no longer fits the drawn text.
QSize VerdictPill::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.85, 800));
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 20,
               static_cast<int>(std::ceil(metrics.height())) + 10);
}

// The colour is worked out from the verdict at each paint, so the pill follows the current theme
// without storing a colour.
void VerdictPill::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const QColor color = verdictColor(theme.colors(), verdict_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintBorderedBox(painter, rect(), common::withOpacity(color, 0.16), common::withOpacity(color, 0.5), 9);
  painter.setPen(color);
  painter.setFont(theme.font(0.85, 800));
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

QWidget* legendEntry(QWidget* parent, const QColor& color, const QString& label) {
  auto* box = new QWidget(parent);
  box->setObjectName("legendEntry");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(new Swatch(color, box), 0, Qt::AlignVCenter);
  auto* text = new common::ThemedText(label, {.sizeFactor = 0.72, .color = dimText(), .maxLines = 1}, box);
  text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(text, 0, Qt::AlignVCenter);
  return box;
}

QWidget* buildConditionChip(QWidget* parent, bool met, const QString& text) {
  auto* box = new ChipBox(parent);
  box->setObjectName("conditionChip");
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(7, 3, 7, 3);
  row->setSpacing(3);
  const ThemeColors& colors = Theme::of(parent).colors();
  QLabel* icon = common::iconLabel(met ? "check" : "remove", 12, met ? colors.statusGood : colors.dimText, box);
  icon->setObjectName(met ? "conditionMet" : "conditionUnmet");
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* label = new common::ThemedText(text, {.sizeFactor = 0.72, .color = dimText(), .maxLines = 1}, box);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(label, 0, Qt::AlignVCenter);
  return box;
}

// The empty check matters: std::all_of is true for an empty range, which would drop the charts
// with no model rows to take their place. One model that disagrees is enough to keep the charts,
// so two agreeing out of three returns false.
bool modelsStandInForChart(const WeatherWindow& window, bool automaticModel) {
  if (!automaticModel || window.modelWindows.empty()) return false;
  return std::all_of(window.modelWindows.begin(), window.modelWindows.end(),
                     [](const ModelWindowSummary& summary) { return agreesWithBestMatch(summary); });
}

QWidget* buildClearWindowLegend(QWidget* parent) {
  // Holding the shared pointer in a local keeps the lookup alive for as long as `messages` is
  // used.
  const std::shared_ptr<const common::AppLocalizations> lookup = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*lookup);
  auto* box = new QWidget(parent);
  box->setObjectName("clearWindowLegend");
  auto* wrap = new common::WrapLayout(box, 12, 4);
  wrap->setContentsMargins(0, 0, 0, 0);
  wrap->addWidget(legendEntry(box, kLowCloudColor, qText(messages.textLowCloud())));
  wrap->addWidget(legendEntry(box, kMidCloudColor, qText(messages.textMidCloud())));
  wrap->addWidget(legendEntry(box, kHighCloudColor, qText(messages.textHighCloud())));
  wrap->addWidget(legendEntry(box, Theme::of(parent).colors().statusGood, qText(messages.weatherBestWindow())));
  return box;
}

QWidget* buildClearWindowPanel(QWidget* parent, const WeatherWindow& window, const DateTime& planningTime) {
  const std::shared_ptr<const common::AppLocalizations> lookup = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*lookup);
  // An unset model choice means the automatic model.
  const bool automaticModel = !weatherModelChoice().value().has_value();
  auto* box = new QWidget(parent);
  box->setObjectName("clearWindowPanel");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(verdictRow(box, messages, window, automaticModel));
  // The spacings add up because the column's own spacing is 0. With model rows and charts the gap
  // between them is 10 + 12 = 22 px; when the rows replace the charts, the legend follows after 10
  // + 6 = 16 px.
  if (automaticModel && !window.modelWindows.empty()) {
    column->addSpacing(10);
    column->addWidget(new ForecastModelRows(*lookup, window.modelWindows, box));
    column->addSpacing(10);
  }
  // modelsStandInForChart is true only under the condition that also adds the model rows above, so
  // the panel shows the rows, the charts or both, but never neither.
  if (!modelsStandInForChart(window, automaticModel)) {
    column->addSpacing(12);
    column->addWidget(nightCharts(box, window, planningTime));
  }
  column->addSpacing(6);
  column->addWidget(buildClearWindowLegend(box));
  return box;
}

QWidget* buildDarkHourConditions(QWidget* parent, const WeatherWindow& window) {
  const std::shared_ptr<const common::AppLocalizations> lookup = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*lookup);
  auto* box = new QWidget(parent);
  box->setObjectName("darkHourConditions");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  const std::optional<ForecastHour> hour = representativeDarkHour(window);
  // Without a representative dark hour the caller still gets a box, just one with no bars, so the
  // result is never null.
  if (!hour) return box;
  const auto percent = [](double value) { return QString::number(static_cast<long long>(std::lround(value))) + "%"; };
  // Adds one cloud bar from a cover in percent: 37.6 shows "38%" and fills 0.376 of the bar. NaN
  // marks a missing value and must be caught before percent, because std::lround has no defined
  // result for it; it shows "--" with an empty bar.
  const auto layer = [&](const std::string& label, double cover, const QColor& color) {
    column->addWidget(buildMetricBarRow(box, qText(label), cloudLayerVerdict(cover),
                                        std::isnan(cover) ? QString("--") : percent(cover),
                                        std::isnan(cover) ? 0.0 : cover / 100, color));
  };
  layer(messages.textLowCloud(), hour->cloudLow, kLowCloudColor);
  layer(messages.textMidCloud(), hour->cloudMid, kMidCloudColor);
  layer(messages.textHighCloud(), hour->cloudHigh, kHighCloudColor);
  // The bar is left out when the hour has no aerosol value. The fraction is scaled to 0..100 so
  // that it can be judged by the cloud layer verdict: 0.3 is rated like a cover of 30 %.
  if (const std::optional<double> depth = hour->aerosolOpticalDepth) {
    const double fraction = transparencyFraction(*depth);
    column->addWidget(buildMetricBarRow(box, qText(messages.weatherTransparency()), cloudLayerVerdict(fraction * 100),
                                        qText(hazeLabel(messages, depth)), fraction));
  }
  // Unlike moonNote, this applies no brightness threshold: a Moon that is up at 0.10 shows "10%".
  // When it is down, the bar is empty and the text says moonless, whatever the illumination.
  const double moon = window.moonUp ? window.moonIllumination : 0;
  column->addWidget(buildMetricBarRow(box, qText(messages.bodyMoon()),
                                      moonVerdict(window.moonUp, window.moonIllumination),
                                      window.moonUp ? percent(moon * 100) : qText(messages.weatherMoonless()), moon));
  return box;
}

}  // namespace orvane::weather
