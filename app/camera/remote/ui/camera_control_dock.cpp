/*
 * Stacks a panel, a status line and the page's control bar in one column. Each new set of fields
 * decides which panel is due, and that panel is rebuilt only when its kind or the shown exposure
 * reading changed, so an open panel is not replaced by unrelated updates. Both changeable places
 * always hold a widget, an empty one if need be, which keeps the column's indices fixed.
 */
#include "camera/remote/ui/camera_control_dock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "camera/camera_driver.h"
#include "camera/camera_exposure_control.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/ui/camera_panel.h"
#include "camera/remote/ui/focus_panel.h"
#include "camera/remote/ui/focus_stepper.h"
#include "camera/remote/ui/settings_panel.h"
#include "camera/remote/ui/video_settings_panel.h"
#include "camera/ui/camera_panel_controls.h"

namespace orvane::camera {

namespace {

// Positions in the column; the control bar follows at index 2, so a replacement must go back in at
// the index it left.
constexpr int kPanelIndex = 0;
constexpr int kStatusLineIndex = 1;
constexpr int kBottomGap = 6;

}  // namespace

CameraControlDock::CameraControlDock(CameraConnectionManager& manager, QWidget* controlBar, QWidget* parent)
    : QWidget(parent), manager_(manager) {
  setObjectName(QStringLiteral("cameraControlDock"));
  // The live view above gives way: a panel keeps the height it asks for.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kBottomGap);
  column->setSpacing(8);
  // Two places before the bar, filled by setFields.
  column->addWidget(new QWidget(this));
  column->addWidget(new QWidget(this));
  column->itemAt(kPanelIndex)->widget()->hide();
  column->itemAt(kStatusLineIndex)->widget()->hide();
  panel_ = column->itemAt(kPanelIndex)->widget();
  statusLine_ = column->itemAt(kStatusLineIndex)->widget();
  controlBar->setParent(this);
  column->addWidget(controlBar);
}

std::optional<ExposureModeWheel> CameraControlDock::exposureModeWheelOf(const CameraConnectionManager& manager) {
  const std::shared_ptr<CameraDriver>& driver = manager.driver();
  if (!driver || manager.linkState() != CameraLinkState::connected) return std::nullopt;
  // Going through a const driver selects the const overload of exposureControl().
  const CameraExposureControl* control = std::as_const(*driver).exposureControl();
  const CameraStatus& status = driver->latestStatus();
  // An unknown writable state counts as not writable, so no wheel is offered until the camera
  // reports that it can be set.
  if (control == nullptr || !status.exposureProgramWritable.value_or(false)) return std::nullopt;
  return exposureModeWheel(driver->brand(), control->exposureModeChoices(), status.exposureProgram);
}

void CameraControlDock::setFields(CameraControlDockFields fields) {
  fields_ = std::move(fields);
  const DockPanelShown kind = shownDockPanel(fields_.panels);
  const bool exposureChanged = kind == DockPanelShown::exposure && shownExposure_ != fields_.exposure;
  // `shownKind_` starts empty, so the first call always builds a panel. The exposure reading is
  // compared only while the exposure section is due.
  if (kind != shownKind_ || exposureChanged) {
    shownKind_ = kind;
    shownExposure_ = kind == DockPanelShown::exposure ? std::optional(fields_.exposure) : std::nullopt;
    replace(panel_, buildPanel(kind), kPanelIndex);
  }
  // Built anew on every call during an active run; the previous line is then replaced.
  QWidget* line = fields_.intervalRunActive && fields_.intervalStatusLine ? fields_.intervalStatusLine(this) : nullptr;
  // With nothing to show and the place already hidden, the placeholder stays. isHidden() tells an
  // explicit hide from a dock that is merely not on screen yet.
  if (line == nullptr && statusLine_ && statusLine_->isHidden()) return;
  replace(statusLine_, line, kStatusLineIndex);
  // replace() shows whatever it inserts, so an empty placeholder has to be hidden again here.
  statusLine_->setVisible(line != nullptr);
}

QWidget* CameraControlDock::buildPanel(DockPanelShown kind) {
  // Holds its own copy of the setter, so the panel's close action does not depend on `fields_`,
  // which the next setFields overwrites.
  const auto closePanels = [set = fields_.setPanels] {
    if (set) set({});
  };
  switch (kind) {
    case DockPanelShown::interval:
      if (fields_.intervalPanel) {
        if (QWidget* panel = fields_.intervalPanel(this)) return new CameraPanelSurface(panel, this);
      }
      // With no builder, or one that returns null, replace() puts an empty widget in the panel's
      // place.
      return nullptr;
    case DockPanelShown::video:
      return new VideoSettingsPanel(manager_, closePanels, this);
    case DockPanelShown::focus:
      return new FocusPanel(manager_, closePanels, this);
    case DockPanelShown::camera:
      return new CameraPanel(manager_, closePanels, this);
    case DockPanelShown::settings:
      return new SettingsPanel(closePanels, fields_.disconnect, this);
    case DockPanelShown::exposure:
      break;
  }
  return new ExposureSection(fields_.exposure, fields_.exposureActions, this);
}

// Swaps the widget at `index` and leaves `slot` pointing at the new one; a null `with` becomes an
// empty placeholder. The old widget leaves the layout before the insert, so the index still fits.
void CameraControlDock::replace(QPointer<QWidget>& slot, QWidget* with, int index) {
  auto* column = static_cast<QVBoxLayout*>(layout());
  if (with == nullptr) with = new QWidget(this);
  if (slot) {
    // Out of the dock at once, freed later: the change may come from one of its controls.
    column->removeWidget(slot);
    slot->hide();
    slot->setParent(nullptr);
    slot->deleteLater();
  }
  column->insertWidget(index, with);
  with->show();
  slot = with;
}

// Shades from fully clear at the top to alpha 220 of 255 at the bottom, about 110 halfway down.
void CameraControlDock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient shade(0, 0, 0, height());
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 220));
  painter.fillRect(rect(), shade);
}

}  // namespace orvane::camera
