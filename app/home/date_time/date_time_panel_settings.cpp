/*
 * Keeps the settings that the panels share and picks the reference time, using statics created on
 * first use.
 */
#include "home/date_time/date_time_panel_settings.h"

#include "common/context/planning_context.h"
#include "home/date_time/date_time_panel_state.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

bool& homeNotifiersReady() {
  static bool ready = false;
  return ready;
}

}  // namespace

DateTimePanelSettings& dateTimePanelSettings() {
  static DateTimePanelSettings settings;
  return settings;
}

void loadPanelSettings(DateTimePanelState& state) {
  DateTimePanelSettings& settings = dateTimePanelSettings();
  if (settings.panelSettingsLoaded) return;
  // Set before the read, so later calls return early and leave the held values as they are.
  settings.panelSettingsLoaded = true;
  const platform::Preferences& store = platform::Preferences::instance();
  std::optional<std::string> leftSlot = store.getString(kLeftSlotPreference);
  const bool moonFace = store.getBool(kMoonPhaseFacePreference).value_or(false);
  // Without a stored left slot or moon face, the values read equal the defaults and no redraw is
  // raised.
  if (leftSlot == settings.leftSlot && moonFace == settings.moonFace) return;
  settings.leftSlot = std::move(leftSlot);
  settings.moonFace = moonFace;
  if (state.shown()) state.markChanged();
}

void markHomeNotifiersReady() { homeNotifiersReady() = true; }

// The planning context is not touched until markHomeNotifiersReady has run; earlier callers get
// the device clock.
base::DateTime referenceTimeOrNow() {
  if (homeNotifiersReady()) return common::PlanningContext::instance().currentPlanningTime();
  return base::DateTime::now();
}

}  // namespace orvane::home
