#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "user_data/lists/core/list_geometry.h"
#include "user_data/lists/core/marker_icons.h"
#include "user_data/lists/core/plan_list_choices.h"
#include "user_data/lists/core/rating_filter.h"
#include "user_data/lists/core/sort_direction.h"
#include "user_data/lists/marker_kind_filter.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

// The sort keys of the marker list, stored by member name.
enum class MarkerSort { name, distance, height, modified, size };
// The library tabs of the own marker list.
enum class MarkerTab { nearby, recent, tidy };
// The attribute filters, in menu order.
enum class MarkerAttribute { hasModel, hasDimension, noModelOrDimension, hasNotes, noNotes, hasPictures, noPictures };

inline constexpr std::array<MarkerSort, 5> kMarkerSorts = {MarkerSort::name, MarkerSort::distance, MarkerSort::height,
                                                           MarkerSort::modified, MarkerSort::size};
inline constexpr std::array<MarkerTab, 3> kMarkerTabs = {MarkerTab::nearby, MarkerTab::recent, MarkerTab::tidy};
inline constexpr std::array<MarkerAttribute, 7> kMarkerAttributes = {
    MarkerAttribute::hasModel,    MarkerAttribute::hasDimension, MarkerAttribute::noModelOrDimension,
    MarkerAttribute::hasNotes,    MarkerAttribute::noNotes,      MarkerAttribute::hasPictures,
    MarkerAttribute::noPictures};
inline constexpr std::array<MarkerKind, 4> kMarkerKinds = {MarkerKind::all, MarkerKind::camera, MarkerKind::model,
                                                           MarkerKind::other};

// Member names, as the preferences store them, and their readers (none for
// a text that names no member). The distance and direction names are the
// plan list's (memberName, distanceFilterOfName, sortDirectionOfName).
std::string_view markerSortName(MarkerSort sort);
std::string_view markerTabName(MarkerTab tab);
std::string_view markerAttributeName(MarkerAttribute attribute);
std::string_view markerKindName(MarkerKind kind);
std::string_view iconCategoryName(IconCategory category);
std::optional<MarkerSort> markerSortNamed(std::string_view name);
std::optional<MarkerTab> markerTabNamed(std::string_view name);
std::optional<MarkerAttribute> markerAttributeNamed(std::string_view name);
std::optional<MarkerKind> markerKindNamed(std::string_view name);
std::optional<IconCategory> iconCategoryNamed(std::string_view name);

// Whether the row passes one attribute test.
bool markerHasAttribute(MarkerAttribute attribute, const UserDataListRow& row);

// The distance choice the online list starts with and never exceeds:
// hundred with imperial units, else oneFifty.
DistanceFilter onlineDefaultDistance(bool imperial);

// Every choice of the marker list that its preferences keep.
struct MarkerListFilters {
  DistanceFilter distance = DistanceFilter::all;
  MarkerSort sortKey = MarkerSort::modified;
  SortDirection sortDirection = SortDirection::descending;
  bool explicitSort = false;
  MarkerKind kind = MarkerKind::all;
  MarkerTab tab = MarkerTab::nearby;
  std::set<IconCategory> categories{};
  std::set<MarkerAttribute> attributes{};
  std::array<RatingFilter, 6> ratings{};

  // The choices a list opens with.
  static MarkerListFilters defaults(bool online, bool imperial);

  // When no sort was chosen: modified descending on the own list's recent
  // and tidy tabs, else distance ascending.
  void sortFromTab(bool online);

  // A distance other than the default, a category, an attribute or a rating
  // value is chosen.
  bool hasActiveFilters(bool online, bool imperial) const;
};

// What a filter pass needs besides the choices.
struct MarkerFilterContext {
  bool online = false;
  bool imperial = false;
  std::string search{};  // trimmed and lower-cased
  std::optional<PlanSearchBox> visibleBox{};  // with the distance choice visible
  std::string untitledMarker{};
  const std::unordered_set<std::string>* duplicateSids = nullptr;
};

// The counts and rows one filter pass gives.
struct MarkerFilterResult {
  std::vector<UserDataListRow> rows{};
  std::unordered_map<std::string, double> rowDistances{};
  std::map<MarkerKind, int> kindCounts{};
  std::map<MarkerTab, int> tabCounts{};
  int picturesCount = 0;
  int totalCount = 0;
};

// One filter pass over the source rows, fed a row at a time so that its
// owner can pause between slices; finish() sorts and hands over the result.
class MarkerFilterPass {
 public:
  MarkerFilterPass(const MarkerListFilters& filters, MarkerFilterContext context);

  // `distance` is the row's metres from the reference point (+infinity
  // when unknown).
  void add(const UserDataListRow& row, double distance);
  MarkerFilterResult finish(int totalCount) &&;

 private:
  bool passesDistance(const UserDataListRow& row, double distance) const;
  bool passesFilters(const UserDataListRow& row, double distance) const;
  bool inTab(MarkerTab tab, const UserDataListRow& row, double distance) const;

  MarkerListFilters filters_;
  MarkerFilterContext context_;
  MarkerTab resultTab_;
  double nearbyLimit_;
  std::optional<double> radius_;
  MarkerFilterResult result_;
};

// Whether the position lies in the box; a box 360 degrees wide or more
// takes every longitude, else the longitude is moved by whole turns into
// west..west+360 before it is compared with east.
bool boxHoldsPosition(const PlanSearchBox& box, double latitude, double longitude);

// Sorts the rows by the key times the direction; distances come from
// `distances` (+infinity when absent).
void sortMarkerRows(std::vector<UserDataListRow>& rows, MarkerSort key, SortDirection direction,
                    const std::unordered_map<std::string, double>& distances);

// The sids of rows whose model size and stored data text are the same as
// another row's.
std::unordered_set<std::string> possibleDuplicateSids(const std::vector<UserDataListRow>& rows);

// The grouping key of a row for exact duplicates: model size, NUL, data text.
std::string markerDuplicateKey(const UserDataListRow& row);

}  // namespace orvane::user_data
