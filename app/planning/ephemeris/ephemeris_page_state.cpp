/*
 * Holds the state behind the ephemeris page: the current tab, the active embedded tool and whether
 * sky-search results show, mirrored into the shared slots and the panel host. Requests arrive
 * through listeners on those slots and mostly end in openEmbeddedTool or clearToolState, which
 * change the state, then publish the header and apply a panel profile. Shared callbacks come with
 * an owner pointer, so that a page withdraws only its own. Card requests wait until
 * afterFirstFrame has run. The host's callbacks are optional and are tested before use.
 */
#include "planning/ephemeris/ephemeris_page_state.h"

#include <algorithm>

#include "map/overlays/alignment_marks/alignment_marks.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/rocket_launch_view.h"
#include "map/surface/ports.h"
#include "planning/alignment/alignment_state.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/map_view_offsets.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/tides/tide_marker_overlay.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

// The tab accents: five distinct palette colours, the Weather tab's being
// the selection accent.
constexpr QRgb kTabAccents[EphemerisPageState::kTabCount] = {0xFFB388FF, 0xFFFFB74D, 0xFF4FC3F7, 0xFFFF8A65,
                                                             0xFF3FE3B4};

// Shows a list tool's full-screen card; false when no card can be shown,
// and the tool is embedded instead, where its frame tells whether its view
// is built.
bool showCard(EmbedKind tool, bool argument) {
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  return hooks.showToolCard && hooks.showToolCard(tool, argument);
}

// The station tools show the live satellites on the map while open.
void showLiveSatellites(bool on) {
  // The port is read only once it is filled; without it, or without its hook, the map stays as it
  // is.
  if (!map::mapLayerFeaturesPort.filled()) return;
  if (const auto& configure = map::mapLayerFeaturesPort.get().configureLiveSatelliteLayer) configure(on, std::nullopt);
}

// Whether the eclipse tool is the active tool, for the eclipse overlay.
platform::ValueNotifier<bool>& eclipseToolActive() {
  return planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen;
}

}  // namespace

// Claims the shared slots, subscribes to them and then adopts a tool that is already marked open.
// The title and accessory of an adopted tool come with publishHeader in afterFirstFrame, unless
// held sky-search results publish the header sooner.
EphemerisPageState::EphemerisPageState(EphemerisPanelHost host) : host_(std::move(host)) {
  EphemerisSlots& shared = EphemerisSlots::instance();
  if (host_.level) level_.setValue(host_.level());
  // Seeded here because setPanelLevel updates this slot only when the level changes. Level 0 gives
  // 1, level 1 and above give 0.
  shared.toolExpansion.setValue(toolFrameFactors(level_.value()).e);
  highlightTimer_.setSingleShot(true);
  highlightTimer_.setInterval(kHighlightMs);
  // Started with a key: cleared only while that key is still highlighted.
  QObject::connect(&highlightTimer_, &QTimer::timeout, [this] {
    highlight_.setValue(std::nullopt);
    bump();
  });

  restoreEphemerisPageIndex();
  // The callback captures this page, so the owner is recorded beside it; the destructor withdraws
  // the callback only while that owner is still this page.
  shared.reopenEphemerisTool = [this](EphemerisFullscreenKind group) { reopenTool(group); };
  shared.reopenEphemerisToolOwner = this;
  shared.viewHooks = {true, true, true, true, true, true, true};
  shared.pageAlive = true;

  // The listeners capture this page. Their handles are kept in listening_ and dropped in the
  // destructor.
  listening_.push_back(shared.trackEmbedId.addListener([this] { onTrackEmbedId(); }));
  listening_.push_back(shared.panoramaPanelBuilder.addListener([this] { onPanoramaBuilder(); }));
  listening_.push_back(shared.embedCardRequest.addListener([this] { handleEmbedCardRequest(); }));
  listening_.push_back(HomePanelRequests::instance().listenable().addListener([this] { onSectionRequest(); }));

  // The tool to show at start: the track, the panorama, or the one an
  // earlier page left open (never the panorama, whose builder went with it).
  std::optional<EmbedKind> start;
  if (shared.trackEmbedId.value()) {
    start = EmbedKind::track;
  } else if (shared.panoramaPanelBuilder.value()) {
    start = EmbedKind::panorama;
  } else if (shared.activeEmbedKind.value() && *shared.activeEmbedKind.value() != EmbedKind::panorama) {
    start = shared.activeEmbedKind.value();
  }
  if (start) {
    // Set directly rather than through openEmbeddedTool, so no clean-up runs for the tool and it
    // starts without arguments.
    active_ = start;
    shared.activeEmbedKind.setValue(start);
    eclipseToolActive().setValue(*start == EmbedKind::eclipse);
    shared.headerShown.setValue(true);
    shared.headerClose = [this] { closeTool(); };
    shared.headerCloseOwner = this;
  }
  // Has to come before applyPanelProfile: open alignment results get the profile with level 1 only
  // once the hit count is known to be above 0.
  followAlignmentHits();
  followTideSearchResults();
  // Nothing snaps yet; afterFirstFrame hands over the profile again with snapping.
  applyPanelProfile(false);
  followSkySearch();
}

