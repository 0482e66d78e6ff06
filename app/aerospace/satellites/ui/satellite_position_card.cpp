/*
 * Shows where the selected satellites are at the planning instant, one SatelliteNowCard for each
 * that can be propagated, or the space stations when nothing is selected. The first show calls
 * start(), which subscribes to the sources and begins loading. Changes of place or time only call
 * rebuild(), which computes from the element sets already in items_; a new selection, a restored
 * connection or the refresh button fetches again through reloadSatellitePositions(). A failed
 * fetch leaves items_ untouched, so earlier cards stay on view beside the error.
 */
#include "aerospace/satellites/ui/satellite_position_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "aerospace/satellites/core/satellite_now_state.h"
#include "aerospace/satellites/core/satellite_picker_rules.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/ports.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/ui/catalogue_failure_text.h"
#include "aerospace/satellites/ui/satellite_now_card.h"
#include "aerospace/satellites/ui/satellite_picker_page.h"
#include "aerospace/satellites/ui/station_map_request.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"
#include "common/state/card_loading.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;
using platform::ui::ThemeColors;

}  // namespace

// The planning sources are filled in only when a home page exists; start() skips those that are
// null. The port's function may itself be unset, so it is tested before the call.
SatellitePositionCardSources SatellitePositionCardSources::app() {
  SatellitePositionCardSources sources{.connectivityRestored = &map::networkRestoredSignal()};
  const SatelliteHomePort& home = satelliteHomePort.get();
  if (home.homePageExists && home.homePageExists()) {
    common::PlanningContext& context = common::PlanningContext::instance();
    sources.planningPlace = &context.place();
    sources.planningTimeRevision = &common::liveClockTick();
    sources.planningClock = &context.clock();
  }
  return sources;
}

SatellitePositionCard::SatellitePositionCard(SatelliteCatalogue catalogue, SatellitePositionCardSources sources,
                                             QWidget* parent)
    : QWidget(parent), catalogue_(std::move(catalogue)), sources_(sources) {
  setObjectName(QStringLiteral("satellitePositionCard"));
  // The rounded card stays; each rebuild replaces what it holds.
  auto* inner = new QWidget;
  content_ = new QVBoxLayout(inner);
  content_->setContentsMargins(0, 0, 0, 0);
  content_->setSpacing(10);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(common::buildRoundedCard(inner, this));
}

SatellitePositionCard::~SatellitePositionCard() = default;

void SatellitePositionCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows must not run start() again, or each listener would be registered twice.
  if (!started_) start();
}

void SatellitePositionCard::start() {
  // Set before anything else, because rebuild() returns at once while it is false.
  started_ = true;
  std::weak_ptr<int> alive = alive_;
  // The handlers live as long as the card; they do nothing once it is gone.
  if (sources_.connectivityRestored) {
    listeners_.push_back(sources_.connectivityRestored->addListener(
        [this] { platform::runDetached(reloadSatellitePositions()); }));
  }
  for (platform::Listenable* source : {sources_.planningPlace, sources_.planningTimeRevision, sources_.planningClock}) {
    if (source == nullptr) continue;
    // Moving the place or the clock needs no fetch: the same element sets are propagated to the
    // new instant.
    listeners_.push_back(source->addListener([this] { rebuild(); }));
  }
  listeners_.push_back(SelectedSatellites::instance().addListener([this] {
    selection_ = SelectedSatellites::instance().satellites();
    // The old items belong to the previous selection. Dropping them keeps those satellites from
    // appearing under the new label and makes the reload show its spinner.
    items_.reset();
    rebuild();
    platform::runDetached(reloadSatellitePositions());
  }));
  rebuild();
  // The card and the weak_ptr are passed as parameters, not captured: parameters are copied into
  // the coroutine's frame, whereas captures live in the lambda object, which is destroyed at the
  // end of this statement while the coroutine may still be suspended.
  platform::runDetached([](SatellitePositionCard* card, std::weak_ptr<int> alive) -> QCoro::Task<> {
    co_await SelectedSatellites::instance().loadSelectedSatellites();
    if (alive.expired()) co_return;
    card->selection_ = SelectedSatellites::instance().satellites();
    card->rebuild();
    co_await card->reloadSatellitePositions();
  }(this, alive));
}

