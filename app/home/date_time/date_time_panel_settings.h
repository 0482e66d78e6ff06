#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::home {

struct DateTimePanelState;

inline constexpr const char* kLeftSlotPreference = "PREF_DTP_LEFT_SLOT";
inline constexpr const char* kMoonPhaseFacePreference = "PREF_DTP_MOON_PHASE_FACE";

// The settings every date-time panel of the process shares.
struct DateTimePanelSettings {
  // The body of the narrow readout row's first column: "sun", "core", or
  // none (chosen by the panel).
  std::optional<std::string> leftSlot{};
  // The moon column shows the phase name and illumination instead of the
  // Moon's position.
  bool moonFace = false;
  // Both preferences were read once in this process.
  bool panelSettingsLoaded = false;
  // The small Moon symbol of the calendar strip's day mode, loaded once.
  std::optional<QImage> moonSymbol{};
  bool moonSymbolLoading = false;
};

DateTimePanelSettings& dateTimePanelSettings();

// Reads the two panel preferences, once per process; when they differ from
// the values held, takes both over and, while the panel is shown, marks its
// state changed.
void loadPanelSettings(DateTimePanelState& state);

// Start-up has created the home's notifiers: from then on the planning time
// is the reference time.
void markHomeNotifiersReady();
// The planning time once start-up has run, else the device's current time:
// the default time of the features that need one.
base::DateTime referenceTimeOrNow();

}  // namespace orvane::home
