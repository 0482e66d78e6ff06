/*
 * Shows a model's footprint to scale over satellite imagery of its place. restart drops the
 * picture and loads a first one at a level chosen from the footprint; stepZoom later asks for
 * another level when the magnification calls for it. Loads run as coroutines and are told apart by
 * generation_, so that only the newest may change the widget. gestureScale_ and pan_ act on the
 * drawing at once, while the imagery follows when its load is done.
 */
#include "user_data/model_builder/ui/model_satellite_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/core/model_preview_rules.h"

namespace orvane::user_data {

ModelSatellitePreview::ModelSatellitePreview(common::GeoPoint location, common::MeshModel mesh,
                                             geodata::ViewfinderSatelliteSource source, QWidget* parent)
    : QWidget(parent), location_(location), mesh_(std::move(mesh)), source_(source) {
  setObjectName("modelSatellitePreview");
  debounce_.setSingleShot(true);
  debounce_.setInterval(200);
  connect(&debounce_, &QTimer::timeout, this, [this] { stepZoom(); });
  restart();
}

void ModelSatellitePreview::setInputs(common::GeoPoint location, common::MeshModel mesh,
                                      geodata::ViewfinderSatelliteSource source) {
  // A changed mesh alone keeps the imagery and is only drawn anew. The members are set before
  // restart, which reads all three.
  const bool restartNeeded = location.latitude != location_.latitude || location.longitude != location_.longitude ||
                             source != source_;
  location_ = location;
  mesh_ = std::move(mesh);
  source_ = source;
  if (restartNeeded) restart();
  update();
}

void ModelSatellitePreview::restart() {
  mosaic_.reset();
  zoomLevel_ = 0;
  loading_ = true;
  failed_ = false;
  // A load overtaken by this restart returns without clearing the flag, and stepZoom would then
  // stay blocked.
  busy_ = false;
  highestUsableLevel_.reset();
  const int level = initialSatelliteZoom(location_.latitude, satelliteFootprintBox(mesh_.vertices));
  load(level, true);
}

void ModelSatellitePreview::load(int level, bool initial) {
  const int clamped = clampSatelliteZoom(level, geodata::terrainImageryFor(source_).maxZoom, highestUsableLevel_);
  // Raising the number makes each earlier load stale.
  const int generation = ++generation_;
  std::weak_ptr<int> alive = alive_;
  // The order matters: generation_ belongs to the widget and may be read only while alive has not
  // expired.
  auto stillCurrent = [this, alive, generation] { return !alive.expired() && generation_ == generation; };
  auto lower = [this, alive](int next) {
    if (!alive.expired()) highestUsableLevel_ = next;
  };
  // The lambda captures nothing and takes all it needs as parameters. Those are copied into the
  // coroutine's frame, while captures would live in this temporary lambda and be gone after the
  // first suspension.
  platform::runDetached([](ModelSatellitePreview* self, auto current, auto lowerUsable, int z, bool first,
                           geodata::ViewfinderSatelliteSource source, common::GeoPoint place) -> QCoro::Task<> {
    auto mosaic = co_await loadSatelliteMosaic(source, place, z, current, lowerUsable);
    // Must come before any use of self, which may have been destroyed during the wait.
    if (!current()) co_return;
    const int before = self->zoomLevel_;
    // When a load brings nothing, the picture and level shown before stay. The level is read
    // before the move empties the pointer.
    if (mosaic) {
      self->zoomLevel_ = mosaic->level;
      self->mosaic_ = std::move(mosaic);
    }
    // Only the first load can end in the failure text; a failed step still has its older picture
    // to show.
    if (first) {
      self->loading_ = false;
      self->failed_ = !self->mosaic_;
    }
    // Cleared before the call to stepZoom below, which returns at once while busy_ is set.
    self->busy_ = false;
    self->update();
    // Steps on until the level suits the magnification. Requiring a changed level ends the chain
    // when a load failed or came back at the same level, which would otherwise be asked for again
    // and again.
    if (!first && self->zoomLevel_ != before) self->stepZoom();
  }(this, stillCurrent, lower, clamped, initial, source_, location_));
}

void ModelSatellitePreview::stepZoom() {
  if (busy_) return;
  const auto box = satelliteFootprintBox(mesh_.vertices);
  const auto magnification = satelliteMagnification(
      mosaic_ ? std::optional(mosaic_->metresPerPixel) : std::nullopt, width(), box, gestureScale_);
  if (!magnification) return;
  const int candidate = steppedSatelliteZoom(zoomLevel_, *magnification, geodata::terrainImageryFor(source_).maxZoom);
  if (candidate == zoomLevel_) return;
  busy_ = true;
  load(candidate, false);
}

void ModelSatellitePreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Waits for the event loop, so the step sees the final width. With this as context the call is
  // dropped if the widget goes first.
  QTimer::singleShot(0, this, [this] { stepZoom(); });
}

void ModelSatellitePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (loading_) {
    painter.setPen(QPen(colors.accent, 3));
    // Qt counts angles in sixteenths of a degree, negative ones clockwise: three quarters of a
    // circle from the top.
    painter.drawArc(QRectF(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24), 90 * 16, -270 * 16);
    return;
  }
  if (failed_ || !mosaic_) {
    QFont font = painter.font();
    font.setPointSizeF(9);  // 12 logical pixels
    painter.setFont(font);
    painter.setPen(colors.dimText);
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(this)).mmNoSatellite()));
    return;
  }
  const auto box = satelliteFootprintBox(mesh_.vertices);
  const double footprint = framedFootprint(box);
  // Screen pixels per metre: the footprint spans 55% of the width.
  const double pixelsPerMetre = width() * 0.55 / footprint * gestureScale_;
  // With a width of 400, a footprint of 20 m and no gesture there are 400 * 0.55 / 20 = 11 pixels
  // per metre; imagery at 0.3 m per pixel is then enlarged 3.3 times.
  const double imageScale = pixelsPerMetre * mosaic_->metresPerPixel;
  const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + pan_;
  painter.save();
  painter.translate(centre);
  painter.scale(imageScale, imageScale);
  // The offset puts the mosaic's pixel of the location on the origin, which the translation has
  // moved to the centre.
  painter.drawImage(-mosaic_->location, mosaic_->image);
  painter.restore();
  painter.fillRect(rect(), QColor(0, 0, 0, 33));  // 13% veil
  QColor faceColour = colors.accent;
  faceColour.setAlphaF(0.28);
  painter.setPen(Qt::NoPen);
  painter.setBrush(faceColour);
  const auto& v = mesh_.vertices;
  for (const auto& face : mesh_.faces) {
    QPolygonF polygon;
    for (int i : face) {
      const auto at = static_cast<std::size_t>(i) * 3;
      // Corners outside the vertex array are skipped; a face left with fewer than three is not
      // drawn.
      if (i < 0 || at + 1 >= v.size()) continue;
      // Vertices are in millimetres with y upward, the screen's y runs down. At 11 pixels per
      // metre the vertex (2000, 1000) lies 22 right of the centre and 11 above it.
      polygon << centre + QPointF(v[at] / 1000 * pixelsPerMetre, -v[at + 1] / 1000 * pixelsPerMetre);
    }
    if (polygon.size() >= 3) painter.drawPolygon(polygon);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colors.accent, 1.5));
  const QRectF bounds(centre + QPointF(box.minX * pixelsPerMetre, -box.maxY * pixelsPerMetre),
                      centre + QPointF(box.maxX * pixelsPerMetre, -box.minY * pixelsPerMetre));
  painter.drawRect(bounds);
  painter.setPen(QPen(colors.text, 1.4));
  painter.drawLine(centre + QPointF(-3.5, 0), centre + QPointF(3.5, 0));
  painter.drawLine(centre + QPointF(0, -3.5), centre + QPointF(0, 3.5));
  painter.setPen(colors.text);
  painter.drawText(bounds.bottomLeft() + QPointF(0, 14),
                   QString::number(box.maxX - box.minX, 'f', 1) + QStringLiteral(" × ") +
                       QString::number(box.maxY - box.minY, 'f', 1));
}

void ModelSatellitePreview::wheelEvent(QWheelEvent* event) {
  const double delta = -static_cast<double>(event->angleDelta().y());
  // One factor per wheel event, whatever its size, held between a quarter of the framed size and
  // twelve times it.
  gestureScale_ = std::clamp(gestureScale_ * (delta >= 0 ? 1 / 1.1 : 1.1), 0.25, 12.0);
  update();
  // Each further turn starts the 200 ms again, so a run of turns scales the present picture and
  // asks for a new level once at its end.
  debounce_.start();
  event->accept();
}

void ModelSatellitePreview::mousePressEvent(QMouseEvent* event) { lastPointer_ = event->position(); }

void ModelSatellitePreview::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  pan_ += event->position() - lastPointer_;
  lastPointer_ = event->position();
  update();
}

void ModelSatellitePreview::mouseDoubleClickEvent(QMouseEvent*) {
  gestureScale_ = 1;
  pan_ = {};
  update();
  stepZoom();
}

}  // namespace orvane::user_data