void EphemerisPageState::followSkySearch() {
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (!hooks.skySearchHoldsResults) return;
  // Results found by an earlier search show at once, without waiting for a new run.
  if (hooks.skySearchHoldsResults()) showSkySearchResults(true);
  // New runs can be told apart only with both the notifier and the run number, so without either
  // the page stops following here.
  if (hooks.skySearchChanges == nullptr || !hooks.skySearchRun) return;
  skySearchRun_ = hooks.skySearchRun();
  listening_.push_back(hooks.skySearchChanges->addListener([this] {
    const EphemerisPageHooks& now = ephemerisPageHooksPort.get();
    // If the hook has gone, the last known number stands in and the notice counts as no new run.
    const int run = now.skySearchRun ? now.skySearchRun() : skySearchRun_;
    if (run == skySearchRun_) return;
    // Recorded even when the search is not active, so a later notice of the same run cannot open
    // the pane.
    skySearchRun_ = run;
    // A search started (from the alignment page, say): its progress and
    // results show in place of the tabs. A closed pane stays closed until then.
    if (now.skySearchActive && now.skySearchActive()) showSkySearchResults(true);
  }));
}

EphemerisPageState::~EphemerisPageState() {
  // The alive flag drops before anything is withdrawn, so header callbacks that share it do
  // nothing from here on. The activeEmbedKind slot is left set, which lets the constructor of a
  // later page adopt the tool.
  EphemerisSlots& shared = EphemerisSlots::instance();
  *alive_ = false;
  // Another page may have claimed this slot in the meantime; the owner test leaves its callback in
  // place.
  if (shared.reopenEphemerisToolOwner == this) {
    shared.reopenEphemerisTool = nullptr;
    shared.reopenEphemerisToolOwner = nullptr;
  }
  if (shared.tideToolBackOwner == this) {
    shared.tideToolBack = nullptr;
    shared.tideToolBackOwner = nullptr;
  }
  if ((active_ || resultsShown_) && shared.headerCloseOwner == this) {
    shared.headerShown.setValue(false);
    shared.headerTitle.setValue(std::nullopt);
    shared.ephemerisHeaderAccessory.setValue(nullptr);
    shared.headerClose = nullptr;
    shared.headerCloseOwner = nullptr;
  }
  listening_.clear();
  highlightTimer_.stop();
  if (hostRoute_ != nullptr) {
    // Pages are counted per host route. With two pages on one route the first to go lowers the
    // count from 2 to 1, and the entry is erased with the second.
    auto found = shared.hostRoutes.find(hostRoute_);
    if (found != shared.hostRoutes.end() && --found->second <= 0) shared.hostRoutes.erase(found);
  }
  shared.pageAlive = false;
}

void EphemerisPageState::afterFirstFrame(const void* hostRoute) {
  // Only the first call counts; a later one is ignored even if it names another route.
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  hostRoute_ = hostRoute;
  if (hostRoute_ != nullptr) ++EphemerisSlots::instance().hostRoutes[hostRoute_];
  if (active_) {
    publishHeader();
    restorePanelRest();
  }
  // Handed over without the comparison in applyPanelProfile, so that a level off the profile snaps
  // even when the panel already has this profile.
  if (host_.setProfile) host_.setProfile(ephemerisPanelProfile(shownKind()), true);
  // A request made before this point was left in its slot and is served now.
  handleEmbedCardRequest();
  // Comes after the profile, because the stored level is applied only when the panel holds the
  // sky-search profile.
  restoreSkySearchResultsRest();
}

QColor EphemerisPageState::tabAccent(int tab) const {
  return QColor::fromRgba(kTabAccents[std::clamp(tab, 0, kTabCount - 1)]);
}

// Updates the page and the shared slot only; moving the pager and storing the tab are left to the
// callers.
void EphemerisPageState::setTab(int index) {
  tab_.setValue(index);
  EphemerisSlots::instance().tabIndex.setValue(index);
  bump();
}

void EphemerisPageState::selectTab(int index) {
  index = std::clamp(index, 0, kTabCount - 1);
  if (index != tab_.value()) setTab(index);
  // Also done when the index is unchanged, so that the pager is brought to the tab in either case.
  if (movePager) movePager(index, false);
}

