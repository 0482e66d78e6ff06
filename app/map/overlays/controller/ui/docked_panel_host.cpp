/*
 * Docks one panel at the bottom left of the host and reports the area it covers to the map's
 * obstructions. Events of the host and, through a filter, of the panel lead to a new layout or a
 * delayed report.
 */
#include "map/overlays/controller/ui/docked_panel_host.h"

#include <QEvent>
#include <QRegion>
#include <QTimer>
#include <algorithm>

#include "map/state/home_map_obstructions.h"


namespace orvane::map {

// No panel clears the obstruction, but a box without size or in a hidden host keeps the last
// report. A box at 100, 400 wide and 250 high, reports 250 over 100 to 500.
void reportDockedPanelExtent(HomeMapObstructions& obstructions, bool hostShown, std::optional<DockedPanelBox> panel) {
  if (!panel) {
    obstructions.setHomePaneObstruction(0, std::nullopt);
    return;
  }
  if (!hostShown || panel->width <= 0 || panel->height <= 0) return;
  obstructions.setHomePaneObstruction(panel->height,
                                    HomeMapObstructions::ScreenSpan{panel->left, panel->left + panel->width});
}

DockedPanelHost::DockedPanelHost(HomeMapObstructions& obstructions, QWidget* parent)
    : QWidget(parent), obstructions_(obstructions) {
  setAttribute(Qt::WA_NoSystemBackground);
  // Without a panel the whole host lets the map under it take the pointer.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The host becomes the panel's parent and deletes the previous one later; null leaves the host
// empty.
void DockedPanelHost::showPanel(QWidget* panel) {
  if (panel_ == panel) return;
  if (panel_) {
    panel_->removeEventFilter(this);
    panel_->deleteLater();
  }
  panel_ = panel;
  setAttribute(Qt::WA_TransparentForMouseEvents, panel_ == nullptr);
  // The mask was cut to the old panel's shape.
  if (!panel_) clearMask();
  if (panel_) {
    panel_->setParent(this);
    panel_->installEventFilter(this);
    layoutPanel();
    panel_->show();
  }
  scheduleReport();
}

bool DockedPanelHost::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      layoutPanel();
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildRemoved:
      scheduleReport();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool DockedPanelHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_) {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::Show:
      case QEvent::Hide:
        scheduleReport();
        break;
      // The panel's content wants another size; any resize or move that follows brings the report.
      case QEvent::LayoutRequest:
        layoutPanel();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// In a host 600 high, a wanted height of 250 puts the top at 350, and 900 is cut to 600.
void DockedPanelHost::layoutPanel() {
  if (!panel_) return;
  const int width = std::min(this->width(), kMaxPanelWidth);
  const int wanted = panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
  const int height = std::clamp(wanted, 0, this->height());
  panel_->setGeometry(0, this->height() - height, width, height);
  // Only the panel takes the pointer; the map beside and above it stays usable.
  setMask(QRegion(panel_->geometry()));
}

void DockedPanelHost::scheduleReport() {
  if (reportScheduled_) return;
  reportScheduled_ = true;
  // After the frame: the geometry of this turn has settled by the next one.
  QTimer::singleShot(0, this, [this] {
    // Cleared before reporting, so a change during the report can schedule another.
    reportScheduled_ = false;
    report();
  });
}

void DockedPanelHost::report() {
  if (!panel_ || !panel_->isVisible()) {
    reportDockedPanelExtent(obstructions_, isVisible(), std::nullopt);
    return;
  }
  // The span uses global screen positions, not positions inside the host.
  const QPoint origin = panel_->mapToGlobal(QPoint(0, 0));
  reportDockedPanelExtent(obstructions_, isVisible(),
                          DockedPanelBox{double(origin.x()), double(panel_->width()), double(panel_->height())});
}

}  // namespace orvane::map
