/*
 * Holds the track a user is drawing on the map and turns it into a stored track. Edits build a new
 * sketch, which change() stores, draws and announces; without a sketch they do nothing. Drawing
 * publishes a line and numbered markers, whose tap and drag callbacks lead back into the same
 * edits. Marker pictures are rendered later in a microtask and cached, and each finished one
 * triggers another drawing. Saving writes the points to the track index and ends the sketch, or
 * keeps it when storing fails.
 */
#include "map/selection/tracks/track_sketcher.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <exception>
#include <set>
#include <utility>
#include <vector>

#include "common/widgets/painters/png_encoding.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

// In logical units. The centre (15, 15) and the text box in renderPointIcon are written for this
// side, so they have to change with it.
constexpr double kIconSide = 30;

HomeMapItems& items() { return homeMapItems(); }

std::optional<common::GeoPoint> mapCentre() { return homeMapCamera().currentCameraTarget(); }

// A soft round shadow: rings of falling alpha out to three sigma.
void drawShadow(QPainter& painter, QPointF centre, double radius, double sigma) {
  // Ten filled discs overlap, so the darkness adds up towards the centre. With sigma 3 the disc at
  // spread 0 has alpha 20, the one at spread 3 has 12, and the outermost at spread 9 rounds to 0.
  constexpr int kSteps = 9;
  painter.setPen(Qt::NoPen);
  for (int i = kSteps; i >= 0; --i) {
    const double spread = 3 * sigma * i / kSteps;
    const double weight = std::exp(-0.5 * std::pow(spread / sigma, 2));
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(255 * 0.24 * weight / 3))));
    painter.drawEllipse(centre, radius + spread, radius + spread);
  }
}

// The bitmap is made in device pixels while the drawing stays in logical units through the
// painter's scale: ratio 2 gives 60 pixels a side, ratio 2.625 gives 79.
std::string renderPointIcon(int number, bool selected, double ratio) {
  const int side = static_cast<int>(std::lround(kIconSide * ratio));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be filled before anything is blended onto
  // it.
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is encoded.
    const platform::ui::ThemeColors& colours = platform::ui::Theme::application().colors();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    const double radius = selected ? 13 : 11;
    drawShadow(painter, {15, 16.2}, selected ? 13.5 : 11.5, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? QColor(0xFF, 0xA7, 0x26) : colours.accent);
    painter.drawEllipse(QPointF(15, 15), radius, radius);
    QColor ring(Qt::white);
    ring.setAlphaF(selected ? 0.95 : 0.72);
    // The pen straddles the disc's edge: the selected ring reaches 13 + 1.1 = 14.1 from the
    // centre, still inside the half side of 15.
    painter.setPen(QPen(ring, selected ? 2.2 : 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(15, 15), radius, radius);
    QFont font = platform::ui::Theme::application().font();
    font.setPixelSize(static_cast<int>(sketchPointNumberSize(number)));
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(selected ? QColor(Qt::black) : colours.accentInk);
    painter.drawText(QRectF(3, 0, 24, 30), Qt::AlignCenter, QString::number(number));
  }
  return common::encodePng(image).toStdString();
}

}  // namespace

double firstScreenPixelRatio() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return screens.isEmpty() ? 3.0 : screens.front()->devicePixelRatio();
}

// Never destroyed, so the `this` held by marker callbacks and queued microtasks stays valid until
// the process ends.
TrackSketcher& TrackSketcher::instance() {
  static auto* sketcher = new TrackSketcher();
  return *sketcher;
}

// An empty `next` means the edit doesn't apply: the sketch stays, and nothing is redrawn or
// announced. It can't be used to end a sketch; cancel() and save() do that.
void TrackSketcher::change(std::optional<TrackSketch> next) {
  if (!next) return;
  sketch_ = std::move(next);
  redraw();
  notifyChanged();
}

// A sketch already under way is replaced by an empty one, and its line and markers go with the
// redraw.
void TrackSketcher::start() {
  clearHomeSelection();
  clearSelectedPin();
  sketch_ = TrackSketch{};
  redraw();
  notifyChanged();
}

void TrackSketcher::cancel() {
  sketch_.reset();
  redraw();
  notifyChanged();
}

void TrackSketcher::selectPoint(int index) {
  if (sketch_) change(sketchSelectPoint(*sketch_, index));
}

void TrackSketcher::movePoint(int index, const common::GeoPoint& position) {
  if (sketch_) change(sketchMovePoint(*sketch_, index, position));
}

bool TrackSketcher::addPointAtMapCentre() {
  const auto centre = mapCentre();
  if (!centre || !sketch_ || sketch_->saving) return false;
  change(sketchAddPoint(*sketch_, *centre));
  return true;
}

bool TrackSketcher::movePointToMapCentre() {
  const auto centre = mapCentre();
  if (!centre || !sketch_) return false;
  // Checked here as well as in change(), because the caller must hear false when the sketch yields
  // no move.
  auto next = sketchMoveSelectedPoint(*sketch_, *centre);
  if (!next) return false;
  change(std::move(next));
  return true;
}

void TrackSketcher::undoLastPoint() {
  if (sketch_) change(sketchUndoLastPoint(*sketch_));
}

void TrackSketcher::deleteSelectedPoint() {
  if (sketch_) change(sketchDeleteSelectedPoint(*sketch_));
}

