/*
 * Shows the range planner as one card that is thrown away and built again whenever its state
 * changes. A control passes the user's choice to WeatherRangePageState, the state calls onChanged,
 * and that schedules queuedRebuild_; images that become ready take the same route. The first build
 * waits for showEvent(), which then starts the state. The hour card is the one widget that may
 * survive a rebuild, handed from the old section to the new one. The pick functions are coroutines
 * that may resume after the page has gone, so those that go on using it check a QPointer first.
 */
#include "weather/range_planner/ui/weather_range_page.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/sky/core/event_type_labels.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/forecast_status_line.h"
#include "weather/forecast/ui/weather_model_bar.h"
#include "weather/forecast/ui/window_title.h"
#include "weather/range_planner/ui/range_event_sheet.h"
#include "weather/range_planner/ui/range_plan_chart_card.h"
#include "weather/range_planner/ui/range_plan_section.h"
#include "weather/range_planner/ui/weather_model_conclusions.h"
#include "weather/range_planner/ui/weather_range_compare_button.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using platform::ui::Theme;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Takes over the calendar fields as they stand, without converting between time zones.
QDate qDateOf(const DateTime& t) { return QDate(static_cast<int>(t.year()), t.month(), t.day()); }

// The choices handed to the target sheet, in this order.
constexpr WeatherRangeTarget kTargets[] = {WeatherRangeTarget::automatic, WeatherRangeTarget::sun,
                                           WeatherRangeTarget::moon, WeatherRangeTarget::milkyWay};

}  // namespace

bool sameCalendarDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// Builds the text from the back: the clock time first, then the date in front of it, then the
// event in front of both, which reads as event, date, time.
std::string eventTimeText(const common::FormatContext& format, const base::MessageLookup& lookup, const DateTime& time,
                          const std::optional<EventType>& event, bool withDate) {
  std::string shown = common::formatClockTime(format, time);
  if (withDate) shown = common::formatLongDate(format, time) + " " + shown;
  if (event) shown = common::eventTypeLabel(*event, lookup) + " " + shown;
  return shown;
}

WeatherRangePage::WeatherRangePage(std::optional<WeatherRangeServices> services, QWidget* parent) : QWidget(parent) {
  setObjectName("weatherRangePage");
  state_ = std::make_shared<WeatherRangePageState>(services ? std::move(*services)
                                                            : WeatherRangeServices::standard(this));
  // The state can outlive the page, because a running pick function holds a share of it. The
  // callbacks therefore check the page before touching it.
  QPointer<WeatherRangePage> self(this);
  state_->onChanged = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  cardState_->onImagesReady = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  // The tool card's page scrolls; this page only stacks its card.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
}

WeatherRangePage::~WeatherRangePage() {
  // The footer follows the state's request status: it goes before the state does.
  common::clearLayout(column_);
  // Deletes the remaining children here, since ~QWidget() would do so only after the members,
  // state_ among them, have been destroyed.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void WeatherRangePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it reappears; the first one alone builds the page and
  // starts the state.
  if (started_) return;
  started_ = true;
  // Built once shown: only then do the messages above it reach it.
  rebuild();
  // Comes after the first build, which shows the state as constructed; later changes arrive
  // through onChanged.
  state_->initialise();
}

