/*
 * Shows the coming sunrises and sunsets as a card of rows, each with a rated chance and the
 * conditions behind it. startLoad subscribes to changes and starts a detached reload, which fills
 * state_ through the shared sight-line loader. buildCard turns state_ into widgets, calling
 * buildAfterglowDayRow for each entry, so a row is a snapshot of the state at build time. Tapping
 * a row's badge opens the cross-section sheet for that event. The widgets are owned through their
 * Qt parents.
 */
#include "weather/forecast/ui/afterglow_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/date_labels.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/core/async.h"
#include "weather/forecast/sight_line_card_load.h"
#include "weather/forecast/ui/cross_section_sheet.h"
#include "weather/forecast/ui/sky_clarity_rows.h"
#include "weather/forecast/ui/tinted_box.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/ui/weather_model_chip.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

ColorOf dim() {
  return [](const ThemeColors& c) { return c.dimText; };
}

// The chance badge takes taps over its whole area.
class ChanceBadge : public TintedBox {
 public:
  // Takes the colour as a function of the theme and derives both fill (16 %) and border (50 %)
  // from it, so the two cannot drift apart.
  ChanceBadge(ColorOf color, std::function<void()> onTap, QWidget* parent)
      : TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.16); },
                  [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.5); }, 8, parent),
        onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // A tap counts on release and needs the pointer still inside the badge, so pressing, dragging
  // off and letting go cancels it. Qt sends the release to the widget that was pressed, even when
  // the pointer has left it, hence the rect test.
  void mouseReleaseEvent(QMouseEvent* event) override {
    TintedBox::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// A verdict of none shares the low label with poor. With no default branch, the compiler can warn
// when a new Verdict value is left unhandled.
std::string afterglowChanceLabel(const common::AppLocalizations& messages, Verdict chance) {
  switch (chance) {
    case Verdict::good:
      return messages.message("weather_bc_high");
    case Verdict::fair:
      return messages.message("weather_bc_medium");
    case Verdict::poor:
    case Verdict::none:
      break;
  }
  return messages.message("weather_bc_low");
}

QWidget* buildIngredientChip(QWidget* parent, bool ok, const QString& text) {
  auto* chip = new TintedBox([](const ThemeColors& c) { return common::withOpacity(c.dimText, 0.08); },
                             [](const ThemeColors& c) { return common::withOpacity(c.dimText, 0.25); }, 8, parent);
  chip->setObjectName(ok ? "ingredientOk" : "ingredientMissing");
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(6, 3, 8, 3);
  row->setSpacing(4);
  const ThemeColors& colors = Theme::of(parent).colors();
  row->addWidget(common::iconLabel(ok ? "check" : "remove", 12, ok ? colors.statusGood : colors.dimText, chip), 0,
                 Qt::AlignVCenter);
  auto* label = new common::ThemedText(text, {.sizeFactor = 0.72, .color = dim(), .maxLines = 1}, chip);
  label->setObjectName("ingredientText");
  row->addWidget(label, 0, Qt::AlignVCenter);
  return chip;
}

// Language, formats and theme are looked up from `parent`. The closures made here hold copies of
// what they need from `row`, because the widgets keep them after this call returns.
QWidget* buildAfterglowDayRow(QWidget* parent, const AfterglowRow& row, bool highlighted, const base::DateTime& now) {
  const auto messages = common::appLocalizationsOf(parent);
  const common::FormatContext format = common::formatContextOf(parent);
  const Verdict chance = row.assessment.chance;
  const ColorOf color = [chance](const ThemeColors& c) { return verdictColor(c, chance); };
  auto* box = highlighted
                  ? new TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.10); },
                                  [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.40); }, 12,
                                  parent)
                  : new TintedBox([](const ThemeColors& c) { return c.surfaceAlt; },
                                  [](const ThemeColors& c) { return c.border; }, 12, parent);
  box->setObjectName(highlighted ? "afterglowRowHighlighted" : "afterglowRow");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);

  const bool sunrise = row.event.direction == RiseSet::rise;
  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(common::iconLabel(sunrise ? "wb_twilight_rounded" : "wb_twilight", 18,
                                     Theme::of(parent).colors().accent, box),
                   0, Qt::AlignVCenter);
  const std::string day = common::forecastDayLabel(*messages, row.event.localTime, now) + " " +
                          messages->message(sunrise ? "text_sunrise" : "text_sunset");
  auto* dayText = new common::ThemedText(qText(day), {.weight = 700, .maxLines = 1}, box);
  dayText->setObjectName("afterglowDay");
  // The day label stays at its own width and the time label takes the stretch, which pushes the
  // badge to the right end of the line.
  dayText->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  title->addWidget(dayText, 0, Qt::AlignVCenter);
  auto* time = new common::ThemedText(qText(common::formatClockTime(format, row.event.localTime)),
                                      {.sizeFactor = 0.85, .color = dim(), .maxLines = 1}, box);
  time->setObjectName("afterglowTime");
  title->addWidget(time, 1, Qt::AlignVCenter);

  // The tap can come long after this call, when a reload may have replaced the rows, so the
  // handler captures its own copy of the section. `box` can be a plain pointer because the badge
  // is its child and is destroyed with it. The sheet's texts are looked up at the tap.
  const CloudCrossSection section = row.section;
  auto* badge = new ChanceBadge(
      color,
      [box, section] {
        platform::runDetached(showCrossSectionSheet(box, section, common::viewMessage(box, "weather_section_burn_hint"),
                                                    common::viewMessage(box, "weather_section_title")));
      },
      box);
  badge->setObjectName("afterglowChance");
  badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(8, 3, 4, 3);
  badgeRow->setSpacing(2);
  badgeRow->addWidget(new common::ThemedText(qText(afterglowChanceLabel(*messages, chance)),
                                             {.sizeFactor = 0.85, .weight = 700, .color = color, .maxLines = 1}, badge),
                      0, Qt::AlignVCenter);
  badgeRow->addWidget(common::iconLabel("chevron_right", 16, verdictColor(Theme::of(parent).colors(), chance), badge),
                      0, Qt::AlignVCenter);
  title->addWidget(badge, 0, Qt::AlignVCenter);
  column->addLayout(title);

  auto* chips = new QWidget(box);
  chips->setObjectName("afterglowChips");
  auto* wrap = new common::WrapLayout(chips, 6, 6);
  wrap->setContentsMargins(0, 0, 0, 0);
  // A null result means no confidence chip for this row; the four ingredient chips that follow are
  // added to every row.
  if (QWidget* confidence = buildConfidenceChip(chips, row.event.nearestHour.cloudSpread)) wrap->addWidget(confidence);
  const AfterglowAssessment& a = row.assessment;
  const auto text = [&messages](const char* key) { return qText(messages->message(key)); };
  // Upper cloud has three outcomes but one chip, and overcast is tested first: with upperOvercast
  // and upperCloudGood both set, the chip shows the minus sign and the overcast text.
  if (a.upperOvercast) {
    wrap->addWidget(buildIngredientChip(chips, false, text("weather_bc_upper_overcast")));
  } else {
    wrap->addWidget(buildIngredientChip(chips, a.upperCloudGood,
                                        text(a.upperCloudGood ? "weather_bc_upper_good" : "weather_bc_upper_none")));
  }
  wrap->addWidget(buildIngredientChip(chips, a.sunlit, text(a.sunlit ? "weather_bc_sunlit" : "weather_bc_not_sunlit")));
  wrap->addWidget(
      buildIngredientChip(chips, a.pathClear, text(a.pathClear ? "weather_bc_path_clear" : "weather_bc_path_blocked")));
  wrap->addWidget(
      buildIngredientChip(chips, a.cleanAir, text(a.cleanAir ? "weather_bc_air_clean" : "weather_bc_air_hazy")));
  column->addWidget(chips);
  return box;
}