// Exceptions from either fetch pass through to reloadSatellitePositions(), which reports them.
QCoro::Task<std::vector<SatellitePositionItem>> SatellitePositionCard::loadSatellitePositions() {
  std::vector<SatellitePositionItem> items;
  if (!selection_.empty()) {
    for (const SatelliteEntry& entry : co_await groupSatellitesByCatalogGroup(catalogue_, selection_)) {
      items.push_back({entry.name, entry.tle, entry.fetchedAt});
    }
    co_return items;
  }
  const std::map<SpaceStation, StationElementSet> stations = co_await catalogue_.fetchStationEphemerides();
  // The order comes from kSpaceStations, not from the map, and a station without an element set is
  // left out.
  for (SpaceStation station : kSpaceStations) {
    const auto found = stations.find(station);
    if (found == stations.end()) continue;
    const StationElementSet& set = found->second;
    // Takes the later of the two fetch times. With the TLE fetched at 10:00 and the OMM at 12:00
    // the difference is minus two hours, so 12:00 is used; equal times give the TLE's.
    const base::DateTime later = set.tleFetchedAt.difference(set.ommFetchedAt).isNegative() ? set.ommFetchedAt
                                                                                            : set.tleFetchedAt;
    items.push_back({std::string(stationDisplayName(station)), set.tle, later});
  }
  co_return items;
}

