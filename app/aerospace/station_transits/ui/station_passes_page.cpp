/*
 * Draws the station passes list from a shared state object and turns taps into changes of that
 * state. Starting waits for a parent or the first show, then attaches the listeners before the
 * state itself is started. A state change rebuilds the whole content widget, while a clock tick
 * goes to the existing cards. The filter sheets store their answer in the state and leave the
 * redraw to its listener. A tap on a card moves the planning time and, when the home map hosts the
 * page, hands the pass over through shared values.
 */
#include "aerospace/station_transits/ui/station_passes_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <set>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/ui/satellite_picker_page.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "aerospace/station_transits/station_pass_filter_labels.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/ui/pass_filter_sheets.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_indicator.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// A magnitude with no decimals, halves away from zero.
std::string wholeMagnitude(double magnitude) {
  char text[32];
  // The explicit round matters because "%.0f" on its own rounds exact halves to the even
  // neighbour: 4.5 would print as "4", while round gives 5 first and prints "5".
  std::snprintf(text, sizeof text, "%.0f", std::round(magnitude));
  return text;
}

}  // namespace

std::shared_ptr<StationPassListState> makeStationPassListState(const QWidget* context) {
  // The state lives no longer than its page, which is the context.
  return std::make_shared<StationPassListState>(
      [context](std::string_view key) { return common::appLocalizationsOf(context)->message(std::string(key)); });
}

// Without a parent the start is left to showEvent, since the first rebuild looks up the theme and
// the messages through the widget tree.
StationPassesPage::StationPassesPage(std::shared_ptr<StationPassListState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName("stationPassesPage");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  if (parent) ensureStarted();
}

StationPassesPage::~StationPassesPage() {
  // The state is told to stop even if someone else still shares it. It is null when the page was
  // never started and none was passed in.
  if (state_) state_->dispose();
}

void StationPassesPage::showEvent(QShowEvent* event) {
  ensureStarted();
  QWidget::showEvent(event);
}

// Runs its body once, from the constructor or from the first show. The flag is set before anything
// else, so a call that comes back here during the start returns at once.
void StationPassesPage::ensureStarted() {
  if (started_) return;
  started_ = true;
  if (!state_) state_ = makeStationPassListState(this);
  // The hosting choice has to reach the state before start(), and without a call to setMapHosted
  // the state keeps its own default.
  if (mapHosted_) state_->mapHosted = *mapHosted_;
  // Listening begins before start(), so a change reported during the start already redraws the
  // page. The rebuild at the end draws the first content even if the start reports nothing.
  listener_ = state_->addListener([this] { rebuild(); });
  // A clock tick only refreshes the cards' countdowns and dimmed titles.
  tickListener_ = state_->addTickListener([this] {
    for (const QPointer<StationPassCard>& card : cards_) {
      // A card deleted since the last rebuild reads as null here and is skipped.
      if (card) card->refreshClock();
    }
  });
  StationPassListState::start(state_);
  rebuild();
}

namespace {

// Identifies a pass across recalculations by object name and visible start: "A" starting at epoch
// millisecond 1000 gives "A|1000". A pass whose start shifts by even a millisecond counts as
// another one, and its card comes back collapsed.
std::string passKey(const StationPass& pass) {
  return pass.objectName + "|" + std::to_string(pass.visibleSummary.visibleStart.millisecondsSinceEpoch());
}

}  // namespace

