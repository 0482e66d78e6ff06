/*
 * Shows one geomagnetic index as a line chart card, with two concrete cards that differ only in
 * the style they pass. The style's fetch function feeds the load cycle set up in behaviour, and
 * buildFrame turns that cycle into header, body and footer. The range pill and the chart share one
 * window notifier, which is how a chosen span reaches the chart.
 */
#include "weather/space_weather/ui/geomagnetic_index_card.h"

#include <QLabel>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "weather/space_weather/geomagnetic_index_source.h"
#include "weather/space_weather/ui/index_range_pill.h"
#include "weather/space_weather/ui/space_weather_card_frame.h"
#include "weather/space_weather/ui/time_series_chart.h"

namespace orvane::weather {
namespace {

using Series = std::vector<TimedValue>;

}  // namespace

// The style must set `window`: whichever place carries the pill dereferences it without a test.
GeomagneticIndexCard::GeomagneticIndexCard(GeomagneticIndexCardStyle style, CardClock clock, QWidget* parent)
    : SpaceWeatherCardView(parent), style_(std::move(style)), clock_(std::move(clock)) {}

// The fetch function and the clock are copied into the lambda, so a fetch does not reach back into
// the card. An empty reload keeps the previous series, while a non-empty one replaces it whole: 48
// samples followed by 0 stay 48, followed by 10 they become 10. The newest time is taken from the
// last sample, so fetch must deliver its samples oldest first. An empty series has no newest time,
// which also keeps back() off an empty vector.
GeomagneticIndexCard::Cycle::Behaviour GeomagneticIndexCard::behaviour() {
  return {
      .fetch = [fetch = style_.fetch, clock = clock_] { return fetch(clock()); },
      .merge = [](Series previous, Series fresh) { return fresh.empty() ? previous : fresh; },
      .newestTime = [](const Series& series) -> std::optional<base::DateTime> {
        if (series.empty()) return std::nullopt;
        return series.back().time;
      },
      .warningRule = style_.warningRule,
      .texts = spaceWeatherCardTexts(common::appLocalizationsOf(this)),
      .now = clock_,
  };
}

// The pill goes into the card's header or, by a null here, is left to the chart's header, so it
// never appears twice. The cycle's issues are passed by address and not copied.
QWidget* GeomagneticIndexCard::buildFrame(Cycle& cycle) {
  const QString title = common::viewMessage(this, style_.titleKey);
  return buildSpaceWeatherCardFrame(
      {.icon = style_.icon,
       .title = title,
       .rangePill = style_.pillInHeader ? new IndexRangePill(*style_.window, this) : nullptr,
       .rangePillGap = 6,
       .infoText = common::viewMessage(this, style_.infoKey),
       .headerGap = 10,
       .failure = failureOf(cycle, style_.sourceName),
       .warning = cycle.warning() ? std::optional<QString>(QString::fromStdString(*cycle.warning())) : std::nullopt,
       .body = buildBody(cycle, title),
       .footerGap = 6,
       .sourceLabel = style_.sourceLabel,
       .issues = &cycle.issues(),
       .savedAt = cycle.savedAt(),
       .refreshing = cycle.refreshing(),
       .onRefresh = [this] { refresh(); }},
      this);
}

QWidget* GeomagneticIndexCard::buildBody(const Cycle& cycle, const QString& title) {
  const Series& series = cycle.data();
  // Only an empty series gives way to the spinner, so a reload leaves the chart in place.
  if (cycle.loading() && series.empty()) return buildSpaceWeatherLoadingBody(this);
  // A line needs two points. A single sample therefore shows the unavailable text, even during a
  // reload, because the series is not empty and the spinner was passed over.
  if (series.size() >= 2) {
    // With the pill in the chart's header the title stays empty, as the card's header already
    // shows it.
    auto* chart = new TimeSeriesChart(
        {.title = style_.pillInHeader ? title : QString(),
         .samples = series,
         .colour = style_.colour,
         .window = style_.window,
         .decimals = style_.decimals,
         .unit = style_.unit,
         .divisor = 1,
         .includeZero = style_.includeZero,
         .showPair = false,
         .headerLeading = style_.pillInHeader ? nullptr : new IndexRangePill(*style_.window, this)},
        this);
    chart->setObjectName("geomagneticIndexChart");
    return chart;
  }
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 24, 0, 24);
  QLabel* text = buildSpaceWeatherCaption(common::viewMessage(this, style_.unavailableKey), box);
  text->setObjectName("geomagneticIndexUnavailable");
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  return box;
}

// The fetch function ignores the time it is given, as the Dst request takes none. Zero is kept on
// the axis because Dst is a signed deviation that falls below zero in storms.
DstIndexCard::DstIndexCard(CardClock clock, QWidget* parent)
    : GeomagneticIndexCard(
          {.icon = "show_chart_rounded",
           .titleKey = "title_dst_index",
           .infoKey = "info_dst_index_body",
           .unavailableKey = "dst_data_unavailable",
           .colour = QColor(0x26, 0xA6, 0x9A),
           .window = &dstRangeWindow(),
           .decimals = 0,
           .unit = QStringLiteral(" nT"),
           .includeZero = true,
           .pillInHeader = true,
           .sourceLabel = QStringLiteral("NOAA SWPC / Kyoto Dst"),
           .sourceName = QStringLiteral("NOAA SWPC"),
           .warningRule = {.source = "NOAA", .staleAfter = base::Duration::hours(4), .warnsWhenEmpty = true},
           .fetch = [](base::DateTime) { return fetchDstSeries(); }},
          std::move(clock), parent) {
  setObjectName("dstIndexCard");
}

// Unlike the Dst card, this one hands the card's time on to its fetch. The values have one decimal
// and no unit, and the pill sits in the chart's header.
GfzIndexCard::GfzIndexCard(CardClock clock, QWidget* parent)
    : GeomagneticIndexCard(
          {.icon = "bolt_rounded",
           .titleKey = "title_hp30_nowcast",
           .infoKey = "info_hp30_nowcast_body",
           .unavailableKey = "hp30_data_unavailable",
           .colour = QColor(0x66, 0xBB, 0x6A),
           .window = &hp30RangeWindow(),
           .decimals = 1,
           .unit = QString(),
           .includeZero = false,
           .pillInHeader = false,
           .sourceLabel = QStringLiteral("GFZ Potsdam (CC BY 4.0)"),
           .sourceName = QStringLiteral("GFZ Potsdam"),
           .warningRule = {.source = "GFZ", .staleAfter = base::Duration::hours(2), .warnsWhenEmpty = true},
           .fetch = [](base::DateTime now) { return fetchHp30Series(now); }},
          std::move(clock), parent) {
  setObjectName("gfzIndexCard");
}

}  // namespace orvane::weather
