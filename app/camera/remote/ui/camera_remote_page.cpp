/*
 * Puts the camera page together and keeps it in step with CameraRemotePageState. A stack holds the
 * panel of saved cameras, a connecting indicator and the live view with its dock; rebuild() picks
 * one of them from the state and refreshes it. Changes of the state or the saved cameras reach
 * scheduleRebuild(), which folds them into one rebuild on a later turn of the event loop, while
 * buttons call into the state or its connection manager. The texts come from the window the page
 * stands in, so nothing is filled in before the first show event.
 */
#include "camera/remote/ui/camera_remote_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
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
#include "camera/camera_driver.h"
#include "camera/remote/core/exposure_wheel_rules.h"
#include "camera/remote/ports.h"
#include "camera/remote/ui/camera_control_dock.h"
#include "camera/remote/ui/capture_flash_overlay.h"
#include "camera/remote/ui/connecting_indicator.h"
#include "camera/remote/ui/filled_action_style.h"
#include "camera/remote/ui/exposure_probe_confirmation.h"
#include "camera/remote/ui/hardware_button.h"
#include "camera/remote/ui/hardware_kind_sheet.h"
#include "camera/remote/ui/live_view_area.h"
#include "camera/remote/ui/live_view_placeholder.h"
#include "camera/remote/ui/interval_panel.h"
#include "camera/remote/ui/interval_status_line.h"
#include "camera/remote/ui/nikon_remote_pairing.h"
#include "camera/remote/ui/saved_camera_card.h"
#include "camera/remote/ui/shutter_button.h"
#include "camera/remote/ui/supported_cameras_card.h"
#include "camera/search/camera_command_feedback.h"
#include "camera/search/ui/wifi_address_sheet.h"
#include "camera/ui/camera_panel_controls.h"
#include "camera/report/camera_report_button_state.h"
#include "camera/ui/capture_run_summary_sheet.h"
#include "common/backend/signed_in_user.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

// Milliseconds in which the capture flash fades from 1.0 to 0.0.
constexpr int kFlashMs = 260;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Another area's sheet, opened by its route name.
constexpr const char* kAutoExposureTimelapseRoute = "planning.auto_exposure_timelapse";

// The message of a failed connection.
std::string connectionErrorMessage(const l10n::cards::Messages& texts, CameraErrorText text) {
  using T = CameraErrorText;
  // There is no default case, so a compiler can point out a new enum value that has no text.
  // Several causes share one message, and the return after the switch serves a value outside the
  // enum with the general one.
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
CameraRemotePageServices withDefaults(CameraRemotePageServices services, CameraRemotePage* page) {
  // The app's page follows the process's interval runs.
  if (services.manager == nullptr && !services.captureRuns) services.captureRuns = captureRunController();
  // The fallbacks below capture the page and look up its messages when they are called. They
  // cannot do so here, because withDefaults runs inside the page's constructor, before the page
  // has a window to take messages from. They hold a bare pointer, so they may be called only while
  // the page lives.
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
      // The snack bar takes an exception but the error arrives as text, so it is wrapped; the user
      // reads the mapped message.
      common::showErrorSnackBar(page, qs(connectionErrorMessage(texts, text)),
                                std::make_exception_ptr(std::runtime_error(error)));
    };
  }
  if (!services.showVirtualRigFailed) {
    services.showVirtualRigFailed = [page] {
      common::showSnackMessage(page, qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).virtualRigFailed()));
    };
  }
  if (!services.staffToolsEnabled) services.staffToolsEnabled = [] { return common::isStaffUser(); };
  if (!services.findCameraToAdd) {
    // The finder's services are asked for when the finder opens, so changes made to them after
    // construction still count.
    services.findCameraToAdd = [page] { return showCameraFinderSheet(page, page->finderServices()); };
  }
  if (!services.confirmNikonRemotePairing) {
    services.confirmNikonRemotePairing = [page] { return confirmNikonRemotePairing(page); };
  }
  if (!services.showBlePermissionNeeded) {
    services.showBlePermissionNeeded = [page] {
      common::showSnackMessage(
          page, qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).ridizuBlePermissionNeeded()));
    };
  }
  if (!services.showRunError) {
    services.showRunError = [page](const std::string& error) {
      common::showErrorSnackBar(page,
                                qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).ridizuErrorActionFailed()),
                                std::make_exception_ptr(std::runtime_error(error)));
    };
  }
  if (!services.showActionFailed) {
    services.showActionFailed = [page](std::exception_ptr error) {
      common::showErrorSnackBar(
          page, qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).ridizuErrorActionFailed()), error);
    };
  }
  if (!services.chooseHardwareKind) {
    services.chooseHardwareKind = [page](std::optional<bool> staffTools) {
      return showHardwareKindSheet(page, staffTools);
    };
  }
  if (!services.confirmExposureProbe) {
    services.confirmExposureProbe = [page] { return confirmExposureProbe(page); };
  }
  if (!services.showHardwareBusy) {
    services.showHardwareBusy = [page] {
      common::showSnackMessage(page,
                               qs(l10n::cards::Messages(*common::appLocalizationsOf(page)).hardwareOperationBusy()));
    };
  }
  return services;
}

