/*
 * Holds the pane's focal length and camera layout in one process-wide value that is loaded from
 * the preferences on first access. Setters change that value first and then write the preference,
 * so readers see the new choice at once.
 */
#include "planning/ephemeris/transit_preview/transit_preview_settings.h"

#include "planning/ephemeris/transit_preview/core/transit_preview_layout.h"
#include "platform/core/preferences.h"

namespace orvane::planning::ephemeris {
namespace {

constexpr const char* kFocalLengthKey = "vf_airplanePreviewFocalMm";
constexpr const char* kCameraBesideKey = "vf_airplanePreviewCameraBeside";
// A long lens frames an aircraft against the Sun or Moon.
constexpr double kDefaultFocalLength = 400;

struct Settings {
  bool loaded = false;
  double focalLength = kDefaultFocalLength;
  bool cameraBeside = false;
};

Settings& settings() {
  static Settings value;
  if (!value.loaded) {
    value.loaded = true;
    const platform::Preferences& prefs = platform::Preferences::instance();
    // A stored value is limited too, so 5000 in the preferences is read as 3000.
    value.focalLength = clampTransitFocalLength(prefs.getDouble(kFocalLengthKey).value_or(kDefaultFocalLength));
    value.cameraBeside = prefs.getBool(kCameraBesideKey).value_or(false);
  }
  return value;
}

}  // namespace

double transitPreviewFocalLength() { return settings().focalLength; }

bool transitPreviewCameraBeside() { return settings().cameraBeside; }

void setAirplanePreviewFocalMm(double millimetres) {
  const double value = clampTransitFocalLength(millimetres);
  // settings() does any outstanding load before the assignment, so a later first read can't
  // overwrite the new value.
  settings().focalLength = value;
  platform::Preferences::instance().setDouble(kFocalLengthKey, value);
}

void storeCameraBesideChoice(bool beside) {
  settings().cameraBeside = beside;
  platform::Preferences::instance().setBool(kCameraBesideKey, beside);
}

void loadTransitPreviewSettings() {
  // Clearing the flag makes the next settings() call read both preferences anew.
  settings().loaded = false;
  settings();
}

}  // namespace orvane::planning::ephemeris
