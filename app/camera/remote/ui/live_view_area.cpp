/*
 * Stacks the live-view panel and a column of side controls in one widget. New content and changed
 * preview settings both go through rebuild, which combines the stored inputs with the current
 * settings, so neither source overwrites the other.
 */
#include "camera/remote/ui/live_view_area.h"

#include <algorithm>

#include "camera/remote/preview_settings.h"

namespace orvane::camera {

namespace {

constexpr int kSideInset = 8;
constexpr int kSideGap = 6;

}  // namespace

LiveViewArea::LiveViewArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewArea"));
  panel_ = new LiveViewPanel(this);
  rotationListening_ = previewRotationSetting().addListener([this] { rebuild(); });
  mirrorListening_ = previewMirrorSetting().addListener([this] { rebuild(); });
  rebuild();
}

void LiveViewArea::setContent(LiveViewPanelInputs inputs, const std::vector<QWidget*>& sideControls) {
  inputs_ = std::move(inputs);
  for (QWidget* old : sideControls_) {
    if (std::find(sideControls.begin(), sideControls.end(), old) == sideControls.end()) old->hide();
  }
  sideControls_ = sideControls;
  for (QWidget* control : sideControls_) {
    control->setParent(this);
    // Changing a widget's parent hides it, and an earlier call may have hidden it too, so it has
    // to be shown again. Raising it keeps it above the panel.
    control->show();
    control->raise();
  }
  rebuild();
}

void LiveViewArea::rebuild() {
  LiveViewPanelInputs inputs = inputs_;
  // The mask keeps the turns within 0 to 3: 5 becomes 1 and -1 becomes 3.
  inputs.quarterTurns = previewRotationSetting().value() & 3;
  inputs.mirror = previewMirrorSetting().value();
  panel_->setInputs(std::move(inputs));
  layoutSideControls();
}

void LiveViewArea::layoutSideControls() {
  int top = kSideInset;
  for (QWidget* control : sideControls_) {
    const QSize size = control->sizeHint().expandedTo(control->minimumSize());
    // In an area 400 px wide, a first control of 48 by 48 px lands at x 344, y 8, and the next one
    // starts at y 62.
    control->setGeometry(width() - kSideInset - size.width(), top, size.width(), size.height());
    top += size.height() + kSideGap;
  }
}

void LiveViewArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  panel_->setGeometry(rect());
  layoutSideControls();
}

}  // namespace orvane::camera
