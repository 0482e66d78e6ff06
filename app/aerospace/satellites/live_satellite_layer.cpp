/*
 * Draws the chosen satellites on the map and keeps them up to date. Clock, tick, selection and
 * palette listeners all lead to refreshLiveSatellites, which collects element sets, computes in a
 * background worker, paints marker images and hands both to applyLiveSatellites. One refresh runs
 * at a time: busy_ holds back a second, pending_ remembers it, and generation_ marks a running one
 * as outdated. Since the layer can be destroyed during an await, the refresh tests alive_ before
 * it touches members again. Layer state is used on the UI loop only; the worker gets copies.
 */
#include "aerospace/satellites/live_satellite_layer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aerospace/satellites/core/custom_tle_validation.h"
#include "aerospace/satellites/core/live_satellite_computation.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/station_silhouette.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/settings/theme_state.h"
#include "map/overlays/core/track_corridor_shapes.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// Owner key of the overlay shapes and prefix of their ids, as in "sat_live_sun_0"; the marker ids
// spell out their own prefix.
constexpr const char* kOwner = "sat_live";
// Also the side of the square that holds the icon, at the left end of the image.
constexpr double kMarkerHeight = 33;
constexpr double kLabelMaxWidth = 96;

QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

std::vector<common::GeoPoint> geoPoints(const std::vector<LatLngPair>& pairs) {
  std::vector<common::GeoPoint> points;
  for (const LatLngPair& p : pairs) points.push_back({p[0], p[1]});
  return points;
}

QFont labelFont() {
  QFont font;
  font.setPixelSize(12);
  font.setWeight(QFont::Bold);
  return font;
}

// The label laid out at most 96 wide on at most two lines, "..." at an overflow.
QStringList labelLines(const QString& text) {
  const QFontMetricsF metrics(labelFont());
  QStringList lines;
  QString rest = text;
  while (!rest.isEmpty() && lines.size() < 2) {
    if (lines.size() == 1) {
      lines << metrics.elidedText(rest, Qt::ElideRight, kLabelMaxWidth).replace(QChar(0x2026), QStringLiteral("..."));
      break;
    }
    // Shortens the line one character at a time until it fits. The cut stays at 1 or more, so even
    // a single character that is too wide uses up text and the loop ends.
    int cut = rest.size();
    while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > kLabelMaxWidth) --cut;
    // A shortened line breaks at its last space if it has one: with "ONE TWO THREE" cut at 10
    // characters, "ONE TWO TH" has its last space at 7, giving "ONE TWO" and the rest "THREE".
    if (cut < rest.size()) {
      const int space = rest.left(cut).lastIndexOf(' ');
      if (space > 0) cut = space;
    }
    lines << rest.left(cut).trimmed();
    rest = rest.mid(cut).trimmed();
  }
  return lines;
}

double labelWidth(const QStringList& lines) {
  const QFontMetricsF metrics(labelFont());
  double width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  // The clamp matters because the three dots put in after eliding can measure wider than the
  // character they replace.
  return std::min(width, kLabelMaxWidth);
}

// Must lay out the label exactly as paintSatelliteMarker does, since the map is told this width
// for that image. The 60 is 38 up to the pill plus 11 of padding on each side of the text.
double markerWidth(const std::string& label) {
  return labelWidth(labelLines(QString::fromStdString(liveMarkerLabel(label)))) + 60;
}

// The station silhouette in the 33-px square, or the satellite glyph.
void drawSatelliteIcon(QPainter& painter, const std::string& label, const common::ThemePalette& palette) {
  const QColor text = argb(palette.text.value);
  // Only these two stations are drawn as silhouettes; another station or no match falls through to
  // the glyph.
  if (const auto station = stationSilhouetteFor(label, std::nullopt);
      station && (*station == StationSilhouette::iss || *station == StationSilhouette::css)) {
    std::vector<SilhouetteFace> faces = buildSilhouetteFaces(*station, 0.45, -0.25, 0.86);
    const IconFrame frame = iconFrameOf(faces);
    // Later polygons cover earlier ones, so the depth order decides which faces stay visible.
    std::sort(faces.begin(), faces.end(), compareFaceDepth);
    for (const SilhouetteFace& face : faces) {
      QPolygonF polygon;
      for (const ModelPoint& vertex : face.vertices) {
        const ScreenPoint p = iconPoint(vertex, frame.boxCentre, frame.scale);
        polygon << QPointF(p.x, p.y);
      }
      painter.setBrush(QColor::fromRgb(face.frontColour));
      painter.setPen(QPen(platform::ui::withAlpha(text, 0.42), 0.35));
      painter.drawPolygon(polygon);
    }
    return;
  }
  painter.setPen(text);
  platform::ui::paintMaterialIcon(painter, QRectF(0, 0, kMarkerHeight, kMarkerHeight), "satellite_alt", text,
                                  0.88 * kMarkerHeight);
}

}  // namespace