void EphemerisPageState::onPageChanged(int index) {
  index = std::clamp(index, 0, kTabCount - 1);
  setTab(index);
  // The tab is remembered on this path; selectTab and revealSection do not store it themselves.
  platform::Preferences::instance().setInt(kTabIndexKey, index);
  onTabShown(index);
}

void EphemerisPageState::onTabShown(int index) {
  if (index != 0 || prefetchStarted_) return;
  // Marked as started even if the hook is empty, so the prefetch is tried once per page.
  prefetchStarted_ = true;
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (hooks.prefetchEclipseFiles) hooks.prefetchEclipseFiles(kPrefetchDays);
}

void EphemerisPageState::restoreEphemerisPageIndex() {
  const std::optional<std::int64_t> stored = platform::Preferences::instance().getInt(kTabIndexKey);
  // A stored index out of range is dropped rather than clamped: 7 leaves the initial tab, not the
  // last one.
  if (!stored || *stored < 0 || *stored >= kTabCount) return;
  // Goes through setTab rather than onPageChanged, so that restoring does not write the preference
  // back.
  setTab(static_cast<int>(*stored));
  if (movePager) movePager(tab_.value(), false);
  onTabShown(tab_.value());
}

void EphemerisPageState::onSectionRequest() {
  std::optional<HomePanelRequest> request = HomePanelRequests::instance().take();
  if (request) revealSection(*request);
}

void EphemerisPageState::revealSection(const HomePanelRequest& request) {
  // Tested first, so that a request for the exposure tools neither closes the active tool nor
  // changes the tab.
  if (isExposureSectionKey(request.featurePath)) return;
  // Comes before the tab change, because closing puts the pager back on the old tab.
  if (active_) closeTool();
  restorePanelRest();
  const int index = std::clamp(request.tabIndex, 0, kTabCount - 1);
  if (index != tab_.value()) {
    setTab(index);
    if (movePager) movePager(index, pagerAttached && pagerAttached());
  }
  // An empty key asks for the tab alone.
  if (request.featurePath.empty()) return;
  if (request.openDirectly && request.featurePath == "ephemeris.astro.eclipses") {
    if (!showCard(EmbedKind::eclipse, request.option)) openEmbeddedTool(EmbedKind::eclipse);
    return;
  }
  if (request.openDirectly && request.featurePath == "ephemeris.aerospace.aircraft_transit") {
    if (!showCard(EmbedKind::airplaneTransit, false)) openEmbeddedTool(EmbedKind::airplaneTransit);
    return;
  }
  highlight_.setValue(request.featurePath);
  bump();
  // Starting a running timer restarts it, so a second request gets the full highlight time instead
  // of the rest of the first.
  highlightTimer_.start();
}

void EphemerisPageState::handleEmbedCardRequest() {
  EphemerisSlots& shared = EphemerisSlots::instance();
  const std::optional<EphemerisEmbedCard> request = shared.embedCardRequest.value();
  // Before the first frame the request stays in the slot, where afterFirstFrame finds it.
  if (!request || !firstFrameDone_) return;
  // Emptied before acting: this method listens to the slot itself, and a re-entry then finds
  // nothing to do. It also means that a request posted while the tool opens is not wiped.
  shared.embedCardRequest.setValue(std::nullopt);
  switch (*request) {
    case EphemerisEmbedCard::tideStation: openTideTool(EmbedKind::tideStation); break;
    case EphemerisEmbedCard::tideSearch: openTideTool(EmbedKind::tideSearch); break;
    case EphemerisEmbedCard::tideModel: openTideTool(EmbedKind::tideModel); break;
    case EphemerisEmbedCard::rocketLaunch: {
      // Only for a launch that is selected and shown on the map.
      if (!map::rocketLaunchShown().value()) return;
      if (tab_.value() != 3) {
        // Uses onPageChanged so that the tab is stored as if the user had turned to it.
        onPageChanged(3);
        // While a tool covers the tabs the pager is left alone; clearToolState brings it to the
        // current tab later.
        if (!active_ && pagerAttached && pagerAttached() && movePager) movePager(3, false);
      }
      openEmbeddedTool(EmbedKind::rocketLaunches);
      break;
    }
  }
}

void EphemerisPageState::onTrackEmbedId() {
  if (EphemerisSlots::instance().trackEmbedId.value()) {
    openEmbeddedTool(EmbedKind::track);
  } else if (active_ == EmbedKind::track) {
    // The test on the active tool keeps a cleared track from closing some other tool.
    closeTool();
  }
}

