/*
 * Loads popular places cell by cell, parses the rows and filters them to the view. loadVisible
 * starts one fetchInto per cell and kind; that answers from the cache, joins a running request or
 * calls queryTile, which builds the URL from tileWhere and reads each row with parseHeatPoint. All
 * lasting state sits in the shared Data, which the coroutines hold by their own pointer, so they
 * never reach back into the cache object after a wait. The bookkeeping has no lock and relies on
 * everything running on one loop.
 */
#include "map/overlays/heatmap/popularity_tile_cache.h"

#include <QUrl>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"

namespace orvane::map {
namespace {

constexpr std::chrono::seconds kTileTimeout{15};
// Each cell and kind is one request without paging, so it yields at most this many rows.
constexpr int kTileRowLimit = 1000;

// The "where" JSON holds quotes, braces and "$", which must be escaped to stay one query
// parameter.
std::string encoded(const std::string& value) {
  return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

// Accepts a finite number or a text that is entirely one: "12.5 " gives 12.5, while "12px", an
// empty text and "nan" give none.
std::optional<double> numberOf(const nlohmann::json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  try {
    std::size_t used = 0;
    // stod stops at the first character it can't use and reports the position; whatever follows
    // must be blank for the text to count.
    const double number = std::stod(text, &used);
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    if (used != text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
  } catch (const std::logic_error&) {
    return std::nullopt;  // not a number, or out of range
  }
}

// A missing key and an unusable value both give none, so callers can fall back the same way.
std::optional<double> memberNumber(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? std::nullopt : numberOf(*found);
}

// The ordered type keeps the keys as written, so a cell's query text is the same each time.
nlohmann::ordered_json cornerJson(int latitude, int longitude) {
  return {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}};
}

}  // namespace

struct PopularityTileCache::Data {
  platform::HttpClient client;
  // Insertion order is the order visiblePoints walks the cells in.
  std::vector<std::pair<std::string, std::vector<HeatPoint>>> tiles;
  // Who else waits for a cell being fetched.
  std::map<std::string, std::vector<platform::Completer<std::vector<HeatPoint>>>> inFlight;