// Makes the button without a label. The labels are set by rebuildConnectPanel() and
// rebuildLiveView(), once the messages can be reached.
QPushButton* textButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// Builds the widget tree once, mostly without texts, and connects the buttons to state_. Filling
// it is left to rebuild(), which does nothing until showEvent() has set started_.
CameraRemotePage::CameraRemotePage(bool openOnLiveView, CameraRemotePageServices services, QWidget* parent)
    : QWidget(parent), openOnLiveView_(openOnLiveView) {
  setObjectName(QStringLiteral("cameraRemotePage"));
  // Without this form the finder would keep its button for adding by address disabled.
  finderServices_.addByAddress = [](const QWidget* context) { return showWifiAddressSheet(context); };
  // Created before the widgets, because the control bar state and the dock below are built from
  // it.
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
  {
    QPalette bad = connectionError_->palette();
    bad.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().statusBad);
    connectionError_->setPalette(bad);
  }
  panel->addWidget(connectionError_);
  cameraList_ = new QVBoxLayout;
  // The cards' 6 px vertical margins.
  cameraList_->setSpacing(12);
  panel->addLayout(cameraList_);
  addCamera_ = textButton(connectPanel_, "addCameraButton");
  // The panel's main action: filled in the accent, as the sheets' confirm buttons.
  applyFilledActionStyle(*addCamera_);
  addCamera_->setIcon(platform::ui::materialQIcon("add", platform::ui::Theme::of(this).colors().accentInk, 20));
  addCamera_->setIconSize(QSize(20, 20));
  QObject::connect(addCamera_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->addCamera()); });
  panel->addWidget(addCamera_);
  // Takes up the spare height, so a short list of cards stays at the top.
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
  auto* controlBar = new QWidget;
  controlBar->setObjectName(QStringLiteral("controlBar"));
  auto* barColumn = new QVBoxLayout(controlBar);
  barColumn->setContentsMargins(16, 0, 16, 6);
  barColumn->setSpacing(8);
  auto* toggles = new QHBoxLayout;
  toggles->setSpacing(12);
  toggles->addStretch(1);
  // The toggles are made empty and filled by position in rebuildDock(). Its table must have at
  // least as many entries as are made here, since the loop there runs over the buttons and would
  // read past a shorter table.
  for (int i = 0; i < 5; ++i) {
    auto* toggle = new CameraRoundToggle({}, controlBar);
    panelToggles_.push_back(toggle);
    toggles->addWidget(toggle);
  }
  toggles->addStretch(1);
  barColumn->addLayout(toggles);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 0, 0, 0);
  cameras_ = textButton(controlBar, "camerasButton");
  QObject::connect(cameras_, &QPushButton::clicked, this, [this] { state_->showConnectPanel(true); });
  bar->addWidget(cameras_);
  bar->addStretch(1);
  // The callback may reach refreshShutter() before the shutter button below exists; that method
  // returns while shutter_ is null.
  controlBar_ = std::make_unique<CameraControlBarState>(*state_, [this] { refreshShutter(); });
  shutter_ = new ShutterButton({}, controlBar);
  bar->addWidget(shutter_);
  bar->addStretch(1);
  disconnect_ = textButton(controlBar, "disconnectButton");
  QObject::connect(disconnect_, &QPushButton::clicked, this,
                   [this] { platform::runDetached(state_->disconnectCamera()); });
  bar->addWidget(disconnect_);
  barColumn->addLayout(bar);
  dock_ = new CameraControlDock(state_->manager(), controlBar, liveColumn_);
  live->addWidget(dock_);
  stack_->addWidget(liveColumn_);

  // The live view takes it over its frame when it first shows a camera.
  flash_ = new CaptureFlashOverlay(liveColumn_);
  flash_->hide();
  // The camera report sits in the upper-left corner, where the first-use notice points.
  std::vector<QWidget*> leading;
  // When no report can be sent the button is not made at all, so code that uses report_ has to
  // check it for null.
  if (CameraReportButtonState::reportSenderAvailable()) {
    report_ = new common::RoundIconButton("bug_report", [this] { onReportTapped(); }, {}, this);
    report_->setObjectName(QStringLiteral("reportButton"));
    leading.push_back(report_);
  }
  scaffold_ = new common::ToolPageScaffold({.body = stack_, .leading = std::move(leading)}, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scaffold_);
  // The listeners come last, when the widgets that a rebuild touches exist.
  stateListening_ = state_->addListener([this] { scheduleRebuild(); });
  savedListening_ = savedCameras().addListener([this] { scheduleRebuild(); });
}