void StationPassesPage::rebuild() {
  // The open cards are noted before the list is cleared, because the expanded flags live in the
  // cards and those are replaced below.
  std::set<std::string> expanded;
  for (const QPointer<StationPassCard>& card : cards_) {
    if (card && card->expanded()) expanded.insert(passKey(card->pass()));
  }
  cards_.clear();
  if (content_) {
    // Out of the tree at once, freed later: a tap inside may still be running.
    column_->removeWidget(content_);
    // content_ keeps pointing at the old widget until one of the two exits below assigns the new
    // one, so a further exit must assign it too.
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  const StationPassListState& s = *state_;
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const QString title = QString::fromStdString(messages.titleStationPasses());

  auto* inner = new QWidget(this);
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // All three conditions are needed; otherwise the full list is drawn. The lone card takes no tap,
  // as its tap would send the pass to the map that is already showing it, and it is embedded
  // because the rounded card around it supplies the frame.
  if (s.focusMode && s.mapHosted && s.focusPass) {
    cards_.emplace_back(new StationPassCard(
        *s.focusPass, {.embedded = true, .initiallyExpanded = expanded.contains(passKey(*s.focusPass)), .tappable = false},
        inner));
    col->addWidget(cards_.back());
    content_ = common::buildRoundedCard(inner, this);
    column_->addWidget(content_);
    return;
  }

  auto* header = new QHBoxLayout();
  header->setSpacing(0);
  header->addWidget(common::iconLabel("satellite_alt", 20, colours.accent, inner));
  header->addSpacing(8);
  auto* heading = common::wrappedLabel(title, theme.font(1.15, 700), colours.text, inner);
  heading->setObjectName("stationPassesTitle");
  header->addWidget(heading, 1);
  // The button holds the state weakly, so neither a waiting tap nor the detached refresh task is
  // handed ownership of it.
  header->addWidget(new common::RefreshButton(
      [weak = std::weak_ptr<StationPassListState>(state_)] { platform::runDetached(refresh(weak)); }, s.refreshing,
      inner));
  header->addWidget(common::buildInfoButton(QString::fromStdString(messages.infoStationPassesBody()), title, inner));
  col->addLayout(header);

  col->addSpacing(6);
  auto* summary = common::wrappedLabel(QString::fromStdString(messages.stationPassesSummary(s.planningDays)), theme.font(0.85),
                            colours.dimText, inner);
  summary->setObjectName("stationPassesSummary");
  col->addWidget(summary);

  // Captures by reference, which is fine because the pills are made within this call; the tap
  // handlers passed in outlive it and therefore capture the page pointer by value.
  auto pill = [&](QString label, std::function<void()> onTap, std::string icon, const char* name) {
    col->addSpacing(8);
    auto* button = new common::DropdownPill(
        {.label = std::move(label), .onTap = std::move(onTap), .expand = true, .leadingIcon = std::move(icon)}, inner);
    button->setObjectName(name);
    col->addWidget(button);
  };
  pill(QString::fromStdString(satelliteSelectionLabel(s.selectedSatellites)), [this] { chooseSatellitesForPasses(); },
       "satellite_alt", "stationPassesSatellitesPill");
  pill(QString::fromStdString(viviz.messageDays(s.planningDays)), [this] { chooseDays(); }, "calendar_today",
       "stationPassesDaysPill");
  pill(QString::fromStdString(passAltitudeFilterLabel(*catalogue, s.altitudeBands)), [this] { chooseAltitudeBands(); },
       "filter_list", "stationPassesAltitudePill");
  pill(QString::fromStdString(passTimeFilterLabel(*catalogue, s.timesOfDay)), [this] { chooseTimesOfDay(); },
       "wb_twilight", "stationPassesTimePill");
  pill(QString::fromStdString(messages.stationPassesMag(wholeMagnitude(s.magnitudeLimit))), [this] { chooseMagnitude(); },
       "brightness_6", "stationPassesMagnitudePill");

  // An empty result gets no count line, since the caption further down already says that nothing
  // matched.
  if (s.passes && !s.passes->empty()) {
    col->addSpacing(8);
    auto* count = common::wrappedLabel(QString::fromStdString(messages.stationPassesResultCount(std::to_string(s.passes->size()))),
                            theme.font(0.85), colours.dimText, inner);
    count->setObjectName("stationPassesResultCount");
    col->addWidget(count);
  }

  col->addSpacing(10);
  const common::TextStyle caption = common::captionTextStyle(this);
  auto captionLabel = [&](const std::string& text) {
    auto* label = common::wrappedLabel(QString::fromStdString(text), caption.font, caption.color, inner);
    label->setObjectName("stationPassesCaption");
    col->addWidget(label);
  };
  // The order of these cases matters. The spinner needs both a running load and no objects, so a
  // refresh over existing data leaves the list in view. Missing objects without a load mean
  // unavailable, and objects without passes mean that nothing matched the filters.
  if (s.loading && !s.objects) {
    col->addSpacing(30);
    col->addWidget(new common::LoadingSpinner(std::nullopt, 4, colours.accent, inner), 0, Qt::AlignHCenter);
    col->addSpacing(30);
  } else if (!s.objects) {
    captionLabel(messages.stationPassesUnavailable());
  } else if (!s.passes || s.passes->empty()) {
    captionLabel(messages.stationPassesNone(s.planningDays));
  } else {
    for (const StationPass& pass : *s.passes) {
      // The tap handler keeps its own copy of the pass, because the state may replace its list
      // while the card still exists.
      cards_.emplace_back(new StationPassCard(
          pass, {.onTap = [this, pass] { showPassOnHomeMap(pass); }, .initiallyExpanded = expanded.contains(passKey(pass))},
          inner));
      col->addWidget(cards_.back());
    }
  }

  col->addSpacing(8);
  auto* footer = new QHBoxLayout();
  footer->addWidget(new common::IssueLogIndicator(state_->issueLog, title, inner), 1);
  auto* attribution = common::wrappedLabel(QString::fromStdString(messages.stationPassesAttribution()), theme.font(0.72),
                                colours.dimText, inner);
  attribution->setWordWrap(false);
  footer->addWidget(attribution);
  col->addLayout(footer);
  // The badge depends on when the objects were fetched, not on the passes found, so it can also
  // stand below an empty result.
  if (s.objects) {
    std::vector<base::DateTime> fetched;
    for (const PassObject& object : *s.objects) fetched.push_back(object.fetchedAt);
    if (const auto stale = common::staleDataSince(fetched, s.now())) {
      col->addWidget(new common::SavedDataBadge(*stale, inner));
    }
  }
  content_ = common::buildRoundedCard(inner, this);
  column_->addWidget(content_);
}

void StationPassesPage::chooseSatellitesForPasses() {
  auto* navigator = platform::ui::Navigator::of(this);
  if (!navigator) return;
  // The values travel as parameters, not captures: the coroutine frame keeps its parameters, while
  // the lambda object itself is gone once this statement ends.
  platform::runDetached([](platform::ui::Navigator* navigator, std::weak_ptr<int> alive,
                           std::vector<SatelliteCatalogEntry> current) -> QCoro::Task<> {
    const nlohmann::json result = co_await navigator->pushNamed(kSatellitePickerRoute, pickerSelectionToJson(current));
    // alive_ dies with the page, so a selection returned after the page has closed is dropped
    // instead of saved.
    if (alive.expired()) co_return;
    // A result that holds no readable selection leaves the saved satellites as they were.
    if (auto chosen = pickerSelectionFromJson(result)) {
      co_await SelectedSatellites::instance().setSelectedSatellites(std::move(*chosen));
    }
  }(navigator, alive_, state_->selectedSatellites));
}

void StationPassesPage::chooseDays() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  // The message object is copied into the label function because the sheet stays open after this
  // method has returned. The answer goes to the state if that still exists, and the pill text
  // follows from the state's change.
  platform::runDetached(common::showChoiceSheet<int>(
      this, state_->planningDays,
      {.labelOf = [viviz](const int& days) { return QString::fromStdString(viviz.messageDays(days)); }},
      [weak = std::weak_ptr<StationPassListState>(state_)](const int& days) {
        if (auto state = weak.lock()) state->storePlanningDays(days);
      },
      QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(this)).stationPassesDaysLabel()),
      {std::begin(kPassPlanningDayChoices), std::end(kPassPlanningDayChoices)}));
}