void EphemerisPageState::onPanoramaBuilder() {
  const bool set = EphemerisSlots::instance().panoramaPanelBuilder.value() != nullptr;
  if (set && active_ != EmbedKind::panorama) {
    openEmbeddedTool(EmbedKind::panorama);
  } else if (!set && active_ == EmbedKind::panorama) {
    closeTool();
  } else if (set) {
    // A new builder for the open panorama only needs a rebuild; openEmbeddedTool would clean up
    // the running tool first.
    bump();
  }
}

void EphemerisPageState::openTool(EmbedKind tool, const EmbedOptions& options) {
  if (!*alive_) return;
  if (embedGroup(tool) == EmbedGroup::list) {
    // The card is shown without the options; they count only when the tool is embedded instead.
    if (showCard(tool, false)) return;
  }
  openEmbeddedTool(tool, options);
}

void EphemerisPageState::storeArguments(EmbedKind tool, const EmbedOptions& options) {
  // Emptied first, so that nothing given to an earlier tool reaches this one.
  arguments_ = {};
  if (tool == EmbedKind::weatherForecast) {
    arguments_.weatherStart = options.weatherStart;
    arguments_.weatherEnd = options.weatherEnd;
    arguments_.weatherSection = options.weatherSection.value_or(WeatherForecastInitialCategory::all);
  }
  if (isShootTool(tool)) {
    // A window from 20:00 to 02:30 the next day gives 23,400,000 ms. The duration is negative if
    // the end lies before the start.
    if (options.shootStart && options.shootEnd) arguments_.shootDurationMs = options.shootStart->msecsTo(*options.shootEnd);
    arguments_.shootValue = options.shootValue;
    arguments_.shootStart = options.shootStart;
    arguments_.shootKeyTime = options.shootKeyTime;
    arguments_.firstPreset = options.firstPreset;
    arguments_.secondPreset = options.secondPreset;
    arguments_.dayCount = options.dayCount;
    // Set only together with a number of days, which is how shootRange recognises a whole-day
    // range.
    if (options.dayCount && options.shootStart) arguments_.startDay = options.shootStart->date();
  }
}

void EphemerisPageState::openEmbeddedTool(EmbedKind tool, const EmbedOptions& options) {
  if (!*alive_) return;
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  // Previews survive only when the same shoot tool is opened again: timelapse over timelapse keeps
  // them, sequence over timelapse clears them.
  if ((!isShootTool(tool) || active_ != tool) && hooks.clearShootPreviews) hooks.clearShootPreviews();
  // Has to precede storeArguments: the clean-up may close the tool, and clearToolState empties the
  // arguments. It runs even when the same tool is opened again.
  if (active_) cleanUpEphemerisTool(*active_);
  storeArguments(tool, options);
  active_ = tool;
  EphemerisSlots& shared = EphemerisSlots::instance();
  shared.activeEmbedKind.setValue(tool);
  eclipseToolActive().setValue(tool == EmbedKind::eclipse);
  // Called for every tool, so that changing from a station tool to another one switches the
  // satellites off.
  showLiveSatellites(tool == EmbedKind::stationPasses || tool == EmbedKind::stationTransits);
  bump();
  // Follows the new tool and its arguments, since the title and the accessory are worked out from
  // them.
  publishHeader();
  // Comes before the rest level, which belongs to the profile the panel holds.
  applyPanelProfile(true);
  if (options.restoreRest) {
    restorePanelRest();
  } else {
    expandPanelCompact();
  }
}

void EphemerisPageState::clearToolState(bool publish) {
  EphemerisSlots& shared = EphemerisSlots::instance();
  // A copy, because the steps below can re-enter: clearing the track slot calls onTrackEmbedId,
  // which still sees the track as active and closes it again, resetting active_ before this call
  // goes on.
  const std::optional<EmbedKind> closing = active_;
  shared.activeEmbedKind.setValue(std::nullopt);
  eclipseToolActive().setValue(false);
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  showLiveSatellites(false);
  if (closing && isShootTool(*closing) && hooks.clearShootPreviews) hooks.clearShootPreviews();
  if (closing) {
    if (*closing == EmbedKind::track) shared.trackEmbedId.setValue(std::nullopt);
    // The simulation leaves once this close has been drawn (once, though
    // the tool's clean-up may close it again on the way).
    if (*closing == EmbedKind::panorama && !shared.leavePanoramaScheduled) {
      shared.leavePanoramaScheduled = true;
      platform::FrameScheduler& frames = platform::FrameScheduler::instance();
      // Captures nothing of the page, so it may run after the page has gone.
      frames.addPostFrameCallback([] {
        EphemerisSlots& host = EphemerisSlots::instance();
        // Lowered before leaving, so that a panorama closed during that call can schedule its own
        // exit.
        host.leavePanoramaScheduled = false;
        // Called through a copy, so the action may clear or replace its own slot.
        if (const std::function<void()> leave = host.leavePanorama) leave();
      });
      frames.scheduleFrame();
    }
    if (isTideTool(*closing)) {
      shared.tideToolReturn = nullptr;
      // The back action is withdrawn only if this page installed it.
      if (shared.tideToolBackOwner == this) {
        shared.tideToolBack = nullptr;
        shared.tideToolBackOwner = nullptr;
      }
    }
    cleanUpEphemerisTool(*closing);
  }
  // Reset before the profile and the header are worked out, since both depend on which tool is
  // active.
  active_.reset();
  arguments_ = {};
  // The pager starts again at the current tab.
  if (movePager) movePager(tab_.value(), false);
  bump();
  applyPanelProfile(true);
  if (publish) publishHeader();
}

