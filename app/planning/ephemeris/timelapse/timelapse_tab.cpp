/*
 * An edit passed to applyChange runs in a fixed order: the state changes, the views rebuild, then
 * the save sets the flag that turns a later restore into a no-op.
 */
#include "planning/ephemeris/timelapse/timelapse_tab.h"

#include <QPointer>
#include <QTimer>

#include "platform/core/preferences.h"

namespace orvane::planning {

TimelapseTab::TimelapseTab(InputsProvider inputs, QObject* parent) : QObject(parent), inputs_(std::move(inputs)) {}

void TimelapseTab::restoreTimelapseChoices() {
  // The tab is the timer's context object, so a tab destroyed before the event loop runs drops the
  // restore.
  QTimer::singleShot(0, this, [this] {
    if (state_.choicesChanged) return;
    applyLoadedTimelapsePrefs(state_, readTimelapsePrefs(platform::Preferences::instance()));
    emit changed();
  });
}

void TimelapseTab::applyChange(const std::function<void(TimelapsePlannerState&)>& change) {
  change(state_);
  rebuildAndSave();
}

void TimelapseTab::rebuildAndSave() {
  emit changed();
  saveTimelapsePrefs(state_, platform::Preferences::instance());
}

bool TimelapseTab::openShootTool(ShootTool tool) {
  if (!toolOpener_) return false;
  toolOpener_(tool, timelapseShootOptions(state_, inputs_(), tool));
  return true;
}

}  // namespace orvane::planning
