/*
 * Draws a track's symbol in two stages: the kind's icon at first, then the rendered map marker.
 * The constructor looks in a cache shared by the process; on a miss, the first showEvent starts a
 * coroutine that renders a PNG, decodes it, stores it in the cache and repaints the badge if it
 * still exists. A failed render or decode leaves the icon in place.
 */
#include "map/selection/ui/tracks/track_kind_badge.h"

#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <map>
#include <string>

#include "map/overlays/tracks/track_marker_icon.h"
#include "map/selection/ui/tracks/track_actions.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

// Rendered markers by kind, colour, size and pixel ratio, for the process.
std::map<std::string, QPixmap>& renderedMarkers() {
  // Allocated once and not freed, so no static destructor destroys pixmaps after the
  // QGuiApplication they depend on has gone.
  static auto* cache = new std::map<std::string, QPixmap>();
  return *cache;
}

std::string markerKey(user_data::TrackKind kind, const QColor& colour, int size, double ratio) {
  return std::to_string(static_cast<int>(kind)) + ":" + std::to_string(colour.rgba()) + ":" + std::to_string(size) +
         ":" + std::to_string(ratio);
}

// The ratio of the badge's screen; 3 when none can be read.
double pixelRatioOf(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  return screen != nullptr ? screen->devicePixelRatio() : 3.0;
}

}  // namespace

TrackKindBadge::TrackKindBadge(const user_data::Track& track, QColor colour, int size, QWidget* parent)
    : QWidget(parent), kind_(track.kind), colour_(colour), size_(size) {
  setObjectName(QStringLiteral("trackKindBadge"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(size, size);
  const auto cached = renderedMarkers().find(markerKey(kind_, colour_, size_, pixelRatioOf(this)));
  if (cached != renderedMarkers().end()) {
    marker_ = cached->second;
    renderStarted_ = true;
  }
}

void TrackKindBadge::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!renderStarted_) render();
}

void TrackKindBadge::render() {
  // Set before the work starts, so hiding and showing the badge again starts no second render, not
  // even after a failure.
  renderStarted_ = true;
  const double ratio = pixelRatioOf(this);
  const std::string key = markerKey(kind_, colour_, size_, ratio);
  // The lambda captures nothing: its arguments are copied into the coroutine's frame, which
  // outlives the lambda object itself.
  platform::runDetached([](QPointer<TrackKindBadge> badge, user_data::TrackKind kind, QColor colour, int size,
                           double ratio, std::string key) -> QCoro::Task<> {
    auto rendering = renderTrackMarkerPng(kind, colour, false, 0, size, ratio);
    const std::optional<QByteArray> bytes = co_await std::move(rendering);
    if (!bytes) co_return;  // the kind's symbol stays
    QPixmap pixmap;
    if (!pixmap.loadFromData(*bytes, "PNG")) co_return;
    pixmap.setDevicePixelRatio(ratio);
    // Cached before the badge is checked, so a render that outlives its row still serves the next
    // one.
    renderedMarkers()[key] = pixmap;
    if (!badge) co_return;
    badge->marker_ = pixmap;
    badge->update();
  }(QPointer(this), kind_, colour_, size_, ratio, key));
}

void TrackKindBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect square(0, 0, size_, size_);
  if (!marker_.isNull()) {
    painter.drawPixmap(square, marker_);
    return;
  }
  painter.drawPixmap(square, platform::ui::materialIconPixmap(trackKindIcon(kind_), colour_, size_,
                                                              devicePixelRatioF()));
}

}  // namespace orvane::map
