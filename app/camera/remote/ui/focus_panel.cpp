/*
 * Keeps a dock panel in step with the current camera. Each notification from the connection
 * manager is condensed into a reading, and only a reading that differs from the last one rebuilds
 * the widgets. The focus strip is carried over from the old widgets to the new while its rule
 * holds. Choices on the wheels go back through the manager to the camera, not into the panel's own
 * state, so the panel changes only with a later reading.
 */
#include "camera/remote/ui/focus_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "camera/camera_driver.h"
#include "camera/camera_live_view.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/camera_mode_names.h"
#include "camera/remote/core/focus_panel_rules.h"
#include "camera/remote/focus_choices.h"
#include "camera/remote/ui/camera_setting_wheel.h"
#include "camera/remote/ui/exposure_panel_header.h"
#include "camera/remote/ui/focus_stepper.h"
#include "camera/search/camera_command_feedback.h"
#include "camera/ui/camera_panel_controls.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/bounded_scroll_panel.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

constexpr int kGap = 12;

// The strip rule's last answer, kept for the process so that only a change is logged.
std::optional<bool> lastStepperShown;

// The empty start value differs from both answers, so the first call logs whatever it finds.
// Answers of true, true, false therefore log twice: at the first and at the third.
bool stepperRule(const FocusPanelReading& reading) {
  const bool shown = focusStepperShown(reading.brand, reading.canStep, reading.manualFocus);
  if (lastStepperShown != shown) {
    lastStepperShown = shown;
    platform::logLine(focusJogLogLine(shown, reading.canStep, reading.manualFocus, reading.focusMode));
  }
  return shown;
}

// No driver and a driver that is not connected both give an empty result, which the panel shows as
// nothing at all.
std::optional<FocusPanelReading> readCamera(const CameraConnectionManager& manager) {
  const std::shared_ptr<CameraDriver>& driver = manager.driver();
  if (!driver || manager.linkState() != CameraLinkState::connected) return std::nullopt;
  const CameraStatus& status = driver->latestStatus();
  const CameraFocusControl* focus = std::as_const(*driver).focusControl();
  FocusPanelReading reading;
  reading.brand = driver->brand();
  reading.focusMode = status.focusMode;
  // A missing flag counts as not writable here. The exposure control must exist too, because
  // writeFocusMode sends the mode through it.
  reading.focusModeWritable = status.focusModeWritable.value_or(false) && driver->exposureControl() != nullptr;
  reading.focusArea = status.focusArea;
  reading.focusAreaWritable = status.focusAreaWritable.value_or(false) && focus != nullptr;
  reading.magnifierLevel = status.magnification;
  // The level comes from the status and the choices from the live view. Without a live view the
  // wheel can still appear, but with no levels and not writable.
  if (const CameraLiveView* live = std::as_const(*driver).liveView()) {
    const CameraMagnifierReadings magnifier = live->magnifierReadings();
    reading.magnifierLevels = magnifier.levels;
    reading.magnifierWritable = magnifier.settable;
  }
  if (focus) {
    reading.focusModeChoices = focus->focusModeChoices();
    reading.manualFocus = focus->manualFocusActive();
    reading.focusAreaChoices = focus->focusAreaChoices();
    reading.canStep = focus->canStepFocus();
  }
  return reading;
}

QLabel* centredNote(const std::string& text, QWidget* parent) {
  auto* note = new QLabel(QString::fromStdString(text), parent);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignCenter);
  QPalette palette = note->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 180));
  note->setPalette(palette);
  return note;
}

}  // namespace

// The listener only reports later changes, so follow is called once here to show the camera that
// is already there.
FocusPanel::FocusPanel(CameraConnectionManager& manager, std::function<void()> closePanels, QWidget* parent)
    : QWidget(parent), manager_(manager), closePanels_(std::move(closePanels)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  cameraListener_ = manager_.addListener([this] { follow(); });
  follow();
}

FocusPanel::~FocusPanel() = default;

void FocusPanel::resetStepperRuleForTesting() { lastStepperShown.reset(); }

// The outer optional is empty until the first build, the inner one while no camera is connected.
// The first call therefore always builds; without a camera, a second call finds two empty readings
// equal and returns.
void FocusPanel::follow() {
  const std::optional<FocusPanelReading> reading = readCamera(manager_);
  if (shown_ && *shown_ == reading) return;
  shown_ = reading;
  build(reading);
}

// The order matters: first the strip is dropped or detached, then the old surface goes, and only
// then is new content built around the kept strip.
void FocusPanel::build(const std::optional<FocusPanelReading>& reading) {
  // The strip survives the rebuild while it stays shown; the rest is new.
  const bool keepStepper = reading && stepperRule(*reading);
  if (stepper_ && !keepStepper) {
    // Later: the rebuild may come from within the strip's own event.
    stepper_->hide();
    stepper_->deleteLater();
    stepper_ = nullptr;
  }
  // As a child of the old surface the strip would be deleted with it. It is without a parent only
  // until buildContent takes it in, which is certain because a kept strip implies a reading for
  // which the same rule holds.
  if (stepper_) stepper_->setParent(nullptr);
  if (surface_) {
    // Out of the panel at once, freed later: the rebuild may come from one of its wheels.
    surface_->setParent(nullptr);
    surface_->deleteLater();
  }
  surface_ = nullptr;
  if (!reading) return;
  auto* surface = new CameraPanelSurface(buildContent(*reading), this);
  layout()->addWidget(surface);
  surface->show();
  surface_ = surface;
}

