#include "camera/remote/ui/camera_remote_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "camera/capture/manual_interval.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/drivers/camera_driver_factories.h"
#include "camera/remote/ui/camera_add_flow.h"
#include "camera/remote/ui/capture_flash_overlay.h"
#include "camera/remote/ui/connecting_indicator.h"
#include "camera/remote/ui/live_view_area.h"
#include "camera/remote/ui/live_view_placeholder.h"
#include "camera/remote/ui/round_capture_button.h"
#include "camera/remote/ui/saved_camera_card.h"
#include "camera/remote/ui/supported_cameras_card.h"
#include "camera/ui/capture_run_summary_sheet.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

constexpr int kFlashMs = 260;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The message of a failed connection.
std::string connectionErrorMessage(const l10n::cards::Messages& texts, CameraErrorText text) {
  using T = CameraErrorText;
  switch (text) {
    case T::usbStuck:
      return texts.ridizuErrorUsbStuck();
    case T::bluetoothOff:
      return texts.mountDirectBleOff();
    case T::blePairingLost:
    case T::bleNotPaired:
      return texts.ridizuErrorBleNotPaired();
    case T::nikonBleNoRemote:
      return texts.ridizuErrorNikonBleNoRemote();
    case T::sonyWifiRejected:
    case T::wifiRejected:
      return texts.ridizuErrorWifiRejected();
    case T::bleNotFound:
      return texts.ridizuErrorBleNotFound();
    case T::bleNoAnswer:
      return texts.ridizuErrorBleNoAnswer();
    case T::usbNoAnswer:
      return texts.ridizuErrorUsbNoAnswer();
    case T::sonyWifiHostKeyChanged:
    case T::connect:
      return texts.ridizuErrorConnect();
    case T::sonyWifiUnstable:
    case T::wifiUnstable:
      return texts.ridizuErrorWifiUnstable();
  }
  return texts.ridizuErrorConnect();
}

// The services the app gives a page that the caller left open.
CameraRemotePageServices withDefaults(CameraRemotePageServices services, QWidget* page) {
  // The app's page follows the process's interval runs.
  if (services.manager == nullptr && !services.captureRuns) services.captureRuns = captureRunController();
  if (!services.showRunSummary) {
    services.showRunSummary = [page](const CaptureRunSummary& summary) { showCaptureRunSummarySheet(page, summary); };
  }
  if (!services.virtualCamera) {
    services.virtualCamera = [page](std::shared_ptr<VirtualRig> rig) {
      return virtualCameraFactory(std::move(rig), *common::appMessagesOf(page), loopCameraClock());
    };
  }
  if (!services.showConnectionError) {
    services.showConnectionError = [page](CameraErrorText text, const std::string& error) {
      const l10n::cards::Messages texts(*common::appLocalizationsOf(page));
      common::showErrorSnackBar(page, qs(connectionErrorMessage(texts, text)),
                                std::make_exception_ptr(std::runtime_error(error)));
    };
  }
  if (!services.showVirtualRigFailed) {
    services.showVirtualRigFailed = [page] {
      common::showSnackMessage(page, qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).virtualRigFailed()));
    };
  }
  if (!services.showRunError) {
    services.showRunError = [page](const std::string& error) {
      common::showErrorSnackBar(page,
                                qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).ridizuErrorActionFailed()),
                                std::make_exception_ptr(std::runtime_error(error)));
    };
  }
  return services;
}

QPushButton* textButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

CameraRemotePage::CameraRemotePage(bool openOnLiveView, CameraRemotePageServices services, QWidget* parent)
    : QWidget(parent), openOnLiveView_(openOnLiveView) {
  setObjectName(QStringLiteral("cameraRemotePage"));
  state_ = std::make_unique<CameraRemotePageState>(withDefaults(std::move(services), this));

  stack_ = new QStackedWidget;
  connectPanel_ = new QWidget;
  connectPanel_->setObjectName(QStringLiteral("connectPanel"));
  auto* panel = connectPanelLayout_ = new QVBoxLayout(connectPanel_);
  panel->setContentsMargins(16, 12, 16, 16);
  panel->setSpacing(10);
  connectionError_ = new QLabel(connectPanel_);
  connectionError_->setObjectName(QStringLiteral("connectionError"));
  connectionError_->setWordWrap(true);
  panel->addWidget(connectionError_);
  cameraList_ = new QVBoxLayout;
  // The cards' 6 px vertical margins.
  cameraList_->setSpacing(12);
  panel->addLayout(cameraList_);
  addFlow_ = std::make_unique<CameraAddFlow>(
      *state_, this, [this](const QWidget* view) { return showCameraFinderSheet(view, finderServices_); });
  addCamera_ = textButton(connectPanel_, "addCameraButton");
  QObject::connect(addCamera_, &QPushButton::clicked, this, [this] { platform::runDetached(addFlow_->run()); });
  panel->addWidget(addCamera_);
  virtualCamera_ = textButton(connectPanel_, "virtualCameraButton");
  QObject::connect(virtualCamera_, &QPushButton::clicked, this,
                   [this] { platform::runDetached(state_->startVirtualRig()); });
  panel->addWidget(virtualCamera_);
  panel->addStretch(1);
  // The card of supported bodies can be taller than the page.
  connectScroll_ = new QScrollArea;
  connectScroll_->setFrameShape(QFrame::NoFrame);
  connectScroll_->setWidgetResizable(true);
  connectScroll_->setWidget(connectPanel_);
  connectScroll_->viewport()->setAutoFillBackground(false);
  connectPanel_->setAutoFillBackground(false);
  stack_->addWidget(connectScroll_);
  connecting_ = new ConnectingIndicator;
  stack_->addWidget(connecting_);

  liveColumn_ = new QWidget;
  auto* live = new QVBoxLayout(liveColumn_);
  live->setContentsMargins(0, 0, 0, 0);
  live->setSpacing(0);
  liveView_ = new LiveViewArea(liveColumn_);
  live->addWidget(liveView_, 1);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(16, 8, 16, 12);
  cameras_ = textButton(liveColumn_, "camerasButton");
  QObject::connect(cameras_, &QPushButton::clicked, this, [this] { state_->showConnectPanel(true); });
  bar->addWidget(cameras_);
  bar->addStretch(1);
  shutter_ = new RoundCaptureButton({.tag = QStringLiteral("ridizu_shutter"),
                                     .onTap =
                                         [this] {
                                           platform::runDetached([](CameraConnectionManager* manager) -> QCoro::Task<> {
                                             try {
                                               co_await manager->shoot();
                                             } catch (const std::exception& error) {
                                               platform::logLine(std::string("ridizu: action failed ") + error.what());
                                             }
                                           }(&state_->manager()));
                                         },
                                     .content = {.icon = "photo_camera"}},
                                    liveColumn_);
  bar->addWidget(shutter_);
  bar->addStretch(1);
  disconnect_ = textButton(liveColumn_, "disconnectButton");
  QObject::connect(disconnect_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->disconnect()); });
  bar->addWidget(disconnect_);
  live->addLayout(bar);
  stack_->addWidget(liveColumn_);

  // The live view takes it over its frame when it first shows a camera.
  flash_ = new CaptureFlashOverlay(liveColumn_);
  flash_->hide();
  scaffold_ = new common::ToolPageScaffold({.body = stack_}, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scaffold_);
  stateListening_ = state_->addListener([this] { scheduleRebuild(); });
  savedListening_ = savedCameras().addListener([this] { scheduleRebuild(); });
}

