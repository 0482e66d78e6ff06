/*
 * Keeps two application-wide notifiers as function-local statics, each built on the first call and
 * shared by later callers, and one setter that updates a notifier and the stored preference
 * together.
 */
#include "geodata/imagery/home_map_provider.h"

#include "platform/core/preferences.h"

namespace orvane::geodata {

namespace {

constexpr const char* kVrBackgroundsExpandedKey = "home_menu_vr_backgrounds_expanded";

}  // namespace

platform::ValueNotifier<HomeMapProvider>& homeMapProviderNotifier() {
  static platform::ValueNotifier<HomeMapProvider> provider{HomeMapProvider::google};
  return provider;
}

platform::ValueNotifier<bool>& vrBackgroundsExpandedNotifier() {
  static platform::ValueNotifier<bool> expanded{
      platform::Preferences::instance().getBool(kVrBackgroundsExpandedKey).value_or(false)};
  return expanded;
}

void vrBackgroundsExpanded(bool expanded) {
  // Setting the notifier directly would change the value for this run only.
  vrBackgroundsExpandedNotifier().setValue(expanded);
  platform::Preferences::instance().setBool(kVrBackgroundsExpandedKey, expanded);
}

}  // namespace orvane::geodata
