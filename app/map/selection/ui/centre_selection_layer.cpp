/*
 * Creates the centre crosshair when it is wanted and deletes it when it is not. Both inputs lead
 * to rebuild(), and placeCrosshair() centres the result on creation and after each resize.
 */
#include "map/selection/ui/centre_selection_layer.h"

#include <initializer_list>

#include "map/selection/home_selection.h"
#include "map/selection/ui/crosshair_press_recorder.h"
#include "map/selection/ui/location/map_centre_mark.h"

namespace orvane::map {

CentreSelectionLayer::CentreSelectionLayer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  for (platform::Listenable* input :
       std::initializer_list<platform::Listenable*>{&pasteModeActive(), &mapCentreSelected()}) {
    listeners_.push_back(input->addListener([this] { rebuild(); }));
  }
  rebuild();
}

void CentreSelectionLayer::rebuild() {
  // A pasted marker lands at the centre too, so paste mode shows it as well.
  const bool wanted = pasteModeActive().value() || mapCentreSelected().value();
  // Also covers a handover: if paste mode ends while the centre is selected, the same crosshair
  // stays.
  if (wanted == (crosshair_ != nullptr)) return;
  if (!wanted) {
    // Runs the recorder's destructor at once, which withdraws its event filter and its box.
    delete crosshair_;
    crosshair_ = nullptr;
    return;
  }
  crosshair_ = new CrosshairPressRecorder(new MapCentreMark, this);
  crosshair_->setAttribute(Qt::WA_TransparentForMouseEvents);
  crosshair_->crosshair()->setAttribute(Qt::WA_TransparentForMouseEvents);
  placeCrosshair();
  // A child added to a parent that is already visible stays hidden until shown explicitly.
  crosshair_->show();
}

void CentreSelectionLayer::placeCrosshair() {
  if (crosshair_ == nullptr) return;
  const QSize size = crosshair_->sizeHint();
  // In a layer 400 wide, a crosshair 48 wide starts at 200 - 24 = 176.
  crosshair_->setGeometry(QRect(QPoint(width() / 2 - size.width() / 2, height() / 2 - size.height() / 2), size));
}

void CentreSelectionLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCrosshair();
}

}  // namespace orvane::map
