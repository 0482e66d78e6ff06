#include "home/shell/home_workspace_state.h"

#include <string>

#include "platform/core/preferences.h"

namespace orvane::home {

namespace {

constexpr std::int64_t kWorkspaceSettingsVersion = 1;

template <typename T, typename Parse>
void readNamed(const platform::Preferences& preferences, const char* key, Parse parse, T& field) {
  const std::optional<std::string> stored = preferences.getString(key);
  if (!stored) return;
  if (const std::optional<T> value = parse(*stored)) field = *value;
}

void readFraction(const platform::Preferences& preferences, const char* key, double& field) {
  if (const std::optional<double> stored = preferences.getDouble(key)) field = normalizeMapFraction(stored);
}

}  // namespace

HomeWorkspaceState& HomeWorkspaceState::instance() {
  static HomeWorkspaceState state(platform::Preferences::instance());
  return state;
}

HomeWorkspaceState::HomeWorkspaceState(platform::Preferences& preferences) : preferences_(preferences) {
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

bool HomeWorkspaceState::setMapFraction(WorkspaceAxis axis, double fraction) {
  double& field =
      axis == WorkspaceAxis::horizontal ? settings_.horizontalMapFraction : settings_.verticalMapFraction;
  if (field == fraction) return false;
  field = fraction;
  notifyChanged();
  return true;
}

void HomeWorkspaceState::setPaneOrder(WorkspacePaneOrder order) {
  if (settings_.paneOrder == order) return;
  settings_.paneOrder = order;
  notifyChanged();
}

void HomeWorkspaceState::setMaximizedPane(std::optional<WorkspacePane> pane) {
  if (settings_.maximizedPane == pane) return;
  settings_.maximizedPane = pane;
  notifyChanged();
}

void HomeWorkspaceState::setPresentation(WorkspacePresentation presentation, WorkspacePane focusedPane) {
  if (settings_.presentation == presentation && settings_.focusedPane == focusedPane) return;
  settings_.presentation = presentation;
  settings_.focusedPane = focusedPane;
  notifyChanged();
}

void setWorkspacePresentation(HomeWorkspaceState& settings, WorkspacePresentation presentation,
                              WorkspacePane focusedPane) {
  settings.setPresentation(presentation, focusedPane);
  platform::Preferences& preferences = settings.preferences();
  preferences.setInt(kWorkspaceVersionKey, kWorkspaceSettingsVersion);
  preferences.setString(kWorkspacePresentationKey, std::string(workspacePresentationName(presentation)));
  preferences.setString(kWorkspaceFocusedPaneKey, std::string(workspacePaneName(focusedPane)));
}

void setWorkspaceMapFraction(HomeWorkspaceState& settings, WorkspaceAxis axis, std::optional<double> fraction) {
  const double normalized = normalizeMapFraction(fraction);
  settings.setMapFraction(axis, normalized);
  platform::Preferences& preferences = settings.preferences();
  preferences.setInt(kWorkspaceVersionKey, kWorkspaceSettingsVersion);
  preferences.setDouble(
      axis == WorkspaceAxis::horizontal ? kWorkspaceHorizontalFractionKey : kWorkspaceVerticalFractionKey, normalized);
}

void swapWorkspacePaneOrder(HomeWorkspaceState& settings) {
  const WorkspacePaneOrder swapped = settings.settings().paneOrder == WorkspacePaneOrder::mapFirst
                                         ? WorkspacePaneOrder::vrFirst
                                         : WorkspacePaneOrder::mapFirst;
  settings.setPaneOrder(swapped);
  platform::Preferences& preferences = settings.preferences();
  preferences.setInt(kWorkspaceVersionKey, kWorkspaceSettingsVersion);
  preferences.setString(kWorkspaceOrderKey, std::string(workspacePaneOrderName(swapped)));
}

}  // namespace orvane::home
