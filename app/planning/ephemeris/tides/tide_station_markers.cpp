/*
 * Draws the tide group on the home map: the group becomes a list of markers, their pictures are
 * loaded and cached, and the markers are then put on the map in place of the earlier ones. The
 * shared overlay state holds the cache, the ids now placed, the last focused key and a run
 * counter. Loading suspends, so a newer update may overtake an older one; the counter lets the
 * older one stop before it touches the markers.
 */
#include "planning/ephemeris/tides/tide_station_markers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "map/state/home_map_items.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/tides/tide_map_focus.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

double currentPixelRatio() {
  const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
  if (hooks.viewPixelRatio) {
    if (const std::optional<double> ratio = hooks.viewPixelRatio(); ratio && *ratio > 0) return *ratio;
  }
  return kTideMarkerFallbackRatio;
}

// Order 891 against 890 for the other stations draws the selected one above them; it has no tap
// action.
TideStationMarker selectedMarker(std::string id, const TideMapPoint& point) {
  return {std::move(id), point, kTideStationSelectedImage, 891, {}};
}

// The decode and re-encode, off the UI loop: the picture at the wanted width
// (height in proportion), first frame only.
std::string encodeMarkerPicture(const std::string& path, int width) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open " + path);
  QImageReader reader(&file);
  const QSize natural = reader.size();
  if (natural.isValid() && natural.width() > 0) {
    // A 200 by 300 picture wanted 100 wide is read as 100 by 150; the height never falls below 1.
    // When the reader cannot tell the size, the picture is decoded unscaled.
    reader.setScaledSize(QSize(width, std::max(1, static_cast<int>(std::lround(static_cast<double>(natural.height()) *
                                                                                 width / natural.width())))));
  }
  const QImage image = reader.read();
  if (image.isNull()) throw std::runtime_error(path + ": " + reader.errorString().toStdString());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // An empty string tells the loader that there is no picture.
  if (!image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

void removeMarkerFromMap(const std::string& id) { map::homeMapItems().removeMarker(id); }

}  // namespace

std::vector<TideStationMarker> tideStationMarkersFor(const TideMapGroup& group) {
  std::vector<TideStationMarker> markers;
  if (group.kind == TideMapKind::model) {
    markers.push_back(selectedMarker(kTideModelMarkerId, group.focus));
    return markers;
  }
  bool focusListed = false;
  for (const TideMapPoint& station : group.points) {
    std::string id = kTideStationMarkerPrefix + station.key;
    if (station.key == group.focus.key) {
      focusListed = true;
      markers.push_back(selectedMarker(std::move(id), station));
      continue;
    }
    TideStationMarker marker{std::move(id), station, kTideStationImage, 890, {}};
    if (group.onPointTap) {
      // The action keeps its own copies, so it does not depend on the group record staying alive.
      marker.onTap = [tap = group.onPointTap, key = station.key] { tap(key); };
    }
    markers.push_back(std::move(marker));
  }
  // The focus is shown even when it is missing from the group's points.
  if (!focusListed) markers.push_back(selectedMarker(kTideStationMarkerPrefix + group.focus.key, group.focus));
  return markers;
}

// A ratio of 1.5 gives the image key followed by "|1.50"; ratios equal to two decimals share a
// picture.
std::string tideMarkerCacheKey(const std::string& imageKey, double pixelRatio) {
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f", pixelRatio);
  return imageKey + "|" + ratio;
}

TideMarkerOverlayState& tideMarkerOverlayState() {
  static TideMarkerOverlayState state;
  return state;
}

void resetTideMarkerOverlayForTesting() { tideMarkerOverlayState() = TideMarkerOverlayState{}; }

QCoro::Task<std::optional<std::string>> loadTideMarkerImage(std::string imageKey, double pixelRatio) {
  const std::string path = tideMarkerOverlayState().assetRoot + "assets/markers/" + imageKey + ".png";
  const int width = static_cast<int>(std::lround(kTideMarkerSize * pixelRatio));
  try {
    // A named function object: a temporary lambda inside co_await is
    // destroyed twice by this compiler.
    auto encode = [path, width] { return encodeMarkerPicture(path, width); };
    std::string bytes = co_await platform::runInBackground(std::move(encode));
    if (bytes.empty()) co_return std::nullopt;
    co_return bytes;
  } catch (const std::exception& error) {
    platform::logLine("tide overlay: marker " + imageKey + " failed to load: " + error.what());
    co_return std::nullopt;
  }
}

void removeTideMarkers() {
  TideMarkerOverlayState& state = tideMarkerOverlayState();
  for (const std::string& id : state.markerIds) removeMarkerFromMap(id);
  state.markerIds.clear();
}

QCoro::Task<> updateTideStationMarkers(std::shared_ptr<const TideMapGroup> group) {
  TideMarkerOverlayState& state = tideMarkerOverlayState();
  // Counted up before the null check, so that clearing the group also stops an update still
  // waiting for a picture.
  const int run = ++state.runCounter;
  if (!group) {
    removeTideMarkers();
    // Forgotten so that choosing the same point again later centres the map.
    state.lastFocusedKey.reset();
    co_return;
  }
  // Centring happens only when the focus changes, so an update with new neighbours leaves the
  // camera alone.
  if (state.lastFocusedKey != group->focus.key) {
    state.lastFocusedKey = group->focus.key;
    if (state.focusPoint) {
      state.focusPoint(group->focus);
    } else {
      centreMapOnTidePoint(group->focus);
    }
  }
  const double ratio = currentPixelRatio();
  state.pixelRatio = ratio;
  const std::vector<TideStationMarker> markers = tideStationMarkersFor(*group);
  for (const TideStationMarker& marker : markers) {
    const std::string key = tideMarkerCacheKey(marker.imageKey, ratio);
    if (state.pictureCache.contains(key)) continue;
    std::optional<std::string> bytes = co_await loadTideMarkerImage(marker.imageKey, ratio);
    // A failed load is not cached, so a later update tries it again; the marker meanwhile goes up
    // without a picture.
    if (bytes) state.pictureCache[key] = std::move(*bytes);
  }
  // A later selection owns the map now.
  if (state.runCounter != run) co_return;

  std::set<std::string> ids;
  for (const TideStationMarker& marker : markers) ids.insert(marker.markerId);
  // Markers in both sets stay on the map and are put again below, rather than taken off first.
  for (const std::string& id : state.markerIds) {
    if (!ids.contains(id)) removeMarkerFromMap(id);
  }
  state.markerIds = ids;

  for (const TideStationMarker& marker : markers) {
    map::MapMarker placed;
    placed.id = marker.markerId;
    placed.position = {marker.tidePoint.latitude, marker.tidePoint.longitude};
    placed.title = marker.tidePoint.label;
    if (const auto found = state.pictureCache.find(tideMarkerCacheKey(marker.imageKey, ratio));
        found != state.pictureCache.end()) {
      placed.bitmap = found->second;
    }
    placed.pixelRatio = ratio;
    placed.width = placed.height = kTideMarkerSize;
    // The picture's middle, not its lower edge, lies on the place.
    placed.anchorX = placed.anchorY = 0.5;
    placed.rotationDeg = 0;
    placed.flat = false;
    placed.draggable = false;
    placed.onTap = marker.onTap;
    placed.drawingOrder = marker.zIndex;
    map::homeMapItems().putMarker(std::move(placed));
  }
}

}  // namespace orvane::planning
