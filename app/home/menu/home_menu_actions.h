#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "viewfinder/page/core/viewfinder_background.h"
#include "home/menu/ports.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/route.h"

class QWidget;

namespace orvane::home {

// The day key of the astronomy calendar's plan days: year x 10000 + month x
// 100 + day of the date-time's own reading.
int astroCalendarDayKey(const base::DateTime& day);

// Opens the astronomy calendar with the plans and the planning time and
// place, its legend the plan marker: a chosen day becomes the planning time
// (the day read in the selected display zone) unless the request says
// otherwise. On the root navigator when `onRoot`, else through
// pushPage. Completes when the calendar closes.
QCoro::Task<> openSkyEventCalendar(const QWidget* context, AstroCalendarRequest request, bool onRoot = false);

// The "explore.ar" action: locates the device first and says that location
// permission is needed without a position; else shows the augmented-reality
// page full screen, and once it closed resets it, clears the device-position
// flag and makes the active pin's place (or the default viewer place) the
// planning place.
QCoro::Task<> openArView(const QWidget* context);

// The actions of "explore.vr.streetview", "explore.vr.picture" and
// "explore.vr.tiles3d": opens the viewfinder with the background, or the
// provider credentials page focused on its provider when its key is off or
// missing.
void openViewfinderWithSource(const QWidget* context, viewfinder::ViewfinderBackground background);

// The key state of a provider in the credentials store.
viewfinder::ProviderKeyState providerKeyState(const std::string& providerId);

// The route of the provider credentials page: a page with 200 ms transitions.
std::unique_ptr<platform::ui::Route> providerCredentialsRoute(QWidget* page);
// Pushes the provider credentials page focused on a provider and a section
// ("map", "geocoder"); says that it is not available in this version without it.
void openProviderCredentials(const QWidget* context, std::optional<std::string> providerId = std::nullopt,
                             std::optional<std::string> section = std::nullopt);

// Opens the settings page of the appearance section, in the workspace pane
// when `context` stands in one.
void openAppearanceSettings(const QWidget* context);

// The home views' refresh callbacks: registered while the handle lives, run
// in registration order (over a copy of the list, so a callback may
// register or remove others).
platform::ListenerHandle registerHomeRefreshCallback(std::function<void()> callback);
void runHomeRefreshCallbacks();

// Whether the home page is in paste mode (the map takes a pasted place).
platform::ValueNotifier<bool>& pasteModeNotifier();

// The "general.paste" action: runs the home refresh callbacks, clears the
// selected pin, the home selection and the aircraft selection, and turns
// paste mode on.
void enterPasteMode(const QWidget* context);

// Opens planning tab `index`: the date-time panel's slider and scale step go
// back to 0, then the planning panel is asked for the tab.
void openPlanningTool(int index);
// The action of the identifiers under "planning.": the tab of the
// identifier's first two parts; false (nothing opened) without one.
bool openPlanningFeature(const std::string& featureId);

// The action of "cards.photo" and the cards under it: the photo tools sheet
// with the available photo tools, opened at `initialCard`.
void openPhotoTools(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);
// The action of "cards.exposure" and the cards under it: the exposure tools
// sheet ("persona_exposure_tools") with the available exposure tools.
void openExposureTools(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);
// The action of "cards.star" and the cards under it: the star tools sheet
// ("persona_star_tools") with the available star tools.
void openStarTools(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);
// The action of "cards.sun_moon" and the cards under it: the Sun and Moon
// tools sheet ("text_sun_moon") with the available Sun and Moon tools.
void openSunMoonTools(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);
// The action of "cards.weather" and the cards under it: the weather tools
// sheet ("persona_weather_tools") with the available weather tools that the user may see.
void openWeatherTools(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);
// The aurora tools' sheet (every tool of the group) and the measure tools'
// sheet (the available ones), titled "persona_aurora_tools" and
// "persona_measure_tools".
void openAuroraTools(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);
void showMeasureToolsSheet(const QWidget* context, std::optional<std::string> initialCard = std::nullopt);

// The context from which the home page opens pages: the workspace pane
// host's when one is attached and shown, else the home page's own.
const QWidget* homeNavigationContext(const QWidget* homePage, const QWidget* paneHost);

}  // namespace orvane::home
