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

#include "common/backend/signed_in_user.h"
#include "common/format/core/color_ramps.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::aerospace {
namespace {

constexpr double kMarkerSide = 44;
constexpr double kMarkerPixelRatio = 2;
constexpr int kMarkerZIndex = 5;

bool isStale(const AircraftCorridorLayer& layer, std::int64_t generation) {
  return layer.generation != generation || !layer.switchedOn() || !layer.hasHolder();
}

// The run-time type of the error, as the log line names it.
std::string errorKind(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    const char* mangled = typeid(caught).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
  } catch (...) {
  }
  return "unknown error";
}

std::shared_ptr<const CorridorGeometry> cachedGeometry(const AircraftCorridorLayer& layer, const CorridorList& list,
                                                       int selected, const std::string& styleKey) {
  for (const auto& entry : layer.geometryCache) {
    if (entry.list == list && entry.selectedIndex == selected && entry.styleKey == styleKey) return entry.geometry;
  }
  return nullptr;
}

// Only the selected corridor is drawn while one is selected; the others keep
// their place as empty entries.
CorridorDrawInput drawInputOf(const AircraftCorridorLayer& layer, const CorridorList& list, int selected) {
  CorridorDrawInput input{{}, selected, layer.displayFlag(), layer.displayMode()};
  if (!list) return input;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const bool drawn = selected < 0 || static_cast<int>(i) == selected;
    input.drawPaths.push_back(drawn ? (*list)[i].paths : std::vector<CorridorPath>{});
  }
  return input;
}

template <typename F>
F required(const F& computation, const char* what) {
  if (!computation) throw CorridorDrawingUnavailable(std::string(what) + " is not available");
  return computation;
}

QCoro::Task<> renderInto(std::shared_ptr<SharedCorridorIcon> icon, std::uint32_t colour, bool selected, int number) {
  try {
    QCoro::Task<std::string> rendering = renderCorridorNumberIcon(colour, selected, number);
    std::string bytes = co_await std::move(rendering);
    icon->complete(std::move(bytes));
  } catch (...) {
    icon->fail(std::current_exception());
  }
}

}  // namespace

std::uint32_t corridorColour(double altitudeFeet) {
  if (altitudeFeet < 10000) return common::pickAltitudeColor(5000);
  if (altitudeFeet < 24000) return common::pickAltitudeColor(17000);
  if (altitudeFeet < 30000) return common::pickAltitudeColor(27000);
  return common::pickAltitudeColor(35000);
}

std::string corridorStyleKey(const std::set<CorridorAltitudeBand>& bands, bool displayFlag, int displayMode) {
  std::string key;
  for (const CorridorAltitudeBand band : bands) {
    if (!key.empty()) key += ",";
    key += std::to_string(static_cast<int>(band));
  }
  return key + "_" + (displayFlag ? "true" : "false") + "_" + std::to_string(displayMode);
}

void SharedCorridorIcon::complete(std::string bytes) {
  bytes_ = std::move(bytes);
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
  waiters_.push_back(waiter);
  std::string bytes = co_await waiter;
  co_return bytes;
}

