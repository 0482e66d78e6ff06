/*
 * Keeps the home map's layer switches in one process-wide object and carries them between memory
 * and the preference store. Restoring reads the stored values in bulk and then settles the
 * dependencies between them, while the setters change the object first and the store second. Enum
 * choices are stored as text, with one name table per enum serving both directions. Registered
 * layers may bring switches of their own, which are found through the registry at the time of the
 * call, so registrations have to be in place before restoreHomeMapLayerFlags runs.
 */
#include "map/state/home_map_layer_flags.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "map/state/map_layer_registry.h"
#include "map/state/marker_layer_flags.h"
#include "map/surface/core/light_pollution_years.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

// A value missing from the table gets the first entry's name, so a range left out of kRangeNames
// would be written as "all". The table must not be empty.
template <typename Enum, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
  for (const auto& [member, name] : names) {
    if (member == value) return name;
  }
  return names.front().second;
}

// The match is exact and case-sensitive. Text that is not in the table gives nullopt, which leaves
// the choice of a default to the caller.
template <typename Enum, std::size_t N>
std::optional<Enum> fromName(const std::array<std::pair<Enum, std::string_view>, N>& names, std::string_view text) {
  for (const auto& [member, name] : names) {
    if (name == text) return member;
  }
  return std::nullopt;
}

// Restoring matches stored text against these strings, so renaming one makes a choice saved under
// the old name fall back to the default.
constexpr std::array<std::pair<HomeMapRiseSetIndicator, std::string_view>, 2> kIndicatorNames{{
    {HomeMapRiseSetIndicator::textAndLines, "textAndLines"},
    {HomeMapRiseSetIndicator::linesOnly, "linesOnly"},
}};
constexpr std::array<std::pair<HomeMapPlansScope, std::string_view>, 2> kScopeNames{{
    {HomeMapPlansScope::currentFolder, "currentFolder"},
    {HomeMapPlansScope::all, "all"},
}};
constexpr std::array<std::pair<HomeMapPlansRange, std::string_view>, 6> kRangeNames{{
    {HomeMapPlansRange::all, "all"},
    {HomeMapPlansRange::pastYear, "pastYear"},
    {HomeMapPlansRange::thisMonth, "thisMonth"},
    {HomeMapPlansRange::nextMonth, "nextMonth"},
    {HomeMapPlansRange::nextYear, "nextYear"},
    {HomeMapPlansRange::future, "future"},
}};

// The switches of registered layers that neither the layer flags nor the map
// display preferences hold.
std::vector<MapPreference*> registeredOwnFlags(HomeMapLayerFlags& flags) {
  // Switches are compared by address, and each one found joins `known` as well, so a toggle shared
  // by two registrations, or listed again among its own registration's flags, comes back once.
  std::vector<MapPreference*> known = flags.all();
  for (MapPreference* preference : mapPreferences().all()) known.push_back(preference);
  std::vector<MapPreference*> own;
  for (const MapLayerRegistration& registration : MapLayerRegistry::instance().all()) {
    std::vector<MapPreference*> flags = registration.flags;
    if (registration.toggle) flags.push_back(registration.toggle);
    for (MapPreference* flag : flags) {
      if (std::find(known.begin(), known.end(), flag) == known.end()) {
        known.push_back(flag);
        own.push_back(flag);
      }
    }
  }
  return own;
}

}  // namespace

bool cameraCloudLayerEnabled(const platform::Preferences& store) {
  // A stored switch wins even when it is off; the band list counts only while that key is absent.
  if (const std::optional<bool> on = store.getBool(kPrefHomeMapCameraCloudOn)) return *on;
  const std::string bands = store.getString(kPrefHomeMapCameraCloudBand).value_or("");
  std::size_t start = 0;
  while (start <= bands.size()) {
    // The last band has no comma after it, so find gives npos and min clamps it to the length.
    // With "none,mid" the first piece is 0 to 4; start becomes 5, end becomes 8, and "mid"
    // matches. Without a match start would be 9, past the length, and the loop ends. Pieces are
    // not trimmed, so " mid" with a leading space does not count.
    const std::size_t end = std::min(bands.find(',', start), bands.size());
    const std::string_view band = std::string_view(bands).substr(start, end - start);
    if (band == "low" || band == "mid" || band == "high") return true;
    start = end + 1;
  }
  return false;
}

std::string_view riseSetIndicatorName(HomeMapRiseSetIndicator indicator) { return nameOf(kIndicatorNames, indicator); }
std::optional<HomeMapRiseSetIndicator> riseSetIndicatorFromName(std::string_view name) {
  return fromName(kIndicatorNames, name);
}
std::string_view plansScopeName(HomeMapPlansScope scope) { return nameOf(kScopeNames, scope); }
std::optional<HomeMapPlansScope> plansScopeFromName(std::string_view name) { return fromName(kScopeNames, name); }
std::string_view plansRangeName(HomeMapPlansRange range) { return nameOf(kRangeNames, range); }
std::optional<HomeMapPlansRange> plansRangeFromName(std::string_view name) { return fromName(kRangeNames, name); }

