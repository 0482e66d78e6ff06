/*
 * Shows the connected camera's movie settings as rows of wheels and sends each choice back to it.
 * Every notification from the connection manager leads to follow(), which compares the reported
 * entries with those on screen and has build() replace the whole surface only when they differ. A
 * turned wheel goes through write() to the driver and does not touch the rows itself; they change
 * when the camera reports new entries.
 */
#include "camera/remote/ui/video_settings_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "camera/camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/core/video_setting_texts.h"
#include "camera/remote/ui/camera_setting_wheel.h"
#include "camera/remote/ui/exposure_panel_header.h"
#include "camera/search/camera_command_feedback.h"
#include "camera/ui/camera_panel_controls.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/bounded_scroll_panel.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

namespace {

// Gives an empty list in three cases: no driver, a link that is not connected, or a camera without
// video control. build() shows the same note for all of them.
std::vector<CameraVideoSettingEntry> reportedEntries(const CameraConnectionManager& manager) {
  const std::shared_ptr<CameraDriver>& driver = manager.driver();
  if (!driver || manager.linkState() != CameraLinkState::connected) return {};
  const CameraVideoControl* video = std::as_const(*driver).videoControl();
  return video ? video->videoSettings() : std::vector<CameraVideoSettingEntry>{};
}

// The switch has no default, so a compiler can warn when a setting is added without a label. The
// return after it serves values outside the enumeration.
std::string rowLabel(const l10n::cards::Messages& texts, CameraVideoSetting setting) {
  switch (setting) {
    case CameraVideoSetting::frameSize:
      return texts.ridizuVideoFrameSize();
    case CameraVideoSetting::fileType:
      return texts.ridizuVideoFileType();
    case CameraVideoSetting::iso:
      return texts.ridizuVideoIso();
    case CameraVideoSetting::isoAutoLimit:
      return texts.ridizuVideoIsoLimit();
    case CameraVideoSetting::microphone:
      return texts.ridizuVideoMic();
    case CameraVideoSetting::servoAf:
      return texts.ridizuVideoServoAf();
  }
  return texts.ridizuVideoFrameSize();
}

}  // namespace

VideoSettingsPanel::VideoSettingsPanel(CameraConnectionManager& manager, std::function<void()> closePanels,
                                       QWidget* parent)
    : QWidget(parent), manager_(manager), closePanels_(std::move(closePanels)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  cameraListener_ = manager_.addListener([this] { follow(); });
  // Builds the first surface from what the driver already knows, before the fresh read below is
  // asked for, so the panel is not blank while the camera answers.
  follow();
  if (const std::shared_ptr<CameraDriver>& driver = manager_.driver(); driver && driver->videoControl()) {
    // The action holds the driver weakly until it runs, so a camera dropped in the meantime is not
    // kept alive. Once locked, the local shared pointer keeps the driver in place across the
    // awaited read.
    runCameraAction(this, [driver = std::weak_ptr<CameraDriver>(driver)]() -> QCoro::Task<> {
      const std::shared_ptr<CameraDriver> camera = driver.lock();
      if (camera && camera->videoControl()) co_await camera->videoControl()->rereadVideoSettings();
    });
  }
}

void VideoSettingsPanel::follow() {
  std::vector<CameraVideoSettingEntry> entries = reportedEntries(manager_);
  // shown_ starts without a value, which differs from holding an empty list. The first call
  // therefore builds even when nothing is reported, and the panel gets its header and note. Later
  // equal reports stop here, which spares the wheels a needless rebuild.
  if (shown_ && *shown_ == entries) return;
  shown_ = entries;
  build(entries);
}

void VideoSettingsPanel::build(const std::vector<CameraVideoSettingEntry>& entries) {
  if (surface_) {
    // Out of the panel at once, freed later: the rebuild may come from one of its wheels.
    surface_->setParent(nullptr);
    surface_->deleteLater();
  }
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 4);
  column->setSpacing(0);
  column->addWidget(new ExposurePanelHeader({"videocam",
                                             texts.textVideo(),
                                             [close = closePanels_] {
                                               if (close) close();
                                             },
                                             {}},
                                            content));
  if (entries.empty()) {
    auto* note = new QLabel(QString::fromStdString(texts.ridizuVideoNone()), content);
    note->setObjectName(QStringLiteral("video_none"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    QPalette palette = note->palette();
    // White at 180 of 255, about 71 per cent opaque, so the note looks dimmer than full white.
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 180));
    note->setPalette(palette);
    column->addWidget(note);
  }
  const std::string off = texts.textOff();
  const std::string on = texts.textOn();
  if (!entries.empty()) {
    auto* body = new QWidget(content);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const CameraVideoSettingEntry& entry : entries) {
      const CameraVideoSetting setting = entry.setting;
      // The first callback turns a raw value into its text, the second sends the chosen one to the
      // camera. Both outlive this call, so the setting and the on and off texts are captured by
      // value.
      rows->addWidget(buildCameraSettingWheel(
          {rowLabel(texts, setting), "ridizu_video_" + cameraVideoSettingMemberName(setting), entry.choices,
           entry.current, entry.writable,
           [setting, off, on](std::int64_t value) { return videoSettingText(setting, value, off, on); },
           [this, setting](std::int64_t value) { write(setting, value); }},
          body));
    }
    // The rows go in a panel bounded to half the screen height, so a camera with many settings
    // does not push the dock off the screen.
    column->addWidget(new common::BoundedScrollPanel(common::halfScreenHeight(), body, content));
  }
  auto* surface = new CameraPanelSurface(content, this);
  layout()->addWidget(surface);
  // A child created after its parent is on screen starts hidden, so a rebuilt surface is shown
  // explicitly.
  surface->show();
  surface_ = surface;
}

void VideoSettingsPanel::write(CameraVideoSetting setting, std::int64_t value) {
  runCameraAction(this, [manager = &manager_, setting, value]() -> QCoro::Task<> {
    // The driver is looked up when the action runs, not when the wheel was built, and without one
    // the choice is dropped. The shared pointer keeps it alive until the write has finished.
    const std::shared_ptr<CameraDriver> camera = manager->driver();
    if (!camera) co_return;
    co_await requireCapability(*camera, camera->videoControl(), "setVideoSetting").setVideoSetting(setting, value);
  });
}

}  // namespace orvane::camera
