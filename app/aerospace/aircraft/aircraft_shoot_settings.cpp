/*
 * Holds the shoot settings' process-wide values in function-local statics, each made at its first
 * call and handed out by reference, so that writers and listeners meet on the same object.
 */
#include "aerospace/aircraft/aircraft_shoot_settings.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::optional<double>>& aircraftShootFocalLength() {
  static platform::ValueNotifier<std::optional<double>> focalLength;
  return focalLength;
}

platform::ValueNotifier<int>& aircraftShootSettingsRevision() {
  static platform::ValueNotifier<int> revision{0};
  return revision;
}

std::function<void()>& aircraftUserSourcesPushHook() {
  static std::function<void()> hook;
  return hook;
}

void callAircraftUserSourcesPushHook() {
  // An empty std::function throws when called, so the hook is tested first.
  if (const std::function<void()>& hook = aircraftUserSourcesPushHook()) hook();
}

}  // namespace orvane::aerospace
