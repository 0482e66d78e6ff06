/*
 * Builds a forecast card that tells, for the Sun and the Moon, when each can be seen through the
 * cloud while it is up. A load fills the card's state with one BodyVisibility per body, and
 * buildCard turns those rows into blocks, passing every block the same place and time. Each block
 * first settles its badge, crescent check and window, then adds its lines from top to bottom, so
 * later parts depend on those early decisions. The widgets are built from already loaded data; the
 * builders themselves start no load.
 */
#include "weather/forecast/ui/sun_moon_visibility_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/date_labels.h"
#include "common/format/view_format_context.h"
#include "common/l10n/feature_texts.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/async.h"
#include "weather/forecast/sight_line_card_load.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/visibility_outlook.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/forecast/ui/cross_section_sheet.h"
#include "weather/forecast/ui/sky_clarity_rows.h"
#include "weather/forecast/ui/tinted_box.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/ui/visibility_hour_strip.h"
#include "weather/forecast/ui/weather_model_chip.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// The same width for every model name, so the verdict texts beside them get equal room in each row
// whatever the name's length.
constexpr int kModelLabelWidth = 74;
// A lit fraction from 0 to 1, not a percentage; crescentCategoryFor hands it on as the upper
// limit.
constexpr double kCrescentLitLimit = 0.25;

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Gives a function of the theme colours rather than a colour, so the grey is looked up in
// whichever palette the widget passes in.
ColorOf dim() {
  return [](const ThemeColors& c) { return c.dimText; };
}

// Rounds to the nearest whole number, halves away from zero: 62.5 gives "63". No percent sign is
// added, so a caller that needs one appends it.
std::string percent(double value) { return std::to_string(std::lround(value)); }

// The layout installs itself on the host, which must not have a layout yet. Margins start at zero
// instead of the style's defaults; callers that need padding set it afterwards.
QHBoxLayout* bareRow(QWidget* host, int spacing) {
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

// What the text helpers of one block share. `now` matters just for the day label in dayAndClock;
// clock and duration do not read it.
struct BlockContext {
  std::shared_ptr<const common::AppLocalizations> messages;
  common::FormatContext format;
  base::DateTime now;
  std::string clock(const base::DateTime& t) const { return common::formatClockTime(format, t); }
  std::string dayAndClock(const base::DateTime& t) const {
    return common::forecastDayLabel(*messages, t, now) + " " + clock(t);
  }
  std::string duration(const base::DateTime& start, const base::DateTime& end) const {
    return formatWindowDuration(end.difference(start), messages->localeName());
  }
};

BlockContext blockContext(const QWidget* parent, const base::DateTime& now) {
  return {common::appLocalizationsOf(parent), common::formatContextOf(parent), now};
}

// The start carries a day label and the end is a bare clock time, so for a window across midnight
// the duration beside them makes the length plain.
std::string bestWindowText(const BlockContext& c, const base::DateTime& start, const base::DateTime& end) {
  return c.messages->formatMessage("weather_best_visible_window",
                                   {{"start", c.dayAndClock(start)}, {"end", c.clock(end)},
                                    {"duration", c.duration(start, end)}});
}

// The badge of a body: its colour at 16 % in a box bordered at 50 %, the text bold.
QWidget* badge(QWidget* parent, const QString& text, const ColorOf& color) {
  // Both lambdas copy `color`, because the box keeps them after this function has returned and the
  // caller's reference may be gone.
  auto* box = new TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.16); },
                            [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.5); }, 8, parent);
  box->setObjectName("visibleBadge");
  // Maximum keeps the badge from growing beyond its size hint, so spare width in the title row
  // goes to the body's name.
  box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  QHBoxLayout* row = bareRow(box, 0);
  row->setContentsMargins(8, 3, 8, 3);
  auto* label = new common::ThemedText(text, {.sizeFactor = 0.85, .weight = 700, .color = color, .maxLines = 1}, box);
  label->setObjectName("visibleBadgeText");
  row->addWidget(label);
  return box;
}

// A tap handler is no coroutine and cannot await the sheet, so the task is started detached.
void openSection(QWidget* context, const CloudCrossSection& section) {
  platform::runDetached(showCrossSectionSheet(context, section, common::viewMessage(context, "weather_section_horizon_hint"),
                                              common::viewMessage(context, "weather_section_title")));
}

// "0h" without a clear run, else its clock times and length.
std::string modelWindowText(const BlockContext& c, const ModelVisibility& model) {
  // Both ends are needed for a text; with either one missing the model counts as having no clear
  // run.
  if (!model.runStart || !model.runEnd) return "0h";
  return c.clock(*model.runStart) + "-" + c.clock(*model.runEnd) + " · " + c.duration(*model.runStart, *model.runEnd);
}


}  // namespace