// Takes things down in reverse order of dependence: first the state's listener, so that closing
// the state cannot schedule a rebuild of a dying page, then the shutter button, then the control
// bar state it listens to, and the page state last. Deleting the button also takes it out of its
// parent, which therefore does not delete it again.
CameraRemotePage::~CameraRemotePage() {
  stateListening_ = {};
  // The button listens to the control bar's press animation.
  delete shutter_;
  controlBar_.reset();
  state_->disposePage();
}

void CameraRemotePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later show events, as when the page is uncovered again, must not initialise the state a second
  // time.
  if (started_) return;
  // Shown, the page stands in the tree that provides its messages.
  started_ = true;
  // Comes before rebuild(), so that the first view already follows openOnLiveView_. The rebuild is
  // called directly, because a scheduled one would leave the page empty for a turn.
  state_->initPage(openOnLiveView_);
  controlBar_->initShutterButton();
  rebuild();
  scheduleFirstUseNotice();
}

// Asks for the notice only if the page opened on the connect panel and a notice has been plugged
// into the port.
void CameraRemotePage::scheduleFirstUseNotice() {
  if (!state_->connectPanelShown() || !cameraFirstUsePort.get().showFirstUseNotice) return;
  // The frame callback belongs to the scheduler and may run after the page is gone.
  const QPointer<CameraRemotePage> self(this);
  // Once the next frame has been drawn.
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self] {
    if (self) self->showFirstUseNoticeWhenStill();
  });
  // Requests a frame explicitly, so the callback does not depend on something else needing to be
  // drawn.
  frames.scheduleFrame();
}

// Shows the notice once the page's entrance has finished. While the route is animating it
// subscribes and returns; when the animation ends it calls itself again, and that second pass
// finds the route still and goes on to the notice.
void CameraRemotePage::showFirstUseNoticeWhenStill() {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->animation().isAnimating()) {
    entranceListening_ = route->animation().addStatusListener([this](platform::ui::AnimationStatus status) {
      // Both resting states count as the end. The statuses of an animation on its way are ignored,
      // so the subscription stays until it comes to rest.
      if (status != platform::ui::AnimationStatus::completed && status != platform::ui::AnimationStatus::dismissed) {
        return;
      }
      // Not from inside the animation's own call.
      QTimer::singleShot(0, this, [this] {
        // Drops the listener first, so a later animation of the route, such as the one on leaving,
        // does not ask for the notice again. That destroys the listener's closure, another reason
        // not to do it from within its call.
        entranceListening_ = {};
        showFirstUseNoticeWhenStill();
      });
    });
    return;
  }
  // The page may have been left while the animation ran; the notice must not open over whatever
  // came after it.
  if (!isVisible() || state_->disposed()) return;
  platform::runDetached(cameraFirstUsePort.get().showFirstUseNotice(this));
}

void CameraRemotePage::scheduleRebuild() {
  // After the event that changed the state: a rebuild replaces the row whose
  // button may be sending that event.
  if (rebuildPending_) return;
  // Further changes before the timer fires find the flag set, so three changes in one turn cost
  // one rebuild.
  rebuildPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the rebuild, so a change made during it schedules another one instead of
    // being lost.
    rebuildPending_ = false;
    rebuild();
  });
}

