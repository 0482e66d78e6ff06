/*
 * Draws the corridor shapes and numbered markers of the home map from the controller's current
 * inputs. publishCorridorOverlays takes a snapshot of those inputs, gets the geometry from a cache
 * or a background worker, then places the labels, spreads the marker points and builds the
 * markers. What outlives a run (the last drawn inputs, the geometry and the icons) sits in
 * controller.publisher. A run with work to do raises the publish generation and compares its own
 * number with the current one after its waits, before it touches the map, so that the newest run
 * wins.
 */
#include "aerospace/corridors/aircraft_corridor_drawing.h"

#include <cxxabi.h>

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// Side in logical units. Side times pixel ratio (44 × 2) must equal the 88 pixels of the image in
// drawCorridorMarkerIcon, so these change together.
constexpr double kMarkerSide = 44;
constexpr double kMarkerPixelRatio = 2;
constexpr int kMarkerZIndex = 5;

// A run is out of date as soon as a later one has raised the generation, or when the layer was
// switched off or lost its view during a wait.
bool isStale(const AircraftCorridorController& controller, std::int64_t generation) {
  return controller.publishGeneration() != generation || !controller.enabled() || !controller.hasMapView();
}

// The run-time type of the error, as the log line names it.
std::string errorKind(const std::exception_ptr& error) {
  try {
    // Rethrowing is the way to reach the object behind an exception_ptr; typeid on the caught
    // reference then gives the thrown type, not std::exception.
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    const char* mangled = typeid(caught).name();
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter. If it fails, the
    // mangled name is returned instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
  } catch (...) {
  }
  return "unknown error";
}

// Null means a miss. Camera pin and zoom are not part of the match, so moving the camera reuses
// the geometry and recomputes only labels and marker points.
std::shared_ptr<const CorridorGeometry> cachedGeometry(const CorridorPublisherState& publisher,
                                                       const DisplayedCorridorList& list, int selected,
                                                       const std::string& key) {
  for (const auto& entry : publisher.geometryCache) {
    if (entry.list == list && entry.selectedIndex == selected && entry.redrawKey == key) return entry.geometry;
  }
  return nullptr;
}

// Returns a copy of the computation, which a background job can own. The throw comes before any
// job is started and ends in the catch of publishCorridorOverlays.
template <typename F>
F required(const F& computation, const char* what) {
  if (!computation) throw CorridorDrawingUnavailable(std::string(what) + " is not available");
  return computation;
}

// Only the selected corridor is drawn while one is selected; the others keep
// their place with empty polylines.
CorridorDrawRequest drawRequestOf(const AircraftCorridorController& controller, const DisplayedCorridorList& list,
                                  int selected) {
  const auto drawSection = required(controller.publisher.computations.drawSection, "drawing a corridor section");
  CorridorDrawRequest request{{}, selected};
  for (std::size_t i = 0; i < list->size(); ++i) {
    CorridorDrawPath path{static_cast<int>(i), {}};
    const CorridorResultRef& corridor = (*list)[i];
    // A negative selection draws every corridor. With three corridors and selection 1, entries 0
    // and 2 stay empty, so entry numbers still equal corridor indexes.
    if (selected < 0 || static_cast<int>(i) == selected) {
      const auto paths = corridorEffectivePaths(*corridor);
      for (std::size_t p = 0; p < paths.size(); ++p) {
        std::vector<CorridorDrawSection> polyline;
        for (std::size_t s = 0; s < paths[p].size(); ++s) {
          polyline.push_back(drawSection(controller, corridor, p, s, paths[p][s]));
        }
        path.polylines.push_back(std::move(polyline));
      }
    }
    request.drawPaths.push_back(std::move(path));
  }
  return request;
}

// Takes the icon by shared_ptr value, which keeps it alive if the cache is cleared meanwhile.
// Errors go to the icon's waiters and do not leave this detached task.
QCoro::Task<> renderInto(std::shared_ptr<SharedCorridorIcon> icon, std::uint32_t colour, bool selected, int number) {
  try {
    QCoro::Task<std::string> rendering = drawCorridorMarkerIcon(colour, selected, number);
    std::string bytes = co_await std::move(rendering);
    icon->complete(std::move(bytes));
  } catch (...) {
    icon->fail(std::current_exception());
  }
}

}  // namespace

// With no visible bands the key starts with the underscore, as in "_false_3".
std::string corridorRedrawKey(const AircraftCorridorController& controller) {
  std::string key;
  for (const CorridorAltitudeBand band : controller.visibleBands()) {
    if (!key.empty()) key += ",";
    key += std::to_string(static_cast<int>(band));
  }
  return key + "_" + (controller.bandFlag() ? "true" : "false") + "_" +
         std::to_string(controller.visibilityRevision());
}

void SharedCorridorIcon::complete(std::string bytes) {
  bytes_ = std::move(bytes);
  // The list is emptied before anyone is woken, so a waiter that resumes at once cannot change the
  // vector being walked.
  for (auto& waiter : std::exchange(waiters_, {})) waiter.complete(*bytes_);
}

