/*
 * Loads the markers of a list, filters them and publishes the result to its observers. A load from
 * the user's store or the online source replaces allRows_, and a filter pass then derives the
 * visible rows, distances and counts. Setters change the filters and start a new pass, or a reload
 * where an online distance is involved. Loads and passes each have a generation counter: a newer
 * run raises it, and the older one gives up at its next check. Row vectors are replaced as a
 * whole, so a suspended pass can keep reading the one it started with.
 */
#include "user_data/lists/user_marker_list_state.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <QPointer>

#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/lists/list_map_geometry.h"
#include "user_data/lists/marker_list_prefs.h"
#include "user_data/lists/rows_in_batches.h"
#include "user_data/lists/user_data_change_debouncer.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSlice = std::chrono::milliseconds(6);
constexpr double kMetresPerDegree = 111320;

// Changes only the letters A to Z, so the bytes of other UTF-8 characters stay intact: " Old
// Mill\n" becomes "old mill". Text of nothing but blanks becomes empty and so counts as no search.
std::string trimmedLower(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  std::string trimmed = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return trimmed;
}

// Equal edges count as inside, so a box lies inside itself.
bool boxInside(const common::GeoBox& inner, const common::GeoBox& outer) {
  return inner.south >= outer.south && inner.north <= outer.north && inner.west >= outer.west &&
         inner.east <= outer.east;
}

}  // namespace