// Chooses the view in order of precedence: a live camera first, then the indicator for a starting
// virtual rig, then the connect panel. Only the chosen view is refreshed, so the others may hold
// old content until they are selected.
void CameraRemotePage::rebuild() {
  // The listeners are already active before the first show event, when there are no messages to
  // read yet.
  if (!started_) return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  scaffold_->setTitle(qs(texts.textCamera()));
  // The virtual rig has no card of its own to show its progress on.
  const bool virtualStarting =
      state_->connectingLabel().has_value() && !state_->connectingId() && !state_->quickConnectingId();
  // A connection attempt with a label but neither kind of camera id belongs to no card, which is
  // how the virtual rig is recognised above. Attempts with an id show as busy on their own card
  // instead.
  if (report_ != nullptr) {
    report_->setToolTip(qs(l10n::viviz::Messages(*common::appMessagesOf(this)).feedbackTypeCameraReport()));
    report_->setEnabled(!state_->reportBusy());
  }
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

// The button stays enabled when there is nothing to report, and a tap then explains why nothing
// happens.
void CameraRemotePage::onReportTapped() {
  if (!state_->reportAvailable()) {
    common::showSnackMessage(this, qs(l10n::cards::Messages(*common::appLocalizationsOf(this)).ridizuReportNone()));
    return;
  }
  platform::runDetached(state_->sendCameraReport(this));
}

// Refills the panel from the state: the error line, one new card for each saved camera, then the
// parts below the list.
void CameraRemotePage::rebuildConnectPanel() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const std::optional<std::string>& error = state_->connectionError();
  // An old error is hidden while a new attempt runs, so it is not read as the result of that
  // attempt.
  connectionError_->setVisible(error.has_value() && !state_->attemptRunning());
  // Relies on the state setting connectionErrorText() whenever it sets connectionError(), as the
  // value is dereferenced unchecked.
  if (error) connectionError_->setText(qs(connectionErrorMessage(texts, *state_->connectionErrorText())));

  // takeAt() gives up the layout item alone, so the card is deleted separately. Deleting it at
  // once needs the rebuild to come from scheduleRebuild()'s timer or showEvent(), not from a
  // signal of the card itself.
  while (QLayoutItem* item = cameraList_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const std::optional<std::string> connected = state_->connectedSavedId();
  for (const SavedCamera& camera : savedCameras().value()) {
    // A quick connection takes precedence over an ordinary one. With neither running the optional
    // is empty and equals no camera's id, so no card is marked busy.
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
  // Its texts come from the window's localization, there only once the page is in it.
  if (hardware_ == nullptr) {
    hardware_ = new HardwareButton(
        *common::appLocalizationsOf(this), [this] { platform::runDetached(state_->chooseHardwareKind()); },
        connectPanel_);
    // Placed by the position of the add button. The layout starts as error 0, list 1, add button
    // 2, stretch 3, so this goes in at 3 and the card of supported bodies at 4, which leaves the
    // stretch at the end.
    connectPanelLayout_->insertWidget(connectPanelLayout_->indexOf(addCamera_) + 1, hardware_);
    hardware_->show();
  }
  // Until a camera connects, the bodies the remote controls and how each link behaves.
  if (supportedCameras_ == nullptr) {
    supportedCameras_ = new SupportedCamerasCard("supportedCameras", connectPanel_);
    // Finds its place through hardware_, so the block above must have run first.
    connectPanelLayout_->insertWidget(connectPanelLayout_->indexOf(hardware_) + 1, supportedCameras_);
  }
  // The panel can be opened while a camera is connected, through the live view's camera button,
  // and the card is then hidden.
  supportedCameras_->setVisible(!state_->connectedCamera());
  addCamera_->setText(qs(texts.ridizuAddCamera()));
  addCamera_->setEnabled(!state_->attemptRunning());
}

// Refreshes the live view, the dock and the shutter button, and starts the capture flash when it
// is due.
void CameraRemotePage::rebuildLiveView() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const std::shared_ptr<CameraDriver> camera = state_->connectedCamera();
  // False without a camera as well as for a driver without a live view; the placeholder text
  // depends on it.
  const bool hasLiveView = camera && camera->liveView() != nullptr;
  liveView_->setContent({.camera = camera,
                         .placeholderText = qs(liveViewPlaceholderText(texts, hasLiveView, false)),
                         .frameSink =
                             [this](const QByteArray& frame) {
                               // Copies a frame only when the state is waiting for one, so the
                               // rest of the stream costs no copy here.
                               if (state_->awaitingLiveFrame()) state_->takeLiveFrame({frame.begin(), frame.end()});
                             },
                         .overlays = {flash_}},
                        {});
  for (auto [button, label] :
       {std::pair{cameras_, texts.textCamera()}, std::pair{disconnect_, texts.textDisconnect()}}) {
    button->setText(qs(label));
    // Measured after the text is set, so a narrow bar cannot squeeze the new label.
    button->setMinimumWidth(button->sizeHint().width());
  }
  // Must come before refreshShutter(): it tells controlBar_ whether the interval panel is open,
  // and the shutter button's parameters are worked out from controlBar_.
  rebuildDock();
  refreshShutter();
  // Starts a flash only when the state's value differs from the one last shown, so rebuilds for
  // other reasons do not repeat it. Two captures folded into one rebuild give a single flash.
  if (state_->flashes() != flashesShown_) {
    flashesShown_ = state_->flashes();
    // The animation is a child of the overlay and goes with it if the page closes during the fade;
    // otherwise it deletes itself when it stops.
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

// Pushes the route by name, so this page needs nothing else from that area. Without a navigator
// above the page the tap is logged and dropped.
void CameraRemotePage::openAutoExposureTimelapse() {
  auto* navigator = platform::ui::Navigator::of(this);
  if (!navigator) {
    platform::logLine("ridizu: no navigator to open the auto exposure timelapse from");
    return;
  }
  platform::runDetached(navigator->pushNamed(kAutoExposureTimelapseRoute));
}

// Collects everything the dock shows into one set of fields and hands it over whole at the end.
// The set starts out new each time, so a field that is not set here falls back to its default
// instead of keeping an earlier value.
void CameraRemotePage::rebuildDock() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  CameraRemotePageState& state = *state_;
  CameraConnectionManager& manager = state.manager();
  const std::shared_ptr<CameraDriver> camera = state.connectedCamera();
  // Without a camera a default status is used, so the readings below need no separate branch.
  const CameraStatus status = camera ? camera->latestStatus() : CameraStatus{};
  const DockPanels& panels = state.dockPanels();

  CameraControlDockFields fields;
  fields.panels = panels;
  ExposureSectionReading& exposure = fields.exposure;
  exposure.expanded = state.exposureExpanded();
  exposure.settingsLink = manager.activeCameraLink() != CameraLink::ble;
  exposure.brand = camera ? camera->brand() : CameraBrand::sony;
  exposure.isoChoices = state.isoChoices();
  exposure.apertureChoices = state.apertureChoices();
  exposure.shutterChoices = state.shutterChoices();
  exposure.iso = state.isoValue();
  exposure.aperture = state.apertureValue();
  exposure.shutter = state.shutterValue();
  // The body's own flag when it gives one, else what the ISO reads.
  exposure.isoAuto = status.autoIso.value_or(
      exposure.iso && isoWheelLabel(exposure.brand, *exposure.iso).find("AUTO") != std::string::npos);
  exposure.writable = status.writable;
  exposure.exposureMode = CameraControlDock::exposureModeWheelOf(manager);
  // Makes the handler for one exposure axis. The axis is captured by value, because the handler is
  // called long after choose() has returned.
  const auto choose = [this](ExposureAxis axis) {
    return [this, axis](std::int64_t code) {
      runCameraAction(dock_, [state = state_.get(), axis, code] { return state->chooseExposureValue(axis, code); });
    };
  };
  fields.exposureActions.onIso = choose(ExposureAxis::iso);
  fields.exposureActions.onAperture = choose(ExposureAxis::aperture);
  fields.exposureActions.onShutter = choose(ExposureAxis::shutter);
  // Goes straight to the manager, unlike the three axes above, which pass through state_. The
  // driver is the one the manager supplies when the wheel is used, not the one seen at this
  // rebuild.
  fields.exposureActions.onExposureMode = [this, manager = &manager](std::int64_t code) {
    runCameraAction(dock_, [manager, code] {
      return manager->runWithConnectedCamera<void>([code](CameraDriver& driver) -> QCoro::Task<> {
        co_await requireCapability(driver, driver.exposureControl(), "setExposureMode").setExposureMode(code);
      });
    });
  };
  fields.exposureActions.back = [this] { state_->dockBack(); };
  fields.setPanels = [this](DockPanels chosen) { state_->setDockPanels(chosen); };
  fields.disconnect = [this] { platform::runDetached(state_->disconnectCamera()); };
  const std::shared_ptr<CaptureRunController>& runs = state.captureRuns();
  // Reads the state's clock, so the interval panel and the status line share one notion of the
  // present, including a clock supplied from outside.
  const auto now = [clock = &state.clock()] { return base::DateTime::fromMicrosecondsSinceEpoch(clock->nowMicros(), true); };
  // A factory: the dock supplies the parent when it calls it. The closure holds its own share of
  // the run controller, which keeps the controller alive as long as the factory.
  fields.intervalPanel = [this, runs, now](QWidget* parent) -> QWidget* {
    return new IntervalPanel({.run = runs,
                              .schedule = state_->intervalSettings(),
                              .closePanels = [this] { state_->setDockPanels(); },
                              .openAutoExposureTimelapse = [this] { openAutoExposureTimelapse(); },
                              .staffTools = state_->staffToolsEnabled(),
                              .storeSchedule = [this](const CaptureSchedule& schedule) {
                                state_->storeIntervalSchedule(schedule);
                              },
                              .now = now},
                             parent);
  };
  // The page may have no run controller, so the pointer is tested before the run is asked about.
  fields.intervalRunActive = runs && captureRunActive(*runs);
  // The status line's factory is set only during a run. Once the run is over, the next rebuild
  // hands over fields without it.
  if (fields.intervalRunActive) {
    fields.intervalStatusLine = [runs, now](QWidget* parent) -> QWidget* {
      auto* line = new IntervalStatusLine(parent);
      line->showRun(*runs, now());
      return line;
    };
  }
  controlBar_->setIntervalPanel(panels.intervalOpen, [this] { state_->setDockPanels(); });
  dock_->setFields(std::move(fields));

  // One entry for each button made in the constructor, in the same order. `selected` compares the
  // whole set of panels, so a toggle lights up when its panel alone is open. The interval toggle
  // builds a fresh set holding just its own flag, so opening it closes the other panels.
  const struct {
    std::string tooltip;
    const char* icon;
    bool selected;
    std::function<void()> action;
  } toggles[] = {
      {texts.textCamera(), "photo_camera", panels == DockPanels{.wheel = WheelPanel::camera},
       [this] { state_->toggleWheelPanel(WheelPanel::camera); }},
      {texts.ridizuFocusTitle(), "center_focus_strong", panels == DockPanels{.wheel = WheelPanel::focus},
       [this] { state_->toggleWheelPanel(WheelPanel::focus); }},
      {texts.textVideo(), "videocam", panels == DockPanels{.videoOpen = true},
       [this] {
         // Reads the panels at the moment of the tap, since they may have changed after this table
         // was built. Setting the panels without an argument closes them all.
         if (state_->dockPanels().videoOpen) {
           state_->setDockPanels();
         } else {
           state_->openVideoPanel();
         }
       }},
      {texts.actionSettings(), "settings", panels == DockPanels{.wheel = WheelPanel::settings},
       [this] { state_->toggleWheelPanel(WheelPanel::settings); }},
      {texts.ridizuIntervalTitle(), "timer", panels == DockPanels{.intervalOpen = true},
       [this] { state_->setDockPanels(DockPanels{.intervalOpen = !state_->dockPanels().intervalOpen}); }},
  };
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  for (std::size_t i = 0; i < panelToggles_.size(); ++i) {
    panelToggles_[i]->setFields(
        {toggles[i].tooltip, toggles[i].selected, accent, true, toggles[i].action, toggles[i].icon});
  }
}

// Also runs on its own through the control bar state's callback, so the button can change without
// a full rebuild.
void CameraRemotePage::refreshShutter() {
  if (shutter_ == nullptr) return;
  const std::optional<CameraStatus> status = state_->manager().latestCameraStatus();
  // Before the first status arrives the body counts as not recording a movie.
  shutter_->setParams(shutterButtonParams(*controlBar_, status && status->movieRecording, state_->disconnecting(),
                                          state_->captureRuns()));
}

}  // namespace orvane::camera
