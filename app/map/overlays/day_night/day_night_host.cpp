/*
 * Ties the shared day-night layer to the life of a map widget. An invisible child widget acquires
 * the layer, forwards the map's size on resize and show events, and releases the layer when it is
 * destroyed.
 */
#include "map/overlays/day_night/day_night_host.h"

#include <QEvent>
#include <memory>

#include "map/overlays/day_night/day_night_layer.h"
#include "map/state/map_layer_registry.h"

namespace orvane::map {

DayNightHost::DayNightHost(QWidget* mapArea, DayNightLayer* layer)
    : QWidget(mapArea), layer_(layer ? *layer : DayNightLayer::instance()) {
  setObjectName("day_night_host");
  setFixedSize(0, 0);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  layer_.acquire();
  if (mapArea) {
    mapArea->installEventFilter(this);
    passMapSize();
  }
}

DayNightHost::~DayNightHost() { layer_.release(); }

bool DayNightHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    passMapSize();
  }
  // The event is only observed; passing it on leaves the map area's own handling intact.
  return QWidget::eventFilter(watched, event);
}

// Needs a parent: the constructor checks for one, and the event filter gets here only for events
// of the parent.
void DayNightHost::passMapSize() {
  const QWidget* mapArea = parentWidget();
  layer_.setMapSize(mapArea->width(), mapArea->height());
}

namespace {

// Builds the host widget, which belongs to the map widget from then on: the
// map deletes it with its children.
class DayNightHostLayer : public MapLayer {
 public:
  explicit DayNightHostLayer(QWidget* mapArea) { new DayNightHost(mapArea); }
};

// Registered during static initialisation, before any map asks for its layers.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "day_night",
    .place = MapLayerPlace::layerHost,
    .create = [](const MapLayerSetup& context) -> std::unique_ptr<MapLayer> {
      return std::make_unique<DayNightHostLayer>(context.owner);
    },
});

}  // namespace

}  // namespace orvane::map
