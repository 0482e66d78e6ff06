#include "root/startup/install_ephemeris_page.h"

#include <map>
#include <optional>
#include <string>

#include "common/context/core/scale_step_profile.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_slider_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"

namespace orvane::root {
namespace {

// The panel's callbacks as the ephemeris page calls them.
planning::EphemerisPanelHost panelHost(home::DateTimePanelState& state) {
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
    const std::optional<double> stored = home::TimeSliderState::storedStepFor(profile.preferenceKey);
    slider->setTimeScaleStep(common::openingStep(profile, stored, slider->scaleStep()));
  };
  host.expandPanelCompact = [slider] { slider->setTimeScaleStep(4); };
  host.setLevel = [slider](double level) { slider->setTimeScaleStep(level); };
  host.setResultsShown = [&state](bool shown) { state.onToolPageActiveChanged(shown); };
  host.profile = [slider] { return slider->stepProfile(); };
  host.setProfile = [slider](const common::ScaleStepProfile& profile, bool snap) {
    slider->setStepProfile(profile, snap);
    slider->notifyChanged();
  };
  host.storeRestLevel = [](const std::string& key, double level) { home::TimeSliderState::persistStep(key, level); };
  host.heldRestLevel = [](const std::string& key) -> std::optional<double> {
    const std::map<std::string, double>& steps = home::TimeSliderState::storedSteps();
    const auto found = steps.find(key);
    return found == steps.end() ? std::nullopt : std::optional<double>(found->second);
  };
  host.holdRestLevel = [](const std::string& key, double level) { home::TimeSliderState::storedSteps()[key] = level; };
  return host;
}

}  // namespace

void installEphemerisPagePorts() {
  home::dateTimePanelSections().ephemerisPage = [](home::DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new planning::EphemerisPage(panelHost(state), parent);
  };
}

}  // namespace orvane::root
