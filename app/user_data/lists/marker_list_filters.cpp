/*
 * Filters, counts and sorts the marker list, and converts its choices to and from their stored
 * names. A MarkerFilterPass copies the choices, takes rows one at a time through add, which
 * updates the counts and keeps matching rows with their distances, and ends with a single finish
 * that sorts them and moves the result out. Tab counts disregard the chosen tab and kind counts
 * the chosen kind, so each shows what switching would give. The pass only borrows duplicateSids,
 * so that set must outlive it.
 */
#include "user_data/lists/marker_list_filters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "user_data/lists/list_map_geometry.h"

namespace orvane::user_data {
namespace {

// Reads a name by comparing it with the written name of each listed member, so the two directions
// cannot drift apart. A member left out of its array could still be written but would read back as
// none.
template <typename T, std::size_t N>
std::optional<T> memberNamed(const std::array<T, N>& members, std::string_view (*nameOf)(T), std::string_view name) {
  for (const T member : members) {
    if (nameOf(member) == name) return member;
  }
  return std::nullopt;
}

constexpr std::array<IconCategory, 7> kIconCategories = {IconCategory::general,  IconCategory::camera,
                                                         IconCategory::terrain,  IconCategory::building,
                                                         IconCategory::travel,   IconCategory::nature,
                                                         IconCategory::other};

bool hasDimension(const UserDataListRow& row) {
  return row.height != 0 || row.width != 0 || row.bottomHeight != 0;
}

std::string lowerCase(std::string text) {
  // Only A to Z change, by the ASCII distance of 32 ('A' 65 to 'a' 97). Other bytes stay as they
  // are, so accented capitals do not sort together with their small letters.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

}  // namespace

std::string_view markerSortName(MarkerSort sort) {
  switch (sort) {
    case MarkerSort::name: return "name";
    case MarkerSort::distance: return "distance";
    case MarkerSort::height: return "height";
    case MarkerSort::modified: return "modified";
    case MarkerSort::size: return "size";
  }
  return "modified";
}

std::string_view markerTabName(MarkerTab tab) {
  switch (tab) {
    case MarkerTab::nearby: return "nearby";
    case MarkerTab::recent: return "recent";
    case MarkerTab::tidy: return "tidy";
  }
  return "nearby";
}

std::string_view markerAttributeName(MarkerAttribute attribute) {
  switch (attribute) {
    case MarkerAttribute::hasModel: return "hasModel";
    case MarkerAttribute::hasDimension: return "hasDimension";
    case MarkerAttribute::noModelOrDimension: return "noModelOrDimension";
    case MarkerAttribute::hasNotes: return "hasNotes";
    case MarkerAttribute::noNotes: return "noNotes";
    case MarkerAttribute::hasPictures: return "hasPictures";
    case MarkerAttribute::noPictures: return "noPictures";
  }
  return "hasModel";
}

std::string_view markerKindName(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::all: return "all";
    case MarkerKind::camera: return "camera";
    case MarkerKind::model: return "model";
    case MarkerKind::other: return "other";
  }
  return "all";
}

std::string_view iconCategoryName(IconCategory category) {
  switch (category) {
    case IconCategory::general: return "general";
    case IconCategory::camera: return "camera";
    case IconCategory::terrain: return "terrain";
    case IconCategory::building: return "building";
    case IconCategory::travel: return "travel";
    case IconCategory::nature: return "nature";
    case IconCategory::other: return "other";
  }
  return "general";
}

std::optional<MarkerSort> markerSortNamed(std::string_view name) { return memberNamed(kMarkerSorts, markerSortName, name); }
std::optional<MarkerTab> markerTabNamed(std::string_view name) { return memberNamed(kMarkerTabs, markerTabName, name); }
std::optional<MarkerAttribute> markerAttributeNamed(std::string_view name) {
  return memberNamed(kMarkerAttributes, markerAttributeName, name);
}
std::optional<MarkerKind> markerKindNamed(std::string_view name) { return memberNamed(kMarkerKinds, markerKindName, name); }
std::optional<IconCategory> iconCategoryNamed(std::string_view name) {
  return memberNamed(kIconCategories, iconCategoryName, name);
}

bool markerHasAttribute(MarkerAttribute attribute, const UserDataListRow& row) {
  switch (attribute) {
    case MarkerAttribute::hasModel: return row.modelSize >= 1;
    case MarkerAttribute::hasDimension: return hasDimension(row);
    case MarkerAttribute::noModelOrDimension: return row.modelSize <= 0 && !hasDimension(row);
    case MarkerAttribute::hasNotes: return !row.description.empty();
    case MarkerAttribute::noNotes: return row.description.empty();
    case MarkerAttribute::hasPictures: return row.hasPictures;
    case MarkerAttribute::noPictures: return !row.hasPictures;
  }
  return false;
}

DistanceFilter onlineDefaultDistance(bool imperial) {
  return imperial ? DistanceFilter::hundred : DistanceFilter::oneFifty;
}

MarkerListFilters MarkerListFilters::defaults(bool online, bool imperial) {
  MarkerListFilters filters;
  if (online) filters.distance = onlineDefaultDistance(imperial);
  return filters;
}

void MarkerListFilters::sortFromTab(bool online) {
  // A sort the user chose survives a change of tab.
  if (explicitSort) return;
  // The tab matters only on the own list: recent gives modified descending there, but distance
  // ascending online.
  if (!online && tab != MarkerTab::nearby) {
    sortKey = MarkerSort::modified;
    sortDirection = SortDirection::descending;
  } else {
    sortKey = MarkerSort::distance;
    sortDirection = SortDirection::ascending;
  }
}

bool MarkerListFilters::hasActiveFilters(bool online, bool imperial) const {
  // Compared with the default rather than with all, so the limit an online list starts with does
  // not count as a filter. The chosen kind and tab do not count either, nor does a rating operator
  // without a value.
  if (distance != defaults(online, imperial).distance) return true;
  if (!categories.empty() || !attributes.empty()) return true;
  return std::any_of(ratings.begin(), ratings.end(), [](const RatingFilter& filter) { return filter.active(); });
}

bool boxHoldsPosition(const PlanSearchBox& box, double latitude, double longitude) {
  if (latitude < box.south || latitude > box.north) return false;
  if (box.east - box.west >= 360) return true;
  double lambda = longitude;
  if (lambda < box.west || lambda >= box.west + 360) {
    // fmod keeps the sign of its first argument, hence the added turn and second fmod. For a box
    // from 170 to 190 and longitude -175, the difference -345 becomes 15 and lambda 185, which
    // lies inside.
    lambda = box.west + std::fmod(std::fmod(lambda - box.west, 360.0) + 360.0, 360.0);
  }
  return lambda <= box.east;
}

// Members are initialised in declaration order, so context_ is filled before resultTab_ and
// nearbyLimit_ read it; the parameter has been moved from by then. The nearby limit follows the
// units but not the chosen distance, and online lists use the nearby tab whatever tab is stored.
MarkerFilterPass::MarkerFilterPass(const MarkerListFilters& filters, MarkerFilterContext context)
    : filters_(filters),
      context_(std::move(context)),
      resultTab_(context_.online ? MarkerTab::nearby : filters.tab),
      nearbyLimit_(distanceChoiceMetres(DistanceFilter::hundred, context_.imperial)) {
  const int value = distanceFilterValue(filters.distance);
  // Choices with a value below 1 leave radius_ empty, and passesDistance then handles them as all
  // or as the visible area.
  if (value >= 1) radius_ = distanceChoiceMetres(filters.distance, context_.imperial);
  // Every kind and tab gets an entry, so a count of zero is present in the result rather than
  // absent.
  for (const MarkerKind kind : kMarkerKinds) result_.kindCounts[kind] = 0;
  for (const MarkerTab tab : kMarkerTabs) result_.tabCounts[tab] = 0;
}

bool MarkerFilterPass::passesDistance(const UserDataListRow& row, double distance) const {
  if (filters_.distance == DistanceFilter::all) return true;
  if (radius_) return std::isfinite(distance) && distance <= *radius_;
  // The visible area.
  if (!row.latitude || !row.longitude) return false;
  // Without a known map area, the visible choice falls back to a radius of 50 km around the
  // reference point.
  if (!context_.visibleBox) return std::isfinite(distance) && distance <= 50000;
  return boxHoldsPosition(*context_.visibleBox, *row.latitude, *row.longitude);
}

// Each group of choices must pass, and an empty group restricts nothing. Within the categories one
// match is enough, but a row must have every chosen attribute, so hasNotes together with noNotes
// leaves no rows.
bool MarkerFilterPass::passesFilters(const UserDataListRow& row, double distance) const {
  if (!context_.search.empty() && row.searchText.find(context_.search) == std::string::npos) return false;
  if (!passesDistance(row, distance)) return false;
  if (!filters_.categories.empty() && !filters_.categories.contains(markerIconCategory(row.iconId))) return false;
  for (const MarkerAttribute attribute : filters_.attributes) {
    if (!markerHasAttribute(attribute, row)) return false;
  }
  for (std::size_t i = 0; i < filters_.ratings.size(); ++i) {
    // Filters and row ratings are paired by index, so both arrays must keep the same order.
    if (!filters_.ratings[i].passes(row.ratings[i])) return false;
  }
  return true;
}

bool MarkerFilterPass::inTab(MarkerTab tab, const UserDataListRow& row, double distance) const {
  switch (tab) {
    // Every online row counts as nearby, even one at an unknown distance; on the own list an
    // infinite distance keeps a row out.
    case MarkerTab::nearby: return context_.online || (std::isfinite(distance) && distance <= nearbyLimit_);
    case MarkerTab::recent: return true;
    case MarkerTab::tidy:
      // Untitled markers and possible duplicates need tidying; without a duplicate set only the
      // title decides.
      return row.title == context_.untitledMarker ||
             (context_.duplicateSids != nullptr && context_.duplicateSids->contains(row.sid));
  }
  return false;
}

// The order of the checks decides what is counted. With camera and nearby chosen, a nearby row
// that has a model but no camera icon raises the kind counts of all and model, leaves the tab
// counts alone and is not kept.
void MarkerFilterPass::add(const UserDataListRow& row, double distance) {
  if (!passesFilters(row, distance)) return;
  const bool kindOk = markerMatchesKind(filters_.kind, row);
  if (kindOk) {
    for (const MarkerTab tab : kMarkerTabs) {
      if (inTab(tab, row, distance)) ++result_.tabCounts[tab];
    }
  }
  if (!inTab(resultTab_, row, distance)) return;
  for (const MarkerKind kind : kMarkerKinds) {
    if (markerMatchesKind(kind, row)) ++result_.kindCounts[kind];
  }
  if (!kindOk) return;
  result_.rows.push_back(row);
  // Distances are keyed by sid for the sort in finish, so rows sharing a sid would share the last
  // distance added.
  result_.rowDistances[row.sid] = distance;
  if (row.hasPictures) ++result_.picturesCount;
}

// Callable only on an rvalue, since it moves the result out and leaves the pass spent. The total
// is the caller's figure and is not derived from the rows added.
MarkerFilterResult MarkerFilterPass::finish(int totalCount) && {
  sortMarkerRows(result_.rows, filters_.sortKey, filters_.sortDirection, result_.rowDistances);
  result_.totalCount = totalCount;
  return std::move(result_);
}

void sortMarkerRows(std::vector<UserDataListRow>& rows, MarkerSort key, SortDirection direction,
                    const std::unordered_map<std::string, double>& distances) {
  const bool ascending = direction == SortDirection::ascending;
  // Keys are computed once per row and the rows moved once; the comparison
  // flips for descending rather than multiplying, so infinite distances
  // still order consistently.
  auto ordered = [ascending](const auto& a, const auto& b) { return ascending ? a < b : b < a; };
  // Sorts pairs of key and source index, then moves the rows into that order; each index occurs
  // once, so no row is moved from twice. Rows with equal keys keep their source order in both
  // directions, because the flipped comparison is still strict.
  auto byKeys = [&](auto keyOf) {
    using Key = decltype(keyOf(rows.front()));
    std::vector<std::pair<Key, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(keyOf(rows[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) { return ordered(a.first, b.first); });
    std::vector<UserDataListRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& entry : keys) sorted.push_back(std::move(rows[entry.second]));
    rows = std::move(sorted);
  };
  if (rows.empty()) return;
  switch (key) {
    case MarkerSort::distance:
      return byKeys([&distances](const UserDataListRow& row) {
        const auto found = distances.find(row.sid);
        // A NaN would break the strict ordering that stable_sort requires, so it counts as
        // infinity like a missing distance: last when ascending, first when descending.
        return found == distances.end() || std::isnan(found->second) ? std::numeric_limits<double>::infinity()
                                                                      : found->second;
      });
    case MarkerSort::name: return byKeys([](const UserDataListRow& row) { return lowerCase(row.title); });
    case MarkerSort::height: return byKeys([](const UserDataListRow& row) { return row.height; });
    case MarkerSort::modified: return byKeys([](const UserDataListRow& row) { return row.modifiedAt; });
    case MarkerSort::size: return byKeys([](const UserDataListRow& row) { return row.modelSize; });
  }
}

std::string markerDuplicateKey(const UserDataListRow& row) {
  std::string key = std::to_string(row.modelSize);
  // The size's digits cannot contain a NUL, so it marks where the data starts. Without it, size 1
  // with data "23" and size 12 with data "3" would both give "123".
  key.push_back('\0');
  key += row.item.data;
  return key;
}

std::unordered_set<std::string> possibleDuplicateSids(const std::vector<UserDataListRow>& rows) {
  std::unordered_map<std::string, std::vector<const std::string*>> groups;
  // The groups point at the sids inside rows, which stay valid because rows is not changed here;
  // the returned set holds copies.
  for (const UserDataListRow& row : rows) groups[markerDuplicateKey(row)].push_back(&row.sid);
  std::unordered_set<std::string> sids;
  for (const auto& [key, members] : groups) {
    // A key held by a single row has no duplicate.
    if (members.size() < 2) continue;
    for (const std::string* sid : members) sids.insert(*sid);
  }
  return sids;
}

}  // namespace orvane::user_data