// One notifier for the whole process, created at the first call, so all layers write to the same
// legend state.
platform::ValueNotifier<LiveSatelliteLegendState>& liveSatelliteLegendState() {
  static platform::ValueNotifier<LiveSatelliteLegendState> state;
  return state;
}

std::string liveMarkerLabel(const std::string& label) {
  const QString trimmed = QString::fromStdString(label).trimmed();
  return trimmed.isEmpty() ? "SAT" : trimmed.toStdString();
}

LiveSatelliteLayer::LiveSatelliteLayer(map::HomeMapItems& items, Sources sources)
    : items_(items), sources_(std::move(sources)) {
  // An empty source is replaced here, so later code can call both members without testing them.
  if (!sources_.compute) sources_.compute = computeLiveSatellites;
  if (!sources_.collectInputs) {
    sources_.collectInputs = [this](base::DateTime instant) { return collectLiveInputs(instant); };
  }
  // Captures nothing of the layer, because a running lookup shares ownership of the resolver and
  // may hold it longer than the layer does.
  resolver_->catalogueForTime = [](base::DateTime time) {
    return StationEphemerisCatalogue::instance().catalogueForTime(time);
  };
  // Held for the layer's whole life, unlike handlers_, so cached images are dropped on a palette
  // change even while the layer is inactive.
  paletteListener_ = common::paletteRevision().addListener([this] { onPaletteChanged(); });
}

LiveSatelliteLayer::~LiveSatelliteLayer() = default;

void LiveSatelliteLayer::onPaletteChanged() {
  // The image keys already contain the colours used, so this frees images of the old palette. The
  // forced refresh is still needed for the Sun and Moon shapes, which take their colours when they
  // are built.
  markerImages_.clear();
  if (active()) platform::runDetached(refreshLiveSatellites(true));
}

void LiveSatelliteLayer::configure(std::optional<bool> stationToolOpen, std::optional<bool> layerSwitchOn) {
  const bool was = active();
  if (stationToolOpen) stationToolOpen_ = *stationToolOpen;
  if (layerSwitchOn) layerSwitchOn_ = *layerSwitchOn;
  const bool is = active();
  // With the tools open, switching the layer on or off changes nothing here: one flag is enough to
  // stay active. The early return also keeps the handlers from being attached twice.
  if (was && is) return;
  if (is) {
    attachHandlers();
    liveSatelliteLegendState().setValue({.shown = true});
    platform::runDetached(refreshLiveSatellites(true));
    return;
  }
  // Listeners go first, so none of them can start a new refresh once the map is cleared.
  detachHandlers();
  clearLiveSatellites();
  liveSatelliteLegendState().setValue({.shown = false});
}

void LiveSatelliteLayer::attachHandlers() {
  auto& clock = common::PlanningContext::instance().clock();
  handlers_.push_back(clock.addListener([this] { platform::runDetached(refreshLiveSatellites()); }));
  // While the clock is pinned the planning time stands still, so ticks are ignored.
  handlers_.push_back(common::liveClockTick().addListener([this] {
    if (!common::PlanningContext::instance().clock().isPinned()) platform::runDetached(refreshLiveSatellites());
  }));
  handlers_.push_back(SelectedSatellites::instance().addListener([this] {
    // Only the key and time are dropped. The old sets stay in cachedInputs_ as a reserve should
    // the next fetch fail.
    cachedInputsKey_.reset();
    cachedInputsAt_.reset();
    platform::runDetached(refreshLiveSatellites(true));
  }));
}

void LiveSatelliteLayer::detachHandlers() { handlers_.clear(); }

void LiveSatelliteLayer::clearLiveSatellites() {
  // Without this reset, a refresh for the same second or minute would return early and leave the
  // cleared map empty.
  lastKeyTime_.reset();
  pending_ = false;
  // Makes a running refresh discard its result. busy_ is left alone, because that refresh clears
  // it when it ends.
  ++generation_;
  items_.removeOverlayShapes(kOwner);
  for (int j = 0; j < markerCount_; ++j) items_.removeMarker("sat_live_pos_" + std::to_string(j));
  markerCount_ = 0;
}