// Makes the content without a parent, for build to hand to the surface. The header stays outside
// the scroll panel, so the close and autofocus buttons remain in view while the rows scroll.
QWidget* FocusPanel::buildContent(const FocusPanelReading& reading) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 4);
  column->setSpacing(0);

  std::vector<QWidget*> trailing;
  if (!reading.manualFocus) {
    auto* autofocus = new QPushButton(QStringLiteral("AF"));
    autofocus->setObjectName(QStringLiteral("focus_autofocus"));
    autofocus->setToolTip(QString::fromStdString(texts.ridizuAutofocus()));
    autofocus->setFlat(true);
    QPalette palette = autofocus->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    autofocus->setPalette(palette);
    // The action captures the manager rather than the panel or the button, as a rebuild may remove
    // the button while autofocus is still running.
    connect(autofocus, &QPushButton::clicked, this, [this, autofocus] {
      runCameraAction(autofocus, [manager = &manager_] { return manager->autofocusOnce(); });
    });
    trailing.push_back(autofocus);
  }
  column->addWidget(new ExposurePanelHeader({"center_focus_strong", texts.ridizuFocusTitle(),
                                             [close = closePanels_] {
                                               if (close) close();
                                             },
                                             std::move(trailing)},
                                            content));

  auto* body = new QWidget;
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const bool modeShown = reading.focusMode.has_value();
  const bool areaShown = !reading.manualFocus && reading.focusArea.has_value();
  const bool magnifierShown = reading.magnifierLevel.has_value();
  // The note depends on the three wheels alone, so it can stand above a focus strip.
  if (!modeShown && !areaShown && !magnifierShown) rows->addWidget(centredNote(texts.ridizuCameraSettingsNone(), body));
  // Asks the rule directly, since build has already put the same reading through stepperRule,
  // which does the logging. An existing strip is reused, and a new one is made only when there is
  // none.
  if (focusStepperShown(reading.brand, reading.canStep, reading.manualFocus)) {
    if (!stepper_) stepper_ = new FocusStepper(manager_);
    stepper_->setParent(body);
    // Changing a widget's parent hides it, so a strip carried over must be shown again.
    stepper_->show();
    rows->addWidget(stepper_);
    rows->addSpacing(kGap);
  }
  if (nikonManualFocusNoteShown(reading.brand, reading.canStep, reading.manualFocus)) {
    rows->addWidget(centredNote(texts.ridizuNikonZ7iiFocusMfUnavailable(), body));
    rows->addSpacing(kGap);
  }
  // The brand is copied for the name function, which must not refer to the reading after this
  // call.
  const CameraBrand brand = reading.brand;
  if (modeShown) {
    rows->addWidget(buildCameraSettingWheel(
        {texts.ridizuFocusMode(), "ridizu_wheel_focus_mode", reading.focusModeChoices, reading.focusMode,
         reading.focusModeWritable, [brand](std::int64_t code) { return focusModeName(brand, code); },
         [this](std::int64_t code) { writeFocusMode(code); }},
        body));
  }
  if (areaShown) {
    rows->addWidget(buildCameraSettingWheel(
        {texts.ridizuFocusArea(), "ridizu_wheel_focus_area", reading.focusAreaChoices, reading.focusArea,
         reading.focusAreaWritable, [](std::int64_t code) { return focusAreaLabel(static_cast<std::uint32_t>(code)); },
         [this](std::int64_t code) { writeFocusArea(code); }},
        body));
  }
  if (magnifierShown) {
    const std::string off = texts.textOff();
    // A level for which magnifierLevelText has no text is labelled Off. That word is captured as a
    // string because the messages object is local.
    rows->addWidget(
        buildCameraSettingWheel({texts.ridizuFocusMagnifier(), "ridizu_wheel_focus_magnifier", reading.magnifierLevels,
                                 reading.magnifierLevel.value_or(0), reading.magnifierWritable,
                                 [off](std::int64_t level) { return magnifierLevelText(level).value_or(off); },
                                 [this](std::int64_t level) { writeMagnifier(level); }},
                                body));
  }
  column->addWidget(new common::BoundedScrollPanel(common::halfScreenHeight(), body, content));
  return content;
}

// The driver is supplied by the manager when the action runs, not remembered from the reading, so
// the write goes to the camera connected by then. The control is looked up again for the same
// reason.
void FocusPanel::writeFocusMode(std::int64_t code) {
  runCameraAction(this, [manager = &manager_, code] {
    return manager->runWithConnectedCamera<void>([code](CameraDriver& driver) -> QCoro::Task<> {
      co_await requireCapability(driver, driver.exposureControl(), "setFocusMode").setFocusMode(code);
    });
  });
}

void FocusPanel::writeFocusArea(std::int64_t code) {
  runCameraAction(this, [manager = &manager_, code] {
    return manager->runWithConnectedCamera<void>([code](CameraDriver& driver) -> QCoro::Task<> {
      co_await requireCapability(driver, driver.focusControl(), "setFocusArea").setFocusArea(code);
    });
  });
}

// The magnifier belongs to the live view, so this write needs that capability and not the focus
// control.
void FocusPanel::writeMagnifier(std::int64_t level) {
  runCameraAction(this, [manager = &manager_, level] {
    return manager->runWithConnectedCamera<void>([level](CameraDriver& driver) -> QCoro::Task<> {
      co_await requireCapability(driver, driver.liveView(), "setMagnifierLevel").setMagnifierLevel(level);
    });
  });
}

}  // namespace orvane::camera
