#include "map/overlays/day_night/day_night_host.h"

#include <QEvent>

#include "map/overlays/day_night/day_night_layer.h"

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
  return QWidget::eventFilter(watched, event);
}

void DayNightHost::passMapSize() {
  const QWidget* mapArea = parentWidget();
  layer_.setMapSize(mapArea->width(), mapArea->height());
}

}  // namespace orvane::map