void EphemerisPageState::closeTool() {
  EphemerisSlots& shared = EphemerisSlots::instance();
  if (!*alive_) {
    if (shared.headerCloseOwner == this) {
      shared.headerShown.setValue(false);
      shared.headerTitle.setValue(std::nullopt);
      shared.ephemerisHeaderAccessory.setValue(nullptr);
      shared.headerClose = nullptr;
      shared.headerCloseOwner = nullptr;
    }
    return;
  }
  clearToolState(true);
}

void EphemerisPageState::reopenTool(EphemerisFullscreenKind group) {
  EphemerisSlots& shared = EphemerisSlots::instance();
  if (!*alive_) {
    if (shared.reopenEphemerisToolOwner == this) {
      shared.reopenEphemerisTool = nullptr;
      shared.reopenEphemerisToolOwner = nullptr;
    }
    return;
  }
  const EmbedKind tool = fullscreenTool(group);
  // Done even if this tool is not the active one, so that its card opens without leftovers of an
  // earlier use.
  cleanUpEphemerisTool(tool);
  if (active_) closeTool();
  if (!showCard(tool, false)) openEmbeddedTool(tool);
}

QString EphemerisPageState::toolTitle(EmbedKind tool) const {
  // Without a text lookup the key itself serves as the title. Passing data() works because the
  // keys are string literals and so end in a null character.
  const QString base = text ? text(embedTitleKey(tool)) : QString::fromLatin1(embedTitleKey(tool).data());
  if (tool == EmbedKind::alignmentResults) {
    const std::optional<int> selected = alignmentOverlayState().selectedHit.value();
    // With 7 hits and index 2 selected the title ends in "3 / 7"; without a valid selection it
    // ends in "7".
    return base + QStringLiteral(" · ") + QString::fromStdString(resultPositionText(alignmentHits_, selected));
  }
  if (tool == EmbedKind::tideSearch) {
    const EmbeddedResultList& results = ephemerisTideSearchResultsPort.get().tideSearchResults;
    // Until a search has run, or while a hook is empty, the title stays without a position.
    if (results.searched && results.count && results.selected && results.searched()) {
      return base + QStringLiteral(" · ") + QString::fromStdString(resultPositionText(results.count(), results.selected()));
    }
  }
  return base;
}

std::shared_ptr<const EphemerisHeaderAccessory> EphemerisPageState::alignmentNavigator() {
  const std::optional<int> selected = alignmentOverlayState().selectedHit.value();
  const int count = alignmentHits_;
  ResultNavigatorRecord record;
  // Left unset without a valid selection, so that the record then carries just the count.
  if (selected && *selected >= 0 && *selected < count) record.positionText = resultPositionText(count, selected);
  record.countKey = "station_passes_result_count";
  record.count = count;
  record.previousTooltipKey = "align_results_previous_spot";
  record.nextTooltipKey = "align_results_next_spot";
  // Steps do not wrap: with 5 hits and index 4 selected only the previous button works. With hits
  // but no selection both work, leading to the last and the first hit.
  record.previousEnabled = resultStepTarget(count, selected, -1).has_value();
  record.nextEnabled = resultStepTarget(count, selected, 1).has_value();
  // The header may outlive the page by a frame.
  const std::shared_ptr<const bool> alive = alive_;
  EphemerisPageState* self = this;
  record.onPrevious = [self, alive] {
    if (*alive) self->stepAlignmentResult(-1);
  };
  record.onNext = [self, alive] {
    if (*alive) self->stepAlignmentResult(1);
  };
  record.onToggleLevel = [self, alive] {
    if (*alive) self->togglePanelLevel();
  };
  return std::make_shared<const EphemerisHeaderAccessory>(
      EphemerisHeaderAccessory{.kind = "navigator", .build = {}, .navigator = std::move(record)});
}