void WeatherRangePage::rebuild() {
  // Out of the tree before the old build goes, so that an unchanged hour card keeps its pictures.
  RangePlanChartCard* previousCard = chartCard_;
  // Clearing the layout would otherwise destroy the card along with the section that holds it.
  // From here this function owns the card until it is handed on or deleted below.
  if (previousCard) previousCard->setParent(nullptr);
  chartCard_ = nullptr;
  common::clearLayout(column_);
  QWidget* body = this;
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  const auto messages = common::appLocalizationsOf(this);
  const auto text = [&](const char* key) { return q(messages->message(key)); };
  WeatherRangePageState& s = *state_;
  auto* card = new QWidget(body);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const QString title = text("title_weather_range");
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  header->addWidget(common::iconLabel("manage_search", 20, colors.accent, card), 0, Qt::AlignVCenter);
  header->addSpacing(8);
  auto* heading = new WindowTitle(title, s.rangeStart, s.rangeEnd, card);
  heading->setObjectName("weatherRangeTitle");
  header->addWidget(heading, 1);
  // The callbacks given to widgets hold the state weakly: they do not prolong its life, and they
  // do nothing once it is gone.
  const std::weak_ptr<WeatherRangePageState> weak = state_;
  auto* refresh = new common::RefreshButton(
      [weak] {
        if (const auto shown = weak.lock()) platform::runDetached(shown->requestRefresh());
      },
      s.refreshing, card);
  refresh->setObjectName("weatherRangeRefresh");
  header->addWidget(refresh);
  header->addWidget(common::buildInfoButton(text("info_weather_range_body"), title, card));
  column->addLayout(header);
  column->addSpacing(8);

  // While models are compared there is no single model to choose, so a pill without a tap action
  // takes the place of the model bar.
  if (s.compareModels) {
    auto* pill = new common::DropdownPill(
        {.label = text("weather_model") + ": " + text("weather_model_best"), .leadingIcon = "layers"}, card);
    pill->setObjectName("weatherRangeBestMatch");
    column->addWidget(pill, 0, Qt::AlignLeft);
  } else {
    // A new model reloads through the state's listener to the chosen model.
    column->addWidget(buildWeatherModelBar(card, s.forecast, s.rangeStart, [] {}));
  }
  column->addSpacing(4);
  column->addWidget(new WeatherRangeCompareButton(
      s.compareModels,
      [weak](bool on) {
        if (const auto shown = weak.lock()) shown->setRangeCompare(on);
      },
      card));

  const std::optional<WeatherRangePlan>& plan = s.plan();
  // The conclusions are part of the plan, so there is nothing to list until one exists.
  if (s.compareModels && plan) {
    column->addSpacing(4);
    column->addWidget(buildWeatherModelConclusions(*plan, card));
  }
  column->addSpacing(8);
  column->addWidget(buildControls(card));
  column->addSpacing(10);

  // The spinner appears only while there is no forecast at all. A reload with a forecast at hand
  // leaves the present plan in view.
  if (s.loading && !s.forecast) {
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, card);
    spinner->setObjectName("weatherRangeSpinner");
    column->addSpacing(34);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(34);
  } else if (!plan) {
    // Covers both a load that ended without a forecast and a forecast that gave no plan.
    auto* none = common::themedLabel(text("weather_range_no_data"), card, 13.0 / Theme::kDefaultBaseFontSize, 400,
                                     colors.dimText);
    none->setObjectName("weatherRangeNoData");
    none->setAlignment(Qt::AlignCenter);
    none->setContentsMargins(22, 8, 22, 8);
    column->addWidget(none);
  } else {
    std::vector<ModelHourSeries> series = s.chartSeries(*plan);
    // Has to come before the section is built, because the hour card reads its row entries from
    // this state. It also needs the series before they are moved into the section's inputs below.
    cardState_->update(plan->hours, series);
    RangePlanChartCard* shownCard = nullptr;
    column->addWidget(buildRangePlanSection(
        *plan,
        {.series = std::move(series),
         .cloudView = s.cloudView,
         .overheadLoading = s.overheadLoading,
         .overheadFailed = s.overheadFailed,
         .cardState = cardState_,
         .onCloudViewChanged =
             [weak](RangeCloudView view) {
               // A kept hour card goes on using the callback of an earlier build, which still
               // works because it points to the same state.
               if (const auto shown = weak.lock()) shown->setRangeCloudView(view);
             },
         .previousCard = std::exchange(previousCard, nullptr)},
        card, &shownCard));
    // Remembered for the next rebuild, which takes the card out of the tree again.
    chartCard_ = shownCard;
  }
  delete previousCard;  // no plan to show it for
  column->addSpacing(6);
  column->addWidget(
      buildForecastStatusLine(s.forecastCachedAt, text("text_open_meteo"), s.requestStatus.issues(), title, card));
  column_->addWidget(common::buildRoundedCard(card, body));
  column_->addStretch(1);

  // Runs at the end of every build that has a forecast. Results that change the state lead to
  // another build and so to these calls again, which means both must bear being repeated.
  if (s.forecast) {
    s.scheduleOverheadProfiles();
    s.scheduleModelComparison();
  }
}