void SharedCorridorIcon::fail(std::exception_ptr error) {
  error_ = error;
  for (auto& waiter : std::exchange(waiters_, {})) waiter.completeError(error);
}

QCoro::Task<std::string> SharedCorridorIcon::bytes() {
  if (bytes_) co_return std::string(*bytes_);  // a copy: the task would move the shared bytes out
  if (error_) std::rethrow_exception(error_);
  platform::Completer<std::string> waiter;
  // The list holds a copy of the completer; the wait below relies on both copies sharing one
  // result.
  waiters_.push_back(waiter);
  std::string bytes = co_await waiter;
  co_return bytes;
}

QCoro::Task<std::string> drawCorridorMarkerIcon(std::uint32_t colour, bool selected, int number) {
  QImage image(88, 88, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are in the 44-unit space and come out doubled in the image.
    painter.scale(kMarkerPixelRatio, kMarkerPixelRatio);
    const QPointF centre(kMarkerSide / 2, kMarkerSide / 2);
    QColor shade(0x11, 0x18, 0x27);
    shade.setAlphaF(0.93);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, 19, 19);
    painter.setBrush(QColor(0x17, 0x21, 0x2B));
    painter.drawEllipse(centre, 16, 16);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the radius of 16: a width of 4 covers 14 to 18 and 2.5 covers 14.75 to
    // 17.25, both inside the dark disc of 19. The colour is read as ARGB, so its top byte is the
    // opacity.
    painter.setPen(QPen(QColor::fromRgba(colour), selected ? 4 : 2.5));
    painter.drawEllipse(centre, 16, 16);

    QFont font(QStringLiteral("Nunito"));
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(number >= 100 ? 14 : 20);
    QTextLayout layout(QString::number(number), font);
    QTextOption option(Qt::AlignHCenter);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kMarkerSide);
    layout.endLayout();
    painter.setPen(Qt::white);
    layout.draw(&painter, QPointF(0, (kMarkerSide - line.height()) / 2));
  }
  // The painter has ended with the block above, so the image is complete when it is encoded.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the corridor marker icon could not be encoded as PNG");
  co_return png.toStdString();
}

QCoro::Task<std::optional<map::MapMarker>> buildCorridorMarker(AircraftCorridorController& controller, int index,
                                                                   CorridorSection label, std::int64_t generation,
                                                                   common::GeoPoint point) {
  const std::uint32_t colour = corridorAltitudeColor(label.median);
  const bool selected = index == controller.selectedIndex();
  const int number = index + 1;
  // The key holds all that the picture depends on. Index 4, unselected, gives the colour followed
  // by "_false_5"; position and zoom play no part, so a moved marker keeps its icon.
  const std::string key =
      std::to_string(colour) + "_" + (selected ? "true" : "false") + "_" + std::to_string(number);
  auto& icons = controller.publisher.iconCache;
  // A full cache is emptied as a whole, but only for a new key. Markers still waiting hold their
  // icon through their own pointer.
  if (icons.size() >= kCorridorIconCacheSize && !icons.contains(key)) icons.clear();
  std::shared_ptr<SharedCorridorIcon>& cached = icons[key];
  // The wait below needs this copy: the reference points into the map and would dangle if another
  // marker cleared the cache.
  std::shared_ptr<SharedCorridorIcon> icon = cached;
  if (!icon) {
    // Cached before it is drawn, so that markers built at the same time share it.
    icon = cached = std::make_shared<SharedCorridorIcon>();
    platform::runDetached(renderInto(icon, colour, selected, number));
  }
  QCoro::Task<std::string> waiting = icon->bytes();
  std::string bytes = co_await std::move(waiting);
  if (isStale(controller, generation)) co_return std::nullopt;

  map::MapMarker marker;
  marker.id = kCorridorMarkerPrefix + std::to_string(index);
  marker.position = point;
  marker.title = std::to_string(number);
  marker.bitmap = std::move(bytes);
  marker.pixelRatio = kMarkerPixelRatio;
  marker.width = kMarkerSide;
  marker.height = kMarkerSide;
  marker.anchorX = 0.5;
  marker.anchorY = 0.5;
  marker.rotationDeg = 0;
  marker.draggable = false;
  marker.drawingOrder = kMarkerZIndex;
  // The tap handler keeps a reference to the controller, which must outlive the marker, and the
  // index as it was in this run's list.
  marker.onTap = [&controller, index] { controller.selectCorridor(index, true); };
  co_return marker;
}

