/*
 * Connects the ephemeris page to the date-time panel, the feature tour, the eclipse file store and
 * the map's layer switches. The page factory wraps the panel's state in a set of callbacks,
 * through which the page reads and moves the panel. The remaining hooks are merged into a shared
 * port, and two flag listeners close a tool when its map overlay goes off.
 */
#include "root/startup/install_ephemeris_page.h"

#include <QDateTime>

#include "common/context/core/scale_step_profile.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_slider_state.h"
#include "home/tour/feature_anchor_registry.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "map/state/home_map_layer_flags.h"
#include "planning/ephemeris/core/ephemeris_panel_rules.h"
#include "planning/ephemeris/ephemeris_map_overlay.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::root {
namespace {

// The panel's callbacks as the ephemeris page calls them.
planning::EphemerisPanelHost panelHost(home::DateTimePanelState& state) {
  // The callbacks hold the state by reference and its slider by plain pointer, and own neither.
  // They must not be called after the panel state is gone.
  home::TimeSliderState* slider = &state.slider();
  planning::EphemerisPanelHost host;
  host.level = [&state] { return state.level; };
  host.dragStart = [&state] { state.handleDragStart(); };
  host.dragUpdate = [&state](double delta) { state.handleDragUpdate(delta); };
  host.dragEnd = [&state](double velocity) { state.handleDragEnd(velocity); };
  // The rest never folds a panel that is open further than it: a tool opened
  // from a tile of the open panel shows where the tile was.
  host.restorePanelRest = [slider] {
    const common::ScaleStepProfile& profile = slider->stepProfile();
    // The stored step is looked up under the profile's own key, so each profile key has its own
    // rest. The slider's current step goes in as well, which lets the result respect a panel that
    // is already open.
    const std::optional<double> stored = home::TimeSliderState::storedStepFor(profile.preferenceKey);
    slider->setTimeScaleStep(common::openingStep(profile, stored, slider->scaleStep()));
  };
  host.expandPanelCompact = [slider] { slider->setTimeScaleStep(4); };
  host.setLevel = [slider](double level) { slider->setTimeScaleStep(level); };
  host.setResultsShown = [&state](bool shown) { state.onToolPageActiveChanged(shown); };
  host.profile = [slider] { return slider->stepProfile(); };
  host.setProfile = [slider](const common::ScaleStepProfile& profile, bool snap) {
    // The profile is set before the listeners are told, so a listener that reads it back gets the
    // new one.
    slider->setStepProfile(profile, snap);
    slider->notifyChanged();
  };
  host.storeRestLevel = [](const std::string& key, double level) { home::TimeSliderState::persistStep(key, level); };
  host.heldRestLevel = [](const std::string& key) -> std::optional<double> {
    const std::map<std::string, double>& steps = home::TimeSliderState::storedSteps();
    // Uses find because the map's index operator would insert a missing key with level 0, which
    // would then pass for a held rest.
    const auto found = steps.find(key);
    return found == steps.end() ? std::nullopt : std::optional<double>(found->second);
  };
  // Writes straight to the map that heldRestLevel reads, without going through persistStep as
  // storeRestLevel does.
  host.holdRestLevel = [](const std::string& key, double level) { home::TimeSliderState::storedSteps()[key] = level; };
  return host;
}

// Switching the rockets or the satellites off on the map closes the tool
// that draws on them.
void closeToolsWithTheirOverlays() {
  // The handles stay in this static list so that the listeners last as long as the process. A list
  // that is not empty also marks the work as done, so a second install adds no duplicate
  // listeners.
  static std::vector<platform::ListenerHandle> listening;
  if (!listening.empty()) return;
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  listening.push_back(flags.liveRockets.addListener([&flags] {
    // Runs on a change in either direction but acts only when the flag is now off; switching the
    // layer on opens no tool.
    if (!flags.liveRockets.value()) planning::closeToolForMapOverlay(planning::EphemerisMapOverlay::rockets);
  }));
  listening.push_back(flags.liveSatellites.addListener([&flags] {
    if (!flags.liveSatellites.value()) planning::closeToolForMapOverlay(planning::EphemerisMapOverlay::satellites);
  }));
}

}  // namespace

void installEphemerisPagePorts() {
  home::dateTimePanelSections().ephemerisPage = [](home::DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new planning::EphemerisPage(panelHost(state), parent);
  };
  // Starts from the hooks already in the port. installEphemerisStatePorts fills other members of
  // the same port in the same way, so the two can run in either order without erasing each other's
  // hooks.
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  hooks.addTourAnchor = [](const std::string& id, QWidget* control, std::function<void()> activate) {
    home::registerFeatureAnchor(id, control, std::move(activate));
  };
  hooks.removeTourAnchor = [](const std::string& id, const QWidget* control) { home::unregisterFeatureAnchor(id, control); };
  hooks.prefetchEclipseFiles = [](int days) {
    const std::int64_t from = QDateTime::currentMSecsSinceEpoch();
    // Days become milliseconds: 2 days give 172,800,000. The cast comes before the multiplication
    // because 25 days already make 2,160,000,000, more than a 32-bit int can hold.
    const std::int64_t to = from + static_cast<std::int64_t>(days) * 86'400'000;
    // The times are passed as parameters, which the coroutine copies into its own frame. Captures
    // would live in the temporary lambda, which is gone once this statement ends while the task
    // may still be running.
    platform::runDetached([](std::int64_t from, std::int64_t to) -> QCoro::Task<> {
      try {
        co_await planning::EclipseFileStore::instance().prefetchEclipseFiles(from, to);
      } catch (const std::exception& error) {
        // A convenience: a failure only leaves fewer eclipse files offline.
        platform::logLine(std::string("[ephemeris] eclipse prefetch failed: ") + error.what());
      }
    }(from, to));
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
  closeToolsWithTheirOverlays();
}

}  // namespace orvane::root