// The switch has no default, so a compiler can warn when a level is added. Levels that break out
// share the final return.
std::string visibleBadgeLabel(const common::AppLocalizations& messages, VisibleBadgeLevel level) {
  switch (level) {
    case VisibleBadgeLevel::fullyVisible:
      return messages.message("weather_visible_fully_visible");
    case VisibleBadgeLevel::partlyVisible:
      return messages.message("weather_visible_partly_visible");
    case VisibleBadgeLevel::partlyBlocked:
      return messages.message("weather_visible_partly_blocked");
    case VisibleBadgeLevel::fullyBlocked:
    case VisibleBadgeLevel::none:
      break;
  }
  return messages.message("weather_visible_fully_blocked");
}

// The two visible levels share a colour, so the label alone tells them apart. For `none` colour
// and label part ways: dim here, but the text of fully blocked.
QColor visibleBadgeColour(const ThemeColors& colors, VisibleBadgeLevel level) {
  switch (level) {
    case VisibleBadgeLevel::fullyVisible:
    case VisibleBadgeLevel::partlyVisible:
      return colors.statusGood;
    case VisibleBadgeLevel::partlyBlocked:
      return colors.statusCaution;
    case VisibleBadgeLevel::fullyBlocked:
      return colors.statusBad;
    case VisibleBadgeLevel::none:
      break;
  }
  return colors.dimText;
}

std::optional<astro::sky::YallopZone> crescentCategoryFor(const base::DateTime& wallTime, double latitude,
                                                          double longitude) {
  // The clock time is dropped, so every time on one date gives the same class: 21:40 and 23:10 on
  // 2 May both use 2 May 00:00.
  const base::DateTime dayStart = base::DateTime::local(wallTime.year(), wallTime.month(), wallTime.day());
  const auto crescent =
      astro::sky::yallopCrescentVisibility(dayStart.millisecondsSinceEpoch(), latitude, longitude, kCrescentLitLimit);
  if (!crescent) return std::nullopt;
  return crescent->zone;
}

// Rebuilding the duration from its minutes drops the seconds before the formatter sees them: 2 h
// 15 min 50 s is passed on as 135 minutes.
std::string formatWindowDuration(base::Duration duration, std::string_view localeName) {
  return common::formatCompactDuration(base::Duration::minutes(duration.inMinutes()), localeName);
}

std::string formatSpanEnd(const common::AppLocalizations& messages, const common::FormatContext& format,
                          const base::DateTime& start, const base::DateTime& end, const base::DateTime& today) {
  // Compares calendar dates, not elapsed time. From 23:30 to 00:15 is 45 minutes but two dates, so
  // the end gets its day label.
  const bool sameDate = start.year() == end.year() && start.month() == end.month() && start.day() == end.day();
  if (sameDate) return common::formatClockTime(format, end);
  return common::forecastDayLabel(messages, end, today) + " " + common::formatClockTime(format, end);
}

QWidget* buildHourStrip(QWidget* parent, const std::vector<VisibilitySample>& samples, const base::DateTime& start,
                        const base::DateTime& end, const common::GeoPoint& place) {
  const common::FormatContext format = common::formatContextOf(parent);
  SunMoonVisibilityChartPainter chart;
  chart.baseFontSize = Theme::of(parent).baseFontSize();
  // The painter shares ownership of a constant copy of the samples, so the strip stays valid when
  // the card's rows are replaced by a later load.
  chart.hours = std::make_shared<const std::vector<VisibilitySample>>(samples);
  chart.start = start;
  chart.end = end;
  chart.latitude = place.latitude;
  chart.longitude = place.longitude;
  chart.timeFormatter = [format](const base::DateTime& t) { return qText(common::formatClockTime(format, t)); };
  auto* strip = new VisibilityHourStrip(std::move(chart), parent);
  // The handler dereferences the section without a check, so the strip must call it just for
  // samples that have one. Capturing the strip is fine, as the handler is a member of that same
  // strip.
  strip->onSectionTapped = [strip](const VisibilitySample& sample) { openSection(strip, *sample.section); };
  return strip;
}

