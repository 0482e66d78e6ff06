/*
 * Chooses between a launch's English text and its localised form for the launch views. The pad,
 * orbit, provider, vehicle and status labels first test the pad location with isChineseLaunchSite
 * and return their input unchanged if it fails; otherwise they read the view's locale and hand the
 * text to the matching core function. The title and the launch location skip that test here and go
 * straight to the core functions.
 */
#include "aerospace/rockets/ui/launch_labels.h"

#include "aerospace/rockets/core/launch_name_localisation.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_lookup.h"

namespace orvane::aerospace {

std::string launchLocaleOf(const QObject* context) { return common::appLocalizationsOf(context)->localeName(); }

// Derived from the application-wide chosen locale, so it needs no widget, unlike launchLocaleOf.
std::string interfaceLocaleName() {
  return common::underscoreText(common::interfaceLocale(common::chosenLocaleNotifier().value()));
}

std::string localizeLaunchTitle(const QObject* context, std::string_view title, std::string_view padLocation) {
  // The first argument is now a locale string, so this picks the core overload rather than calling
  // itself.
  return localizeLaunchTitle(launchLocaleOf(context), title, padLocation);
}

std::string launchPadLabel(const QObject* context, std::string_view pad, std::string_view padLocation) {
  if (!isChineseLaunchSite(padLocation)) return std::string(pad);
  return localizePadName(launchLocaleOf(context), pad);
}

std::string launchOrbitLabel(const QObject* context, std::string_view orbit, std::string_view padLocation) {
  if (!isChineseLaunchSite(padLocation)) return std::string(orbit);
  return localizeOrbitName(launchLocaleOf(context), orbit);
}

std::string launchProviderLabel(const QObject* context, std::string_view provider, std::string_view padLocation) {
  if (!isChineseLaunchSite(padLocation)) return std::string(provider);
  return localizeProviderName(launchLocaleOf(context), provider);
}

std::string launchVehicleLabel(const QObject* context, std::string_view vehicle, std::string_view padLocation) {
  if (!isChineseLaunchSite(padLocation)) return std::string(vehicle);
  return localizeVehicleName(launchLocaleOf(context), vehicle);
}

std::string launchStatusLabel(const QObject* context, std::string_view status, std::string_view padLocation) {
  if (!isChineseLaunchSite(padLocation)) return std::string(status);
  return localizeLaunchStatus(launchLocaleOf(context), status);
}

std::string launchLocationLabel(const QObject* context, std::string_view padLocation) {
  return localizeLaunchCentre(launchLocaleOf(context), padLocation);
}

}  // namespace orvane::aerospace