QCoro::Task<> LiveSatelliteLayer::refreshLiveSatellites(bool force) {
  if (!active()) co_return;
  auto& context = common::PlanningContext::instance();
  const base::DateTime instant = context.currentPlanningTime().toUtc();
  // The key: to the second while following now, to the minute while pinned.
  const std::int64_t unit = context.clock().isPinned() ? 60000 : 1000;
  // The double modulo rounds down for times before 1970 too: -500 ms with a unit of 1000 gives a
  // remainder of 500 and a key of -1000, where a plain modulo would give 0.
  const std::int64_t ms = instant.millisecondsSinceEpoch();
  const base::DateTime keyTime = base::DateTime::fromMillisecondsSinceEpoch(ms - (((ms % unit) + unit) % unit), true);
  if (!force && lastKeyTime_ == keyTime) co_return;
  // Any number of requests during a run collapse into one rerun, and the raised generation keeps
  // the outdated result off the map.
  if (busy_) {
    ++generation_;
    pending_ = true;
    co_return;
  }
  // Set before the work starts, so further calls for the same key return early unless forced.
  lastKeyTime_ = keyTime;
  busy_ = true;
  const int run = ++generation_;
  // Lives in the coroutine frame, so it can still be asked after the layer is gone.
  std::weak_ptr<int> alive = alive_;
  try {
    std::vector<LiveSatelliteInput> inputs = co_await sources_.collectInputs(instant);
    if (alive.expired()) co_return;
    if (active() && generation_ == run && !inputs.empty()) {
      ++computations_;
      // The computation gets the exact instant; the rounded key only decides whether to refresh.
      LiveSatelliteRequest request{std::move(inputs), instant.millisecondsSinceEpoch()};
      // A copy, so that the worker does not reach into the layer.
      auto compute = sources_.compute;
      const std::vector<LiveSatelliteResult> results =
          co_await platform::runInBackground([compute, request] { return compute(request); });
      if (alive.expired()) co_return;
      std::map<std::string, std::string> images;
      // Painting comes before any change to the map: if an image cannot be encoded, the exception
      // skips applyLiveSatellites and no half-updated state appears. Results with equal labels
      // share one image.
      for (const LiveSatelliteResult& result : results) images[result.label] = paintSatelliteMarker(result.label);
      if (active() && generation_ == run) applyLiveSatellites(results, images);
    }
  } catch (const std::exception& error) {
    // The map keeps what it showed; the next refresh tries again.
    if (alive.expired()) co_return;
    platform::logLine(std::string("live satellites: refresh failed: ") + error.what());
  }
  // Also reached after a failure or an outdated run; otherwise every later refresh would only mark
  // itself as pending.
  busy_ = false;
  if (pending_ && active()) {
    // Cleared before the rerun, which may be overtaken by a new request and set it again. The
    // rerun is forced because its key may equal the last one.
    pending_ = false;
    co_await refreshLiveSatellites(true);
  }
}

QCoro::Task<std::vector<LiveSatelliteInput>> LiveSatelliteLayer::collectLiveInputs(base::DateTime instant) {
  SelectedSatellites& selected = SelectedSatellites::instance();
  co_await selected.loadSelectedSatellites();
  std::vector<SatelliteCatalogEntry> taken = selected.satellites();
  // The same limit as in fetchLiveElementSets, so both work on the same first three of the
  // selection.
  if (taken.size() > 3) taken.resize(3);
  WantedLiveSatellites wanted;
  for (const SatelliteCatalogEntry& entry : taken) wanted.emplace_back(entry.catalogNumber, normalizeStationName(entry.name));
  if (wanted.empty()) wanted = {{25544, "ISS"}, {48274, "CSS"}};
  co_return co_await resolveLiveElementSets(
      resolver_, [this] { return fetchLiveElementSets(); }, std::move(wanted), instant,
      base::DateTime::now().toUtc());
}

