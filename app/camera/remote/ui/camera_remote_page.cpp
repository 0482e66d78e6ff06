#include "camera/remote/ui/camera_remote_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <vector>

#include "camera/capture/manual_interval.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/drivers/camera_driver_factories.h"
#include "camera/remote/ui/capture_flash_overlay.h"
#include "camera/remote/ui/live_view_area.h"
#include "camera/remote/ui/live_view_placeholder.h"
#include "camera/remote/ui/round_capture_button.h"
#include "camera/remote/ui/supported_cameras_card.h"
#include "camera/report/camera_report_button_state.h"
#include "camera/ui/capture_run_summary_sheet.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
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
  connecting_ = new QLabel(connectPanel_);
  connecting_->setObjectName(QStringLiteral("connectingLabel"));
  panel->addWidget(connecting_);
  cameraList_ = new QVBoxLayout;
  cameraList_->setSpacing(8);
  panel->addLayout(cameraList_);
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
  std::vector<QWidget*> actions;
  if (CameraReportButtonState::reportSenderAvailable()) {
    report_ = new common::RoundIconButton("bug_report", [this] { onReportTapped(); }, {}, this);
    report_->setObjectName(QStringLiteral("reportButton"));
    actions.push_back(report_);
  }
  scaffold_ = new common::ToolPageScaffold({.body = stack_, .actions = std::move(actions)}, this);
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
  if (report_ != nullptr) {
    report_->setToolTip(qs(l10n::viviz::Messages(*common::appMessagesOf(this)).feedbackTypeCameraReport()));
    report_->setEnabled(!state_->reportBusy());
  }
  if (state_->showsLiveCamera()) {
    stack_->setCurrentWidget(liveColumn_);
    rebuildLiveView();
  } else {
    stack_->setCurrentWidget(connectScroll_);
    rebuildConnectPanel();
  }
}

void CameraRemotePage::onReportTapped() {
  if (!state_->reportAvailable()) {
    common::showSnackMessage(this, qs(l10n::cards::Messages(*common::appLocalizationsOf(this)).ridizuReportNone()));
    return;
  }
  platform::runDetached(state_->sendCameraReport(this));
}

void CameraRemotePage::rebuildConnectPanel() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const l10n::viviz::Messages appTexts(*common::appMessagesOf(this));
  const std::optional<std::string>& error = state_->connectionError();
  connectionError_->setVisible(error.has_value() && !state_->attemptRunning());
  if (error) connectionError_->setText(qs(connectionErrorMessage(texts, *state_->connectionErrorText())));
  // The virtual rig has no card of its own: its label shows here.
  const bool virtualStarting =
      state_->connectingLabel().has_value() && !state_->connectingId() && !state_->quickConnectingId();
  connecting_->setVisible(virtualStarting);
  if (virtualStarting) connecting_->setText(qs(*state_->connectingLabel()) + QStringLiteral(" …"));

  while (QLayoutItem* item = cameraList_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const std::optional<std::string> connected = state_->connectedSavedId();
  for (const SavedCamera& camera : savedCameras().value()) {
    auto* row = new QWidget(connectPanel_);
    row->setObjectName(qs("savedCamera:" + camera.id));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(qs(camera.model) + QStringLiteral(" · ") + qs(savedCameraLinkLabel(camera)), row);
    line->addWidget(name, 1);
    const bool busy = state_->connectingId() == camera.id || state_->quickConnectingId() == camera.id;
    auto* connect = textButton(row, "connectButton");
    connect->setText(busy ? QStringLiteral("…") : qs(texts.textConnect()));
    connect->setEnabled(!state_->attemptRunning());
    QObject::connect(connect, &QPushButton::clicked, this,
                     [this, camera] { platform::runDetached(state_->connectSavedFromPage(camera)); });
    line->addWidget(connect);
    if (connected == camera.id) name->setText(name->text() + QStringLiteral(" ✓"));
    cameraList_->addWidget(row);
    row->show();
  }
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