std::shared_ptr<const EphemerisHeaderAccessory> EphemerisPageState::tideSearchNavigator() {
  const EmbeddedResultList& results = ephemerisTideSearchResultsPort.get().tideSearchResults;
  // Without all four hooks, a finished search and at least one hit there is no navigator.
  if (!results.searched || !results.count || !results.selected || !results.select) return nullptr;
  const int count = results.count();
  if (!results.searched() || count == 0) return nullptr;
  const std::optional<int> selected = results.selected();
  ResultNavigatorRecord record;
  if (selected && *selected >= 0 && *selected < count) record.positionText = resultPositionText(count, selected);
  record.countKey = "tsearch_count";
  record.countArgument = "n";
  record.count = count;
  record.previousTooltipKey = "align_results_previous_date";
  record.nextTooltipKey = "align_results_next_date";
  const std::optional<int> previous = resultStepTarget(count, selected, -1);
  const std::optional<int> next = resultStepTarget(count, selected, 1);
  record.previousEnabled = previous.has_value();
  record.nextEnabled = next.has_value();
  const std::shared_ptr<const bool> alive = alive_;
  // Copied, so that the buttons do not depend on the port's record after this call.
  const std::function<void(int)> select = results.select;
  // The target is fixed when the navigator is built, whereas the alignment buttons work theirs out
  // when pressed. The header must therefore be published again after each change of hits or
  // selection, as followTideSearchResults does.
  if (previous) {
    record.onPrevious = [alive, select, target = *previous] {
      if (*alive) select(target);
    };
  }
  if (next) {
    record.onNext = [alive, select, target = *next] {
      if (*alive) select(target);
    };
  }
  EphemerisPageState* self = this;
  record.onToggleLevel = [self, alive] {
    if (*alive) self->togglePanelLevel();
  };
  return std::make_shared<const EphemerisHeaderAccessory>(
      EphemerisHeaderAccessory{.kind = "navigator", .build = {}, .navigator = std::move(record)});
}

void EphemerisPageState::followTideSearchResults() {
  platform::Listenable* changes = ephemerisTideSearchResultsPort.get().tideSearchResults.changes;
  if (changes == nullptr) return;
  // refreshToolHeader: the title's position and the navigator follow the hits.
  listening_.push_back(changes->addListener([this] {
    if (active_ == EmbedKind::tideSearch) publishHeader();
  }));
}

void EphemerisPageState::followAlignmentHits() {
  AlignmentOverlayState& overlay = alignmentOverlayState();
  // Read before subscribing, so that the first notice is compared with the real count. The slot
  // must hold a list, if only an empty one, because its pointer is dereferenced untested.
  alignmentHits_ = static_cast<int>(overlay.publishedHits.value()->size());
  const auto changed = [this] {
    const int hits = static_cast<int>(alignmentOverlayState().publishedHits.value()->size());
    if (hits != alignmentHits_) {
      // A new count can change the panel profile as well as the header; a new selection changes
      // only the header.
      setAlignmentHitCount(hits);
    } else if (active_ == EmbedKind::alignmentResults) {
      // Another selection: the title and the navigator's position.
      publishHeader();
    }
  };
  listening_.push_back(overlay.publishedHits.addListener(changed));
  listening_.push_back(overlay.selectedHit.addListener(changed));
}

std::optional<ShootRangeRecord> EphemerisPageState::shootRange(EmbedKind tool) const {
  if (tool != EmbedKind::timelapse && tool != EmbedKind::sequence && tool != EmbedKind::multiDay) return std::nullopt;
  const EmbedArguments& given = arguments_;
  // Tested before the time window, since a multi-day shoot carries a start time too and would
  // otherwise show as a window when an end is given.
  if (given.startDay && given.dayCount) {
    const QDateTime first(*given.startDay, QTime(0, 0));
    // Both ends are included, hence the minus 1: three days from the 10th end on the 12th.
    return ShootRangeRecord{tool, first, first.addDays(*given.dayCount - 1), true};
  }
  if (given.shootStart && given.shootDurationMs) {
    // Gives back the end time from which storeArguments worked out the duration.
    return ShootRangeRecord{tool, *given.shootStart, given.shootStart->addMSecs(*given.shootDurationMs), false};
  }
  return std::nullopt;
}

