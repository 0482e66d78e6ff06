/*
 * Keeps the display choices in one shared object and in step with the preferences. A setter
 * changes the field, stores its text and then notifies. Units also carry an automatic flag: while
 * it is set the unit follows the region, and choosing the unit clears it. Loading reads the stored
 * state first, lets the region fill the units still on automatic, and notifies at the end. Front
 * pages are converted by functions taken from a port, which has to be filled before loading.
 */
#include "common/settings/display_settings.h"

#include <exception>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "common/settings/pinned_overlay_store.h"
#include "common/settings/stored_display_settings.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "common/l10n/device_locale.h"
#include "common/l10n/region_for_time_zone.h"
#include "common/settings/ports.h"
#include "common/settings/regional_unit_defaults.h"

namespace orvane::common::inline settings {
namespace {

using platform::Preferences;

template <typename Enum>
void store(const char* key, Enum value) {
  Preferences::instance().setString(key, std::string(storedText(value)));
}

// One of the home screen's front-page operations; an empty port or member is
// a start-up fault (std::logic_error naming it).
template <typename Function>
const Function& frontPageOperation(Function FrontPageServices::*operation, const char* name) {
  const Function& function = frontPageServicesPort.get().*operation;
  if (!function) throw std::logic_error(std::string(name) + " is not available");
  return function;
}

// An absent list gives an empty set, and duplicates in a stored list collapse into one entry.
std::set<std::string> storedSet(const Preferences& prefs, const char* key) {
  const auto list = prefs.getStringList(key);
  return list ? std::set<std::string>(list->begin(), list->end()) : std::set<std::string>{};
}

// Sets a unit that follows a setter's choice: when it changes, the user has in
// effect chosen it, so its automatic flag goes off and it is stored.
template <typename Enum>
void applyLinkedUnit(Enum& field, bool& autoFlag, Enum linked, const char* key) {
  // A unit that already matches keeps its flag: choosing metric while Celsius is in use leaves the
  // temperature following the region.
  if (field == linked) return;
  field = linked;
  autoFlag = false;
  store(key, linked);
}

// A unit that follows the region while its flag is set.
template <typename Enum>
bool followRegion(Enum& field, bool autoFlag, Enum regional) {
  // Neither the flag nor the preferences are touched here, so the unit can go on following a
  // different region later.
  if (!autoFlag || field == regional) return false;
  field = regional;
  return true;
}

}  // namespace

DisplaySettings& DisplaySettings::instance() {
  // Built on the first call; the language makes this initialization happen once even when threads
  // race for it.
  static DisplaySettings settings;
  return settings;
}

DisplaySettings::DisplaySettings() = default;

// Resets the memory only: the preferences keep their values and no change is notified.
void DisplaySettings::resetForTesting() {
  formats_ = DisplayFormats{};
  arPinnedOverlays_.clear();
  compassPinnedOverlays_.clear();
  frontPages_ = {FrontPage{}};
}

// Notifying comes last in the setters, so a listener that reads back finds the new value already
// in place.
void DisplaySettings::setCoordinateFormat(CoordinateFormat value) {
  formats_.coordinateFormat = value;
  store("coordinate_format", value);
  notifyChanged();
}

void DisplaySettings::setUnitSystem(UnitSystem value) {
  const bool us = value == UnitSystem::us;
  formats_.unitSystem = value;
  // The flag goes off even when the value stays the same, because picking the current unit is
  // still a choice.
  formats_.unitSystemAuto = false;
  store("unit_system", value);
  // From metric with Celsius, hPa and km/h, choosing US gives Fahrenheit, inHg and mph, each
  // stored with its flag off, and one notification for the whole set.
  applyLinkedUnit(formats_.temperatureUnit, formats_.temperatureAuto,
                  us ? TemperatureUnit::fahrenheit : TemperatureUnit::celsius, "temperature_unit");
  applyLinkedUnit(formats_.pressureUnit, formats_.pressureAuto, us ? PressureUnit::inHg : PressureUnit::hpa,
                  "pressure_unit");
  // Speeds in m/s, knots or Beaufort are a choice of their own that the
  // length system says nothing about.
  const WindSpeedUnit linkedSpeed = us ? WindSpeedUnit::mph : WindSpeedUnit::kmh;
  const auto followsSystem = [](WindSpeedUnit unit) {
    return unit == WindSpeedUnit::kmh || unit == WindSpeedUnit::mph;
  };
  // Wind in knots stays in knots and keeps its flag, while km/h turns into mph.
  if (followsSystem(formats_.windSpeedUnit)) {
    applyLinkedUnit(formats_.windSpeedUnit, formats_.windSpeedAuto, linkedSpeed, "wind_speed_unit");
  }
  if (followsSystem(formats_.speedUnit)) {
    applyLinkedUnit(formats_.speedUnit, formats_.speedAuto, linkedSpeed, "speed_unit");
  }
  notifyChanged();
}

void DisplaySettings::setTemperatureUnit(TemperatureUnit value) {
  formats_.temperatureUnit = value;
  // Without this, the next regional defaults would overwrite the user's choice.
  formats_.temperatureAuto = false;
  store("temperature_unit", value);
  notifyChanged();
}

void DisplaySettings::setWindSpeedUnit(WindSpeedUnit value) {
  formats_.windSpeedUnit = value;
  formats_.windSpeedAuto = false;
  store("wind_speed_unit", value);
  notifyChanged();
}

void DisplaySettings::setSpeedUnit(WindSpeedUnit value) {
  formats_.speedUnit = value;
  formats_.speedAuto = false;
  store("speed_unit", value);
  notifyChanged();
}

void DisplaySettings::setPressureUnit(PressureUnit value) {
  formats_.pressureUnit = value;
  formats_.pressureAuto = false;
  store("pressure_unit", value);
  notifyChanged();
}

// Clock and date formats have no automatic flag; their `system` and `automatic` members take that
// role.
void DisplaySettings::setClockFormat(ClockFormat value) {
  formats_.clockFormat = value;
  store("clock_format", value);
  notifyChanged();
}

void DisplaySettings::setDateFormat(AppDateFormat value) {
  formats_.dateFormat = value;
  store("date_format", value);
  notifyChanged();
}

void DisplaySettings::setWeekStart(WeekStart value) {
  formats_.weekStart = value;
  formats_.weekStartAuto = false;
  store("week_start", value);
  notifyChanged();
}

bool DisplaySettings::isOverlayPinned(const std::string& overlayId, bool inCameraView) const {
  const auto& pinned = inCameraView ? arPinnedOverlays_ : compassPinnedOverlays_;
  return pinned.contains(overlayId);
}

void DisplaySettings::setOverlayPinned(const std::string& overlayId, bool pinned, bool inCameraView) {
  auto& set = inCameraView ? arPinnedOverlays_ : compassPinnedOverlays_;
  if (pinned) {
    set.insert(overlayId);
  } else {
    set.erase(overlayId);
  }
  // The preference holds a single list, so the full set is written after each change, in the set's
  // sorted order.
  platform::runDetached(storePinnedOverlays(inCameraView ? "ar_pinned_overlays" : "compass_pinned_overlays",
                                            std::vector<std::string>(set.begin(), set.end())));
  notifyChanged();
}

// A failure is logged and not thrown, so the pages in memory stay in use. The text is stored only
// after every page has been converted, so a page that fails leaves the previously stored text as
// it was.
void DisplaySettings::saveFrontPages() {
  try {
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (const auto& page : frontPages_) pages.push_back(frontPageOperation(&FrontPageServices::frontPageToJson, "frontPageToJson")(page));
    Preferences::instance().setString("front_pages", pages.dump());
  } catch (const std::exception& e) {
    platform::logLine(std::string("[display_settings] front pages not saved: ") + e.what());
  }
}

bool DisplaySettings::applyRegionalUnitDefaults(const RegionalUnitDefaults& defaults, bool notify) {
  auto& f = formats_;
  bool changed = false;
  // `|=` evaluates its right side every time, so all five units are updated; `||` would stop at
  // the first change.
  changed |= followRegion(f.unitSystem, f.unitSystemAuto, defaults.unitSystem);
  changed |= followRegion(f.temperatureUnit, f.temperatureAuto, defaults.temperatureUnit);
  changed |= followRegion(f.windSpeedUnit, f.windSpeedAuto, defaults.windSpeedUnit);
  changed |= followRegion(f.speedUnit, f.speedAuto, defaults.speedUnit);
  changed |= followRegion(f.pressureUnit, f.pressureAuto, defaults.pressureUnit);
  if (changed && notify) notifyChanged();
  return changed;
}

// The position counts only when the device locale names no region. False means that nothing
// changed, whether for want of a region or because the units already agreed.
bool DisplaySettings::applyLocationUnitDefaults(double latitude, double longitude) {
  // A locale that names a region has already decided.
  if (common::deviceRegionCode()) return false;
  const auto region = common::regionForTimeZone(latitude, longitude);
  if (!region) return false;
  return applyRegionalUnitDefaults(common::regionalUnitDefaults(region));
}

void DisplaySettings::loadStoredState() {
  auto& prefs = Preferences::instance();
  // Formats and pins are read before the front pages, whose operations throw when the port is not
  // filled; the settings read up to then stay loaded.
  formats_ = readStoredDisplaySettings(prefs);
  arPinnedOverlays_ = storedSet(prefs, "ar_pinned_overlays");
  compassPinnedOverlays_ = storedSet(prefs, "compass_pinned_overlays");

  const auto storedPages = prefs.getString("front_pages");
  if (storedPages && !storedPages->empty()) {
    frontPages_ = frontPageOperation(&FrontPageServices::parseFrontPages, "parseFrontPages")(*storedPages);
  } else {
    // Any one of the older layout keys is enough to build the pages from them. The result is saved
    // at once, so the next load finds "front_pages" and skips this branch.
    const bool hasLegacyLayout = prefs.containsKey("front_page_card_order") ||
                                 prefs.containsKey("front_page_hidden_cards") ||
                                 prefs.containsKey("front_page_persona");
    frontPages_ = hasLegacyLayout ? frontPageOperation(&FrontPageServices::frontPagesFromLegacyPreferences,
                                                       "frontPagesFromLegacyPreferences")()
                                  : frontPageOperation(&FrontPageServices::defaultFrontPages, "defaultFrontPages")();
    saveFrontPages();
  }
  // Keeps at least one page in the list, also for the upgrade below.
  if (frontPages_.empty()) frontPages_ = {FrontPage{}};

  if (prefs.getBool("front_page_default_layout_v2") != true) {
    const auto& upgrade = frontPageOperation(&FrontPageServices::upgradeDefaultFrontPages, "upgradeDefaultFrontPages");
    if (upgrade(frontPages_)) saveFrontPages();
    // Set only after the upgrade has returned, so one that throws is tried again at the next load.
    // It is also set when the upgrade changed nothing, which keeps it from running at each start.
    prefs.setBool("front_page_default_layout_v2", true);
  }
}

void loadDisplaySettings() {
  auto& settings = DisplaySettings::instance();
  try {
    settings.loadStoredState();
  } catch (const std::exception& e) {
    platform::logLine(std::string("[display_settings] loading stopped early: ") + e.what());
  }
  // This runs even when loading stopped early, and only after it, since the automatic flags must
  // be read first. Passing false holds back the notification, so listeners hear once, from the
  // call below.
  settings.applyRegionalUnitDefaults(common::regionalUnitDefaults(common::deviceRegionCode()), false);
  settings.notifyChanged();
}

}  // namespace orvane::common::settings
