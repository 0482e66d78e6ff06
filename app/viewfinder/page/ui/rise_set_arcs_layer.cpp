/*
 * Keeps a transparent widget over the sky overlay and draws the rise and set arcs for the view the
 * canvas shows. The sweep switch, sweep changes and a new layout direction rebuild the painter at
 * once. View and size changes are caught in paintEvent instead, by comparing a key of the current
 * overlay with the one the painter was built for.
 */
#include "viewfinder/page/ui/rise_set_arcs_layer.h"

#include <QEvent>
#include <QPainter>
#include <memory>

#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/page/core/overlay_rise_set_arcs.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// Keeps the layer as large as the overlay it lies on.
class FillParent : public QObject {
 public:
  // Being the layer's child, the filter is destroyed along with the layer it resizes.
  FillParent(QWidget* layer, QWidget* parent) : QObject(layer), layer_(layer) { parent->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) layer_->setGeometry(static_cast<QWidget*>(watched)->rect());
    // False lets the overlay still handle its own resize.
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
  listening_.push_back(viewfinderSettingValues().sweepEnabled.addListener([this] { rebuild(); }));
  const SweepTracksPort& sweeps = sweepTracksPort.get();
  // Both the port's function and the object it returns may be absent; the switch is then the only
  // listener.
  if (platform::Listenable* changes = sweeps.sweepChanges ? sweeps.sweepChanges() : nullptr) {
    listening_.push_back(changes->addListener([this] { rebuild(); }));
  }
}

SkyFrameOverlay RiseSetArcsLayer::overlay() const {
  // The canvas projects the view on its own size, unturned, so the layer
  // over it is an overlay without turns.
  return {.size = {double(width()), double(height())},
          .orientation = {},
          .pose = page_.sceneCanvas()->shownPose(),
          .bottomInset = 0};
}

std::vector<RiseSetArc> RiseSetArcsLayer::layerArcs() const {
  const SweepTracksPort& sweeps = sweepTracksPort.get();
  if (page_.state().skyOnly() || !viewfinderSettingValues().sweepEnabled.value() || !sweeps.sweepTracks) return {};
  // Before the first layout there is no area to project onto, so the answer is no arcs.
  if (width() <= 0 || height() <= 0) return {};
  return overlayRiseSetArcs(sweeps.sweepTracks(), overlay());
}

RiseSetArcPainter RiseSetArcsLayer::currentPainter() const {
  // Each call allocates a new list, so its painter counts as changed against an earlier one even
  // when the arcs are equal.
  return {std::make_shared<const std::vector<RiseSetArc>>(layerArcs()), layoutDirection()};
}

void RiseSetArcsLayer::rebuild() {
  RiseSetArcPainter next = currentPainter();
  const bool changed = next.horizonArcsChanged(painter_);
  painter_ = std::move(next);
  builtFor_ = framingCacheKey(overlay());
  if (changed) update();
}

void RiseSetArcsLayer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) rebuild();
}

void RiseSetArcsLayer::paintEvent(QPaintEvent*) {
  // The view turns or resizes without telling the layer; a painter made for
  // other inputs is made again before it paints.
  if (std::string key = framingCacheKey(overlay()); builtFor_ != key) {
    // No update() is needed here, as the new painter is used by the paint already under way.
    painter_ = currentPainter();
    builtFor_ = std::move(key);
  }
  QPainter painter(this);
  painter_.paint(painter);
}

void installRiseSetArcs(ViewfinderPage& page) {
  QWidget* overlay = page.skyOverlay();
  auto* layer = new RiseSetArcsLayer(page, overlay);
  new FillParent(layer, overlay);
  // The filter sees only later resizes, so the first size is set by hand.
  layer->setGeometry(overlay->rect());
  // A child added to a parent that is already visible stays hidden until shown.
  layer->show();
}

}  // namespace orvane::viewfinder