// Binds the shared loader to this card, with buildAfterglowRows as the step that makes the rows.
// `state` is a reference used across suspensions, so it has to outlive the task; `services` is
// taken by value and lives in the coroutine frame.
QCoro::Task<> loadAfterglowCard(AfterglowCardState& state, ForecastCardServices services, bool force) {
  co_await loadSightLineCard<AfterglowRow>(state, std::move(services), force, &buildAfterglowRows);
}

// Bases are constructed before members, so state_ does not exist yet when it is handed to
// ForecastCardView: that constructor may keep a reference but must not read through it. The
// services get `this` after the base is complete.
AfterglowCard::AfterglowCard(QWidget* parent)
    : ForecastCardView(state_, parent), services_(WeatherPanelServices::standard(this)) {
  setObjectName("afterglowCard");
}

AfterglowCard::AfterglowCard(ForecastCardServices services, QWidget* parent)
    : ForecastCardView(state_, parent), services_(std::move(services)) {
  setObjectName("afterglowCard");
}

QCoro::Task<> AfterglowCard::reload(bool force) { return loadAfterglowCard(state_, services_, force); }

// Subscribes before the first load, so a change that arrives while that load is waiting already
// has a handler. The first load is unforced; later ones pass on the flag they are called with.
void AfterglowCard::startLoad() {
  // Its rows are made for the planning time, as every forecast card's.
  followCardChanges(ForecastCardChangeSources::app(true), PlanningTimeChange::reload,
                    [this](bool force) { return reload(force); });
  platform::runDetached(reload(false));
}

QWidget* AfterglowCard::buildCard() {
  // Read once and handed to each row, so all day labels are relative to the same moment even if
  // midnight passes during the build.
  const base::DateTime now = services_.nowInDisplayZone();
  const QString title = common::viewMessage(this, "title_burning_clouds");
  // The rows are in time order, so highlighting index 0 tints the next event. The builder copies
  // `now` but reads the rows from state_ when it runs.
  QWidget* content = buildForecastCardContent(
      state_, !state_.rows.empty(),
      [this, now] {
        auto* rows = new QWidget(this);
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        for (std::size_t i = 0; i < state_.rows.size(); ++i) {
          column->addWidget(buildAfterglowDayRow(rows, state_.rows[i], i == 0, now));
        }
        return rows;
      },
      this);
  const auto reloader = [this](bool force) { return reload(force); };
  // front() and back() must not be called on empty rows, so both ends of the range are guarded.
  // Without rows the range starts at the card's reference time and has no end; with four rows it
  // runs from the first event's time to the fourth's.
  const bool hasRows = !state_.rows.empty();
  return buildForecastCardFrame(
      {.icon = "whatshot",
       .title = title,
       .infoText = common::viewMessage(this, "info_burning_clouds_body"),
       .rangeStart = hasRows ? state_.rows.front().event.localTime : forecastCardReferenceTime(services_),
       .rangeEnd = hasRows ? std::optional(state_.rows.back().event.localTime) : std::nullopt,
       .refreshing = state_.refreshing,
       .onRefresh = [this, reloader] { platform::runDetached(onRefreshPressed(state_, reloader)); },
       .modelChips = buildWeatherModelChip(this, [] {}),
       .chipsGap = 12,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

}  // namespace orvane::weather