CameraRemotePage::~CameraRemotePage() {
  stateListening_ = {};
  state_->disposePage();
}

void CameraRemotePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  // Shown, the page stands in the tree that provides its messages.
  started_ = true;
  state_->initPage(openOnLiveView_);
  rebuild();
}

void CameraRemotePage::scheduleRebuild() {
  // After the event that changed the state: a rebuild replaces the row whose
  // button may be sending that event.
  if (rebuildPending_) return;
  rebuildPending_ = true;
  QTimer::singleShot(0, this, [this] {
    rebuildPending_ = false;
    rebuild();
  });
}

void CameraRemotePage::rebuild() {
  if (!started_) return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  scaffold_->setTitle(qs(texts.textCamera()));
  // The virtual rig has no card of its own to show its progress on.
  const bool virtualStarting =
      state_->connectingLabel().has_value() && !state_->connectingId() && !state_->quickConnectingId();
  if (state_->showsLiveCamera()) {
    stack_->setCurrentWidget(liveColumn_);
    rebuildLiveView();
  } else if (virtualStarting) {
    connecting_->setName(state_->connectingLabel());
    stack_->setCurrentWidget(connecting_);
  } else {
    stack_->setCurrentWidget(connectScroll_);
    rebuildConnectPanel();
  }
}

void CameraRemotePage::rebuildConnectPanel() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const l10n::viviz::Messages appTexts(*common::appMessagesOf(this));
  const std::optional<std::string>& error = state_->connectionError();
  connectionError_->setVisible(error.has_value() && !state_->attemptRunning());
  if (error) connectionError_->setText(qs(connectionErrorMessage(texts, *state_->connectionErrorText())));

  while (QLayoutItem* item = cameraList_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const std::optional<std::string> connected = state_->connectedSavedId();
  for (const SavedCamera& camera : savedCameras().value()) {
    const std::optional<std::string>& running =
        state_->quickConnectingId() ? state_->quickConnectingId() : state_->connectingId();
    // The page has no USB device list: whether a USB body is plugged in is not known.
    auto* card = new SavedCameraCard({.camera = camera,
                                      .busy = running == camera.id,
                                      .pluggedIn = std::nullopt,
                                      .connected = connected == camera.id},
                                     *state_, connectPanel_);
    cameraList_->addWidget(card);
    card->show();
  }
  addCamera_->setText(qs(texts.ridizuAddCamera()));
  // Until a camera connects, the bodies the remote controls and how each link behaves.
  if (supportedCameras_ == nullptr) {
    supportedCameras_ = new SupportedCamerasCard("supportedCameras", connectPanel_);
    connectPanelLayout_->insertWidget(connectPanelLayout_->indexOf(virtualCamera_) + 1, supportedCameras_);
  }
  supportedCameras_->setVisible(!state_->connectedCamera());
  virtualCamera_->setText(qs(appTexts.ridizuVirtualCamera()));
  virtualCamera_->setEnabled(!state_->attemptRunning());
}

void CameraRemotePage::rebuildLiveView() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const std::shared_ptr<CameraDriver> camera = state_->connectedCamera();
  const bool hasLiveView = camera && camera->liveView() != nullptr;
  liveView_->setContent({.camera = camera,
                         .placeholderText = qs(liveViewPlaceholderText(texts, hasLiveView, false)),
                         .overlays = {flash_}},
                        {});
  for (auto [button, label] :
       {std::pair{cameras_, texts.textCamera()}, std::pair{disconnect_, texts.textDisconnect()}}) {
    button->setText(qs(label));
    button->setMinimumWidth(button->sizeHint().width());
  }
  if (state_->flashes() != flashesShown_) {
    flashesShown_ = state_->flashes();
    auto* animation = new QVariantAnimation(flash_);
    animation->setDuration(kFlashMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, flash_,
                     [this](const QVariant& value) { flash_->setFlash(value.toDouble()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

}  // namespace orvane::camera
