#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/geo/web_mercator.h"
#include "map/overlays/heatmap/core/heat_tiles.h"
#include "platform/core/http_client.h"

namespace orvane::map {

class HomeMapController;

// A view's size (logical pixels), the box of its corners and the corners
// themselves: top-left, top-right, bottom-left, bottom-right.
struct ViewportCorners {
  double width = 0;
  double height = 0;
  ViewportBox box{};
  std::vector<common::GeoPoint> corners{};
};

// The view's corners as the attached map answers for them, asked all at once;
// none when any corner has no valid answer. `topLeft` is the view's top-left
// corner in global screen coordinates, the frame of the map's queries.
QCoro::Task<std::optional<ViewportCorners>> resolveViewport(const HomeMapController& map, double width, double height,
                                                            common::PlanePoint topLeft);

// One popular place of a backend row, or none when the row has no usable
// location. The weight is the rounded "adjusted_popularity", else
// "popularity", else 1, and at least 1; numbers may come as texts.
std::optional<HeatPoint> parseHeatPoint(const nlohmann::json& element, HeatKind kind);

// The popular places of the cloud backend (classes "Landmark" and
// "CameraLocation"), fetched one 1 x 1 degree cell and kind at a time and kept
// for the life of the cache. A cell being fetched is asked for once however
// many loads need it; a failed cell is asked again by the next load. One per
// popularity overlay view; UI loop. Requests still running when the cache
// goes keep only their own data alive.
class PopularityTileCache {
 public:
  explicit PopularityTileCache(platform::HttpClient client = {});

  // The cell's places: cached, shared with a running request, or fetched.
  // A failure gives an empty list and caches nothing.
  QCoro::Task<std::vector<HeatPoint>> fetchTile(HeatKind kind, int latCell, int lngCell);
  // Fetches every cell of the box (at most 144, row by row from the south,
  // landmarks before camera locations, only the kinds switched on) and
  // answers visiblePoints.
  QCoro::Task<std::vector<HeatPoint>> loadVisible(ViewportBox box, bool cameraLocationsOn, bool landmarksOn);
  // Every cached place of a kind switched on inside the box, cells in the
  // order they were cached.
  std::vector<HeatPoint> visiblePoints(const ViewportBox& box, bool cameraLocationsOn, bool landmarksOn) const;

  // The cell's places from the backend. Throws on a time-out, a network
  // error, a status other than 200 ("Parse <status>: <body>") or a body that
  // is no JSON.
  static QCoro::Task<std::vector<HeatPoint>> queryTile(platform::HttpClient client, HeatKind kind, int latCell,
                                                       int lngCell);
  // The JSON text of the query's "where" for a cell.
  static std::string tileWhere(HeatKind kind, int latCell, int lngCell);

  bool hasTile(const std::string& key) const;

 private:
  struct Data;
  static QCoro::Task<std::vector<HeatPoint>> fetchInto(std::shared_ptr<Data> data, HeatKind kind, int latCell,
                                                       int lngCell);
  static std::vector<HeatPoint> visibleIn(const Data& data, const ViewportBox& box, bool cameraLocationsOn,
                                          bool landmarksOn);
  std::shared_ptr<Data> data_;
};

}  // namespace orvane::map