QWidget* buildModelComparison(QWidget* parent, const BodyVisibility& visibility) {
  // The current time only fills the context here: the model rows use clock and duration, and
  // neither reads it.
  const BlockContext c = blockContext(parent, base::DateTime::now());
  auto* box = new QWidget(parent);
  box->setObjectName("modelComparison");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* header = new QHBoxLayout;
  header->addWidget(new common::ThemedText(qText(c.messages->message("weather_model")),
                                           {.sizeFactor = 0.85, .color = dim(), .maxLines = 1}, box));
  const auto& summaries = visibility.modelSummaries;
  // The legend explains the star, so it appears only if some row will carry one; the rows test the
  // same predicate. Otherwise a stretch takes its place and keeps the heading at the left.
  if (std::any_of(summaries.begin(), summaries.end(), agreesWithBestMatch)) {
    auto* legend = new common::ThemedText(qText("* = " + c.messages->message("weather_model_best")),
                                          {.sizeFactor = 0.72, .color = dim(), .alignment = Qt::AlignRight,
                                           .maxLines = 1},
                                          box);
    legend->setObjectName("modelLegend");
    header->addWidget(legend, 1);
  } else {
    header->addStretch(1);
  }
  column->addLayout(header);
  const l10n::cards::Messages cards(*c.messages);
  for (const ModelVisibility& model : summaries) {
    // The verdict is copied into the lambda, so the colour function does not refer to the summary
    // after the row is built.
    const ColorOf color = [verdict = model.verdict](const ThemeColors& t) { return verdictColor(t, verdict); };
    auto* row = new TintedBox([](const ThemeColors& t) { return t.surface; },
                              [color](const ThemeColors& t) { return common::withOpacity(color(t), 0.35); }, 8, box);
    row->setObjectName(qText("modelRow_" + model.modelId));
    QHBoxLayout* line = bareRow(row, 6);
    line->setContentsMargins(8, 5, 8, 5);
    auto* dot = new TintedBox(color, color, 4, row);
    dot->setFixedSize(8, 8);
    line->addWidget(dot, 0, Qt::AlignVCenter);
    auto* label = new common::ThemedText(
        qText(forecastModelShortLabel(model.modelId) + (agreesWithBestMatch(model) ? "*" : "")),
        {.sizeFactor = 0.85, .weight = 600, .maxLines = 1}, row);
    label->setFixedWidth(kModelLabelWidth);
    line->addWidget(label, 0, Qt::AlignVCenter);
    // Verdict, rounded mean and clear run in one line. A mean of 62.4 without a run ends in "62% ·
    // 0h".
    const std::string verdictText = visibilityVerdictLabel(cards, model.verdict) + " · " + percent(model.meanValue) +
                                    "% · " + modelWindowText(c, model);
    auto* verdict = new common::ThemedText(
        qText(verdictText), {.sizeFactor = 0.85, .weight = 600, .color = color, .alignment = Qt::AlignRight,
                             .maxLines = 1},
        row);
    verdict->setObjectName("modelVerdict");
    line->addWidget(verdict, 1, Qt::AlignVCenter);
    column->addWidget(row);
  }
  return box;
}