  // A linear search. The pointer holds only until the next cell is added, since the vector may
  // then move its elements; callers copy before they wait.
  const std::vector<HeatPoint>* tile(const std::string& key) const {
    for (const auto& [tileKey, points] : tiles) {
      if (tileKey == key) return &points;
    }
    return nullptr;
  }
};

QCoro::Task<std::optional<ViewportCorners>> resolveViewport(const HomeMapController& map, double width, double height,
                                                            common::PlanePoint topLeft) {
  const common::PlanePoint screen[4] = {{topLeft.x, topLeft.y},
                                        {topLeft.x + width, topLeft.y},
                                        {topLeft.x, topLeft.y + height},
                                        {topLeft.x + width, topLeft.y + height}};
  // All four questions are asked before the first answer is awaited.
  std::vector<QCoro::Task<std::optional<common::GeoPoint>>> answers;
  for (const common::PlanePoint& point : screen) answers.push_back(map.camera().latLngAtScreenPoint(point));
  ViewportCorners corners{.width = width, .height = height, .box = {}, .corners = {}};
  bool complete = true;
  // Goes on after a bad answer instead of returning, so all four questions are settled before the
  // coroutine ends. The order of the corners follows the order of the questions.
  for (auto& answer : answers) {
    const std::optional<common::GeoPoint> point = co_await answer;
    if (!point || !std::isfinite(point->latitude) || !std::isfinite(point->longitude)) {
      complete = false;
      continue;
    }
    corners.corners.push_back(*point);
  }
  if (!complete) co_return std::nullopt;
  corners.box = boxOfCorners(corners.corners);
  co_return corners;
}

std::optional<HeatPoint> parseHeatPoint(const nlohmann::json& element, HeatKind kind) {
  if (!element.is_object()) return std::nullopt;
  const auto location = element.find("location");
  if (location == element.end() || !location->is_object()) return std::nullopt;
  const std::optional<double> latitude = memberNumber(*location, "latitude");
  const std::optional<double> longitude = memberNumber(*location, "longitude");
  if (!latitude || !longitude) return std::nullopt;
  // An "adjusted_popularity" that is present but unreadable falls through to "popularity" just
  // like a missing one.
  const double popularity =
      memberNumber(element, "adjusted_popularity").value_or(memberNumber(element, "popularity").value_or(1));
  // Bounded before the cast: a huge popularity is as popular as it gets.
  const double rounded = std::min(std::round(popularity), 1e9);
  // The bound of 1e9 fits a 32-bit int, so the cast can't overflow. 49.6 becomes 50, 5e12 becomes
  // 1000000000, and 0.3 or a negative value becomes 1.
  return HeatPoint{.location = {*latitude, *longitude},
                   .weight = rounded < 1 ? 1 : static_cast<int>(rounded),
                   .kind = kind};
}

PopularityTileCache::PopularityTileCache(platform::HttpClient client)
    : data_(std::make_shared<Data>(Data{client, {}, {}})) {}

// True also for a cell that was fetched and had no places; false while its request is still
// running.
bool PopularityTileCache::hasTile(const std::string& key) const { return data_->tile(key) != nullptr; }

// A cell is named by its south-west corner: latCell 35 and lngCell 139 ask for the box from (35,
// 139) to (36, 140). Landmarks need an adjusted popularity of at least 20, camera locations at
// least 10.
std::string PopularityTileCache::tileWhere(HeatKind kind, int latCell, int lngCell) {
  nlohmann::ordered_json where;
  where["location"] = {{"$within", {{"$box", {cornerJson(latCell, lngCell), cornerJson(latCell + 1, lngCell + 1)}}}}};
  where["delete"] = {{"$ne", true}};
  where["active"] = true;
  where["adjusted_popularity"] = {{"$gte", kind == HeatKind::landmark ? 20 : 10}};
  return where.dump();
}

QCoro::Task<std::vector<HeatPoint>> PopularityTileCache::queryTile(platform::HttpClient client, HeatKind kind,
                                                                   int latCell, int lngCell) {
  const std::string url = common::backendClassUrl(kind == HeatKind::landmark ? "Landmark" : "CameraLocation") +
                          "?where=" + encoded(tileWhere(kind, latCell, lngCell)) + "&keys=" +
                          encoded("location,adjusted_popularity,popularity") + "&limit=" +
                          std::to_string(kTileRowLimit);
  const platform::HttpResponse answer = co_await client.get(url, common::backendClientHeaders(), kTileTimeout);
  // The exception ends up in fetchInto, which turns it into an empty, uncached answer.
  if (answer.status != 200) {
    throw std::runtime_error("Parse " + std::to_string(answer.status) + ": " + answer.body);
  }
  const nlohmann::json body = base::parseJson(answer.body);
  std::vector<HeatPoint> points;
  // Valid JSON without a "results" array is an empty cell rather than a failure, so fetchInto
  // caches it.
  if (!body.is_object()) co_return points;
  const auto results = body.find("results");
  if (results == body.end() || !results->is_array()) co_return points;
  for (const nlohmann::json& element : *results) {
    if (std::optional<HeatPoint> point = parseHeatPoint(element, kind)) points.push_back(*point);
  }
  co_return points;
}

QCoro::Task<std::vector<HeatPoint>> PopularityTileCache::fetchTile(HeatKind kind, int latCell, int lngCell) {
  return fetchInto(data_, kind, latCell, lngCell);
}

// Static and given the shared Data, so a request that outlives the cache can still store its cell
// and answer its waiters.
QCoro::Task<std::vector<HeatPoint>> PopularityTileCache::fetchInto(std::shared_ptr<Data> data, HeatKind kind,
                                                                   int latCell, int lngCell) {
  const std::string key = heatTileKey(kind, latCell, lngCell);
  if (const std::vector<HeatPoint>* cached = data->tile(key)) co_return std::as_const(*cached);
  // The completer's copy in the list and the local one stand for the same result: the running
  // request completes the one, and this coroutine wakes on the other.
  if (const auto running = data->inFlight.find(key); running != data->inFlight.end()) {
    platform::Completer<std::vector<HeatPoint>> result;
    running->second.push_back(result);
    co_return co_await result;
  }
  // The empty entry marks the cell as being fetched. It must be made before the first wait, or a
  // second caller could slip in and send the same request.
  data->inFlight[key];
  std::vector<HeatPoint> points;
  bool fetched = false;
  try {
    points = co_await queryTile(data->client, kind, latCell, lngCell);
    fetched = true;
  } catch (const std::exception&) {
    // The cell is asked for again by the next load; a failure is not shown.
  }
  // Only a successful fetch is cached, even an empty one. It is stored before the entry leaves
  // inFlight, so the cell is always found in one of the two.
  if (fetched) data->tiles.emplace_back(key, points);
  // Taken out of the map before the waiters are woken: one that asks for further cells at once can
  // then change inFlight without disturbing this loop. After a failure they receive the empty
  // list.
  const auto waiting = data->inFlight.extract(key);
  for (const auto& waiter : waiting.mapped()) waiter.complete(points);
  co_return points;
}

// The box is taken by value because the coroutine still needs it after its waits.
QCoro::Task<std::vector<HeatPoint>> PopularityTileCache::loadVisible(ViewportBox box, bool cameraLocationsOn,
                                                                     bool landmarksOn) {
  std::shared_ptr<Data> data = data_;
  // Without a cell list nothing is requested, and the view gets what earlier loads have cached.
  if (const std::optional<std::vector<HeatCell>> cells = visibleHeatCells(box)) {
    std::vector<QCoro::Task<std::vector<HeatPoint>>> requests;
    for (const HeatCell& cell : *cells) {
      if (landmarksOn) requests.push_back(fetchInto(data, HeatKind::landmark, cell.latCell, cell.lngCell));
      if (cameraLocationsOn) requests.push_back(fetchInto(data, HeatKind::cameraLocation, cell.latCell, cell.lngCell));
    }
    // The requests run side by side; their answers are taken in request order so the
    // points come out in the same order whichever reply lands first.
    std::vector<HeatPoint> points;
    for (auto& request : requests) {
      for (const HeatPoint& point : co_await request) {
        // Cells reach beyond the view: with a box from 35.2 to 35.8 north, cell 35 also brings
        // places at 35.1, which are dropped here.
        if (boxContains(box, point.location)) points.push_back(point);
      }
    }
    co_return points;
  }
  // The cache may be gone by now; its data is not.
  co_return visibleIn(*data, box, cameraLocationsOn, landmarksOn);
}

std::vector<HeatPoint> PopularityTileCache::visiblePoints(const ViewportBox& box, bool cameraLocationsOn,
                                                          bool landmarksOn) const {
  return visibleIn(*data_, box, cameraLocationsOn, landmarksOn);
}

std::vector<HeatPoint> PopularityTileCache::visibleIn(const Data& data, const ViewportBox& box, bool cameraLocationsOn,
                                                      bool landmarksOn) {
  std::vector<HeatPoint> points;
  for (const auto& [key, tilePoints] : data.tiles) {
    for (const HeatPoint& point : tilePoints) {
      // Cells of a kind stay cached after its switch goes off, so the kind has to be checked for
      // each place.
      const bool on = point.kind == HeatKind::landmark ? landmarksOn : cameraLocationsOn;
      if (on && boxContains(box, point.location)) points.push_back(point);
    }
  }
  return points;
}

}  // namespace orvane::map