QCoro::Task<std::vector<LiveSatelliteInput>> LiveSatelliteLayer::fetchLiveElementSets() {
  std::weak_ptr<int> alive = alive_;
  SelectedSatellites& selected = SelectedSatellites::instance();
  co_await selected.loadSelectedSatellites();
  std::vector<SatelliteCatalogEntry> wanted = selected.satellites();
  if (wanted.size() > 3) wanted.resize(3);
  std::string key;
  // Two satellites give a key such as "25544,48274"; the same ones in another order count as a
  // different selection.
  for (const SatelliteCatalogEntry& e : wanted) key += (key.empty() ? "" : ",") + std::to_string(e.catalogNumber);
  if (key.empty()) key = "default";
  const base::DateTime now = base::DateTime::now().toUtc();
  if (cachedInputs_ && cachedInputsKey_ == key && cachedInputsAt_ &&
      now.difference(*cachedInputsAt_) < base::Duration::hours(6)) {
    // A copy: the task's promise moves from a non-const lvalue, which would
    // empty the cached inputs.
    co_return std::vector<LiveSatelliteInput>(*cachedInputs_);
  }
  std::vector<LiveSatelliteInput> inputs;
  try {
    const SatelliteCatalogue catalogue = initSatelliteCatalogue();
    if (!wanted.empty()) {
      for (const SatelliteEntry& entry : co_await groupSatellitesByCatalogGroup(catalogue, wanted)) {
        // The limit is applied again because it is the returned entries that are counted here, not
        // the requested ones.
        if (inputs.size() == 3) break;
        inputs.push_back({normalizeStationName(entry.name), threeLineText(entry.tle)});
      }
    } else {
      const auto stations = co_await catalogue.fetchStationEphemerides();
      // With nothing selected, the order of kSpaceStations decides the order of the inputs, and
      // stations missing from the answer are skipped.
      for (SpaceStation station : kSpaceStations) {
        const auto found = stations.find(station);
        if (found != stations.end() && inputs.size() < 3) {
          inputs.push_back({std::string(stationDisplayName(station)), threeLineText(found->second.tle)});
        }
      }
    }
  } catch (const std::exception& error) {
    // Tested before cachedInputs_ is read, since that member is gone with the layer.
    if (alive.expired()) co_return std::vector<LiveSatelliteInput>{};
    platform::logLine(std::string("live satellites: element sets not fetched: ") + error.what());
    // The reserve may be older than six hours or belong to another selection; the resolver picks
    // out only wanted numbers. The cache time stays unchanged, so this failure does not count as a
    // fresh fetch.
    co_return cachedInputs_.value_or(std::vector<LiveSatelliteInput>{});
  }
  if (alive.expired()) co_return inputs;
  cachedInputs_ = inputs;
  cachedInputsKey_ = key;
  cachedInputsAt_ = now;
  co_return inputs;
}

// Holds everything that changes the picture: text, ratio to two decimals (1.5 becomes "1.50") and
// the three palette colours the painting uses.
std::string LiveSatelliteLayer::imageKey(const std::string& text) const {
  const auto& palette = common::currentPalette();
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f", pixelRatio_);
  return text + ":" + ratio + ":" + std::to_string(palette.background.value) + ":" +
         std::to_string(palette.border.value) + ":" + std::to_string(palette.text.value);
}

