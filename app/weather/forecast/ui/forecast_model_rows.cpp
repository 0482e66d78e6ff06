/*
 * Builds a header and below it one bordered card for each model summary. The constructor makes all
 * the widgets in one go: modelCard lays out a card, forecastModelVerdictLine words its result and
 * modelChart supplies its chart. The chart comes through forecastModelChartPort, so this code does
 * not depend on the widget that draws it. Nothing here changes the summaries or rebuilds the cards
 * later, so new summaries need a new ForecastModelRows.
 */
#include "weather/forecast/ui/forecast_model_rows.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/duration.h"
#include "base/number_text.h"
#include "common/l10n/locale_helpers.h"
#include "common/widgets/controls/themed_text.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

constexpr int kChartHeight = 46;

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Gives the label a function instead of a finished colour, so the verdict colour is picked from
// the theme colours passed at the time of the call.
std::function<QColor(const ThemeColors&)> verdictColorOf(ForecastVerdict verdict) {
  return [verdict](const ThemeColors& colors) { return verdictColor(colors, verdict); };
}

// A model's card: its border in the verdict colour at 45 % opacity.
class ModelCard : public QWidget {
 public:
  explicit ModelCard(ForecastVerdict verdict) : verdict_(verdict) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QColor border = verdictColor(Theme::of(this).colors(), verdict_);
    // Scales the opacity the colour already has: an opaque colour ends at 0.45, one at 0.6 ends at
    // 0.27.
    border.setAlphaF(0.45f * border.alphaF());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

 private:
  ForecastVerdict verdict_;
};

QWidget* modelChart(const ForecastModelSummary& summary) {
  QWidget* chart = nullptr;
  const auto& build = forecastModelChartPort.get().buildModelRunChart;
  // The chart needs a builder in the port and both ends of the run. The builder may also return
  // null, which the check below covers.
  if (build && summary.runStart && summary.runEnd) {
    chart = build(summary.modelId, *summary.runStart, *summary.runEnd);
  }
  // Without the planner's chart the place stays empty, so the cards keep their height.
  if (chart == nullptr) chart = new QWidget;
  chart->setObjectName("modelRunChart");
  // Set on a real chart and on the empty widget alike, so either takes the same room.
  chart->setFixedHeight(kChartHeight);
  return chart;
}

// The parts are made without a parent. Those on the first line get the card as their parent when
// addLayout ties that line to the card's column, and the card gets its own when the constructor
// adds it.
QWidget* modelCard(const common::AppLocalizations& messages, const ForecastModelSummary& summary) {
  auto* card = new ModelCard(summary.verdict);
  card->setObjectName(qText("model_" + summary.modelId));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(6);
  auto* firstLine = new QHBoxLayout;
  firstLine->setSpacing(6);
  firstLine->addWidget(new VerdictDot(summary.verdict), 0, Qt::AlignVCenter);
  // The star uses the same test as the note in the header, so a starred card comes with its
  // explanation.
  const std::string label = forecastModelShortLabel(summary.modelId) + (agreesWithBestMatch(summary) ? "*" : "");
  auto* labelText = new common::ThemedText(qText(label), {.weight = 700, .maxLines = 2});
  labelText->setObjectName("modelLabel");
  firstLine->addWidget(labelText, 1);
  firstLine->addSpacing(2);  // 8 from the label with the row's spacing
  auto* verdictText = new common::ThemedText(qText(forecastModelVerdictLine(messages, summary)),
                                             {.weight = 600, .color = verdictColorOf(summary.verdict)});
  verdictText->setObjectName("verdictLine");
  // The verdict keeps its natural width and the label, which has the stretch, takes the rest and
  // wraps to two lines if needed.
  verdictText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  firstLine->addWidget(verdictText, 0, Qt::AlignVCenter);
  column->addLayout(firstLine);
  column->addWidget(modelChart(summary));
  return card;
}

}  // namespace

std::string forecastModelVerdictLine(const common::AppLocalizations& messages, const ForecastModelSummary& summary) {
  // A mean value of 12 and a best run of 150 minutes end up as "12% · 2h 30m" behind the verdict
  // word.
  const auto run = base::Duration::minutes(summary.bestRunMinutes);
  return verdictLabel(l10n::cards::Messages(messages), summary.verdict) + " · " + base::roundedText(summary.meanValue) + "% · " +
         common::formatCompactDuration(run, messages.localeName());
}

ForecastModelRows::ForecastModelRows(const common::AppLocalizations& messages,
                                     std::vector<ForecastModelSummary> summaries, QWidget* parent)
    : QWidget(parent), summaries_(std::move(summaries)) {
  // The parameter has been moved from by now, so the code below must read summaries_ and not
  // `summaries`.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* title = new common::ThemedText(
      qText(messages.message("weather_model")),
      {.sizeFactor = 0.85, .weight = 600, .color = [](const ThemeColors& c) { return c.dimText; }});
  title->setObjectName("modelHeader");
  title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  header->addWidget(title, 0, Qt::AlignTop);
  if (std::any_of(summaries_.begin(), summaries_.end(), agreesWithBestMatch)) {
    auto* note = new common::ThemedText(
        qText("* = " + messages.message("weather_model_best")),
        {.sizeFactor = 0.72,
         .weight = 600,
         .color = [](const ThemeColors& c) { return c.dimText; },
         .alignment = Qt::AlignRight,
         .maxLines = 2});
    note->setObjectName("bestMatchNote");
    header->addWidget(note, 1, Qt::AlignTop);
  } else {
    // Without the note the stretch takes up the free width, which keeps the title at the left.
    header->addStretch(1);
  }
  column->addLayout(header);
  column->addSpacing(6);
  for (const auto& summary : summaries_) {
    column->addWidget(modelCard(messages, summary));
    // The last card gets this space too, so three cards add 24 in total.
    column->addSpacing(8);
  }
}

}  // namespace orvane::weather
