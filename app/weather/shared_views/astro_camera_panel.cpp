/*
 * Builds the astronomy camera card and runs the scans that fill it. The constructor makes the
 * fixed widgets once, while rebuild() recreates the variable rows from the scan result and the two
 * flags, so a handler changes a member first and then calls rebuild(). Scanning, opening, stopping
 * and permission requests go through the functions of cameraViewsCameraPort, which are tested
 * before use because each may be unset. The asynchronous work runs detached and can outlast the
 * panel, so it holds a QPointer and looks at it again after waiting.
 */
#include "weather/shared_views/astro_camera_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"

namespace orvane::weather {
namespace {

QToolButton* iconButton(const char* icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setFont(platform::ui::materialIconFont(20));
  button->setText(platform::ui::materialIcon(icon));
  button->setAutoRaise(true);
  return button;
}

// Only widgets placed directly in the layout are removed from the panel. Those inside a nested
// layout would stay behind as its children, so add rows to the body as widgets.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Detached at once so the panel lists only what it shows now; deleted later because the
    // button whose click started the rebuild may be among them.
    if (QWidget* w = item->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    // takeAt hands the item over to the caller, and deleting it does not delete its widget.
    delete item;
  }
}

}  // namespace

AstroCameraPanel::AstroCameraPanel(QWidget* parent) : QFrame(parent) {
  const auto& palette = common::currentPalette();
  setObjectName("astroCameraPanel");
  // The id selector keeps the background and rounded corners to the panel itself, while the label
  // and button colours reach its children.
  setStyleSheet(QString("#astroCameraPanel { background: %1; border-radius: 16px; } QLabel, QToolButton { color: %2; } QToolButton:disabled { color: %3; }")
                    .arg(common::toQColor(palette.surface).name(QColor::HexArgb),
                         common::toQColor(palette.text).name(QColor::HexArgb),
                         common::toQColor(palette.dimText).name(QColor::HexArgb)));
  const auto messages = common::appLocalizationsOf(this);
  const l10n::cards::Messages texts(*messages);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 10);
  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QString::fromStdString(texts.textAstroCamera()), this);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  header->addWidget(title, 1);
  refresh_ = iconButton("refresh", this);
  refresh_->setObjectName("astroCameraRefresh");
  connect(refresh_, &QToolButton::clicked, this,
          [this] { platform::runDetached(rescanAstroCameras(QPointer<AstroCameraPanel>(this))); });
  header->addWidget(refresh_);
  layout->addLayout(header);

  body_ = new QVBoxLayout;
  layout->addLayout(body_);

  toggle_ = new QToolButton(this);
  toggle_->setObjectName("astroCameraSupportedToggle");
  toggle_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toggle_->setAutoRaise(true);
  connect(toggle_, &QToolButton::clicked, this, [this] {
    showSupported_ = !showSupported_;
    rebuild();
  });
  layout->addWidget(toggle_, 0, Qt::AlignLeft);
  supported_ = new QLabel(this);
  supported_->setObjectName("astroSupportedCameras");
  supported_->setWordWrap(true);
  layout->addWidget(supported_);
  // rebuild() uses the refresh button, body layout, toggle and supported label, so it can run only
  // once all four exist.
  rebuild();
  platform::runDetached(rescanAstroCameras(QPointer<AstroCameraPanel>(this)));
}

// The release reads only the port and no panel member, so it can finish after the panel is gone.
AstroCameraPanel::~AstroCameraPanel() { platform::runDetached(releaseAstroCameraUnlessRecording()); }

QWidget* AstroCameraPanel::cameraRow(const AstroCameraEntry& camera) {
  auto* row = new QWidget(this);
  row->setObjectName("astroCameraRow");
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 2, 0, 2);
  auto* name = new QLabel(QString::fromStdString(camera.name), row);
  name->setObjectName("astroCameraName");
  line->addWidget(name, 1);
  auto* open = iconButton("play_arrow", row);
  open->setObjectName("astroCameraOpen");
  // A camera without a usable frame size is listed but cannot be opened.
  const bool openable = camera.maxWidth >= 1 && camera.maxHeight >= 1;
  open->setEnabled(openable && static_cast<bool>(cameraViewsCameraPort.get().openAstroCamera));
  // Captures the camera by value, because the entry passed in lives in the scan result, which the
  // next scan clears.
  connect(open, &QToolButton::clicked, row, [camera] {
    if (const auto& openCamera = cameraViewsCameraPort.get().openAstroCamera) openCamera(camera);
  });
  line->addWidget(open);
  auto* stop = iconButton("stop", row);
  stop->setObjectName("astroCameraStop");
  connect(stop, &QToolButton::clicked, row, [] {
    const auto& port = cameraViewsCameraPort.get();
    // Stops nothing unless a native capture source exists at the time of the click. The sessions
    // are closed as a whole, not for this row's camera alone.
    if (!port.nativeCaptureSource || !port.closeCaptureSessions || !port.nativeCaptureSource()) return;
    platform::runDetached(port.closeCaptureSessions());
  });
  line->addWidget(stop);
  return row;
}

