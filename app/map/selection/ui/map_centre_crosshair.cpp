/*
 * Keeps a crosshair view centred over a pane and shows it while paste mode or the map centre
 * selection is on. Both inputs run refresh, which places the view, sets its visibility and raises
 * it; a resize of the pane only places it again.
 */
#include "map/selection/ui/map_centre_crosshair.h"

#include <QEvent>
#include <QWidget>

#include "map/selection/home_selection.h"
#include "map/selection/ui/crosshair_press_recorder.h"
#include "map/selection/ui/location/map_centre_mark.h"

namespace orvane::map {

MapCentreCrosshair::MapCentreCrosshair(QWidget* pane) : pane_(pane) {
  auto* mark = new MapCentreMark;
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  view_ = new CrosshairPressRecorder(mark, pane);
  view_->setAttribute(Qt::WA_TransparentForMouseEvents);
  view_->hide();
  pane->installEventFilter(this);
  for (platform::Listenable* input : std::initializer_list<platform::Listenable*>{&pasteModeActive(), &mapCentreSelected()}) {
    listeners_.push_back(input->addListener([this] { refresh(); }));
  }
  refresh();
}

// The listeners go first, so no refresh can run during the teardown. The view may already have
// gone with the pane; its QPointer is then null and the delete does nothing.
MapCentreCrosshair::~MapCentreCrosshair() {
  listeners_.clear();
  delete view_.data();
}

bool MapCentreCrosshair::wanted() { return pasteModeActive().value() || mapCentreSelected().value(); }

bool MapCentreCrosshair::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pane_ && event->type() == QEvent::Resize) place();
  // The event is only observed here; passing it on lets the pane handle its own resize.
  return QObject::eventFilter(watched, event);
}

void MapCentreCrosshair::refresh() {
  if (!view_) return;
  place();
  view_->setVisible(wanted());
  if (view_->isVisible()) view_->raise();
}

// Half the view's size is taken off the pane's centre: a 40 by 40 view in a 400 by 300 pane, whose
// centre is (199, 149), starts at (179, 129).
void MapCentreCrosshair::place() {
  if (!view_ || !pane_) return;
  const QSize size = view_->sizeHint();
  const QPoint centre = pane_->rect().center();
  view_->setGeometry(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

}  // namespace orvane::map
