/*
 * Keeps the home workspace settings in memory, tells listeners about changes and stores the
 * lasting ones as preferences. The member setters change a field and notify; the free functions
 * call them and then write to the store, mostly only when the setter reports a change. Loading
 * happens in the constructor and accepts the keys only under the current version, which is why
 * each write marks the version first. The maximised pane and the last layout live in memory alone.
 */
#include "home/shell/home_workspace_state.h"

#include <string>

#include "platform/core/preferences.h"

namespace orvane::home {

namespace {

constexpr std::int64_t kWorkspaceSettingsVersion = 1;

// A missing key or a name that `parse` does not know leaves `field` as it was, so one bad entry
// costs only its own setting and not the rest.
template <typename T, typename Parse>
void readNamed(const platform::Preferences& preferences, const char* key, Parse parse, T& field) {
  const std::optional<std::string> stored = preferences.getString(key);
  if (!stored) return;
  if (const std::optional<T> value = parse(*stored)) field = *value;
}

void readFraction(const platform::Preferences& preferences, const char* key, double& field) {
  if (const std::optional<double> stored = preferences.getDouble(key)) field = normalizeMapFraction(stored);
}

// Decides whether a setter notifies. NaN never equals itself and would count as a change on each
// call, so fractions are normalised before they get here.
template <typename T>
bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

const char* fractionKey(WorkspaceAxis axis) {
  return axis == WorkspaceAxis::horizontal ? kWorkspaceHorizontalFractionKey : kWorkspaceVerticalFractionKey;
}

}  // namespace

HomeWorkspaceState& HomeWorkspaceState::instance() {
  static HomeWorkspaceState state{ProcessStore{}};
  return state;
}

HomeWorkspaceState::HomeWorkspaceState(platform::Preferences& preferences) : preferences_(&preferences) {
  load(preferences);
}

// Leaves `preferences_` null, which makes `preferences()` look up the process's store on each
// call.
HomeWorkspaceState::HomeWorkspaceState(ProcessStore) { load(platform::Preferences::instance()); }

platform::Preferences& HomeWorkspaceState::preferences() const {
  return preferences_ != nullptr ? *preferences_ : platform::Preferences::instance();
}

void HomeWorkspaceState::load(const platform::Preferences& preferences) {
  // Settings written by another layout of these keys are not read at all.
  if (preferences.getInt(kWorkspaceVersionKey) != kWorkspaceSettingsVersion) return;
  readNamed(preferences, kWorkspacePresentationKey, workspacePresentationNamed, settings_.presentation);
  readNamed(preferences, kWorkspaceArrangementKey, workspaceArrangementNamed, settings_.arrangement);
  readNamed(preferences, kWorkspaceOrderKey, workspacePaneOrderNamed, settings_.paneOrder);
  readFraction(preferences, kWorkspaceHorizontalFractionKey, settings_.horizontalMapFraction);
  readFraction(preferences, kWorkspaceVerticalFractionKey, settings_.verticalMapFraction);
  readNamed(preferences, kWorkspaceFocusedPaneKey, workspacePaneNamed, settings_.focusedPane);
  readNamed(preferences, kWorkspaceDateTimePaneKey, workspacePaneNamed, settings_.dateTimePane);
}

// Replaces the settings without notifying, so listeners do not hear of the reload.
void HomeWorkspaceState::reloadForTesting() {
  settings_ = HomeWorkspaceSettings{};
  load(preferences());
}

bool HomeWorkspaceState::setMapFraction(WorkspaceAxis axis, double fraction) {
  double& field =
      axis == WorkspaceAxis::horizontal ? settings_.horizontalMapFraction : settings_.verticalMapFraction;
  if (!assign(field, fraction)) return false;
  // Comes after the assignment, so a listener that reads `settings()` finds the new value.
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setPaneOrder(WorkspacePaneOrder order) {
  if (!assign(settings_.paneOrder, order)) return false;
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setMaximizedPane(std::optional<WorkspacePane> pane) {
  if (!assign(settings_.maximizedPane, pane)) return false;
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setPresentation(WorkspacePresentation presentation) {
  if (!assign(settings_.presentation, presentation)) return false;
  // Reached only on a real change: choosing the presentation already set leaves a maximised pane
  // maximised. One notification covers both fields.
  settings_.maximizedPane.reset();
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setArrangement(WorkspaceArrangement arrangement) {
  if (!assign(settings_.arrangement, arrangement)) return false;
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setFocusedPane(WorkspacePane pane) {
  if (!assign(settings_.focusedPane, pane)) return false;
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setDateTimePane(WorkspacePane pane) {
  if (!assign(settings_.dateTimePane, pane)) return false;
  notifyChanged();
  return true;
}

bool HomeWorkspaceState::setLastLayout(const WorkspaceLayout& layout) {
  if (settings_.lastLayout == layout) return false;
  settings_.lastLayout = layout;
  notifyChanged();
  return true;
}

// Without the version, `load` returns early and ignores the other keys, however complete they are.
void markWorkspaceSaved(HomeWorkspaceState& state) {
  state.preferences().setInt(kWorkspaceVersionKey, kWorkspaceSettingsVersion);
}

void saveWorkspaceValue(HomeWorkspaceState& state, const std::string& key, const std::string& text) {
  markWorkspaceSaved(state);
  state.preferences().setString(key, text);
}

void setWorkspacePresentation(HomeWorkspaceState& state, WorkspacePresentation presentation) {
  if (!state.setPresentation(presentation)) return;
  saveWorkspaceValue(state, kWorkspacePresentationKey, std::string(workspacePresentationName(presentation)));
}

// The two steps are independent: the focus is set and stored even when the presentation stays the
// same.
void setWorkspacePresentation(HomeWorkspaceState& state, WorkspacePresentation presentation,
                              WorkspacePane focusedPane) {
  setWorkspacePresentation(state, presentation);
  setFocusedWorkspacePane(state, focusedPane);
}

void setFocusedWorkspacePane(HomeWorkspaceState& state, WorkspacePane pane) {
  if (!state.setFocusedPane(pane)) return;
  saveWorkspaceValue(state, kWorkspaceFocusedPaneKey, std::string(workspacePaneName(pane)));
}

void setDateTimePane(HomeWorkspaceState& state, WorkspacePane pane) {
  if (!state.setDateTimePane(pane)) return;
  saveWorkspaceValue(state, kWorkspaceDateTimePaneKey, std::string(workspacePaneName(pane)));
}

void setWorkspaceArrangement(HomeWorkspaceState& state, WorkspaceArrangement arrangement) {
  if (!state.setArrangement(arrangement)) return;
  saveWorkspaceValue(state, kWorkspaceArrangementKey, std::string(workspaceArrangementName(arrangement)));
}

void setWorkspaceMapFraction(HomeWorkspaceState& state, WorkspaceAxis axis, std::optional<double> fraction) {
  state.setMapFraction(axis, normalizeMapFraction(fraction));
}

// Stores even when the setter sees no change, because a drag has usually put the value in memory
// already. After a drag to 0.7, committing 0.7 changes nothing in the settings, yet 0.7 still has
// to reach the store.
void commitWorkspaceMapFraction(HomeWorkspaceState& state, WorkspaceAxis axis, std::optional<double> fraction) {
  setWorkspaceMapFraction(state, axis, fraction);
  markWorkspaceSaved(state);
  // Read back from the settings so that the normalised value is stored: a `fraction` of 1.4 is
  // written as 1.0.
  const HomeWorkspaceSettings& settings = state.settings();
  state.preferences().setDouble(fractionKey(axis), axis == WorkspaceAxis::horizontal ? settings.horizontalMapFraction
                                                                                      : settings.verticalMapFraction);
}

void resetWorkspaceMapFraction(HomeWorkspaceState& state, WorkspaceAxis axis) {
  commitWorkspaceMapFraction(state, axis, 0.5);
}

// The new order always differs from the current one, so the setter's answer needs no check before
// storing.
void swapWorkspacePaneOrder(HomeWorkspaceState& state) {
  const WorkspacePaneOrder swapped = state.settings().paneOrder == WorkspacePaneOrder::mapFirst
                                         ? WorkspacePaneOrder::vrFirst
                                         : WorkspacePaneOrder::mapFirst;
  state.setPaneOrder(swapped);
  saveWorkspaceValue(state, kWorkspaceOrderKey, std::string(workspacePaneOrderName(swapped)));
}

// Skips the store, as a maximised pane lasts only until the process ends; with nothing maximised
// there is no notification either.
void restoreWorkspacePanes(HomeWorkspaceState& state) { state.setMaximizedPane(std::nullopt); }

void maximizeWorkspaceViewfinder(HomeWorkspaceState& state) { state.setMaximizedPane(WorkspacePane::vr); }

void setLastWorkspaceLayout(HomeWorkspaceState& state, const WorkspaceLayout& layout) { state.setLastLayout(layout); }

}  // namespace orvane::home