// The default filters depend on inputs_ and, through imperial(), on services_, so both members
// must be initialised before filters_. The row pointers start with empty vectors, so readers have
// no null to handle.
UserMarkerListState::UserMarkerListState(Inputs inputs, Services services, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      services_(std::move(services)),
      filters_(MarkerListFilters::defaults(inputs_.online, imperial())),
      allRows_(std::make_shared<const std::vector<UserDataListRow>>()),
      visibleRows_(std::make_shared<const std::vector<UserDataListRow>>()) {
  if (services_.sync != nullptr) {
    // An online list ignores changes in the user's store, since its rows do not come from there.
    changes_ = std::make_unique<UserDataChangeDebouncer>(services_.sync->changes(), OrvaneUserDataKind::marker, [this] {
      if (!inputs_.online) platform::runDetached(reloadMarkers());
    });
  }
  if (auto search = restoreMarkerListPrefs(platform::Preferences::instance(), filters_, inputs_.online, imperial());
      search && searchText_.empty()) {
    searchText_ = std::move(*search);
  }
  changed();
  // The first load starts from a post-frame callback, by which time this object may be gone.
  QPointer<UserMarkerListState> self(this);
  platform::FrameScheduler::instance().addPostFrameCallback([self] {
    if (self) platform::runDetached(self->reloadMarkers());
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

UserMarkerListState::~UserMarkerListState() = default;

bool UserMarkerListState::imperial() const { return services_.imperial && services_.imperial(); }

// The number only grows, so each call yields a value different from the last, even if the state
// itself ended up the same.
void UserMarkerListState::changed() { revision_.setValue(revision_.value() + 1); }

void UserMarkerListState::saveChoices() {
  saveMarkerListPrefs(platform::Preferences::instance(), filters_, inputs_.online);
}

// Announces the new choice before the pass runs, so controls can show it while the old rows are
// still visible; the pass announces its result itself.
void UserMarkerListState::applyFilterChange() {
  changed();
  saveChoices();
  platform::runDetached(runMarkerFilterPass());
}

std::optional<common::GeoPoint> UserMarkerListState::referencePoint() const {
  return listReferencePoint(inputs_.referenceLatitude, inputs_.referenceLongitude);
}

// Infinity stands for an unknown distance, whether the row or the reference lacks a position.
double UserMarkerListState::distanceFromReference(const UserDataListRow& row) const {
  if (!row.latitude || !row.longitude) return std::numeric_limits<double>::infinity();
  const auto from = referencePoint();
  if (!from) return std::numeric_limits<double>::infinity();
  return greatCircleMetres(from->latitude, from->longitude, *row.latitude, *row.longitude);
}

common::GeoBox UserMarkerListState::onlineQueryBox(const common::GeoPoint& reference, bool imperial) {
  // The radius is that of the default distance, not the chosen one. A new choice at the same
  // reference therefore asks for the same box, and the loaded rows can be reused.
  const double radius = distanceChoiceMetres(onlineDefaultDistance(imperial), imperial);
  const double halfHeight = radius / kMetresPerDegree;
  // A degree of longitude shrinks with the cosine of the latitude: a radius of 111320 m at 60
  // degrees gives 1 degree north and south but 2 degrees east and west. The lower bound prevents a
  // division by almost zero at the poles.
  const double c = std::clamp(std::abs(std::cos(reference.latitude * M_PI / 180)), 0.001, 1.0);
  const double halfWidth = radius / (kMetresPerDegree * c);
  return {.south = reference.latitude - halfHeight,
          .west = reference.longitude - halfWidth,
          .north = reference.latitude + halfHeight,
          .east = reference.longitude + halfWidth};
}

void UserMarkerListState::refreshTexts() {
  if (services_.texts) texts_ = services_.texts();
}

QCoro::Task<> UserMarkerListState::reloadMarkers() {
  // Raising the counter makes a load still under way give up at its next check. The texts are
  // refreshed before the rows are built because titles are stored in them.
  const int generation = ++loadGeneration_;
  refreshTexts();
  QCoro::Task<> loading = inputs_.online ? loadOnlineRows(generation) : loadOwnRows(generation);
  co_await loading;
}

QCoro::Task<> UserMarkerListState::loadOwnRows(int generation) {
  QPointer<UserMarkerListState> self(this);
  // Tests self first, since the object may have been destroyed during a suspension; it has to be
  // asked after each co_await before members are touched.
  auto cancelled = [self, generation] { return !self || self->loadGeneration_ != generation; };
  if (services_.sync == nullptr) throw std::logic_error("marker list: no user-data store");
  UserDataStore* store = co_await services_.sync->getUserDataStore();
  if (cancelled()) co_return;
  // The store gives summaries in pages; the event loop runs between them.
  std::vector<UserDataItemSummary> items;
  std::string cursor;
  while (true) {
    std::vector<UserDataItemSummary> page = queryUserDataItemSummaries(*store, cursor, OrvaneUserDataKind::marker);
    // A short page is the last one. If the total is an exact multiple of the page size, one more
    // query returns an empty page and ends the loop: six items in pages of three take three
    // queries.
    const bool last = static_cast<std::int64_t>(page.size()) < kSummaryPageSize;
    // The cursor has to be copied before the items are moved out of the page below.
    if (!page.empty()) cursor = page.back().item.sid;
    std::move(page.begin(), page.end(), std::back_inserter(items));
    if (last) break;
    co_await platform::delay(std::chrono::milliseconds(0));
    if (cancelled()) co_return;
  }
  std::vector<UserDataListRow> rows = co_await buildRowsInBatches(std::move(items), texts_, cancelled);
  if (cancelled()) co_return;
  // Set before the filter pass, which ends the loading state only once this is true.
  loaded_ = true;
  auto shared = std::make_shared<const std::vector<UserDataListRow>>(std::move(rows));
  allRows_ = shared;
  duplicateSids_ = possibleDuplicateSids(*shared);
  // Keeps the selection across a reload but drops markers that no longer exist: a selection of a
  // and b with new rows b and c leaves b.
  std::set<std::string> present;
  for (const UserDataListRow& row : *shared) present.insert(row.sid);
  std::erase_if(selection_, [&present](const std::string& sid) { return !present.contains(sid); });
  changed();
  co_await runMarkerFilterPass();
  if (!self) co_return;
  // Happens at most once per object, after the first load that brings rows; an empty list leaves
  // it open for a later load.
  if (!swipeHintChecked_ && !allRows_->empty()) {
    swipeHintChecked_ = true;
    if (services_.swipeHint) services_.swipeHint();
  }
}

QCoro::Task<> UserMarkerListState::loadOnlineRows(int generation) {
  QPointer<UserMarkerListState> self(this);
  const auto reference = referencePoint();
  std::optional<common::GeoBox> box;
  if (reference) box = onlineQueryBox(*reference, imperial());
  // The loaded rows already cover this area, so a new filter pass is enough and nothing is
  // fetched.
  if (box && lastOnlineBox_ && boxInside(*box, *lastOnlineBox_)) {
    co_await runMarkerFilterPass();
    co_return;
  }
  std::vector<common::OnlineMarker> markers;
  // Without a reference point or a fetch service the list ends up loaded but empty.
  if (box && services_.fetchOnlineMarkers) markers = co_await services_.fetchOnlineMarkers(*box);
  if (!self || loadGeneration_ != generation) co_return;
  std::vector<UserDataListRow> rows;
  rows.reserve(markers.size());
  for (const common::OnlineMarker& marker : markers) rows.push_back(rowFromOnlineMarker(marker, texts_));
  allRows_ = std::make_shared<const std::vector<UserDataListRow>>(std::move(rows));
  selection_.clear();
  loaded_ = true;
  // Replaced together with allRows_, so the box describes the area of the rows held. A fetch that
  // throws leaves both as they were.
  lastOnlineBox_ = box;
  changed();
  co_await runMarkerFilterPass();
}

QCoro::Task<> UserMarkerListState::runMarkerFilterPass() {
  QPointer<UserMarkerListState> self(this);
  const int generation = ++filterGeneration_;
  refreshTexts();
  // Shares ownership of the rows, so a load that replaces allRows_ during a suspension does not
  // pull them away from this loop.
  const std::shared_ptr<const std::vector<UserDataListRow>> source = allRows_;
  // The duplicates of the rows this pass reads stay with it.
  const auto duplicates = std::make_shared<const std::unordered_set<std::string>>(duplicateSids_);
  MarkerFilterContext context{.online = inputs_.online,
                              .imperial = imperial(),
                              .search = trimmedLower(searchText_),
                              .visibleBox = std::nullopt,
                              .untitledMarker = texts_.untitledItem,
                              .duplicateSids = duplicates.get()};
  if (filters_.distance == DistanceFilter::visible && services_.visibleBox) context.visibleBox = services_.visibleBox();
  const auto reference = referencePoint();
  // A radius applies only to the online list, and only for choices whose value is at least 1.
  const std::optional<double> radius =
      inputs_.online && distanceFilterValue(filters_.distance) >= 1
          ? std::optional(distanceChoiceMetres(filters_.distance, context.imperial))
          : std::nullopt;
  MarkerFilterPass pass(filters_, std::move(context));
  int sourceCount = 0;
  auto sliceStart = Clock::now();
  for (const UserDataListRow& row : *source) {
    const double distance =
        reference && row.latitude && row.longitude
            ? greatCircleMetres(reference->latitude, reference->longitude, *row.latitude, *row.longitude)
            : std::numeric_limits<double>::infinity();
    // Decides which rows the list is about before the filters apply. A tag takes precedence over
    // the radius, and without either every row counts. With a radius of 5000 m, a row at 4800 m
    // counts, while one at 5200 m or without a position does not.
    bool isSource = true;
    if (inputs_.tag) {
      isSource = std::find(row.tags.begin(), row.tags.end(), *inputs_.tag) != row.tags.end();
    } else if (inputs_.online && radius) {
      isSource = std::isfinite(distance) && distance <= *radius;
    }
    if (isSource) {
      ++sourceCount;
      pass.add(row, distance);
    }
    // Works for about 6 ms, then lets the event loop run. The clock is read after each row, so
    // even a slow row makes progress.
    if (Clock::now() - sliceStart < kSlice) continue;
    co_await platform::delay(std::chrono::milliseconds(0));
    if (!self || filterGeneration_ != generation) co_return;
    sliceStart = Clock::now();
  }
  MarkerFilterResult result = std::move(pass).finish(sourceCount);
  if (!self || filterGeneration_ != generation) co_return;
  // There is no suspension from here to changed(), so observers get rows, distances and counts of
  // the same pass. The new pointer also makes buildMarkerSections rebuild its sections.
  visibleRows_ = std::make_shared<const std::vector<UserDataListRow>>(std::move(result.rows));
  rowDistances_ = std::move(result.rowDistances);
  kindCounts_ = std::move(result.kindCounts);
  tabCounts_ = std::move(result.tabCounts);
  picturesCount_ = result.picturesCount;
  totalCount_ = result.totalCount;
  // A pass started before the first load has finished sees only the empty starting rows and must
  // not end the loading state.
  if (loaded_) loading_ = false;
  changed();
}

void UserMarkerListState::selectLibraryTab(MarkerTab tab) {
  filters_.tab = tab;
  filters_.sortFromTab(inputs_.online);
  applyFilterChange();
}

void UserMarkerListState::setKindFilter(MarkerKind kind) {
  filters_.kind = kind;
  applyFilterChange();
}

// An explicit sort also switches grouping off, see groupingActive.
void UserMarkerListState::setExplicitSort(MarkerSort key, SortDirection direction) {
  filters_.sortKey = key;
  filters_.sortDirection = direction;
  filters_.explicitSort = true;
  applyFilterChange();
}

void UserMarkerListState::clearExplicitSort() {
  filters_.explicitSort = false;
  filters_.sortFromTab(inputs_.online);
  applyFilterChange();
}

void UserMarkerListState::setDistanceFilter(DistanceFilter distance) {
  filters_.distance = distance;
  // The online list goes through a reload, which fetches only if the loaded box does not cover the
  // query and otherwise just filters.
  if (!inputs_.online) return applyFilterChange();
  changed();
  saveChoices();
  platform::runDetached(reloadMarkers());
}

void UserMarkerListState::setCategories(std::set<IconCategory> categories) {
  filters_.categories = std::move(categories);
  applyFilterChange();
}

void UserMarkerListState::setAttributes(std::set<MarkerAttribute> attributes) {
  filters_.attributes = std::move(attributes);
  applyFilterChange();
}

void UserMarkerListState::setRatingFilters(std::array<RatingFilter, 6> ratings) {
  filters_.ratings = ratings;
  applyFilterChange();
}

void UserMarkerListState::setPicturesFilter(bool on) {
  // Having and lacking pictures exclude each other, so the opposite attribute goes in both cases;
  // switching off leaves neither.
  filters_.attributes.erase(MarkerAttribute::noPictures);
  if (on) {
    filters_.attributes.insert(MarkerAttribute::hasPictures);
  } else {
    filters_.attributes.erase(MarkerAttribute::hasPictures);
  }
  applyFilterChange();
}

// The search text is stored apart from the filters, which is why this does not go through
// applyFilterChange.
void UserMarkerListState::setSearchText(std::string text) {
  searchText_ = std::move(text);
  saveMarkerListSearch(platform::Preferences::instance(), searchText_, inputs_.online);
  changed();
  platform::runDetached(runMarkerFilterPass());
}

// Tab, kind and sort order stay as they are; only the search text, distance, categories,
// attributes and ratings are reset.
void UserMarkerListState::clearMarkerFilters() {
  const MarkerListFilters defaults = MarkerListFilters::defaults(inputs_.online, imperial());
  searchText_.clear();
  filters_.distance = defaults.distance;
  filters_.categories.clear();
  filters_.attributes.clear();
  filters_.ratings = defaults.ratings;
  changed();
  saveMarkerListSearch(platform::Preferences::instance(), "", inputs_.online);
  saveChoices();
  platform::runDetached(inputs_.online ? reloadMarkers() : runMarkerFilterPass());
}

void UserMarkerListState::toggleSelected(const std::string& sid) {
  // erase returns 0 if the sid was not selected, and only then is it inserted.
  if (!selection_.erase(sid)) selection_.insert(sid);
  changed();
}

void UserMarkerListState::selectOnly(const std::vector<UserDataListRow>& rows) {
  selection_.clear();
  for (const UserDataListRow& row : rows) selection_.insert(row.sid);
  changed();
}

void UserMarkerListState::clearSelection() {
  selection_.clear();
  changed();
}

void UserMarkerListState::setDedupRunning(bool running) {
  dedupRunning_ = running;
  changed();
}

bool UserMarkerListState::hasActiveFilters() const { return filters_.hasActiveFilters(inputs_.online, imperial()); }

bool UserMarkerListState::hasSearchOrFilters() const { return !trimmedLower(searchText_).empty() || hasActiveFilters(); }

// Headings fit only the order that belongs to the tab, so an explicit sort or a search gives one
// plain section. Other filters leave grouping on.
bool UserMarkerListState::groupingActive() const { return !filters_.explicitSort && trimmedLower(searchText_).empty(); }

// An online list counts as nearby whatever tab is stored in the filters.
MarkerTab UserMarkerListState::currentTab() const { return inputs_.online ? MarkerTab::nearby : filters_.tab; }

}  // namespace orvane::user_data