std::shared_ptr<const EphemerisHeaderAccessory> EphemerisPageState::toolAccessory(EmbedKind tool) {
  if (tool == EmbedKind::alignmentResults) return alignmentNavigator();
  if (tool == EmbedKind::tideSearch) return tideSearchNavigator();
  // A shoot tool without a complete range falls through to the hook like the remaining tools.
  if (std::optional<ShootRangeRecord> range = shootRange(tool)) {
    return std::make_shared<const EphemerisHeaderAccessory>(
        EphemerisHeaderAccessory{.kind = "shootRange", .build = {}, .navigator = std::nullopt, .shootRange = range});
  }
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (!hooks.toolAccessory) return nullptr;
  std::function<QWidget*(QWidget*)> build = hooks.toolAccessory(tool, arguments_);
  if (!build) return nullptr;
  return std::make_shared<const EphemerisHeaderAccessory>(
      EphemerisHeaderAccessory{std::string(embedKindName(tool)), std::move(build)});
}

void EphemerisPageState::publishHeader() {
  EphemerisSlots& shared = EphemerisSlots::instance();
  // An active tool takes the header ahead of the sky-search results; these get it back when the
  // tool closes and they are still shown.
  if (active_) {
    shared.headerShown.setValue(true);
    shared.headerClose = [this] { closeTool(); };
    shared.headerCloseOwner = this;
    shared.headerTitle.setValue(toolTitle(*active_));
    shared.ephemerisHeaderAccessory.setValue(toolAccessory(*active_));
  } else if (!resultsShown_) {
    shared.headerShown.setValue(false);
    shared.headerClose = nullptr;
    shared.headerCloseOwner = nullptr;
    shared.headerTitle.setValue(std::nullopt);
    shared.ephemerisHeaderAccessory.setValue(nullptr);
  } else {
    shared.headerShown.setValue(true);
    shared.headerClose = [this] { showSkySearchResults(false); };
    shared.headerCloseOwner = this;
    // The sky search is not built in this version: its results have no title of their own.
    shared.headerTitle.setValue(QString());
    shared.ephemerisHeaderAccessory.setValue(nullptr);
  }
}

EphemerisShown EphemerisPageState::shownKind() const {
  // The results come first here, unlike in publishHeader: with both present the panel follows the
  // results while the header names the tool.
  if (resultsShown_) return EphemerisShown::skySearchResults;
  if (!active_) return EphemerisShown::tabs;
  // Alignment results without hits fall to the other tools' profile, which has no stop at level 1.
  if (*active_ == EmbedKind::tideSearch || (*active_ == EmbedKind::alignmentResults && alignmentHits_ > 0)) {
    return EphemerisShown::tallTool;
  }
  return EphemerisShown::otherTool;
}

void EphemerisPageState::applyPanelProfile(bool snap) {
  const common::ScaleStepProfile wanted = ephemerisPanelProfile(shownKind());
  if (!host_.profile || !host_.setProfile) return;
  const common::ScaleStepProfile current = host_.profile();
  // An unchanged profile is not handed over again, so the panel keeps its level and no rest level
  // is stored.
  if (current == wanted) return;
  // The level the panel rests at under a profile with a rest key is kept for it.
  if (current.preferenceKey && host_.storeRestLevel && common::isOnValueStop(current, level_.value())) {
    // Stored before the new profile is set, because snapping may move the level away.
    host_.storeRestLevel(*current.preferenceKey, std::clamp(level_.value(), 0.0, 4.0));
  }
  host_.setProfile(wanted, snap);
}

void EphemerisPageState::togglePanelLevel() {
  // Without a profile from the host the toggle uses the one that fits what is shown.
  const common::ScaleStepProfile profile = host_.profile ? host_.profile() : ephemerisPanelProfile(shownKind());
  const double target = togglePanelTarget(profile, level_.value());
  if (host_.setLevel) host_.setLevel(target);
  // Stores the target rather than level_, which is animated and may still be on its way.
  if (profile.preferenceKey && host_.storeRestLevel) host_.storeRestLevel(*profile.preferenceKey, std::clamp(target, 0.0, 4.0));
}

void EphemerisPageState::setAlignmentHitCount(int hits) {
  if (hits == alignmentHits_) return;
  alignmentHits_ = hits;
  // For another tool the count is only remembered; shownKind and the title use it when the
  // alignment results open.
  if (active_ == EmbedKind::alignmentResults) {
    applyPanelProfile(true);
    publishHeader();
  }
}

void EphemerisPageState::showSkySearchResults(bool shown) {
  if (shown != resultsShown_) {
    // Set before applyPanelProfile, which picks the profile from this flag.
    resultsShown_ = shown;
    if (!shown && movePager) movePager(tab_.value(), false);
    bump();
    // Showing the results snaps the panel to an allowed level; hiding them leaves the level where
    // it is.
    applyPanelProfile(shown);
    if (host_.setResultsShown) host_.setResultsShown(shown);
  }
  // Published even when nothing changed, so that a repeated call renews the header.
  publishHeader();
}