// Restoring and resetting walk this list, so a new stored switch has to be added here. One that is
// left out but used as a registered layer's toggle would be handled as that layer's own. The
// pointers refer to members of this object and are valid as long as it is.
std::vector<MapPreference*> HomeMapLayerFlags::all() {
  return {&sightLine,    &cameraFan,        &dofCircles, &serverMarkers, &publishedMarkerOriginals,
          &osmPois,      &sun,              &moon,       &dayNight,      &sunMoonPaths,
          &elevationCircles, &sunSweep,     &moonSweep,  &milkyWay,      &rainbow,
          &moonbow,      &cameraClouds,     &aurora,     &liveSatellites, &liveRockets,
          &liveAirplanes, &plans,           &lightPollution, &visibleInfrared};
}

HomeMapLayerFlags& homeMapLayerFlags() {
  static HomeMapLayerFlags flags;
  return flags;
}

void restoreHomeMapLayerFlags() {
  const platform::Preferences& store = platform::Preferences::instance();
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  const std::optional<bool> ephemeris = store.getBool(kPrefHomeMapEphemerisOverlay);
  for (MapPreference* flag : flags.all()) {
    bool fallback = flag->defaultValue();
    // The shared switch replaces only the default: with ephemeris stored as false and no Sun key,
    // the Sun starts off although its default is on, but a stored Sun key still decides.
    if ((flag == &flags.sun || flag == &flags.moon) && ephemeris) fallback = *ephemeris;
    if (flag == &flags.cameraClouds) {
      // Goes through the band-list fallback, which a plain read of the flag's key would miss.
      flag->setValue(cameraCloudLayerEnabled());
      continue;
    }
    flag->setValue(store.getBool(flag->key()).value_or(fallback));
  }
  for (MapPreference* flag : registeredOwnFlags(flags)) {
    flag->setValue(store.getBool(flag->key()).value_or(flag->defaultValue()));
  }
  // Has to follow the loop, since both switches must hold their stored values first: with both
  // stored on, infrared stays on and light pollution goes off.
  if (flags.visibleInfrared.value()) flags.lightPollution.setValue(false);
  // The marker layers' own holder reads their switches (the user's markers among them).
  loadMarkerLayerFlags(platform::Preferences::instance());
  flags.legendCollapsed.setValue(store.getBool(flags.legendCollapsed.key()).value_or(false));
  std::optional<int> year;
  // The range check comes before the cast because a 64-bit value would wrap in a 32-bit int:
  // 4294969320 would turn into 2024 and could pass for a real year.
  if (const std::optional<std::int64_t> stored = store.getInt(kPrefHomeMapLightPollutionYear)) {
    // Outside int no year is offered; inside, the one rule of offered years.
    if (std::in_range<int>(*stored) && isLightPollutionYear(static_cast<int>(*stored))) {
      year = static_cast<int>(*stored);
    }
  }
  flags.lightPollutionYear.setValue(year);
  flags.riseSetIndicator.setValue(riseSetIndicatorFromName(store.getString(kPrefHomeMapRiseSetIndicator).value_or(""))
                                      .value_or(HomeMapRiseSetIndicator::textAndLines));
  flags.plansScope.setValue(
      plansScopeFromName(store.getString(kPrefHomeMapPlansScope).value_or("")).value_or(HomeMapPlansScope::currentFolder));
  flags.plansRange.setValue(
      plansRangeFromName(store.getString(kPrefHomeMapPlansRange).value_or("")).value_or(HomeMapPlansRange::all));
}

bool skyBodyDirectionsShown() {
  const HomeMapLayerFlags& flags = homeMapLayerFlags();
  // The page switch masks the Sun and Moon without changing them, so their own values apply again
  // once it is back on.
  return flags.homeSkyOverlaysSwitch.value() && (flags.sun.value() || flags.moon.value());
}

// Changes this one switch and applies no rule between switches, such as the one between infrared
// and light pollution in restoreHomeMapLayerFlags.
void setLayerFlag(MapPreference& flag, bool value) {
  flag.setValue(value);
  platform::Preferences::instance().setBool(flag.key(), value);
}

void setRiseSetIndicator(HomeMapRiseSetIndicator indicator) {
  homeMapLayerFlags().riseSetIndicator.setValue(indicator);
  platform::Preferences::instance().setString(kPrefHomeMapRiseSetIndicator, std::string(riseSetIndicatorName(indicator)));
}

// Also turns homeSkyOverlaysSwitch back on, which restoring leaves alone. The marker layers'
// switches, kept by their own holder, are not reset here.
void resetHomeMapLayerFlagsForTesting() {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  for (MapPreference* flag : flags.all()) flag->setValue(flag->defaultValue());
  for (MapPreference* flag : registeredOwnFlags(flags)) flag->setValue(flag->defaultValue());
  flags.riseSetIndicator.setValue(HomeMapRiseSetIndicator::textAndLines);
  flags.plansScope.setValue(HomeMapPlansScope::currentFolder);
  flags.plansRange.setValue(HomeMapPlansRange::all);
  flags.lightPollutionYear.setValue(std::nullopt);
  flags.homeSkyOverlaysSwitch.setValue(true);
  flags.lightPollutionYear.setValue(std::nullopt);
  flags.legendCollapsed.setValue(false);
}

}  // namespace orvane::map