QWidget* WeatherRangePage::buildControls(QWidget* parent) {
  const auto messages = common::appLocalizationsOf(this);
  const auto text = [&](const char* key) { return q(messages->message(key)); };
  const common::FormatContext format = common::formatContextOf(this);
  const base::MessageLookup lookup = [messages](std::string_view key) { return messages->message(key); };
  const WeatherRangePageState& s = *state_;
  const auto eventTime = [&](const DateTime& time, const std::optional<EventType>& event, bool withDate) {
    return q(eventTimeText(format, lookup, time, event, withDate));
  };
  // The end carries its date only when it falls on another day: a window from 22:00 to 02:00 shows
  // the date at its end, one from 20:00 to 23:00 does not.
  const bool endOnOtherDay = !sameCalendarDay(s.rangeEnd, s.rangeStart);
  auto* box = new QWidget(parent);
  box->setObjectName("weatherRangeControls");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  QPointer<WeatherRangePage> self(this);
  // Adds one full-width pill that starts a pick function when tapped. The action is copied into
  // the callback because the pill outlives this call.
  const auto pill = [&](const char* name, QString label, const char* icon, std::function<QCoro::Task<>()> action) {
    auto* shown = new common::DropdownPill({.label = std::move(label),
                                            .onTap = [self, action] {
                                              // The actions below use self without a check of
                                              // their own and rely on this one. They return the
                                              // page's task and are not coroutines themselves, so
                                              // their captures are not needed once the call
                                              // returns.
                                              if (self) platform::runDetached(action());
                                            },
                                            .expand = true,
                                            .leadingIcon = icon},
                                           box);
    shown->setObjectName(name);
    column->addWidget(shown);
  };
  pill("weatherRangeDate", text("text_date") + ": " + q(common::formatLongDate(format, s.rangeStart)), "calendar_month",
       [self] { return self->pickRangeDay(); });
  pill("weatherRangeStart", text("text_start") + ": " + eventTime(s.rangeStart, s.startEvent, false), "schedule",
       [self] { return self->pickRangeStartEvent(); });
  pill("weatherRangeEnd", text("text_end") + ": " + eventTime(s.rangeEnd, s.endEvent, endOnOtherDay), "schedule_send",
       [self] { return self->pickRangeEndEvent(); });
  // A target that cannot be changed gets no pill.
  if (!s.targetFixed()) {
    pill("weatherRangeTarget", text("weather_range_target") + ": " + rangeTargetLabel(s.target, *messages),
         "photo_camera", [self] { return self->pickRangeTarget(); });
  }
  return box;
}

QCoro::Task<> WeatherRangePage::pickRangeDay() {
  // Lives in the coroutine's frame and turns null if the page is destroyed while the dialog is
  // open.
  QPointer<WeatherRangePage> self(this);
  const QDate today = QDate::currentDate();
  const QDate shown = qDateOf(state_->rangeStart);
  // Days from yesterday to eight days ahead can be picked, ten in all: on 10 June that is 9 to 18
  // June.
  const std::optional<QDate> picked =
      co_await common::showDatePickerDialog(this, shown, today.addDays(-1), today.addDays(8));
  // Dismissing the dialog gives no date and leaves the range as it was.
  if (!self || !picked) co_return;
  // Passes the start of the picked day in local time; fitting the range to that day is left to the
  // state.
  state_->applyPickedRangeDate(DateTime::local(picked->year(), picked->month(), picked->day()));
}

QCoro::Task<> WeatherRangePage::pickRangeStartEvent() {
  QPointer<WeatherRangePage> self(this);
  // A strong reference, so the state stays alive while its options are awaited, even if the page
  // goes away meanwhile.
  const std::shared_ptr<WeatherRangePageState> state = state_;
  std::vector<RangeEventOption> entries = co_await state->startEventOptions();
  // The sheet opens on this page, so the page must still exist after the wait.
  if (!self) co_return;
  co_await showRangeEventSheet(this, state, std::move(entries), "schedule", true,
                               q(state->messages()->message("text_start")));
}

// Works like pickRangeStartEvent(), with the end's options and false for the flag that is true
// there.
QCoro::Task<> WeatherRangePage::pickRangeEndEvent() {
  QPointer<WeatherRangePage> self(this);
  const std::shared_ptr<WeatherRangePageState> state = state_;
  std::vector<RangeEventOption> entries = co_await state->endEventOptions();
  if (!self) co_return;
  co_await showRangeEventSheet(this, state, std::move(entries), "schedule_send", false,
                               q(state->messages()->message("text_end")));
}

QCoro::Task<> WeatherRangePage::pickRangeTarget() {
  const auto messages = common::appLocalizationsOf(this);
  const std::weak_ptr<WeatherRangePageState> weak = state_;
  // Nothing of the page is used after this wait, so no check follows it. The label function shares
  // ownership of the messages, and the choice reaches the state through the weak pointer.
  co_await common::showChoiceSheet<WeatherRangeTarget>(
      this, state_->target,
      {.labelOf = [messages](const WeatherRangeTarget& target) { return rangeTargetLabel(target, *messages); }},
      [weak](const WeatherRangeTarget& target) {
        if (const auto shown = weak.lock()) shown->setRangeTarget(target);
      },
      q(messages->message("weather_range_target")), {std::begin(kTargets), std::end(kTargets)});
}

}  // namespace orvane::weather
