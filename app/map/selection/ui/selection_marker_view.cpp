/*
 * Keeps one map marker in step with the selected location. Construction, either listener and the
 * finished picture load all lead to refresh(), which builds the marker anew from the current state
 * instead of patching it. The views share one marker id and a process-wide count of live
 * instances, so they overwrite the same marker rather than add their own.
 */
#include "map/selection/ui/selection_marker_view.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "map/selection/home_selection.h"
#include "map/state/home_map_items.h"
#include "platform/core/log.h"

namespace orvane::map {

namespace {

constexpr const char* kAsset = ":/images/view_marker.png";

int& liveViews() {
  static int count = 0;
  return count;
}

}  // namespace

// A missing, zero or negative ratio falls back to 3. The first refresh runs before the picture is
// read, so a marker put then carries an empty bitmap until loadImage() calls refresh() again.
SelectionMarkerView::SelectionMarkerView(std::optional<double> devicePixelRatio, QObject* parent)
    : QObject(parent), pixelRatio_(devicePixelRatio && *devicePixelRatio > 0 ? *devicePixelRatio : 3.0) {
  ++liveViews();
  listeners_.push_back(platform::listenToAll({&selectedMapLocation(), &selectionMarkerSuppressed()},
                                             [this] { refresh(); }));
  refresh();
  // The picture is read after this turn of the loop, as a shown view does.
  QPointer<SelectionMarkerView> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->loadImage();
  });
}

SelectionMarkerView::~SelectionMarkerView() {
  listeners_.clear();
  if (--liveViews() == 0) homeMapItems().removeMarker(kMarkerId);
}

void SelectionMarkerView::loadImage() {
  QImage picture(QString::fromLatin1(kAsset));
  if (picture.isNull()) {
    platform::logLine("[home-map] the selection marker picture is missing; the map draws its default marker");
    return;
  }
  // The width is in physical pixels: 40 at ratio 3 gives 120, at ratio 2.625 it gives 105.
  const int width = static_cast<int>(std::lround(kSize * pixelRatio_));
  const QImage scaled = picture.scaledToWidth(width, Qt::SmoothTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  scaled.save(&buffer, "PNG");
  image_ = bytes.toStdString();
  refresh();
}

void SelectionMarkerView::refresh() {
  const std::optional<SelectedMapLocation>& location = selectedMapLocation().value();
  if (!location || location->isMyLocation || selectionMarkerSuppressed().value()) {
    homeMapItems().removeMarker(kMarkerId);
    return;
  }
  MapMarker marker;
  marker.id = kMarkerId;
  marker.position = location->point;
  marker.bitmap = image_;
  marker.pixelRatio = pixelRatio_;
  marker.width = kSize;
  marker.height = kSize;
  marker.anchorX = 0.5;
  marker.anchorY = 0.95;
  marker.drawingOrder = kZIndex;
  homeMapItems().putMarker(std::move(marker));
}

}  // namespace orvane::map