void StationPassesPage::chooseMagnitude() {
  const l10n::cards::Messages messages(*common::appLocalizationsOf(this));
  // Pill and sheet share wholeMagnitude, so a limit reads the same in both places. The rounding
  // affects the text alone; the value stored is the unrounded choice.
  platform::runDetached(common::showChoiceSheet<double>(
      this, state_->magnitudeLimit,
      {.labelOf = [messages](const double& m) { return QString::fromStdString(messages.stationPassesMag(wholeMagnitude(m))); }},
      [weak = std::weak_ptr<StationPassListState>(state_)](const double& magnitude) {
        if (auto state = weak.lock()) state->storeMagnitudeLimit(magnitude);
      },
      QString::fromStdString(messages.stationPassesMagLabel()),
      {std::begin(kPassMagnitudeChoices), std::end(kPassMagnitudeChoices)}));
}

void StationPassesPage::chooseAltitudeBands() {
  // The sheet starts from the current bands and hands back a complete set, which replaces the old
  // one instead of being merged into it.
  showPassAltitudeSheet(this, state_->altitudeBands,
                        [weak = std::weak_ptr<StationPassListState>(state_)](std::set<PassAltitudeBand> bands) {
                          if (auto state = weak.lock()) state->storePassAltitudeFilter(std::move(bands));
                        });
}

void StationPassesPage::chooseTimesOfDay() {
  showPassTimeOfDaySheet(this, state_->timesOfDay,
                         [weak = std::weak_ptr<StationPassListState>(state_)](std::set<PassTimeOfDay> chosen) {
                           if (auto state = weak.lock()) state->storePassTimeOfDayFilter(std::move(chosen));
                         });
}

void StationPassesPage::showPassOnHomeMap(const StationPass& pass) {
  const VisiblePassSummary& s = pass.visibleSummary;
  // The planning time moves in either case; a page that is not beside the map stops right after
  // this.
  common::setPlanningTime(s.visibleStart.toLocal(), true);
  if (!state_->mapHosted) return;
  double latitude = 0, longitude = 0;
  if (state_->objects) {
    // Passes carry only the object's name, so the orbital elements are found by matching it. The
    // first match is propagated to the visible start, which gives the ground point below the
    // satellite at that moment.
    for (const PassObject& object : *state_->objects) {
      if (object.name != pass.objectName) continue;
      SatelliteTracker tracker = initOrbitPropagator(object.elementSet);
      if (const auto at = propagateOrNone(tracker, s.visibleStart)) {
        latitude = at->subSatellitePoint.latitude;
        longitude = at->subSatellitePoint.longitude;
      } else {
        platform::logLine("Station passes: " + pass.objectName + " cannot be placed at its visible start");
      }
      break;
    }
  }
  // The plain value is assigned before the two setValue calls, so whatever reacts to those finds
  // the pass already in place. The flag that shows the pass comes last, once the focus is known.
  pendingStationPass() = pass;
  focusedStationPass().setValue(FocusedStationPass{pass.objectName, s.visibleStart, latitude, longitude});
  stationPassShownOnMap().setValue(true);
}

}  // namespace orvane::aerospace
