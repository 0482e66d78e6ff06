/*
 * Holds the filter and sort choices for one landmark's shots and derives the visible list from
 * them on demand. Each choose method updates the state, writes the choice to the preferences and
 * then calls the listener, which can ask for items() again. The body/event isn't a member: it
 * lives behind landmarkBodyEvent(), is shared with the list and is read afresh on each use.
 * readPreferences() has to be called to bring back stored choices; the constructor only takes the
 * group.
 */
#include "user_data/landmark_plans/server_plan_shot_list_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/preferences.h"
#include "user_data/landmark_plans/server_plan_list_state.h"
#include "user_data/landmark_plans/server_plan_shot_filters.h"
#include "user_data/lists/list_map_geometry.h"

namespace orvane::user_data {
namespace {

// Reads a whole number stored either as an integer or as a double: 2.6 gives 3. A NaN or infinite
// double counts as missing, because llround has no defined result for it.
std::optional<std::int64_t> readPrefInt(const std::string& key) {
  platform::Preferences& preferences = platform::Preferences::instance();
  if (const auto value = preferences.getInt(key)) return value;
  if (const auto value = preferences.getDouble(key); value && std::isfinite(*value)) {
    return static_cast<std::int64_t>(std::llround(*value));
  }
  return std::nullopt;
}

// Turns a stored index into a member without ever reading outside the array. With three members, 7
// gives the last, -1 the first, and a missing value also the first. The array must not be empty.
template <typename Enum, std::size_t N>
Enum clampedMember(const std::array<Enum, N>& members, std::optional<std::int64_t> stored) {
  const std::int64_t index = std::clamp<std::int64_t>(stored.value_or(0), 0, static_cast<std::int64_t>(N) - 1);
  return members[static_cast<std::size_t>(index)];
}

// The inverse of clampedMember. A member that isn't in the array gives N, which clampedMember
// would read back as the last one.
template <typename Enum, std::size_t N>
std::int64_t indexOf(const std::array<Enum, N>& members, Enum member) {
  return std::find(members.begin(), members.end(), member) - members.begin();
}

// The members named in a stored list; a value that is no list of texts
// gives what texts it holds (none for another type).
template <typename Enum>
std::set<Enum> storedMembers(const std::string& key, std::optional<Enum> (*named)(std::string_view)) {
  std::set<Enum> members;
  const std::optional<std::vector<std::string>> names = platform::Preferences::instance().getStringList(key);
  if (!names) return members;
  for (const std::string& name : *names) {
    // Names that no member answers to are skipped, and a repeated name counts once.
    if (const std::optional<Enum> member = named(name)) members.insert(*member);
  }
  return members;
}

// Stores names instead of indexes, in the set's order. An empty set writes an empty list, which
// storedMembers reads back as no members.
template <typename Enum>
void storeMembers(const std::string& key, const std::set<Enum>& members, std::string_view (*name)(Enum)) {
  std::vector<std::string> names;
  for (const Enum member : members) names.emplace_back(name(member));
  platform::Preferences::instance().setStringList(key, names);
}

}  // namespace

// The prefix and name together must spell one of the kServerPlanShots keys, or readPreferences()
// won't find the value.
void saveServerPlanShotsChoice(std::string_view name, std::int64_t value) {
  platform::Preferences::instance().setInt("SERVER_PLAN_SHOTS_" + std::string(name), value);
}

ServerPlanShotListState::ServerPlanShotListState(ServerPlanGroup group) : group_(std::move(group)) {}

std::vector<DistanceFilter> ServerPlanShotListState::subjectDistanceChoices() {
  std::vector<DistanceFilter> choices{DistanceFilter::all};
  for (const DistanceFilter choice : kDistanceFilters) {
    // Drops the choices without a positive radius; "all" was put in by hand above.
    if (distanceFilterValue(choice) > 0) choices.push_back(choice);
  }
  return choices;
}

void ServerPlanShotListState::readPreferences() {
  quality_ = clampedMember(kPlanQualities, readPrefInt(kServerPlanShotsQualityKey));
  sort_ = clampedMember(kServerPlanSorts, readPrefInt(kServerPlanShotsSortKey));
  // With nothing stored the current distance stays. A stored value that matches no offered choice
  // gives "all".
  if (const auto stored = readPrefInt(kServerPlanShotsSubjectDistanceKey)) {
    subjectDistance_ = DistanceFilter::all;
    for (const DistanceFilter choice : subjectDistanceChoices()) {
      if (distanceFilterValue(choice) == *stored) subjectDistance_ = choice;
    }
  }
  light_ = storedMembers<common::SkyTimeFilter>(kServerPlanShotsLightKey, common::skyTimeFilterNamed);
  phases_ = storedMembers<common::SkyMoonPhaseFilter>(kServerPlanShotsPhaseKey, common::skyMoonPhaseFilterNamed);
  phases_.erase(common::SkyMoonPhaseFilter::superMoon);
  notify();
}

// Filters and sorts the whole group on every call, so callers should keep the result while they
// use it.
std::vector<ServerPlanShotItem> ServerPlanShotListState::items() const {
  ServerPlanShotFilters filters{.bodyEvent = landmarkBodyEvent(),
                                .subjectDistanceMetres = distanceFilterValue(subjectDistance_) > 0
                                                             ? distanceChoiceMetres(subjectDistance_)
                                                             : 0,
                                .quality = quality_,
                                .phases = phases_,
                                .light = light_,
                                .sort = sort_};
  return filterServerPlanShots(group_.allShots, filters);
}

// The sort isn't counted, since it hides no shots.
bool ServerPlanShotListState::filtersActive() const {
  return subjectDistance_ != DistanceFilter::all || quality_ != PlanQuality::any ||
         landmarkBodyEvent() != PlanBodyEvent::all || !light_.empty() || !phases_.empty();
}

void ServerPlanShotListState::chooseSort(ServerPlanSort sort) {
  sort_ = sort;
  saveServerPlanShotsChoice("sort", indexOf(kServerPlanSorts, sort));
  notify();
}

// Assigns through the returned reference, so the list sees the new event too; it is stored under
// the list's key, not this page's.
void ServerPlanShotListState::chooseBodyEvent(PlanBodyEvent event) {
  landmarkBodyEvent() = event;
  platform::Preferences::instance().setInt(kServerPlanListBodyKey, indexOf(kPlanBodyEvents, event));
  notify();
}

void ServerPlanShotListState::chooseQuality(PlanQuality quality) {
  quality_ = quality;
  saveServerPlanShotsChoice("quality", indexOf(kPlanQualities, quality));
  notify();
}

void ServerPlanShotListState::chooseSubjectDistance(DistanceFilter distance) {
  subjectDistance_ = distance;
  // Stores the radius itself, not an index as for sort and quality; readPreferences() matches it
  // by value.
  saveServerPlanShotsChoice("subjectDistance", distanceFilterValue(distance));
  notify();
}

void ServerPlanShotListState::chooseLight(std::set<common::SkyTimeFilter> light) {
  light_ = std::move(light);
  storeMembers(kServerPlanShotsLightKey, light_, common::skyTimeFilterName);
  notify();
}

void ServerPlanShotListState::choosePhases(std::set<common::SkyMoonPhaseFilter> phases) {
  phases_ = std::move(phases);
  storeMembers(kServerPlanShotsPhaseKey, phases_, common::skyMoonPhaseFilterName);
  notify();
}

// The stored quality, distance, light and phases stay as they are, so a later readPreferences()
// brings them back.
void ServerPlanShotListState::clearFilters() {
  subjectDistance_ = DistanceFilter::all;
  quality_ = PlanQuality::any;
  landmarkBodyEvent() = PlanBodyEvent::all;
  light_.clear();
  phases_.clear();
  platform::Preferences::instance().setInt(kServerPlanListBodyKey, 0);
  notify();
}

// The listener is optional and runs synchronously, after the state has been updated.
void ServerPlanShotListState::notify() {
  if (changed) changed();
}

}  // namespace orvane::user_data
