#pragma once

#include <string>
#include <string_view>

class QObject;

namespace orvane::aerospace {

// The launch texts of the launch views in the interface language: each keeps
// the English unless the launch lifts off from a Chinese site (its pad
// location name, empty for none) and the view's locale is Chinese. The
// context is any object below the application's message scope.

// The interface locale of the view ("zh_Hant", "en").
std::string launchLocaleOf(const QObject* context);
// The interface locale of the application, for texts made without a view.
std::string interfaceLocaleName();

std::string localizeLaunchTitle(const QObject* context, std::string_view title, std::string_view padLocation);
std::string launchPadLabel(const QObject* context, std::string_view pad, std::string_view padLocation);
std::string launchOrbitLabel(const QObject* context, std::string_view orbit, std::string_view padLocation);
std::string launchProviderLabel(const QObject* context, std::string_view provider, std::string_view padLocation);
std::string launchVehicleLabel(const QObject* context, std::string_view vehicle, std::string_view padLocation);
std::string launchStatusLabel(const QObject* context, std::string_view status, std::string_view padLocation);
// The pad location with its launch centre in Chinese for a Chinese interface,
// without the site test.
std::string launchLocationLabel(const QObject* context, std::string_view padLocation);

}  // namespace orvane::aerospace