QWidget* AstroCameraPanel::captureControls(const AstroCameraProbe& probe) {
  auto* block = new QWidget(this);
  block->setObjectName("astroCaptureControls");
  auto* line = new QHBoxLayout(block);
  line->setContentsMargins(0, 4, 0, 4);
  // With permission granted the block stays in the panel but holds no button.
  if (probe.permissionGranted) return block;
  auto* permission = iconButton("lock_open", block);
  permission->setObjectName("astroCameraPermission");
  connect(permission, &QToolButton::clicked, this, [this] {
    // The panel is passed as a parameter, which is kept in the coroutine's frame. A capture would
    // be lost with the temporary lambda at the first suspension.
    platform::runDetached([](QPointer<AstroCameraPanel> panel) -> QCoro::Task<> {
      if (const auto request = cameraViewsCameraPort.get().requestAstroCameraPermission) co_await request();
      if (panel) co_await rescanAstroCameras(panel);
    }(QPointer<AstroCameraPanel>(this)));
  });
  line->addWidget(permission);
  line->addStretch(1);
  return block;
}

// Shows one of three bodies: the cameras and controls when there is a result, a progress bar
// during a scan, or nothing after a failed scan, when the refresh button is enabled again.
void AstroCameraPanel::rebuild() {
  clearLayout(body_);
  refresh_->setEnabled(!scanning_);
  if (result_) {
    for (const AstroCameraEntry& camera : result_->cameras) body_->addWidget(cameraRow(camera));
    body_->addWidget(captureControls(*result_));
  } else if (scanning_) {
    auto* progress = new QProgressBar(this);
    progress->setObjectName("astroCameraScanning");
    // An equal minimum and maximum of 0 turns the bar into a busy indicator without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(24, 24);
    body_->addWidget(progress, 0, Qt::AlignCenter);
  }
  const auto messages = common::appLocalizationsOf(this);
  const l10n::cards::Messages texts(*messages);
  toggle_->setText(platform::ui::materialIcon(showSupported_ ? "arrow_drop_down" : "chevron_left") + "  " +
                   QString::fromStdString(showSupported_ ? texts.astrocamHideSupported()
                                                         : texts.astrocamShowSupported()));
  supported_->setVisible(showSupported_);
  if (showSupported_) {
    QStringList names;
    if (const auto& supported = cameraViewsCameraPort.get().supportedAstroCameras)
      for (const std::string& name : supported()) names << QString::fromStdString(name);
    supported_->setText(names.join("\n"));
  }
}

QCoro::Task<> rescanAstroCameras(QPointer<AstroCameraPanel> panel) {
  // Lets one scan run at a time: a request made during a scan is dropped, not queued.
  if (!panel || panel->scanning_) co_return;
  panel->scanning_ = true;
  panel->result_.reset();
  panel->rebuild();
  std::optional<AstroCameraProbe> probe;
  if (const auto probeCameras = cameraViewsCameraPort.get().probeAstroCameras) {
    // A failed probe shows as no result; the panel offers refresh to try again.
    try {
      probe = co_await probeCameras();
    } catch (const std::exception&) {
      probe.reset();
    }
  }
  // The panel may have been destroyed during the probe, so no member is touched before this test.
  if (!panel) co_return;
  // Both members are set before the rebuild, which reads them to choose the body and enable the
  // refresh button.
  panel->result_ = std::move(probe);
  panel->scanning_ = false;
  panel->rebuild();
}

QCoro::Task<> releaseAstroCameraUnlessRecording() {
  // Held by value so that the close function stays alive in this coroutine while it is awaited.
  const CameraViewsCameraPort port = cameraViewsCameraPort.get();
  const std::optional<NativeCaptureSourceState> source =
      port.nativeCaptureSource ? port.nativeCaptureSource() : std::nullopt;
  if (source && !source->closed && source->recording) co_return;
  if (port.closeAstroCamera) co_await port.closeAstroCamera();
}

}  // namespace orvane::weather