void EphemerisPageState::setPanelProfile(const common::ScaleStepProfile& profile, bool snap) {
  if (host_.setProfile) host_.setProfile(profile, snap);
}

void EphemerisPageState::setResultsShown(bool shown) { showSkySearchResults(shown); }

void EphemerisPageState::restorePanelRest() {
  if (host_.restorePanelRest) host_.restorePanelRest();
}

void EphemerisPageState::expandPanelCompact() {
  if (host_.expandPanelCompact) host_.expandPanelCompact();
}

void EphemerisPageState::setPanelLevel(double level) {
  // Takes in the level without calling the host back. Repeats are dropped, so that an unchanged
  // level causes no rebuild.
  if (level == level_.value()) return;
  level_.setValue(level);
  EphemerisSlots::instance().toolExpansion.setValue(toolFrameFactors(level).e);
  bump();
}

std::optional<double> EphemerisPageState::readSkySearchResultsRest() {
  const std::string key = *ephemerisPanelProfile(EphemerisShown::skySearchResults).preferenceKey;
  EphemerisSlots& shared = EphemerisSlots::instance();
  const auto held = [this, &key] { return host_.heldRestLevel && host_.heldRestLevel(key).has_value(); };
  // A level the host already holds wins over the stored one, and a key asked for before is not
  // read again, not even by a later page.
  if (shared.requestedRestKeys.contains(key) || held()) return std::nullopt;
  // Noted before reading, so that a missing preference also counts as asked for.
  shared.requestedRestKeys.insert(key);
  const std::optional<double> stored = platform::Preferences::instance().getDouble(key);
  if (!stored || held()) return std::nullopt;
  // A stored 5.2 becomes 4.
  const double level = std::clamp(*stored, 0.0, 4.0);
  if (host_.holdRestLevel) host_.holdRestLevel(key, level);
  return level;
}

void EphemerisPageState::restoreSkySearchResultsRest() {
  const std::optional<double> stored = readSkySearchResultsRest();
  if (!stored || !*alive_ || !resultsShown_ || !host_.profile || !host_.setLevel) return;
  const common::ScaleStepProfile profile = host_.profile();
  // If the panel holds a profile with another key, or with none, the sky-search level must not be
  // applied to it.
  if (profile.preferenceKey != ephemerisPanelProfile(EphemerisShown::skySearchResults).preferenceKey) return;
  host_.setLevel(common::openingStep(profile, stored, level_.value()));
}

void EphemerisPageState::openTideTool(EmbedKind tool) {
  if (!*alive_ || !isTideTool(tool)) return;
  // Runs at every opening of a tide tool, so installing has to bear repetition.
  installTideMarkerOverlay();
  EphemerisSlots& shared = EphemerisSlots::instance();
  shared.tideToolBack = [this] { closeTideTool(); };
  shared.tideToolBackOwner = this;
  // Tide tools are not list tools, so this goes straight to embedding, and the default options
  // bring the panel to its rest level.
  openTool(tool);
}

void EphemerisPageState::closeTideTool() {
  if (!*alive_) return;
  // Taken before closing, which clears it.
  const std::function<void()> back = EphemerisSlots::instance().tideToolReturn;
  closeTool();
  // Called after closing, so that a tool opened by the return action is not closed again here.
  if (back) back();
}

void EphemerisPageState::stepAlignmentResult(int step) {
  if (!*alive_ || step == 0) return;
  map::AlignmentMarks& marks = map::alignmentMarks();
  const int count = static_cast<int>(marks.results().size());
  // Only the sign of the step counts: 5 moves one hit on, just as 1 does.
  const std::optional<int> target = resultStepTarget(count, marks.selectedIndex().value(), step > 0 ? 1 : -1);
  if (!target) return;
  // The point, the view size and the pin are read before the selection changes, so listeners that
  // react to it cannot affect them.
  const common::GeoPoint point = marks.results()[static_cast<std::size_t>(*target)].point;
  const std::optional<MapViewSize> size = homeMapViewSize();
  const std::optional<common::GeoPoint> pin = map::homeMapCameraState().cameraPinPoint.value();
  marks.selectAlignmentResult(*target);
  // The selection is held in two places, and both must agree: the steps count from the marks,
  // while the header reads this one and is published again when it changes.
  alignmentOverlayState().selectedHit.setValue(*target);
  keepPointInView(point, size, pin);
}

}  // namespace orvane::planning
