#pragma once

#include <optional>

#include "planning/eclipse_overlay/core/eclipse_file_names.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The year filter of the eclipse catalogue: its first and last year.
struct EclipsePrefetchRange {
  int firstYear = 0;
  int lastYear = 0;
  friend bool operator==(const EclipsePrefetchRange&, const EclipsePrefetchRange&) = default;
};

// What decides which eclipse path the home map shows. The eclipse catalogue
// publishes its selection and year filter here, the ephemeris page its
// eclipse-path switch ("PREF_HOME_MAP_ECLIPSE_PATH") and whether its eclipse
// section is open; the eclipse overlay only listens. UI loop.
struct EclipseOverlayInputs {
  platform::ValueNotifier<std::optional<EclipseEntry>> selectedEclipse{std::nullopt};
  platform::ValueNotifier<std::optional<EclipsePrefetchRange>> eclipsePrefetchRange{std::nullopt};
  platform::ValueNotifier<bool> eclipsePathLayerEnabled{false};
  platform::ValueNotifier<bool> ephemerisEclipseSectionOpen{false};
  // Set when an eclipse is chosen in the catalogue; views that stop showing
  // the selection clear it. While it is set the selection outlives the
  // catalogue browser.
  platform::ValueNotifier<bool> eclipseSelectionFlag{false};

  // The process's inputs.
  static EclipseOverlayInputs& instance();
};

// The preference of the eclipse-path switch.
inline constexpr const char* kEclipsePathLayerPreference = "PREF_HOME_MAP_ECLIPSE_PATH";

// Sets the eclipse-path switch from its preference (default off).
void loadEclipsePathLayerPreference(EclipseOverlayInputs& inputs);

// True once the eclipse overlay has started; the catalogue's views read it.
bool eclipseOverlayActive();

}  // namespace orvane::planning