QCoro::Task<> SatellitePositionCard::reloadSatellitePositions() {
  std::weak_ptr<int> alive = alive_;
  // The spinner is for a card that has nothing to show yet. With items present, the old cards stay
  // up until the new data replaces them.
  if (!items_) {
    loading_ = true;
    rebuild();
  }
  std::exception_ptr failure;
  try {
    std::vector<SatellitePositionItem> loaded = co_await loadSatellitePositions();
    if (alive.expired()) co_return;
    items_ = std::move(loaded);
    loading_ = false;
    refreshing_ = false;
    issues_.clearIssueLog();
    std::vector<base::DateTime> fetched;
    for (const SatellitePositionItem& item : *items_) fetched.push_back(item.fetchedAt);
    // A fetch can succeed and still deliver old data, so the fetch times are checked as well. The
    // warning must follow clearIssueLog(), which would otherwise wipe it.
    if (common::staleDataSince(fetched, catalogue_.now())) {
      const auto lookup = [this](std::string_view key) { return common::viewMessage(this, key).toStdString(); };
      issues_.addIssueWarning(common::describeFetchOutcome(lookup, common::FetchOutcome::offline));
    }
    rebuild();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  const QString text = catalogueFailureText(this, failure);
  platform::logLine("satellite position card: not loaded: " + text.toStdString());
  issues_.addIssueError(text.toStdString());
  common::endLoading(loading_, refreshing_, [this] { rebuild(); });
}

QCoro::Task<> SatellitePositionCard::refreshSatellitePositions() {
  // Set before the redraw, because the refresh button takes its busy look from this flag when it
  // is built.
  refreshing_ = true;
  rebuild();
  co_await reloadSatellitePositions();
}

QCoro::Task<> SatellitePositionCard::chooseSatellites() {
  std::weak_ptr<int> alive = alive_;
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  // The picker starts from the current selection. Back returns null, which reads as none and
  // changes nothing.
  const nlohmann::json result = co_await navigator->pushNamed(kSatellitePickerRoute, pickerSelectionToJson(selection_));
  const std::optional<std::vector<SatelliteCatalogEntry>> chosen = pickerSelectionFromJson(result);
  if (!chosen || alive.expired()) co_return;
  // selection_ is not assigned here: the listener registered in start() copies the new selection
  // and reloads, so changes made elsewhere take the same path.
  co_await SelectedSatellites::instance().setSelectedSatellites(*chosen);
}

bool SatellitePositionCard::canPropagateNow(const SatellitePositionItem& item) {
  // What counts is whether a state comes back, not its direction or height, so a default
  // ObserverSite is enough.
  return satelliteNowState(item.elementSet, planningInstantUtc(), ObserverSite{}).has_value();
}

// Replaces everything inside the rounded card. The old content is deleted later, since the refresh
// button or selector whose callback is running may be part of it.
void SatellitePositionCard::rebuild() {
  if (!started_) return;
  if (shown_ != nullptr) {
    content_->removeWidget(shown_);
    shown_->hide();
    shown_->deleteLater();
  }
  // These pointers refer to children of the content being discarded, so they must not outlive it.
  cards_.clear();
  shown_ = new QWidget(content_->parentWidget());
  auto* column = new QVBoxLayout(shown_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const QString title = common::viewMessage(this, "title_station_now");

  auto* header = new QHBoxLayout;
  header->addWidget(common::iconLabel("satellite_alt", 20, Theme::of(this).colors().accent, shown_));
  header->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700}, shown_), 1);
  header->addWidget(new common::RefreshButton([this] { platform::runDetached(refreshSatellitePositions()); },
                                              refreshing_, shown_));
  header->addWidget(common::buildInfoButton(common::viewMessage(this, "info_station_now_body"), title, shown_));
  column->addLayout(header);

  selectorText_ = QString::fromStdString(satelliteSelectionLabel(selection_));
  auto* selector = new common::DropdownPill(
      {.label = selectorText_,
       .onTap = [this] { platform::runDetached(chooseSatellites()); },
       .leadingIcon = std::string("satellite_alt")},
      shown_);
  selector->setObjectName(QStringLiteral("satelliteSelector"));
  column->addWidget(selector, 0, Qt::AlignLeft);

  bodyText_.clear();
  if (loading_ && !items_) {
    column->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, shown_), 0, Qt::AlignHCenter);
  } else {
    // Read once, so that the cards show their satellites at one common instant.
    const base::DateTime at = planningInstantUtc();
    for (const SatellitePositionItem& item : items_.value_or(std::vector<SatellitePositionItem>{})) {
      // A SatelliteNowCard that cannot be propagated is an empty box. Skipping it avoids a stray
      // gap in the column and lets cards_ stay empty, which brings up the notice below.
      if (!canPropagateNow(item)) continue;
      auto* card = new SatelliteNowCard(QString::fromStdString(item.name), item.elementSet, at, shown_);
      cards_.push_back(card);
      column->addWidget(card);
    }
    // Covers a failed first load as well as items none of which can be propagated.
    if (cards_.empty()) {
      bodyText_ = common::viewMessage(this, "station_now_unavailable");
      column->addWidget(new common::ThemedText(
          bodyText_, {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; },
                      .alignment = Qt::AlignHCenter},
          shown_));
    }
  }
  column->addStretch(1);
  // Stays empty without items, so the footer then gets no data time.
  std::optional<base::DateTime> stale;
  if (items_) {
    std::vector<base::DateTime> fetched;
    for (const SatellitePositionItem& item : *items_) fetched.push_back(item.fetchedAt);
    stale = common::staleDataSince(fetched, catalogue_.now());
  }
  column->addWidget(new common::DataStatusFooter(
      issues_,
      {.sourceName = common::viewMessage(this, "station_now_attribution"), .cardTitle = title, .dataTime = stale},
      shown_));
  content_->addWidget(shown_);
  // The parent is usually visible by now, and Qt keeps a newly added child hidden until it is
  // shown.
  shown_->show();
}

}  // namespace orvane::aerospace
