#include "user_data/landmark_plans/server_plan_list_state.h"

#include <QPointer>
#include <QString>
#include <algorithm>
#include <cmath>

#include "common/format/length_formatters.h"
#include "platform/core/preferences.h"
#include "user_data/landmark_plans/server_plan_query.h"
#include "user_data/lists/list_map_geometry.h"

namespace orvane::user_data {
namespace {

std::optional<std::int64_t> readPrefInt(const std::string& key) {
  platform::Preferences& preferences = platform::Preferences::instance();
  if (const auto value = preferences.getInt(key)) return value;
  if (const auto value = preferences.getDouble(key); value && std::isfinite(*value)) {
    return static_cast<std::int64_t>(std::llround(*value));
  }
  return std::nullopt;
}

template <typename Enum, std::size_t N>
Enum clampedMember(const std::array<Enum, N>& members, std::optional<std::int64_t> stored) {
  const std::int64_t index = std::clamp<std::int64_t>(stored.value_or(0), 0, static_cast<std::int64_t>(N) - 1);
  return members[static_cast<std::size_t>(index)];
}

template <typename Enum, std::size_t N>
std::int64_t indexOf(const std::array<Enum, N>& members, Enum member) {
  return std::find(members.begin(), members.end(), member) - members.begin();
}

base::DateTime utcNow() { return base::DateTime::now().toUtc(); }

}  // namespace

PlanBodyEvent& landmarkBodyEvent() {
  static PlanBodyEvent event = PlanBodyEvent::all;
  return event;
}

double& rememberedLandmarkListOffset() {
  static double offset = 0;
  return offset;
}

ServerPlanListState::ServerPlanListState(double latitude, double longitude, Services services, QObject* parent)
    : QObject(parent),
      latitude_(latitude),
      longitude_(longitude),
      services_(std::move(services)),
      distance_(defaultDistance()) {
  if (!services_.fetch) services_.fetch = fetchServerPlans;
  if (!services_.now) services_.now = utcNow;
}

DistanceFilter ServerPlanListState::defaultDistance() {
  return common::usesImperialUnits() ? DistanceFilter::hundred : DistanceFilter::oneFifty;
}

std::vector<DistanceFilter> ServerPlanListState::distanceChoices() {
  std::vector<DistanceFilter> choices;
  const int largest = common::usesImperialUnits() ? 100 : 150;
  for (const DistanceFilter choice : kDistanceFilters) {
    const int value = distanceFilterValue(choice);
    if (choice == DistanceFilter::visible || (value >= 1 && value <= largest)) choices.push_back(choice);
  }
  return choices;
}

std::vector<ServerPlanShotItem> ServerPlanListState::shownItems() const {
  std::vector<ServerPlanShotItem> items;
  for (const ServerPlanGroup& group : groups_) items.insert(items.end(), group.shots.begin(), group.shots.end());
  return items;
}

int ServerPlanListState::itemCount() const {
  int count = 0;
  for (const ServerPlanGroup& group : groups_) count += static_cast<int>(group.shots.size());
  return count;
}

void ServerPlanListState::readPreferences() {
  if (const auto stored = readPrefInt(kServerPlanListDistanceKey)) {
    const int largest = distanceFilterValue(defaultDistance());
    for (const DistanceFilter choice : kDistanceFilters) {
      if (distanceFilterValue(choice) == *stored && *stored >= 1 && *stored <= largest) distance_ = choice;
    }
  }
  landmarkBodyEvent() = clampedMember(kPlanBodyEvents, readPrefInt(kServerPlanListBodyKey));
  sort_ = clampedMember(kServerPlanSorts, readPrefInt(kServerPlanListSortKey));
  notify();
}

std::optional<PlanSearchBox> ServerPlanListState::searchBox() const {
  const std::optional<common::GeoPoint> reference = listReferencePoint(latitude_, longitude_);
  if (!reference) return std::nullopt;
  const PlanSearchBox box = serverPlanBoxAround(*reference, distanceChoiceMetres(defaultDistance()));
  if (distance_ == DistanceFilter::visible && services_.visibleBox) {
    if (const std::optional<PlanSearchBox> visible = services_.visibleBox()) return unionBox(box, *visible);
  }
  return box;
}

QCoro::Task<> ServerPlanListState::loadServerPlans() {
  const int generation = ++generation_;
  const std::optional<PlanSearchBox> box = searchBox();
  if (box && lastBox_ && boxWithin(*box, *lastBox_)) {
    recompute();
    co_return;
  }
  std::vector<ServerPlan> result;
  if (box) {
    ++fetches_;
    const QPointer<ServerPlanListState> alive(this);
    result = co_await services_.fetch(services_.now(), *box);
    if (!alive) co_return;
  }
  if (generation != generation_) co_return;
  lastBox_ = box;
  plans_ = std::move(result);
  loading_ = false;
  recompute();
}

void ServerPlanListState::recompute() {
  const QString query = QString::fromStdString(searchText_).trimmed().toLower();
  ServerPlanGroupFilters filters;
  if (!query.isEmpty()) {
    filters.nameMatches = [query](const std::string& name) {
      return QString::fromStdString(name).toLower().contains(query);
    };
  }
  if (distance_ == DistanceFilter::visible && services_.visibleBox) filters.visible = services_.visibleBox();
  filters.radiusMetres = distanceFilterValue(distance_) >= 1 ? distanceChoiceMetres(distance_) : 0;
  filters.reference = listReferencePoint(latitude_, longitude_);
  filters.bodyEvent = landmarkBodyEvent();
  filters.dateRangeDays = dateRangeDays_;
  filters.nearbyRadiusMetres = distanceChoiceMetres(defaultDistance());
  filters.now = services_.now();
  filters.sort = sort_;
  ServerPlanGrouping grouping = groupServerPlans(plans_, filters);
  groups_ = std::move(grouping.groups);
  nearbyCount_ = grouping.nearbyCount;
  notify();
}

void ServerPlanListState::chooseSort(ServerPlanSort sort) {
  sort_ = sort;
  platform::Preferences::instance().setInt(kServerPlanListSortKey, indexOf(kServerPlanSorts, sort));
  recompute();
}

void ServerPlanListState::chooseDateRange(int days) {
  dateRangeDays_ = days;
  recompute();
}

void ServerPlanListState::chooseBodyEvent(PlanBodyEvent event) {
  landmarkBodyEvent() = event;
  platform::Preferences::instance().setInt(kServerPlanListBodyKey, indexOf(kPlanBodyEvents, event));
  recompute();
}

QCoro::Task<> ServerPlanListState::chooseDistance(DistanceFilter distance) {
  distance_ = distance;
  platform::Preferences::instance().setInt(kServerPlanListDistanceKey, distanceFilterValue(distance));
  notify();
  co_await loadServerPlans();
}

void ServerPlanListState::setSearchText(std::string text) {
  searchText_ = std::move(text);
  recompute();
}

bool ServerPlanListState::filtersActive() const {
  return !QString::fromStdString(searchText_).trimmed().isEmpty() || distance_ != defaultDistance() ||
         dateRangeDays_ != 0 || landmarkBodyEvent() != PlanBodyEvent::all;
}

QCoro::Task<> ServerPlanListState::clearFilters() {
  searchText_.clear();
  distance_ = defaultDistance();
  dateRangeDays_ = 0;
  landmarkBodyEvent() = PlanBodyEvent::all;
  platform::Preferences::instance().setInt(kServerPlanListBodyKey, 0);
  notify();
  co_await loadServerPlans();
}

void ServerPlanListState::notify() {
  if (changed) changed();
}

}  // namespace orvane::user_data