QCoro::Task<std::string> renderCorridorNumberIcon(std::uint32_t colour, bool selected, int number) {
  QImage image(88, 88, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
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
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the corridor marker icon could not be encoded as PNG");
  co_return png.toStdString();
}

QCoro::Task<std::optional<map::MapMarker>> buildCorridorMarker(AircraftCorridorLayer& layer, int index,
                                                                   CorridorLabelAnchor anchor,
                                                                   std::int64_t generation, common::GeoPoint position) {
  const std::uint32_t colour = corridorColour(anchor.altitudeFeet);
  const bool selected = index == layer.selectedIndex();
  const int number = index + 1;
  const std::string key =
      std::to_string(colour) + "_" + (selected ? "true" : "false") + "_" + std::to_string(number);
  if (layer.iconCache.size() >= kCorridorIconCacheSize && !layer.iconCache.contains(key)) layer.iconCache.clear();
  std::shared_ptr<SharedCorridorIcon>& cached = layer.iconCache[key];
  std::shared_ptr<SharedCorridorIcon> icon = cached;
  if (!icon) {
    // Cached before it is rendered, so that markers drawn at the same time share it.
    icon = cached = std::make_shared<SharedCorridorIcon>();
    platform::runDetached(renderInto(icon, colour, selected, number));
  }
  QCoro::Task<std::string> waiting = icon->bytes();
  std::string bytes = co_await std::move(waiting);
  if (isStale(layer, generation)) co_return std::nullopt;

  map::MapMarker marker;
  marker.id = kCorridorMarkerPrefix + std::to_string(index);
  marker.position = position;
  marker.bitmap = std::move(bytes);
  marker.pixelRatio = kMarkerPixelRatio;
  marker.width = kMarkerSide;
  marker.height = kMarkerSide;
  marker.anchorX = 0.5;
  marker.anchorY = 0.5;
  marker.rotationDeg = 0;
  marker.draggable = false;
  marker.drawingOrder = kMarkerZIndex;
  marker.onTap = [&layer, index] { layer.selectCorridor(index); };
  co_return marker;
}

QCoro::Task<> redrawAircraftCorridors(AircraftCorridorLayer& layer) {
  map::HomeMapController& controller = map::HomeMapController::instance();
  const std::optional<double> zoom = controller.camera().currentCameraZoom();
  const std::optional<common::GeoPoint> pin = user_data::homeMapCameraState().cameraPinPoint.value();
  const std::string styleKey = corridorStyleKey(layer.shownBands(), layer.displayFlag(), layer.displayMode());
  const CorridorList list = layer.corridors();
  const int selected = layer.selectedIndex();

  const AircraftCorridorLayer::DrawnInputs& last = layer.lastDrawn;
  if (layer.switchedOn() && layer.hasHolder() && last.list == list && last.selectedIndex == selected &&
      last.styleKey == styleKey && last.cameraPin == pin && last.zoom == zoom) {
    co_return;
  }
  const std::int64_t generation = ++layer.generation;

  if (!layer.switchedOn() || !common::isStaffUser() || !layer.hasHolder()) {
    layer.lastDrawn.list.reset();
    layer.lastGeometry.reset();
    controller.items().removeOverlayShapes(kCorridorOverlayOwner);
    controller.items().replaceMarkersWithPrefix(kCorridorMarkerPrefix, {});
    co_return;
  }

  try {
    layer.lastDrawn = {list, selected, styleKey, pin, zoom};
    std::shared_ptr<const CorridorGeometry> geometry = cachedGeometry(layer, list, selected, styleKey);
    if (!geometry) {
      const auto compute = required(layer.computations.computeGeometry, "computing the corridor geometry");
      CorridorDrawInput input = drawInputOf(layer, list, selected);
      QCoro::Task<CorridorGeometry> job =
          platform::runInBackground([compute, input = std::move(input)] { return compute(input); });
      CorridorGeometry computed = co_await std::move(job);
      geometry = std::make_shared<const CorridorGeometry>(std::move(computed));
      if (layer.geometryCache.size() >= kCorridorGeometryCacheSize) layer.geometryCache.pop_front();
      layer.geometryCache.push_back({list, selected, styleKey, geometry});
    }
    if (isStale(layer, generation)) co_return;

    if (geometry != layer.lastGeometry) {
      controller.items().setOverlayShapes(kCorridorOverlayOwner, geometry->polylines, geometry->polygons);
      layer.lastGeometry = geometry;
    }

    CorridorAnchors anchors = geometry->anchors;
    if (pin) {
      const auto place = required(layer.computations.computeLabelAnchors, "placing the corridor labels");
      QCoro::Task<CorridorAnchors> job = platform::runInBackground(
          [place, paths = geometry->drawPaths, observer = *pin] { return place(paths, observer); });
      anchors = co_await std::move(job);
      if (isStale(layer, generation)) co_return;
    }

    std::vector<std::optional<common::GeoPoint>> positions;
    if (zoom) {
      const auto spread = required(layer.computations.placeMarkers, "spreading the corridor markers");
      QCoro::Task<std::vector<std::optional<common::GeoPoint>>> job = platform::runInBackground(
          [spread, anchors, zoom = *zoom, selected] { return spread(anchors, zoom, selected); });
      positions = co_await std::move(job);
      if (isStale(layer, generation)) co_return;
    } else {
      for (const auto& anchor : anchors) {
        positions.push_back(anchor ? std::optional<common::GeoPoint>(anchor->point) : std::nullopt);
      }
    }

    // Every marker starts before the first is awaited, so that they share
    // the icons rendered meanwhile.
    std::vector<QCoro::Task<std::optional<map::MapMarker>>> building;
    for (std::size_t i = 0; i < anchors.size() && i < positions.size(); ++i) {
      if (!anchors[i] || !positions[i]) continue;
      building.push_back(buildCorridorMarker(layer, static_cast<int>(i), *anchors[i], generation, *positions[i]));
    }
    std::vector<map::MapMarker> markers;
    for (auto& task : building) {
      std::optional<map::MapMarker> marker = co_await std::move(task);
      if (marker) markers.push_back(std::move(*marker));
    }
    if (isStale(layer, generation)) co_return;
    controller.items().replaceMarkersWithPrefix(kCorridorMarkerPrefix, std::move(markers));
  } catch (...) {
    if (isStale(layer, generation)) co_return;
    layer.lastDrawn.list.reset();
    platform::logLine("[aircraft corridors] Drawing failed: " + errorKind(std::current_exception()));
  }
}

}  // namespace orvane::aerospace
