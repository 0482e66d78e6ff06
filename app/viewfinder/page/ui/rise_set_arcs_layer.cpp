#include "viewfinder/page/ui/rise_set_arcs_layer.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <string_view>

#include "platform/ui/material_icons.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/sky/core/view_projection.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {
namespace {

constexpr double kIconSize = 16;

std::string_view iconOf(SweepArcKind kind) {
  switch (kind) {
    case SweepArcKind::sunrise:
      return "wb_sunny";
    case SweepArcKind::sunset:
      return "wb_twilight";
    case SweepArcKind::moonrise:
      return "nightlight_round";
    case SweepArcKind::moonset:
      return "bedtime";
  }
  return "wb_sunny";
}

// Keeps the layer as large as the overlay it lies on.
class FillParent : public QObject {
 public:
  FillParent(QWidget* layer, QWidget* parent) : QObject(layer), layer_(layer) { parent->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) layer_->setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
  }

 private:
  QWidget* layer_;
};

}  // namespace

RiseSetArcsLayer::RiseSetArcsLayer(const ViewfinderPage& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("viewfinderRiseSetArcs"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  listening_.push_back(viewfinderSettingValues().sweepEnabled.addListener([this] { update(); }));
  const SweepTracksPort& sweeps = sweepTracksPort.get();
  if (platform::Listenable* changes = sweeps.sweepChanges ? sweeps.sweepChanges() : nullptr) {
    listening_.push_back(changes->addListener([this] { update(); }));
  }
}

std::vector<RiseSetArc> RiseSetArcsLayer::layerArcs() const {
  const SweepTracksPort& sweeps = sweepTracksPort.get();
  if (page_.state().skyOnly() || !viewfinderSettingValues().sweepEnabled.value() || !sweeps.sweepTracks) return {};
  const std::vector<SweepTrack> tracks = sweeps.sweepTracks();
  if (tracks.empty() || width() <= 0 || height() <= 0) return {};
  const ViewProjection projection =
      buildViewProjection(page_.sceneCanvas()->shownPose(), {double(width()), double(height())});
  return buildSweepPaths([&](double azimuth, double altitude) { return projectAltAz(projection, azimuth, altitude); },
                         tracks, width(), height());
}

void RiseSetArcsLayer::paintEvent(QPaintEvent*) {
  const std::vector<RiseSetArc> arcs = layerArcs();
  if (arcs.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const RiseSetArc& arc : arcs) {
    QPainterPath path;
    for (const std::vector<common::PlanePoint>& line : arc.polylines) {
      path.moveTo(line.front().x, line.front().y);
      for (std::size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
    }
    painter.strokePath(path, QPen(QColor(0, 0, 0, 115), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QColor colour = QColor::fromRgba(arc.colour);
    colour.setAlphaF(0.95);
    painter.strokePath(path, QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The icon marks the arc's start, above the Sun's arcs and below the Moon's.
    const common::PlanePoint start = arc.polylines.front().front();
    const bool sun = arc.kind == SweepArcKind::sunrise || arc.kind == SweepArcKind::sunset;
    const QRectF box(start.x - kIconSize / 2, sun ? start.y - kIconSize - 4 : start.y + 4, kIconSize, kIconSize);
    platform::ui::paintMaterialIcon(painter, box, iconOf(arc.kind), QColor::fromRgba(arc.colour), kIconSize);
  }
}

void installRiseSetArcs(ViewfinderPage& page) {
  QWidget* overlay = page.skyOverlay();
  auto* layer = new RiseSetArcsLayer(page, overlay);
  new FillParent(layer, overlay);
  layer->setGeometry(overlay->rect());
  layer->show();
}

}  // namespace orvane::viewfinder
