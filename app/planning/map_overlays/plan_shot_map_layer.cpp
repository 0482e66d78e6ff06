/*
 * Shows the user's planned shots as cards on the home map and selects a shot when its card is
 * tapped. Work comes in two strengths: a reload reads the rows from the user data store after a
 * short delay, and a refresh rebuilds the markers from the rows already held. A refresh filters
 * the rows by range, turns them into label entries, groups these for the zoom, draws a picture per
 * distinct card and replaces the layer's markers in one go. Label entries and time zones are
 * cached between refreshes. A generation counter and an alive flag drop the result of a read that
 * was overtaken.
 */
#include "planning/map_overlays/plan_shot_map_layer.h"

#include <QWidget>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <utility>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "base/civil_calendar.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/text_scale.h"
#include "map/overlays/plans_panel/plans_widget_bridge.h"
#include "map/selection/home_selection.h"
#include "map/selection/tap_point_pick.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_label_targets.h"
#include "map/state/home_map_model_changes.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/home_map_choices.h"
#include "planning/map_overlays/plan_shot_marker_image.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_shot_entries.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::planning {
namespace {

using user_data::PlanShotRow;

constexpr const char* kMarkerPrefix = "plan_shot:";
constexpr std::int64_t kPlanReadLimit = 100000;
constexpr auto kReloadDelay = std::chrono::milliseconds(300);
constexpr auto kRefreshPeriod = std::chrono::seconds(300);
// Above kDrawingOrder, so the selected card is drawn over its neighbours.
constexpr int kSelectedDrawingOrder = 13;
constexpr int kDrawingOrder = 11;

// The rows cross from the worker as JSON: only what the layer reads.
nlohmann::json rowsToJson(const std::vector<PlanShotRow>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const PlanShotRow& row : rows) {
    nlohmann::json entry = {{"sid", row.sid()},          {"title", row.title},
                            {"priority", row.priority},  {"time", row.timeMs},
                            {"lat1", row.cameraPoint.latitude}, {"lng1", row.cameraPoint.longitude}};
    if (row.item.parentSid) entry["parent"] = *row.item.parentSid;
    if (row.scenePoint) {
      entry["lat2"] = row.scenePoint->latitude;
      entry["lng2"] = row.scenePoint->longitude;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

// A value that is not an array gives no rows, but an entry without a required field throws; for
// the map layer that ends in the catch of reloadPlanShots, which keeps the shots shown.
std::vector<PlanShotRow> rowsFromJson(const nlohmann::json& json) {
  std::vector<PlanShotRow> rows;
  if (!json.is_array()) return rows;
  rows.reserve(json.size());
  for (const nlohmann::json& entry : json) {
    PlanShotRow row;
    // Only the kind, sid and parent of the item are filled in; its other fields keep their
    // defaults, so such a row cannot stand in for the stored item.
    row.item.kind = user_data::OrvaneUserDataKind::plan;
    row.item.sid = entry.at("sid").get<std::string>();
    if (entry.contains("parent")) row.item.parentSid = entry.at("parent").get<std::string>();
    row.title = entry.at("title").get<std::string>();
    row.priority = entry.at("priority").get<int>();
    row.timeMs = entry.at("time").get<std::int64_t>();
    row.cameraPoint = {entry.at("lat1").get<double>(), entry.at("lng1").get<double>()};
    // rowsToJson writes lat2 and lng2 together, so finding one is enough.
    if (entry.contains("lat2")) row.scenePoint = common::GeoPoint{entry.at("lat2").get<double>(), entry.at("lng2").get<double>()};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<PlanShotRow> readRows(user_data::UserDataStore& store, const std::optional<std::string>& planSid) {
  // Without a sid the plans are read across the whole store, up to the limit; with one, only the
  // children of that plan.
  const std::vector<user_data::UserDataItem> items =
      planSid ? user_data::childItems(store, user_data::OrvaneUserDataKind::plan, *planSid)
              : user_data::queryUserDataItems(store, user_data::OrvaneUserDataKind::plan, kPlanReadLimit);
  std::vector<PlanShotRow> rows;
  for (const user_data::UserDataItem& item : items) {
    // Plan items that do not describe a shot give no row and are left out.
    if (auto row = user_data::planShotRowFromItem(item)) rows.push_back(std::move(*row));
  }
  // The stable sort keeps shots of the same time in the order the store gave them.
  std::stable_sort(rows.begin(), rows.end(), [](const PlanShotRow& a, const PlanShotRow& b) { return a.timeMs < b.timeMs; });
  return rows;
}

// The shortest text that reads back as the same double.
std::string shortestNumber(double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room and its error code is not checked.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

PlanPinPalette pinPalette() {
  const common::ThemePalette& palette = common::currentPalette();
  return {.statusGood = palette.statusGood.value,
          .statusCaution = palette.statusCaution.value,
          .dimText = palette.dimText.value};
}

// The UTC calendar day, enough to notice a new year in any zone by the next day.
std::int64_t mapDay(const base::DateTime& now) {
  // Floor division keeps days even before 1970: millisecond 0 falls in day 0 and millisecond -1 in
  // day -1, where plain division would give 0 for both.
  return base::floorDivide<std::int64_t>(now.millisecondsSinceEpoch(), 86'400'000);
}

std::string message(const QWidget* context, const char* key) {
  return common::appMessagesOf(context)->message(key);
}

// The formatters write a date-time's own fields: the zone's reading as such.
base::DateTime zonedReading(const user_data::ZonedTimeFormatter& zone, std::int64_t ms) {
  // A shot at 18:30 in its own zone becomes a date-time of 18:30 UTC, which the formatters print
  // as 18:30. Fractions of a second are dropped.
  const base::WallClock w = zone.zonedDateTime(ms).wallClock();
  return base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second);
}

}  // namespace

QCoro::Task<std::vector<PlanShotRow>> loadPlanShotRows(std::optional<std::string> planSid, bool all) {
  // An empty folder makes readRows read every plan. A caller that wants one plan must therefore
  // have its sid, which reloadPlanShots checks before it calls.
  std::optional<std::string> folder = all ? std::nullopt : std::move(planSid);
  auto reading = map::runUserDataRead(
      [folder](user_data::UserDataStore& store) { return rowsToJson(readRows(store, folder)); }, all);
  const nlohmann::json rows = co_await std::move(reading);
  co_return rowsFromJson(rows);
}

void selectPlanShot(const PlanShotRow& row) {
  map::selectMapLocation(row.cameraPoint, row.title);
  // The layer listens to this value, so setting it leads to a refresh that draws the shot's card
  // as selected.
  map::selectedPlanShotSid().setValue(row.sid());
  map::selectionMarkerSuppressed().setValue(true);
}

QCoro::Task<> selectPlanShotBySid(std::string sid) {
  // The shot is read from the store again instead of from the rows on the map, so the selection
  // uses its present title and place.
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  const std::optional<user_data::UserDataItem> item =
      user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::plan, sid);
  const std::optional<PlanShotRow> row = item ? user_data::planShotRowFromItem(*item) : std::nullopt;
  // Covers both an item that is gone and one that no longer describes a shot; the selection stays
  // as it was.
  if (!row) {
    platform::logLine("[plans] plan shot " + sid + " is no longer a shot on the map");
    co_return;
  }
  selectPlanShot(*row);
}

void openPlanShotGroup(const PlanShotGroup& group, const QWidget* context) {
  // The widget is null when the view was destroyed after the marker was made. Both tests must come
  // before message(), which uses the localised texts without checking for them.
  if (context == nullptr || common::LocalizationScope::nearest(context) == nullptr) {
    platform::logLine("[plans] a plan-shot pin was tapped off the home map; nothing to open");
    return;
  }
  // A copy is sorted, because the group's own order decides which shot gives the pin its texts,
  // while the chooser lists the shots by time.
  std::vector<PlanShotLabelEntry> entries = group.entries;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.row.timeMs < b.row.timeMs; });
  const std::string untitled = message(context, "text_untitled");
  const PlanPinPalette palette = pinPalette();
  std::vector<map::SelectionCandidate> candidates;
  for (const PlanShotLabelEntry& entry : entries) {
    std::string title = entry.row.title;
    // A title of nothing but spaces, tabs or line breaks counts as missing.
    if (title.find_first_not_of(" \t\r\n") == std::string::npos) title = untitled;
    candidates.push_back({.rank = 0,
                          .title = std::move(title),
                          .badge = entry.row.priority >= 1 ? entry.row.priority : 0,
                          .subtitle = entry.dateText + " " + entry.timeText,
                          .colour = planPinColor(entry.timeState, entry.row.priority, palette),
                          .source = map::SelectionCandidate::Source::local,
                          .enabled = true,
                          .icon = "event_note",
                          .id = "plan:" + entry.row.sid(),
                          .latitude = entry.row.cameraPoint.latitude,
                          .longitude = entry.row.cameraPoint.longitude,
                          .action = [row = entry.row] { selectPlanShot(row); }});
  }
  if (candidates.empty()) return;
  const common::GeoPoint first{candidates.front().latitude, candidates.front().longitude};
  candidates = map::addMapCenterCandidate(std::move(candidates), first, 22, message(context, "hmap_map_center"));
  // With a single candidate there is nothing to choose, so its action runs at once.
  if (candidates.size() < 2) {
    if (candidates.front().action) candidates.front().action();
    return;
  }
  map::showCandidateChooser(std::move(candidates), message(context, "hmplans_choose_title"));
}

PlanShotMapLayerState::PlanShotMapLayerState(map::HomeMapItems& items, map::HomeMapCamera& camera,
                                             platform::Listenable& changes, const QWidget* view)
    : items_(items),
      camera_(camera),
      view_(view),
      clockFormat_(common::DisplaySettings::instance().clockFormat()),
      dateFormat_(common::DisplaySettings::instance().dateFormat()) {
  // The ratio and the two formats are remembered so that update() and onFormatsChanged() can tell
  // a real change from a mere notice.
  pixelRatio_ = readPixelRatio();
  debounce_.setSingleShot(true);
  debounce_.setInterval(kReloadDelay);
  periodic_.setInterval(kRefreshPeriod);
  // Time states and the plans range depend on the present moment, so the cards are rebuilt every
  // five minutes even when nothing else changes.
  QObject::connect(&periodic_, &QTimer::timeout, [this] { refreshIfMounted(); });

  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  // Reload is for changes in which rows are wanted, refresh for changes in how the rows already
  // held are shown.
  const auto reload = [this] { requestPlanShotReload(); };
  const auto refresh = [this] { refreshIfMounted(); };
  listeners_.push_back(changes.addListener([this] { onCameraChanged(); }));
  listeners_.push_back(flags.plans.addListener(reload));
  listeners_.push_back(flags.plansScope.addListener(reload));
  listeners_.push_back(user_data::activePlanNotifier().addListener(reload));
  listeners_.push_back(flags.plansRange.addListener(refresh));
  listeners_.push_back(map::selectedPlanShotSid().addListener(refresh));
  listeners_.push_back(map::homeMapProviderChoice().addListener(refresh));
  listeners_.push_back(map::rasterStyleChoice().addListener(refresh));
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  listeners_.push_back(service.changes().addListener([this, &service] {
    // Changes to other kinds of user data cause no read.
    if (service.changes().hasChangesOfKind(user_data::OrvaneUserDataKind::plan)) requestPlanShotReload();
  }));
  listeners_.push_back(common::DisplaySettings::instance().addListener([this] { onFormatsChanged(); }));
  periodic_.start();
  requestPlanShotReload();
}

PlanShotMapLayerState::~PlanShotMapLayerState() {
  *alive_ = false;
  // The alive flag is down before this, so a read still under way ends without touching members.
  // The markers are cleared while items_ is still needed, so items_ must outlive the layer.
  for (platform::ListenerHandle& listener : listeners_) listener.remove();
  debounce_.stop();
  periodic_.stop();
  clearPlanShotMarkers();
}

double PlanShotMapLayerState::readPixelRatio() const {
  // The fallback of 3.0 serves a view that is missing; a ratio of 5 is cut to 4, which bounds the
  // size of the pictures.
  const double ratio = view_ ? view_->devicePixelRatioF() : 3.0;
  return std::clamp(ratio, 1.0, 4.0);
}

void PlanShotMapLayerState::update() {
  const double ratio = readPixelRatio();
  // Camera moves arrive through the change listener, so only a new pixel ratio, which needs new
  // pictures, matters here.
  if (ratio == pixelRatio_) return;
  pixelRatio_ = ratio;
  refreshIfMounted();
}

void PlanShotMapLayerState::refreshIfMounted() {
  if (*alive_) platform::runDetached(refreshPlanShotMarkers());
}

void PlanShotMapLayerState::onCameraChanged() {
  const std::optional<double> zoom = camera_.currentCameraZoom();
  // Cards are grouped by zoom and not by the map's centre, so a pan rebuilds nothing. After a
  // clear lastBuiltZoom_ is empty and differs from any zoom, so the next notice builds again.
  if (zoom && zoom != lastBuiltZoom_) refreshIfMounted();
}

void PlanShotMapLayerState::onFormatsChanged() {
  const common::DisplaySettings& settings = common::DisplaySettings::instance();
  // Other display settings may have caused the notice; only the two formats used on the cards call
  // for a rebuild.
  if (settings.clockFormat() == clockFormat_ && settings.dateFormat() == dateFormat_) return;
  clockFormat_ = settings.clockFormat();
  dateFormat_ = settings.dateFormat();
  refreshIfMounted();
}

void PlanShotMapLayerState::requestPlanShotReload() {
  // Raising the generation outdates both a waiting reload and a read already under way, and the
  // restarted timer joins a burst of changes into one read.
  const std::int64_t generation = ++debounceGeneration_;
  debounce_.stop();
  // Each connection carries its own generation; the old one must go, or the connections would pile
  // up and all fire at the next timeout.
  QObject::disconnect(&debounce_, &QTimer::timeout, nullptr, nullptr);
  QObject::connect(&debounce_, &QTimer::timeout,
                   [this, generation] { platform::runDetached(reloadPlanShots(generation)); });
  debounce_.start();
}

QCoro::Task<> PlanShotMapLayerState::reloadPlanShots(std::int64_t generation) {
  const std::weak_ptr<bool> alive = alive_;
  // The generation is checked here and again after the read, because a newer request can arrive at
  // either point.
  if (!*alive_ || generation != debounceGeneration_) co_return;
  const std::optional<user_data::ActivePlan>& active = user_data::activePlanNotifier().value();
  // Copied out of the notifier, whose value may change while the read is awaited.
  const std::optional<std::string> activeSid = active ? std::optional<std::string>(active->sid) : std::nullopt;
  const bool all = map::homeMapLayerFlags().plansScope.value() == map::HomeMapPlansScope::all;
  // With the layer off, or the scope limited to an active plan that does not exist, there is
  // nothing to read. The rows are emptied too, so a later refresh cannot bring the old shots back.
  if (!map::homeMapLayerFlags().plans.value() || (!all && !activeSid)) {
    rows_.clear();
    clearPlanShotMarkers();
    co_return;
  }
  std::vector<PlanShotRow> rows;
  try {
    auto loading = loadPlanShotRows(activeSid, all);
    rows = co_await std::move(loading);
  } catch (const std::exception& error) {
    // The shots shown stay; the next change reads again.
    platform::logLine(std::string("[plans] plan shots for the map failed to load: ") + error.what());
    co_return;
  }
  const auto still = alive.lock();
  // The weak reference is asked first, since the generation is a member and may be read only while
  // the layer exists.
  if (!still || !*still || generation != debounceGeneration_) co_return;
  // The same rows need no rebuild, unless no markers have been built since the last clear; an
  // empty lastBuiltZoom_ tells that case.
  if (user_data::samePlanShotRows(rows, rows_) && lastBuiltZoom_) co_return;
  rows_ = std::move(rows);
  co_await refreshPlanShotMarkers();
}

QCoro::Task<> PlanShotMapLayerState::refreshPlanShotMarkers() {
  if (!*alive_) co_return;
  // Here the markers are removed, while the missing zoom or texts below leave them standing.
  if (!map::homeMapLayerFlags().plans.value() || rows_.empty()) {
    clearPlanShotMarkers();
    co_return;
  }
  const std::optional<double> zoom = camera_.currentCameraZoom();
  // Without a zoom, or before the map stands in the window that gives its
  // texts, the pins shown stay; the next camera notice tries again.
  if (!zoom || view_.isNull() || common::LocalizationScope::nearest(view_.data()) == nullptr) co_return;
  // Taken once, so the range, the time states and the grouping of one run all go by the same
  // moment.
  const base::DateTime now = base::DateTime::now();
  const map::HomeMapPlansRange range = map::homeMapLayerFlags().plansRange.value();
  const std::optional<std::string> selected = map::selectedPlanShotSid().value();
  // Capped so that large text settings do not swell the cards: a scale of 2 is drawn as 1.3.
  const double textScale = std::min(common::textScaleOf(view_.data()), 1.3);

  // A card's texts and size change with the shot, the formats, the text
  // scale and (for the year shown) the day; its time state with every tick.
  const common::FormatContext format = common::formatContextOf(view_.data());
  LabelContext context{.localeName = format.localeName,
                       .alwaysUse24HourFormat = format.alwaysUse24HourFormat,
                       .clockFormat = clockFormat_,
                       .dateFormat = dateFormat_,
                       .textScale = textScale,
                       .day = mapDay(now)};
  // Must come before the entries are made, or labelEntryFor would return texts and sizes from the
  // old context.
  if (!(context == labelContext_)) {
    labels_.clear();
    labelContext_ = std::move(context);
  }
  std::vector<PlanShotLabelEntry> entries;
  for (const PlanShotRow& row : rows_) {
    if (!isInPlansRange(range, base::DateTime::fromMillisecondsSinceEpoch(row.timeMs, false), now)) continue;
    entries.push_back(labelEntryFor(row, now, textScale));
  }
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  std::vector<PlanShotGroup> groups = groupPlanShotLabels(std::move(entries), nowMs, selected, *zoom);

  // Pictures are drawn on the UI loop, each distinct card once per run (and
  // once per process by the picture cache). Nothing is awaited, so no newer
  // run or clear can come between the reading above and the replace below.
  const PlanPinPalette palette = pinPalette();
  std::unordered_map<std::string, PlanShotMarkerImage> images;
  std::vector<map::MapMarker> markers;
  std::vector<map::MapLabelTarget> targets;
  markers.reserve(groups.size());
  targets.reserve(groups.size());
  for (const PlanShotGroup& group : groups) {
    // The first entry stands for its group: it gives the id, the place, the texts and the colour
    // state, while the count tells how many shots are behind it.
    const PlanShotLabelEntry& first = group.entries.front();
    // A group is drawn as selected only when the selected shot is its first entry.
    const bool isSelected = selected && first.row.sid() == *selected;
    const std::string key = planShotImageKey(first, group.entries.size(), isSelected, pixelRatio_);
    auto image = images.find(key);
    if (image == images.end()) {
      image = images
                  .emplace(key, renderPlanShotMarkerImage({.count = group.entries.size(),
                                                           .dateText = first.dateText,
                                                           .timeText = first.timeText,
                                                           .priority = first.row.priority,
                                                           .selected = isSelected,
                                                           .timeState = first.timeState,
                                                           .textScale = textScale,
                                                           .pixelRatio = pixelRatio_},
                                                          palette))
                  .first;
    }
    map::MapMarker marker;
    marker.id = kMarkerPrefix + first.row.sid();
    marker.position = first.row.cameraPoint;
    marker.bitmap = image->second.png;
    marker.pixelRatio = pixelRatio_;
    marker.width = image->second.width;
    marker.height = image->second.height;
    marker.anchorX = image->second.anchorX;
    marker.anchorY = image->second.anchorY;
    marker.drawingOrder = isSelected ? kSelectedDrawingOrder : kDrawingOrder;
    // The closure owns a copy of the group, so a tap opens the shots the card was drawn for even
    // if the rows have changed. It holds the guarded view pointer and not the layer, and
    // openPlanShotGroup checks that pointer.
    marker.onTap = [group, view = view_] { openPlanShotGroup(group, view.data()); };
    markers.push_back(std::move(marker));
    // Carries the marker's id, so that a label target and its marker can be matched.
    targets.push_back({.id = kMarkerPrefix + first.row.sid(), .title = first.row.title, .position = first.row.cameraPoint});
  }
  // The prefix limits the replacement to this layer's markers, as items_ is shared with other
  // layers.
  items_.replaceMarkersWithPrefix(kMarkerPrefix, std::move(markers));
  map::planShotLabelTargets().setValue(std::move(targets));
  // Recorded only after a complete build, because onCameraChanged and reloadPlanShots take it as
  // proof that the markers stand.
  lastBuiltZoom_ = zoom;
}

void PlanShotMapLayerState::clearPlanShotMarkers() {
  // rows_ is left alone, so a refresh can build the markers again without a read; a caller that
  // wants the rows gone empties them itself.
  items_.replaceMarkersWithPrefix(kMarkerPrefix, {});
  map::planShotLabelTargets().setValue({});
  lastBuiltZoom_ = std::nullopt;
}

PlanShotLabelEntry PlanShotMapLayerState::labelEntryFor(const PlanShotRow& row, const base::DateTime& now,
                                                        double textScale) {
  const auto cached = labels_.find(row.sid());
  // The sid finds the entry, but it is used only if the row is unchanged, so an edited title, time
  // or place gives a new label.
  if (cached != labels_.end() && user_data::samePlanShotRows({cached->second.row}, {row})) {
    PlanShotLabelEntry entry = cached->second;
    // The one part of a cached entry that ages, so it is worked out anew on each use.
    entry.timeState = planShotTimeState(row.timeMs, now.millisecondsSinceEpoch());
    return entry;
  }
  PlanShotLabelEntry entry = makePlanShotLabelEntry(row, now, textScale);
  labels_.insert_or_assign(row.sid(), entry);
  return entry;
}

PlanShotLabelEntry PlanShotMapLayerState::makePlanShotLabelEntry(const PlanShotRow& row, const base::DateTime& now,
                                                                 double textScale) {
  // The coordinates are part of the key, as in "abc:48.5:2.25", so a shot that was moved gets its
  // time zone looked up again. The context change that empties labels_ does not touch zones_.
  const std::string key =
      row.sid() + ":" + shortestNumber(row.cameraPoint.latitude) + ":" + shortestNumber(row.cameraPoint.longitude);
  auto zone = zones_.find(key);
  if (zone == zones_.end()) {
    zone = zones_
               .emplace(key, user_data::ZonedTimeFormatter(
                                 astro::lookupTimeZoneId(row.cameraPoint.latitude, row.cameraPoint.longitude)))
               .first;
  }
  const std::int64_t nowMs = now.millisecondsSinceEpoch();
  const base::DateTime shotTime = zonedReading(zone->second, row.timeMs);
  // The present is read in the shot's zone too, so both years are compared by the same calendar. A
  // January shot seen from the December before gets the full date, one of the same year only month
  // and day.
  const base::DateTime zonedNow = zonedReading(zone->second, nowMs);
  const common::FormatContext format = common::formatContextOf(view_.data());
  PlanShotLabelEntry entry;
  entry.row = row;
  entry.dateText = shotTime.year() == zonedNow.year() ? common::formatShortMonthDay(format, shotTime)
                                                      : common::formatDisplayDate(format, shotTime);
  entry.timeText = common::formatClockTime(format, shotTime);
  entry.timeState = planShotTimeState(row.timeMs, nowMs);
  // Measured from the finished texts, so it must follow them; the size is cached along with them.
  const PlanShotLabelSize size = measurePlanShotLabel(entry.dateText, textScale, entry.timeText);
  entry.width = size.width;
  entry.height = size.height;
  entry.textScale = textScale;
  return entry;
}

namespace {

// Constructed at program start for its registration alone; nothing reads the object afterwards.
[[maybe_unused]] const map::MapLayerRegistrar kRegistrar({
    .key = "plan_shots",
    .place = map::MapLayerPlace::mapHost,
    .create = [](const map::MapLayerSetup& context) -> std::unique_ptr<map::MapLayer> {
      // The host builds its layers before its overlay stack, whose view the
      // context then lacks: the host itself gives the ratio and the scopes.
      const QWidget* view = context.map.view ? context.map.view : context.owner;
      return std::make_unique<PlanShotMapLayerState>(map::homeMapItems(), map::homeMapCamera(),
                                                     map::homeMapModelChanges(), view);
    },
});

}  // namespace

}  // namespace orvane::planning
