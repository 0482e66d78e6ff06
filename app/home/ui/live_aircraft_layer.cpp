#include "home/ui/live_aircraft_layer.h"

#include <QEvent>

#include "common/l10n/message_lookup.h"
#include "home/ui/ports.h"

namespace orvane::home {

LiveAircraftPanelLayer::LiveAircraftPanelLayer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  if (parent != nullptr) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
  const HomeLiveAircraftPort& port = homeLiveAircraftPort.get();
  if (!port.panelVisibility || !port.buildPanel) {
    // No aircraft provider: an empty layer that never takes the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    return;
  }
  visibilityListener_ = port.panelVisibility().addListener([this] { rebuild(); });
  rebuild();
}

void LiveAircraftPanelLayer::rebuild() {
  const HomeLiveAircraftPort& port = homeLiveAircraftPort.get();
  if (panel_) panel_->deleteLater();
  panel_ = port.buildPanel(this, port.panelVisibility().value());
  if (panel_) {
    panel_->setParent(this);
    panel_->setGeometry(rect());
    panel_->show();
  }
}

bool LiveAircraftPanelLayer::eventFilter(QObject* watched, QEvent* event) {
  // The layer covers the page it sits on, whatever its size.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void LiveAircraftPanelLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (panel_) panel_->setGeometry(rect());
}

LiveAircraftPanelLayer* buildLiveAircraftLayer(QWidget* context) {
  const HomeLiveAircraftPort& port = homeLiveAircraftPort.get();
  if (port.setPollerLocalizations) port.setPollerLocalizations(common::appLocalizationsOf(context));
  return new LiveAircraftPanelLayer(context);
}

}  // namespace orvane::home