QCoro::Task<> publishCorridorOverlays(AircraftCorridorController& controller) {
  const std::optional<double> zoom = map::homeMapCamera().currentCameraZoom();
  const std::optional<common::GeoPoint> pin = map::homeMapCameraState().cameraPinPoint.value();
  const std::string key = corridorRedrawKey(controller);
  const DisplayedCorridorList list = controller.displayedCorridors();
  const int selected = controller.selectedIndex();
  CorridorPublisherState& publisher = controller.publisher;

  const CorridorPublisherState::Drawn& last = publisher.lastDrawn;
  // Being enabled with a view is part of the test, so that switching off with unchanged inputs
  // still reaches the removal below.
  if (controller.enabled() && controller.hasMapView() && last.list == list && last.selectedIndex == selected &&
      last.redrawKey == key && last.cameraPin == pin && last.zoom == zoom) {
    co_return;
  }
  // Raised only after the unchanged test, so a needless call does not cancel a run in progress.
  // The removal below needs it too, or a waiting run could put its shapes back.
  const std::int64_t generation = controller.raisePublishGeneration();

  if (!controller.enabled() || !controller.staffToolsEnabled() || !controller.hasMapView()) {
    publisher.lastDrawn.list.reset();
    // Without this, a cached geometry would later equal lastGeometry and its removed shapes would
    // not be set again.
    publisher.lastGeometry.reset();
    map::homeMapItems().removeOverlayShapes(kCorridorOverlayOwner);
    map::homeMapItems().replaceMarkersWithPrefix(kCorridorMarkerPrefix, {});
    co_return;
  }

  try {
    // Recorded before the first wait, so that a second call with the same inputs returns early
    // instead of repeating the work.
    publisher.lastDrawn = {list, selected, key, pin, zoom};
    std::shared_ptr<const CorridorGeometry> geometry = cachedGeometry(publisher, list, selected, key);
    if (!geometry) {
      const auto build = required(publisher.computations.buildCorridorGeometry, "building the corridor geometry");
      CorridorDrawRequest request = drawRequestOf(controller, list, selected);
      QCoro::Task<CorridorGeometry> job =
          platform::runInBackground([build, request = std::move(request)] { return build(request); });
      CorridorGeometry computed = co_await std::move(job);
      geometry = std::make_shared<const CorridorGeometry>(std::move(computed));
      if (publisher.geometryCache.size() >= kCorridorGeometryCacheSize) {
        // Drops the entry added first; a cache hit does not move an entry back.
        publisher.geometryCache.erase(publisher.geometryCache.begin());
      }
      // Stored before the stale check: the result is right for its own inputs even if this run has
      // been overtaken.
      publisher.geometryCache.push_back({list, selected, key, geometry});
    }
    if (isStale(controller, generation)) co_return;

    // Compares pointers. After a change of only pin or zoom the cache returns the same object, and
    // the shapes are left as they are.
    if (geometry != publisher.lastGeometry) {
      map::homeMapItems().setOverlayShapes(kCorridorOverlayOwner, geometry->polylines, geometry->polygons);
      publisher.lastGeometry = geometry;
    }

    std::vector<std::optional<CorridorSection>> labels = geometry->labels;
    if (pin) {
      const auto place = required(publisher.computations.placeCorridorLabels, "placing the corridor labels");
      QCoro::Task<std::vector<std::optional<CorridorSection>>> job = platform::runInBackground(
          [place, paths = geometry->drawPaths, observer = *pin] { return place(paths, observer); });
      labels = co_await std::move(job);
      if (isStale(controller, generation)) co_return;
    }

    std::vector<std::optional<common::GeoPoint>> points;
    if (zoom) {
      const auto spread = required(publisher.computations.declutterCorridorMarkers, "spreading the corridor markers");
      // The worker gets a copy of the labels, since they are still needed below for the marker
      // colours.
      QCoro::Task<std::vector<std::optional<common::GeoPoint>>> job = platform::runInBackground(
          [spread, request = CorridorDeclutterRequest{labels, *zoom, selected}] { return spread(request); });
      points = co_await std::move(job);
      if (isStale(controller, generation)) co_return;
    } else {
      // Without a zoom each marker sits on its label. Missing labels become empty points, which
      // keeps the indexes aligned.
      for (const auto& label : labels) {
        points.push_back(label ? std::optional<common::GeoPoint>(common::GeoPoint{label->latitude, label->longitude})
                               : std::nullopt);
      }
    }

    // Every marker starts before the first is awaited, so that they share
    // the icons drawn meanwhile.
    std::vector<QCoro::Task<std::optional<map::MapMarker>>> building;
    // Stops at the shortest of the three lists, as labels and points may come from separate
    // computations. If only entry 1 lacks a label, the markers read 1 and 3.
    for (std::size_t j = 0; j < list->size() && j < labels.size() && j < points.size(); ++j) {
      if (!labels[j] || !points[j]) continue;
      building.push_back(buildCorridorMarker(controller, static_cast<int>(j), *labels[j], generation, *points[j]));
    }
    std::vector<map::MapMarker> markers;
    for (auto& task : building) {
      std::optional<map::MapMarker> marker = co_await std::move(task);
      if (marker) markers.push_back(std::move(*marker));
    }
    // A marker overtaken while waiting comes back empty, so without this check an incomplete set
    // could replace the newer run's markers.
    if (isStale(controller, generation)) co_return;
    map::homeMapItems().replaceMarkersWithPrefix(kCorridorMarkerPrefix, std::move(markers));
  } catch (...) {
    // An overtaken run fails silently and leaves lastDrawn alone, because that record now belongs
    // to a newer run.
    if (isStale(controller, generation)) co_return;
    publisher.lastDrawn.list.reset();
    platform::logLine("[aircraft corridors] Drawing failed: " + errorKind(std::current_exception()));
  }
}

}  // namespace orvane::aerospace
