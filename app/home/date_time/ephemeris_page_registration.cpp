/*
 * Connects the planning area's ephemeris page to the home screen by handing over function objects,
 * so neither side has to know the other's widgets. registerEphemerisPage() installs the builder
 * that makes the page for a panel, adds the year dialog to the sky search port and fills the hooks
 * port. Each page built gets a host of its own from panelHost(), whose lambdas refer to that
 * panel's state, so the state must outlive the page. The map and pixel ratio hooks look up the
 * current home page at each call and answer nullopt while there is nothing to measure.
 */
#include "home/date_time/ephemeris_page_registration.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <map>
#include <optional>
#include <string>

#include "common/context/core/scale_step_profile.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_slider_state.h"
#include "home/page/home_page.h"
#include "home/shell/home_page_slot.h"
#include "home/sky_search/ports.h"
#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "home/sky_search/ui/sky_search_year_dialog.h"
#include "home/tour/feature_anchor_registry.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "planning/ephemeris/ephemeris_page_factory.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

// The panel's callbacks as the ephemeris page calls them.
planning::EphemerisPanelHost panelHost(DateTimePanelState& state) {
  // The lambdas copy this pointer and keep a reference to the state, so both must stay alive for
  // as long as the host is used.
  TimeSliderState* slider = &state.slider();
  planning::EphemerisPanelHost host;
  host.level = [&state] { return state.level; };
  host.dragStart = [&state] { state.handleDragStart(); };
  host.dragUpdate = [&state](double delta) { state.handleDragUpdate(delta); };
  host.dragEnd = [&state](double velocity) { state.handleDragEnd(velocity); };
  // The rest never folds a panel that is open further than it: a tool opened
  // from a tile of the open panel shows where the tile was.
  host.restorePanelRest = [slider] {
    // Read at the call, since the page can change the profile through setProfile. The opening step
    // then follows from the profile, the step stored under its key, if there is one, and the step
    // the panel stands at now.
    const common::ScaleStepProfile& profile = slider->stepProfile();
    const std::optional<double> stored = TimeSliderState::storedStepFor(profile.preferenceKey);
    slider->setTimeScaleStep(common::openingStep(profile, stored, slider->scaleStep()));
  };
  host.expandPanelCompact = [slider] { slider->setTimeScaleStep(4); };
  host.setLevel = [slider](double level) { slider->setTimeScaleStep(level); };
  host.setResultsShown = [&state](bool shown) { state.onToolPageActiveChanged(shown); };
  host.profile = [slider] { return slider->stepProfile(); };
  host.setProfile = [slider](const common::ScaleStepProfile& profile, bool snap) {
    slider->setStepProfile(profile, snap);
    // Told after the profile is in place, so that listeners read the new one.
    slider->notifyChanged();
  };
  host.storeRestLevel = [](const std::string& key, double level) { TimeSliderState::persistStep(key, level); };
  host.heldRestLevel = [](const std::string& key) -> std::optional<double> {
    // Looked up with find(), because operator[] would add a level of 0 for an unknown key.
    // holdRestLevel writes to this same map without going through persistStep().
    const std::map<std::string, double>& steps = TimeSliderState::storedSteps();
    const auto found = steps.find(key);
    return found == steps.end() ? std::nullopt : std::optional<double>(found->second);
  };
  host.holdRestLevel = [](const std::string& key, double level) { TimeSliderState::storedSteps()[key] = level; };
  return host;
}

}  // namespace

void registerEphemerisPage() {
  // The page is the planning area's, which hands it over by its factory.
  dateTimePanelSections().ephemerisPage = [](DateTimePanelState& state, QWidget* parent) -> QWidget* {
    // Asked for when a page is wanted, not at registration, so the factory may be filled later.
    // While it is empty the section gets a null page.
    const planning::EphemerisPageFactory& build = planning::ephemerisPageFactory();
    return build ? build(panelHost(state), parent) : nullptr;
  };
  // Takes what the port already holds, changes one member and fills it again, so the other members
  // survive. Filling with a fresh SkySearchPort would drop them.
  SkySearchPort search = skySearchPort.filled() ? skySearchPort.get() : SkySearchPort{};
  search.chooseYears = yearDialogContent;
  skySearchPort.fill(std::move(search));

  planning::EphemerisPageHooks hooks;
  hooks.addTourAnchor = [](const std::string& id, QWidget* control, std::function<void()> activate) {
    registerFeatureAnchor(id, control, std::move(activate));
  };
  hooks.removeTourAnchor = [](const std::string& id, const QWidget* control) { unregisterFeatureAnchor(id, control); };
  hooks.prefetchEclipseFiles = [](int days) {
    const std::int64_t from = QDateTime::currentMSecsSinceEpoch();
    // Widened to 64 bits before multiplying: 30 days are 2,592,000,000 ms, more than a 32-bit int
    // can hold.
    const std::int64_t to = from + static_cast<std::int64_t>(days) * 86'400'000;
    // The bounds are parameters, not captures. Parameters are copied into the coroutine's frame,
    // while the closure is a temporary that is gone after this statement, when the coroutine may
    // still be suspended.
    platform::runDetached([](std::int64_t from, std::int64_t to) -> QCoro::Task<> {
      try {
        co_await planning::EclipseFileStore::instance().prefetchEclipseFiles(from, to);
      } catch (const std::exception& error) {
        // A convenience: a failure only leaves fewer eclipse files offline.
        platform::logLine(std::string("[ephemeris] eclipse prefetch failed: ") + error.what());
      }
    }(from, to));
  };
  hooks.mapViewSize = []() -> std::optional<std::pair<double, double>> {
    auto* page = dynamic_cast<HomePage*>(currentHomePage());
    const QWidget* map = page ? page->homeMapContext() : nullptr;
    if (!map || !map->isVisible()) return std::nullopt;
    // In device-independent pixels; viewPixelRatio gives the factor to physical ones.
    return std::pair<double, double>(map->width(), map->height());
  };
  hooks.mapViewOrigin = []() -> std::optional<std::pair<double, double>> {
    auto* page = dynamic_cast<HomePage*>(currentHomePage());
    const QWidget* map = page ? page->homeMapContext() : nullptr;
    if (!map || !map->isVisible()) return std::nullopt;
    // Global screen coordinates: a place inside another widget needs that widget's own global
    // origin subtracted.
    const QPoint origin = map->mapToGlobal(QPoint(0, 0));
    return std::pair<double, double>(origin.x(), origin.y());
  };
  hooks.viewPixelRatio = []() -> std::optional<double> {
    auto* page = currentHomePage();
    // windowHandle() is null until the top-level widget has a native window, so each link is
    // tested before use.
    if (page && page->window() && page->window()->windowHandle()) return page->window()->windowHandle()->devicePixelRatio();
    return std::nullopt;
  };
  hooks.buildSkySearchResults = [](QWidget* parent) -> QWidget* {
    return new SkySearchResultsPane(SkySearchService::instance(), parent);
  };
  hooks.skySearchHoldsResults = [] { return SkySearchService::instance().results().has_value(); };
  hooks.skySearchActive = [] { return SkySearchService::instance().target().has_value(); };
  hooks.skySearchRun = [] { return SkySearchService::instance().generation(); };
  hooks.skySearchChanges = &SkySearchService::instance();
  // Comes last because the hooks are moved into the port: a hook set on the local afterwards would
  // not reach it.
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::home
