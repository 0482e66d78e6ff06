/*
 * Sets the AR page up in two stages: the constructor switches the shared viewfinder state to AR
 * and builds the top bar, while the camera picture, the sky overlay and the flash wait for the
 * first show event. Sizes and stacking order are both settled in placeChildren(), which runs on
 * each resize and once more when those layers are made. The destructor drops the capture function
 * and switches AR mode and current location off, so that state follows the page's lifetime, not
 * its visibility.
 */
#include "viewfinder/ar/ui/ar_view_page.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/context/planning_context.h"
#include "common/context/sun_event_timeline.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "platform/core/async.h"
#include "viewfinder/ar/ar_location_source.h"
#include "viewfinder/ar/ar_photo_capture.h"
#include "viewfinder/ar/ui/ar_camera_preview.h"
#include "viewfinder/ar/ui/ar_date_header.h"
#include "viewfinder/ar/ui/ar_safety_notice.h"
#include "viewfinder/calibration/ui/compass_warning_badge.h"
#include "viewfinder/capture/ui/capture_feedback.h"
#include "viewfinder/capture/vr_capture_controller.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {

ArViewPage::ArViewPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("arViewPage"));
  // The flag is the AR session's to raise.
  viewfinderSettingValues().arActive.setValue(false);
  // The mode is set before the notification, so a listener that reads it in its callback already
  // sees AR mode on.
  OverlayPreferences::instance().arMode = true;
  OverlayPreferences::instance().notifyChanged();
  arUsesCurrentLocation().setValue(true);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(this).colors().background);
  setPalette(palette);

  topBar_ = new QWidget(this);
  topBar_->setObjectName(QStringLiteral("arViewTopBar"));
  topBar_->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(topBar_);
  row->setContentsMargins(4, 0, 4, 0);
  auto* back = new QPushButton(topBar_);
  back->setObjectName(QStringLiteral("arViewBack"));
  back->setIcon(platform::ui::materialQIcon("arrow_back", Qt::white));
  back->setIconSize(QSize(24, 24));
  back->setFlat(true);
  back->setFixedSize(44, 44);
  back->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
  QObject::connect(back, &QPushButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  back_ = back;
  row->addWidget(back, 0, Qt::AlignVCenter);
  common::SunEventTimeline& timeline = common::PlanningContext::instance().sunEventTimeline();
  dateHeader_ = new ArDateHeader(timeline.date(), topBar_);
  row->addWidget(dateHeader_, 1, Qt::AlignVCenter);
  timelineListening_ = timeline.addListener([this] {
    dateHeader_->setDate(common::PlanningContext::instance().sunEventTimeline().date());
  });
  compassWarning_ = new CompassWarningBadge(topBar_);
  // The badge's slot keeps the header centred whether it shows or not.
  auto* badgeSlot = new QWidget(topBar_);
  // setFixedSize() has already resized the button, so width() gives 44 before the layout has run.
  // With 44 px and a 4 px margin at both ends and the only stretch on the header, the header's
  // middle is the bar's middle.
  badgeSlot->setFixedWidth(back->width());
  auto* badgeRow = new QHBoxLayout(badgeSlot);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  compassWarning_->setParent(badgeSlot);
  badgeRow->addWidget(compassWarning_, 0, Qt::AlignCenter);
  row->addWidget(badgeSlot, 0, Qt::AlignVCenter);
  topBar_->raise();
}

// Qt deletes the child widgets only after this body, so the overlay still exists while the
// notification below goes out.
ArViewPage::~ArViewPage() {
  // The capture is this page's no longer.
  VrCaptureController::instance().directCapture = {};
  OverlayPreferences::instance().arMode = false;
  OverlayPreferences::instance().notifyChanged();
  arUsesCurrentLocation().setValue(false);
}

// Runs on every showing, not just the first. The notice decides for itself whether to open; the
// null check on layers_ lets a page that was hidden and shown again keep its camera preview.
void ArViewPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scheduleArSafetyNotice(this);
  if (layers_ == nullptr) {
    ArCameraPreviewConfig config;
    config.onShutter = [this](QWidget* shutter) {
      VrCaptureController& controller = VrCaptureController::instance();
      // The camera picture with the overlay drawn over it.
      controller.directCapture = []() { return captureArPhoto(); };
      const QRect control(shutter->mapToGlobal(QPoint(0, 0)), shutter->size());
      platform::runDetached(controller.capturePicture(this, control));
    };
    layers_ = new ArCameraPreview(std::move(config), this);
    // Qt does not show a child added to an already visible parent, hence the explicit show() on
    // each layer.
    layers_->show();
    overlay_ = new ArOverlayPainter(this);
    overlay_->show();
    flash_ = new CaptureShutterFlash(VrCaptureController::instance(), this);
    flash_->show();
    // The new layers have no useful geometry yet, and another resize may never come, so they are
    // placed at once.
    placeChildren();
  }
}

void ArViewPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

// Each raise() puts its widget on top of the ones before, so the order of these calls is the
// stacking order: picture, overlay, flash, bar. The null checks cover resizes before the first
// showing; the bar needs none, as the constructor makes it.
void ArViewPage::placeChildren() {
  // The bar lies over the layers, which fill the whole page.
  if (layers_ != nullptr) layers_->setGeometry(rect());
  if (overlay_ != nullptr) {
    overlay_->setGeometry(rect());
    // Touches pass through the overlay to the picture and its shutter.
    overlay_->raise();
  }
  if (flash_ != nullptr) {
    flash_->setGeometry(rect());
    flash_->raise();
  }
  topBar_->setGeometry(0, 0, width(), kTopBarHeight);
  topBar_->raise();
}

}  // namespace orvane::viewfinder