// Works out badge, crescent and window first, then adds the lines. The block is returned early for
// a crescent that cannot be seen.
QWidget* buildBodyVisibilityRow(QWidget* parent, const BodyVisibility& v, const common::GeoPoint& place,
                                const base::DateTime& now) {
  const BlockContext c = blockContext(parent, now);
  const bool moon = v.body == SkyBody::moon;

  // The crescent is judged on the date of the best window, or of the start of the span when there
  // is none. If the span starts at 23:00 on the 4th and the best window at 01:00 on the 5th, the
  // 5th counts. With neither, the check is skipped.
  const std::optional<base::DateTime> reference = v.bestWindow ? std::optional(v.bestWindow->start) : v.start;
  bool crescentHidden = false;
  if (moon && reference) {
    const auto category = crescentCategoryFor(*reference, place.latitude, place.longitude);
    // An empty category equals neither zone, so a Moon without a crescent class is not marked as
    // hidden.
    crescentHidden = category == astro::sky::YallopZone::e || category == astro::sky::YallopZone::f;
  }
  // Models are compared when no single model is chosen and there are summaries to compare.
  // Otherwise bestModel stays empty and the window text has no model run to fall back on.
  const bool automatic = !weatherModelChoice().value() && !v.modelSummaries.empty();
  const std::optional<ModelVisibility> bestModel =
      automatic ? bestModelWindow(v.modelSummaries) : std::optional<ModelVisibility>();
  const VisibleBadgeLevel level = visibleBadgeLevel(v.samples);
  // A fully blocked badge suppresses the best window, so the block cannot call the body blocked
  // and offer a window as well. The strip, chips and detail line depend on `shown` and go with it.
  const std::optional<VisibilityWindow> shown =
      level == VisibleBadgeLevel::fullyBlocked ? std::optional<VisibilityWindow>() : v.bestWindow;
  // A hidden crescent overrides the cloud level in both colour and text: even under a clear sky
  // the badge is bad.
  const ColorOf badgeColor = [crescentHidden, level](const ThemeColors& t) {
    return crescentHidden ? t.statusBad : visibleBadgeColour(t, level);
  };
  const QString badgeText = qText(crescentHidden ? c.messages->message("moon_crescent_not_visible")
                                                 : visibleBadgeLabel(*c.messages, level));

  auto* block = new TintedBox([](const ThemeColors& t) { return t.surfaceAlt; },
                              [](const ThemeColors& t) { return t.border; }, 12, parent);
  block->setObjectName(moon ? "moonVisibility" : "sunVisibility");
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(8);

  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(common::iconLabel(moon ? "nightlight" : "wb_sunny", 18, Theme::of(parent).colors().accent, block),
                   0, Qt::AlignVCenter);
  auto* name = new common::ThemedText(qText(c.messages->message(moon ? "body_moon" : "body_sun")),
                                      {.weight = 700, .maxLines = 1}, block);
  title->addWidget(name, 1, Qt::AlignVCenter);
  title->addWidget(badge(block, badgeText, badgeColor), 0, Qt::AlignVCenter);
  column->addLayout(title);

  // Cloud does not matter for a crescent that cannot be seen, so span, windows, strip and models
  // are left out. The note repeats the badge text without the badge's one-line limit.
  if (crescentHidden) {
    auto* note = new common::ThemedText(badgeText, {.sizeFactor = 0.85, .color = badgeColor}, block);
    note->setObjectName("crescentNote");
    column->addWidget(note);
    return block;
  }

  // Without a start the body has no span and gets the message for that. A start without an end
  // still gives a line, with the end left empty.
  const std::string span =
      v.start ? c.messages->formatMessage(
                    "weather_above_window",
                    {{"start", c.dayAndClock(*v.start)},
                     {"end", v.end ? formatSpanEnd(*c.messages, c.format, *v.start, *v.end, now) : std::string()}})
              : c.messages->message("weather_above_none");
  auto* spanLine = new common::ThemedText(qText(span), {.sizeFactor = 0.85, .color = dim()}, block);
  spanLine->setObjectName("spanLine");
  column->addWidget(spanLine);

  std::string windowText = c.messages->message("weather_no_visible_body_window");
  if (shown) {
    // The body's own best window comes first. Failing that, the best model's run is used, provided
    // the sky is not fully blocked and both its ends are known; otherwise the text for no window
    // stays.
    windowText = bestWindowText(c, shown->start, shown->end);
  } else if (level != VisibleBadgeLevel::fullyBlocked && bestModel && bestModel->runStart && bestModel->runEnd) {
    windowText = bestWindowText(c, *bestModel->runStart, *bestModel->runEnd);
  }
  auto* windowLine = new common::ThemedText(
      qText(windowText), {.sizeFactor = 0.92, .weight = 700, .color = v.bestWindow ? ColorOf{} : dim()}, block);
  windowLine->setObjectName("windowLine");
  column->addWidget(windowLine);

  if (shown) {
    auto* chips = new QWidget(block);
    QHBoxLayout* chipRow = bareRow(chips, 8);
    if (const auto spread = windowMeanSpread(*shown)) {
      // The builder may return null, so the chip is checked before it is added.
      if (QWidget* chip = buildConfidenceChip(chips, spread)) chipRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    // The stretch holds the chip at the left and pushes the caption to the right edge, and keeps
    // doing so when there is no chip.
    chipRow->addStretch(1);
    const auto peak = windowPeakSample(*shown);
    if (peak && peak->section) {
      auto* caption = new common::ThemedText(qText(c.messages->message("weather_section_title")),
                                             {.sizeFactor = 0.72, .weight = 700, .color = dim(), .maxLines = 1},
                                             chips);
      caption->setObjectName("sectionCaption");
      chipRow->addWidget(caption, 0, Qt::AlignVCenter);
    }
    column->addWidget(chips);

    // The strip covers the whole span above the horizon, not just the best window, which fills in
    // for a missing start or end. The end is rounded up so that the last, partial hour is
    // included: 22:20 becomes 23:00.
    const base::DateTime stripStart = v.start.value_or(shown->start);
    const base::DateTime stripEnd = v.end ? ceilToHour(*v.end) : shown->end;
    column->addWidget(buildHourStrip(block, v.samples, stripStart, stripEnd, place));

    const std::string detail = c.messages->formatMessage(
        "weather_visible_detail",
        {{"mean", percent(windowMeanCloud(*shown))},
         {"range", common::minMaxPercentSuffix(*c.messages, std::lround(windowMinCloud(*shown)),
                                               std::lround(maxSightLineCloud(*shown)))}});
    auto* detailLine = new common::ThemedText(qText(detail), {.sizeFactor = 0.72, .color = dim()}, block);
    detailLine->setObjectName("detailLine");
    column->addWidget(detailLine);

    // A single window would merely repeat the line above, so the list needs two or more. It takes
    // entries from the front and stops after three: of five windows, entries 0 to 2 are listed.
    if (v.windows.size() >= 2) {
      for (std::size_t i = 0; i < std::min<std::size_t>(3, v.windows.size()); ++i) {
        const VisibilityWindow& w = v.windows[i];
        const std::string line =
            c.dayAndClock(w.start) + "-" + c.clock(w.end) + " · " + c.duration(w.start, w.end);
        auto* text = new common::ThemedText(qText(line), {.sizeFactor = 0.72, .color = dim(), .maxLines = 1}, block);
        text->setObjectName("otherWindow");
        column->addWidget(text);
      }
    }
  }
  // Stands outside the window branch, so the models are compared even when no window is shown.
  if (automatic) column->addWidget(buildModelComparison(block, v));
  return block;
}

// `state` is held by reference across the await, so it must outlive the task. The services are
// taken by value and moved on, so the caller's copy need not.
QCoro::Task<> loadVisibilityCard(VisibilityCardState& state, ForecastCardServices services, bool force) {
  co_await loadSightLineCard<BodyVisibility>(state, std::move(services), force, &buildVisibilityOutlook);
}

// Bases are constructed before members, so the view's constructor receives a reference to a state
// that does not exist yet and may do no more than keep it.
SunMoonVisibilityCard::SunMoonVisibilityCard(QWidget* parent)
    : ForecastCardView(state_, parent), services_(WeatherPanelServices::standard(this)) {
  setObjectName("sunMoonVisibilityCard");
}

SunMoonVisibilityCard::SunMoonVisibilityCard(ForecastCardServices services, QWidget* parent)
    : ForecastCardView(state_, parent), services_(std::move(services)) {
  setObjectName("sunMoonVisibilityCard");
}

// Each load gets its own copy of the services but writes to the card's single state.
QCoro::Task<> SunMoonVisibilityCard::reload(bool force) { return loadVisibilityCard(state_, services_, force); }

void SunMoonVisibilityCard::startLoad() {
  // Its rows are made for the planning time, as every forecast card's.
  followCardChanges(ForecastCardChangeSources::app(true), PlanningTimeChange::reload,
                    [this](bool force) { return reload(force); });
  // Started after the change handling is set up, and not forced, so this first load may reuse an
  // earlier forecast.
  platform::runDetached(reload(false));
}

QWidget* SunMoonVisibilityCard::buildCard() {
  const base::DateTime now = services_.nowInDisplayZone();
  const QString title = common::viewMessage(this, "title_sun_moon_visible");
  // False for an empty list as well as for rows that are all empty.
  const bool hasContent =
      std::any_of(state_.rows.begin(), state_.rows.end(), [](const BodyVisibility& v) { return !isEmptyVisibility(v); });
  // Without a current place a default point is passed on, so the row builder always has
  // coordinates to work with.
  const common::GeoPoint place = services_.currentPlace().value_or(common::GeoPoint{});
  QWidget* content = buildForecastCardContent(
      state_, hasContent,
      [this, place, now] {
        // Place and time are copied into the builder, while the rows are read from the state when
        // it runs.
        auto* rows = new QWidget(this);
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        for (const BodyVisibility& v : state_.rows) column->addWidget(buildBodyVisibilityRow(rows, v, place, now));
        return rows;
      },
      this);
  const auto reloader = [this](bool force) { return reload(force); };
  // The range shown runs 48 hours from the forecast reference time, not from `now`, which serves
  // the day labels in the blocks.
  return buildForecastCardFrame(
      {.icon = "visibility_outlined",
       .title = title,
       .infoText = common::viewMessage(this, "info_sun_moon_visible_body"),
       .rangeStart = forecastCardReferenceTime(services_),
       .rangeEnd = forecastCardReferenceTime(services_) + base::Duration::hours(48),
       .refreshing = state_.refreshing,
       .onRefresh = [this, reloader] { platform::runDetached(onRefreshPressed(state_, reloader)); },
       .modelChips = buildWeatherModelChip(this, [] {}),
       .chipsGap = 12,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

}  // namespace orvane::weather
