/*
 * Shows either a message panel or the live camera picture, chosen afresh by rebuild() from the
 * state that startArCamera() works on. The constructor, the panel's retry button and a return to
 * the application after a refused permission all lead to start(), which rebuilds the content once
 * the camera has answered. start() holds its own reference to the state, so the state outlives the
 * widget while a start is pending, and the destructor marks it closed. The controller on show is
 * also published in arCaptureSources(), from which the destructor withdraws it before releasing
 * the camera.
 */
#include "viewfinder/ar/ui/ar_camera_preview.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/services/app_lifecycle.h"
#include "viewfinder/ar/ar_photo_capture.h"
#include "viewfinder/ar/core/ar_preview_geometry.h"
#include "viewfinder/ar/ui/ar_message_panel.h"
#include "viewfinder/ar/ui/ar_photo_action.h"

namespace orvane::viewfinder {
namespace {

constexpr int kShutterSize = 64;

}  // namespace

ArCameraPreview::ArCameraPreview(ArCameraPreviewConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The user may come back having granted the permission in the system settings, so only a refusal
  // is retried here. A start already under way is left alone, which keeps a second one from
  // running beside it.
  lifecycleObserver_ = platform::services::AppLifecycle::instance().addObserver(
      [this](platform::services::AppLifecycleState lifecycle) {
        if (lifecycle != platform::services::AppLifecycleState::resumed) return;
        if (state_->error != ArCameraError::permission || state_->starting) return;
        retry();
      });
  rebuild();
  platform::runDetached(start());
}

ArCameraPreview::~ArCameraPreview() {
  state_->closed = true;
  // Removed first, so that no lifecycle change can call retry() on a widget that is being
  // destroyed.
  lifecycleObserver_.remove();
  // The owner stops using the camera before it is released.
  if (config_.onController) config_.onController(nullptr);
  // Cleared only while it still names this view's controller, since another view may have put its
  // own there. The comparison has to come before the next line, which moves the pointer away.
  if (state_->controller && arCaptureSources().controller == state_->controller) arCaptureSources().controller.reset();
  if (state_->controller) platform::runDetached(releaseArCamera(std::move(state_->controller)));
}

void ArCameraPreview::retry() {
  state_->error.reset();
  state_->detail.reset();
  rebuild();
  platform::runDetached(start());
}

QCoro::Task<> ArCameraPreview::start() {
  // The widget may be destroyed while the camera starts, so the state is copied beforehand and no
  // member is touched afterwards without testing `self`.
  const QPointer<ArCameraPreview> self(this);
  const std::shared_ptr<ArCameraPreviewState> state = state_;
  co_await startArCamera(state, config_);
  if (self) self->rebuild();
}

QWidget* ArCameraPreview::messagePanel() const { return dynamic_cast<ArMessagePanel*>(content_.data()); }

void ArCameraPreview::rebuild() {
  // Deleted later, not at once, because retry() can be running inside the click of a button that
  // belongs to this content. The old children therefore live on for a moment, and the two pointers
  // below are cleared so that placePicture() does not move them.
  if (content_) content_->deleteLater();
  picture_ = nullptr;
  shutter_ = nullptr;
  const ArCameraPreviewState& state = *state_;
  QWidget* content = nullptr;
  if (state.error == ArCameraError::noCamera) {
    content = new ArMessagePanel(common::viewMessage(this, "ar_no_camera"), {}, this);
  } else if (state.error == ArCameraError::permission) {
    const QString message = config_.permissionMessage.value_or(common::viewMessage(this, "ar_camera_permission"));
    content = new ArMessagePanel(message,
                                 {{common::viewMessage(this, "text_open_settings"),
                                   [] { deviceCameraService().openAppSettings(); }},
                                  {common::viewMessage(this, "action_retry"), [this] { retry(); }}},
                                 this);
  } else if (!state.started || !state.controller || !state.controller->isInitialized()) {
    content = new ArMessagePanel(common::viewMessage(this, "message_starting_camera"), {}, this);
  } else {
    // The picture is placed by hand: it may be larger than the view and is cut at its edges.
    content = new QWidget(this);
    // The same half turn goes to the picture and to the capture source, so both work with one
    // orientation; without the callback there is none.
    const bool halfTurn = config_.overlayPinned && config_.overlayPinned();
    picture_ = state.controller->createPreviewView(content, halfTurn);
    // AR photos are taken from the camera whose picture shows.
    arCaptureSources().controller = state.controller;
    arCaptureSources().rotate180 = halfTurn;
    auto* shutter = new QPushButton(content);
    shutter->setObjectName(QStringLiteral("arShutterButton"));
    shutter->setFixedSize(kShutterSize, kShutterSize);
    shutter->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 4px solid rgba(0,0,0,90);"
                                          " border-radius: %1px; }")
                               .arg(kShutterSize / 2));
    connect(shutter, &QPushButton::clicked, this, [this, shutter] {
      if (config_.onShutter) {
        config_.onShutter(shutter);
      } else {
        platform::runDetached(takeArPhoto(this));
      }
    });
    shutter_ = shutter;
  }
  content_ = content;
  layout()->addWidget(content);
  placePicture();
}

void ArCameraPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePicture();
}

// Runs after each rebuild and resize, as no layout holds these children. In a view of 400 by 800
// the shutter lands at x = (400 - 64) / 2 = 168 and y = 800 - 64 - 28 = 708, and is raised above
// the picture.
void ArCameraPreview::placePicture() {
  if (shutter_) {
    shutter_->move((width() - kShutterSize) / 2, height() - kShutterSize - 28);
    shutter_->raise();
  }
  if (!picture_ || !state_->controller) return;
  const std::optional<QSize> preview = state_->controller->previewSize();
  const double zoom = config_.zoomFactor ? config_.zoomFactor() : 1.0;
  const ArPictureRect rect = arPreviewPictureRect(
      width(), height(), preview ? std::optional<double>(preview->width()) : std::nullopt,
      preview ? std::optional<double>(preview->height()) : std::nullopt, zoom);
  picture_->setGeometry(QRectF(rect.x, rect.y, rect.width, rect.height).toRect());
}

}  // namespace orvane::viewfinder
