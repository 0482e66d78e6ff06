#include "planning/eclipse_catalogue/eclipse_browser_state.h"

#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "map/overlays/eclipse/eclipse_overlay_inputs.h"
#include "platform/core/listenable.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

base::DateTime eclipseCatalogueNow() {
  return common::displayClockAt(platform::toSelectedTimeZone(base::DateTime::now()));
}

EclipseBrowserState::EclipseBrowserState(common::PlanningContext* planning, bool nextTenOption)
    : planning_(planning), nextTenOption_(nextTenOption), filters_(defaultEclipseFilters(eclipseCatalogueNow())) {}

void EclipseBrowserState::start() {
  if (planning_) {
    planningListener_ = platform::listenToAll({&planning_->clock(), &planning_->place()},
                                              [this] { eclipseBrowserPlanningChanged(); });
  }
  const platform::Preferences& preferences = platform::Preferences::instance();
  EclipseCatalogueFilters stored = filters_;
  if (const auto visible = preferences.getBool(kEclipseVisibleHereOnlyPreference)) stored.visibleHereOnly = *visible;
  if (const auto name = preferences.getString(kEclipseFamilyPreference)) {
    if (const auto family = eclipseFamilyFilterNamed(*name)) stored.family = *family;
  }
  if (const auto name = preferences.getString(kEclipseKindPreference)) {
    if (const auto kind = eclipseKindNamed(*name)) stored.kind = *kind;
  }
  const auto yearPreset = [&](EclipseYearPreset preset) {
    const auto range = eclipseYearPresetRange(preset, eclipseCatalogueNow());
    stored.fromYear = range ? std::optional(range->first) : std::nullopt;
    stored.toYear = range ? std::optional(range->second) : std::nullopt;
  };
  if (const auto name = preferences.getString(kEclipseYearPreference)) {
    if (const auto preset = eclipseYearPresetNamed(*name)) yearPreset(*preset);
  }
  if (nextTenOption_) yearPreset(EclipseYearPreset::nextTen);
  filters_ = stored;
}

void EclipseBrowserState::setFilters(const EclipseCatalogueFilters& filters) {
  filters_ = filters;
  platform::Preferences& preferences = platform::Preferences::instance();
  preferences.setBool(kEclipseVisibleHereOnlyPreference, filters.visibleHereOnly);
  preferences.setString(kEclipseFamilyPreference, std::string(eclipseFamilyFilterName(filters.family)));
  if (filters.kind) {
    preferences.setString(kEclipseKindPreference, std::string(eclipseKindName(*filters.kind)));
  } else {
    preferences.remove(kEclipseKindPreference);
  }
  // The year range is stored as the first preset it equals; a range that is
  // no preset (or none) removes the key.
  std::optional<EclipseYearPreset> preset;
  if (filters.fromYear && filters.toYear) {
    const base::DateTime now = eclipseCatalogueNow();
    for (const EclipseYearPreset candidate :
         {EclipseYearPreset::nextTen, EclipseYearPreset::prevTen, EclipseYearPreset::y2000s, EclipseYearPreset::y2010s,
          EclipseYearPreset::y2020s, EclipseYearPreset::y2030s, EclipseYearPreset::y2040s,
          EclipseYearPreset::y2050to2099, EclipseYearPreset::lastCentury}) {
      if (eclipseYearPresetRange(candidate, now) == std::pair{*filters.fromYear, *filters.toYear}) {
        preset = candidate;
        break;
      }
    }
  } else {
    preset = EclipseYearPreset::all;
  }
  if (preset) {
    preferences.setString(kEclipseYearPreference, std::string(eclipseYearPresetName(*preset)));
  } else {
    preferences.remove(kEclipseYearPreference);
  }
}

void EclipseBrowserState::chooseEclipse(const map::EclipseEntry& eclipse) {
  map::EclipseOverlayInputs& inputs = map::EclipseOverlayInputs::instance();
  inputs.selectedEclipse.setValue(eclipse);
  inputs.eclipseSelectionFlag.setValue(true);
}

void EclipseBrowserState::eclipseBrowserPlanningChanged() {
  if (rebuild) rebuild();
}

void disposeEclipseBrowser(EclipseBrowserState& state) {
  if (state.planning_) state.planningListener_.remove();
  map::EclipseOverlayInputs& inputs = map::EclipseOverlayInputs::instance();
  if (!inputs.eclipseSelectionFlag.value()) inputs.selectedEclipse.setValue(std::nullopt);
}

}  // namespace orvane::planning