// Answers null without storing when there is no sketch, a save is already running or there are
// fewer than two points. A storage error is rethrown to the caller after the sketch has been made
// editable again.
QCoro::Task<std::optional<user_data::Track>> TrackSketcher::save(std::string title, std::string sourceLabel) {
  if (!sketch_ || sketch_->saving || sketch_->points.size() < 2) co_return std::nullopt;
  // Set before the first await, so that a second save started meanwhile turns back at the check
  // above.
  sketch_->saving = true;
  notifyChanged();
  user_data::ParsedTrack parsed{.title = title, .kind = user_data::TrackKind::trail,
                                .timeMode = user_data::TrackTimeMode::none};
  // The points are copied before anything is awaited. They carry no time or altitude, hence the
  // untimed trail clamped to the ground.
  for (const SketchPoint& point : sketch_->points) {
    parsed.samples.push_back({.latitude = point.position.latitude, .longitude = point.position.longitude,
                              .altitudeMode = user_data::KmlAltitudeMode::clampToGround});
  }
  user_data::TrackIndex& index = user_data::trackIndex();
  std::optional<user_data::Track> track;
  std::exception_ptr failure;
  try {
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    auto adding = index.addTrack(std::move(parsed), nowMs, sourceLabel);
    const std::string id = co_await std::move(adding);
    auto showing = index.setTrackVisible(id, true);
    co_await std::move(showing);
    track = index.findTrack(id);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[tracks] the drawn track could not be stored: ") + error.what());
    // Kept and rethrown below, once the saving flag is cleared and listeners have been told.
    failure = std::current_exception();
  }
  if (failure) {
    // The points stay, so that the user can try again or cancel.
    if (sketch_) sketch_->saving = false;
    notifyChanged();
    std::rethrow_exception(failure);
  }
  // The sketch must be gone before redraw(), which then takes the line and the markers off the
  // map.
  sketch_.reset();
  redraw();
  notifyChanged();
  co_return track;
}

// Brings the map in line with the sketch and may be called at any time; with no sketch it removes
// everything the sketcher placed.
void TrackSketcher::redraw() {
  if (!sketch_) {
    items().removeOverlayShapes(kOwner);
    items().replaceMarkersWithPrefix(kPointPrefix, {});
    return;
  }
  std::vector<common::GeoPoint> positions;
  for (const SketchPoint& point : sketch_->points) positions.push_back(point.position);
  // One point makes no line, and a line left from before an undo or delete has to go.
  if (positions.size() < 2) {
    items().removeOverlayShapes(kOwner);
  } else {
    const QColor accent = platform::ui::Theme::application().colors().accent;
    items().setOverlayShapes(
        kOwner, {MapPolyline{.id = kLineId, .points = positions, .colour = accent.rgba(), .width = 4, .drawingOrder = 80}},
        {});
  }
  const double ratio = firstScreenPixelRatio();
  std::set<std::string> current;
  for (int i = 0; i < static_cast<int>(sketch_->points.size()); ++i) {
    const std::string id = kPointPrefix + std::to_string(i);
    // Noted before the icon lookup, so a marker whose new picture is still being rendered keeps
    // its old one instead of being removed as stale.
    current.insert(id);
    const bool selected = sketch_->selectedIndex == i;
    const auto icon = iconCache_.find(sketchPointIconKey(i + 1, selected, ratio));
    if (icon == iconCache_.end()) {
      renderIcon(i + 1, selected, ratio);
      continue;
    }
    // Ids and callbacks go by position in the list, so each redraw binds them afresh after points
    // shift. The selected marker lies above the others, and all lie above the line at 80.
    items().putMarker(MapMarker{.id = id,
                                .position = sketch_->points[static_cast<std::size_t>(i)].position,
                                .title = std::to_string(i + 1),
                                .bitmap = icon->second,
                                .pixelRatio = ratio,
                                .width = kIconSide,
                                .height = kIconSide,
                                .onTap = [this, i] { selectPoint(i); },
                                .draggable = true,
                                .onDragEnd = [this, i](common::GeoPoint at) { movePoint(i, at); },
                                .drawingOrder = selected ? 91 : 90});
  }
  // Collected first, because removing a marker while walking the map of markers could invalidate
  // the iteration. After going from four points to three, the id ending in 3 is the stale one.
  std::vector<std::string> stale;
  for (const auto& [id, marker] : items().markers()) {
    if (id.starts_with(kPointPrefix) && !current.contains(id)) stale.push_back(id);
  }
  for (const std::string& id : stale) items().removeMarker(id);
}

void TrackSketcher::renderIcon(int number, bool selected, double pixelRatio) {
  const std::string key = sketchPointIconKey(number, selected, pixelRatio);
  if (iconCache_.contains(key)) return;
  // Deferred because a finished icon calls redraw(), which would otherwise re-enter the redraw
  // that asked for it. Several redraws may queue the same key before the first task runs, hence
  // the second cache check inside.
  platform::scheduleMicrotask([this, key, number, selected, pixelRatio] {
    if (iconCache_.contains(key)) return;
    const std::string bytes = renderPointIcon(number, selected, pixelRatio);
    // An empty result is neither cached nor redrawn; a redraw would miss the cache and queue the
    // same icon again without end.
    if (bytes.empty()) return;
    iconCache_[key] = bytes;
    // The sketch may have ended meanwhile; the icon stays cached for the next one.
    if (sketch_) redraw();
  });
}

// Listeners aren't notified, and rendered icons stay cached.
void TrackSketcher::resetForTesting() {
  sketch_.reset();
  redraw();
}

}  // namespace orvane::map