std::string LiveSatelliteLayer::paintSatelliteMarker(const std::string& label) {
  const std::string text = liveMarkerLabel(label);
  // Looks with the ratio of the last painting first, so a hit needs no screen query. On a miss the
  // ratio is read anew and the key built again.
  if (auto found = markerImages_.find(imageKey(text)); found != markerImages_.end()) return found->second;
  const QScreen* screen = QGuiApplication::primaryScreen();
  pixelRatio_ = screen != nullptr ? screen->devicePixelRatio() : 3.0;
  const std::string key = imageKey(text);
  if (auto found = markerImages_.find(key); found != markerImages_.end()) return found->second;

  const auto& palette = common::currentPalette();
  const QStringList lines = labelLines(QString::fromStdString(text));
  const double width = labelWidth(lines) + 60;
  // The size is in device pixels: a text 40 wide gives a width of 100, and at ratio 2 an image of
  // 200 by 66.
  QImage image(static_cast<int>(std::lround(width * pixelRatio_)),
               static_cast<int>(std::lround(kMarkerHeight * pixelRatio_)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is encoded. After the scale call, all
    // coordinates are logical units.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelRatio_, pixelRatio_);
    const QRectF pill(38, 5.5, width - 38, 22);
    // The pill's soft shadow, then the pill and its border.
    for (int i = 3; i >= 1; --i) {
      // Drawn from the widest and faintest ring inwards, with alpha 25, 34 and 51, so the
      // overlapping layers darken towards the pill.
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 0, static_cast<int>(0.4 * 255 / (i + 1))));
      painter.drawRoundedRect(pill.translated(0, 0.8).adjusted(-0.4 * i, -0.4 * i, 0.4 * i, 0.4 * i), 11 + 0.4 * i,
                              11 + 0.4 * i);
    }
    painter.setBrush(argb(map::withOpacity(palette.background.value, 0.92)));
    painter.drawRoundedRect(pill, 11, 11);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(argb(palette.border.value), 1.4));
    // The inset of 0.75 keeps the 1.4 wide stroke, 0.7 to each side, within the pill; the radius
    // shrinks by the same amount.
    painter.drawRoundedRect(pill.adjusted(0.75, 0.75, -0.75, -0.75), 10.25, 10.25);
    const QFontMetricsF metrics(labelFont());
    const double height = metrics.height() * lines.size();
    painter.setFont(labelFont());
    painter.setPen(argb(palette.text.value));
    double y = (22 - height) / 2 + 5.5;
    for (const QString& line : lines) {
      painter.drawText(QRectF(49, y, kLabelMaxWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += metrics.height();
    }
    drawSatelliteIcon(painter, text, palette);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || bytes.isEmpty()) throw std::runtime_error("Satellite marker image encoding failed");
  std::string png(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  markerImages_[key] = png;
  return png;
}

void LiveSatelliteLayer::applyLiveSatellites(const std::vector<LiveSatelliteResult>& results,
                                             const std::map<std::string, std::string>& images) {
  const auto& palette = common::currentPalette();
  std::vector<map::MapPolygon> polygons;
  std::vector<map::MapPolyline> polylines;
  const auto crossing = [&](const std::string& prefix, const std::optional<std::vector<LatLngPair>>& line,
                            const std::optional<std::vector<LatLngPair>>& band, std::uint32_t colour) {
    // No centre line means no transit zone for this body; a line without an outline is still
    // drawn, with an empty band.
    if (!line) return;
    map::buildSatelliteCrossingShapes(polygons, polylines, prefix, geoPoints(*line),
                                      band ? geoPoints(*band) : std::vector<common::GeoPoint>{}, colour);
  };
  for (std::size_t j = 0; j < results.size(); ++j) {
    const LiveSatelliteResult& r = results[j];
    const std::string index = std::to_string(j);
    crossing(std::string(kOwner) + "_sun_" + index, r.sunCentreLine, r.sunOutline, palette.sun.value);
    crossing(std::string(kOwner) + "_moon_" + index, r.moonCentreLine, r.moonOutline, palette.moon.value);
    for (std::size_t l = 0; l < r.groundTrack.size(); ++l) {
      const GroundTrackPiece& segment = r.groundTrack[l];
      // Visible stretches are brighter, wider and one drawing step higher, so they lie over the
      // faint ones where the track crosses itself.
      polylines.push_back({.id = std::string(kOwner) + "_trk_" + index + "_" + std::to_string(l),
                           .points = geoPoints(segment.points),
                           .colour = segment.visible ? 0xFFD50000u : 0xFFEF9A9Au,
                           .width = segment.visible ? 5.0 : 2.0,
                           .drawingOrder = segment.visible ? 2 : 1});
    }
  }
  items_.setOverlayShapes(kOwner, std::move(polylines), std::move(polygons));
  for (std::size_t j = 0; j < results.size(); ++j) {
    const LiveSatelliteResult& r = results[j];
    const double width = markerWidth(r.label);
    const auto image = images.find(r.label);
    // The anchor puts the icon's centre, not the image's, on the satellite: 16.5 is half the icon
    // square, so a marker 132 wide gets anchorX 0.125.
    items_.putMarker({.id = "sat_live_pos_" + std::to_string(j),
                            .position = {r.position[0], r.position[1]},
                            .title = r.label,
                            .bitmap = image != images.end() ? image->second : std::string(),
                            .pixelRatio = pixelRatio_,
                            .width = width,
                            .height = kMarkerHeight,
                            .anchorX = 16.5 / width,
                            .anchorY = 0.5,
                            .drawingOrder = 5});
  }
  // Markers are numbered by position in the results, so going from three to one removes numbers 1
  // and 2. markerCount_ must still hold the old count here.
  for (int j = static_cast<int>(results.size()); j < markerCount_; ++j) {
    items_.removeMarker("sat_live_pos_" + std::to_string(j));
  }
  markerCount_ = static_cast<int>(results.size());
  liveSatelliteLegendState().setValue({.shown = true});
}

}  // namespace orvane::aerospace
