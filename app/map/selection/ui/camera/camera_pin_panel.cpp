/*
 * Builds the camera pin's panel and action bar on first show and keeps their readouts current. The
 * bar's icons are painter functions that read the shared camera state each time they paint, so a
 * changed value needs only a repaint of the bar and no new actions. A new pin position replaces
 * the panel alone. Tap handlers hold guarded pointers to this widget and start detached
 * coroutines, since the widget may be gone when they run.
 */
#include "map/selection/ui/camera/camera_pin_panel.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/camera_elevation_editor.h"
#include "map/selection/ui/camera/camera_sheet_card.h"
#include "map/selection/ui/camera/depth_of_field_sheet.h"
#include "map/selection/ui/camera/direction_sheet.h"
#include "map/selection/ui/camera/lens_sheet.h"
#include "map/selection/ui/camera/pin_drag_readout.h"
#include "map/selection/ui/camera/pin_sheet_actions.h"
#include "map/selection/ui/camera/scene_pin_sheet.h"
#include "map/selection/ui/camera/use_current_location.h"
#include "map/selection/ui/lens_settings_follower.h"
#include "map/selection/ui/location/pin_kind_badge.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"

namespace orvane::map {

namespace {

// Evaluated during static initialisation, so colourOf() must not rely on a global of another
// source file that may not be set up yet.
const QColor kCameraPinColour = PinKindBadge::colourOf(common::HomeMapPinKind::camera);

// An icon painter that draws `text()` as a readout in the bar's colour.
SheetActionIconPainter readoutIcon(std::function<QString()> text) {
  // text() is called on every paint and not once here, which is why the listeners can make do with
  // bar_->update().
  return [text = std::move(text)](QPainter& painter, const QRectF& box, const QColor& colour) {
    QFont font = painter.font();
    font.setBold(true);
    paintReadoutText(painter, box, text(), colour, font);
  };
}

}  // namespace

// Neither the panel nor the bar exists after construction; showEvent() makes them. The listeners
// are registered before that, so each callback checks bar_ for null.
CameraPinPanel::CameraPinPanel(common::GeoPoint point, std::function<bool()> stillShown, QWidget* parent)
    : QWidget(parent), point_(point), stillShown_(std::move(stillShown)) {
  setObjectName("home.selection.camera");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new PinDragReadout(HomeMapController::instance(), this));
  auto& camera = map::homeMapCameraState();
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &camera.cameraDirectionDeg, &lensSettingsChanges(), &camera.focusTracksScene, &camera.cameraPortrait}) {
    listeners_.push_back(source->addListener([this] {
      if (bar_ != nullptr) bar_->update();
    }));
  }
  // The height has its own label object, because its painter is handed out again whenever
  // actions() runs. Its callback repaints the bar like the listeners above.
  heightLabel_ = std::make_unique<HeightValueLabel>(
      std::vector<platform::Listenable*>{&cameraHeight(), &cameraMarkerLink()},
      [] { return std::optional<double>(cameraHeight().value()); },
      [this] {
        if (bar_ != nullptr) bar_->update();
      });
}

// panel_ is null only before the first show, so hiding and showing the widget again keeps the
// panel and bar that are already there.
void CameraPinPanel::showEvent(QShowEvent* event) {
  if (panel_ == nullptr) {
    rebuildPanel();
    rebuildBar();
  }
  QWidget::showEvent(event);
}

// A request without a point, or with the same one, changes nothing. Before the first show only
// point_ is updated, and showEvent() then builds from it. The bar stays, because its actions do
// not depend on the point.
void CameraPinPanel::selectionChanged(const SelectionSheetRequest& request) {
  if (!request.point || request.point == point_) return;
  point_ = *request.point;
  if (panel_ != nullptr) rebuildPanel();
}

void CameraPinPanel::rebuildPanel() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  SelectionPanel::Content content;
  content.identifier = "home.selection.camera.coordinates";
  content.point = point_;
  content.title = selectionText(this, "text_camera");
  content.icon = "place_outlined";
  content.leading = [] { return new PinKindBadge(common::HomeMapPinKind::camera); };
  content.accentColor = kCameraPinColour;
  // The action can be called after this widget is gone, so it holds a QPointer and not `this`.
  QPointer<CameraPinPanel> self(this);
  content.extraAction = PanelAction{.icon = "my_location",
                                    .action =
                                        [self](QWidget*) {
                                          if (!self) return;
                                          // The predicate lets the coroutine ask again later
                                          // whether its result is still wanted. A destroyed panel
                                          // answers no; a panel that was given no stillShown_
                                          // function answers yes for as long as it exists.
                                          platform::runDetached(useCurrentLocationForCamera(
                                              self, [self] { return self && (!self->stillShown_ || self->stillShown_()); }));
                                        },
                                    .tooltip = selectionText(this, "hmsel_current")};
  auto* panel = new SelectionPanel(std::move(content), this);
  // The new panel takes over the old one's layout slot, so the order of the column holds. The old
  // panel is deleted later, so a rebuild started from one of its own handlers does not destroy it
  // under that handler.
  if (panel_ != nullptr) {
    delete layout->replaceWidget(panel_, panel);  // the old item is ours to delete
    panel_->deleteLater();
  } else {
    // The constructor has already added the drag readout, so index 0 puts the panel above it. The
    // bar is appended afterwards, which gives panel, drag readout, bar.
    layout->insertWidget(0, panel);
  }
  panel_ = panel;
}

std::vector<SheetAction> CameraPinPanel::actions() const {
  QPointer<const CameraPinPanel> self(this);
  // Every tap handler below goes through this guard, and a tap that arrives after the widget is
  // destroyed does nothing.
  auto context = [self]() -> const QWidget* { return self.data(); };
  std::vector<SheetAction> actions;
  actions.push_back({.icon = "height",
                     .label = selectionText(this, "text_height"),
                     .anchorId = "home.selection.camera.height.button",
                     .onTap =
                         [context] {
                           if (context()) platform::runDetached(showCameraElevationEditor(context()));
                         },
                     .iconBuilder = heightLabel_->iconPainter()});
  // The content widget is created anew for each tap and handed to showCameraSheet(), which puts it
  // into a card. The lens entry works the same way.
  actions.push_back({.icon = "explore",
                     .label = selectionText(this, "hmsel_direction"),
                     .anchorId = "home.selection.camera.direction.button",
                     .onTap =
                         [context] {
                           if (context())
                             platform::runDetached(
                                 showCameraSheet(context(), new DirectionSheet, "home.selection.camera.direction"));
                         },
                     .iconBuilder = readoutIcon(
                         [] { return directionReadoutText(map::homeMapCameraState().cameraDirectionDeg.value()); })});
  actions.push_back({.icon = "crop_free",
                     .label = selectionText(this, "text_lens"),
                     .anchorId = "home.selection.camera.lens.button",
                     .onTap =
                         [context] {
                           if (context())
                             platform::runDetached(showCameraSheet(context(), new LensSheet, "home.selection.camera.lens"));
                         },
                     .iconBuilder = readoutIcon([] {
                       // Rounded to whole millimetres: 34.6 reads "35mm".
                       return QString::number(std::lround(map::homeMapCameraState().cameraFocalMm.value())) + "mm";
                     })});
  actions.push_back({.icon = "camera",
                     .label = selectionText(this, "hmsel_dof"),
                     .anchorId = "home.selection.camera.dof.button",
                     .onTap =
                         [context] {
                           if (context()) platform::runDetached(openDepthOfFieldSheet(context()));
                         },
                     .iconBuilder = readoutIcon([] {
                       // The readout has two forms. With a finite far limit it is the depth
                       // itself: near 8 m and far 20 m give the text for 12 m. With an infinite
                       // one there is no difference to show, so it is the near limit followed by
                       // "–∞".
                       const DepthOfField dof = currentDepthOfField();
                       if (!std::isfinite(dof.farM)) return QString::fromStdString(common::formatDistanceMeters(dof.nearM)) + "–∞";
                       return QString::fromStdString(common::formatDistanceMeters(dof.farM - dof.nearM));
                     })});
  appendPinMoveAndDelete(actions, this, common::HomeMapPinKind::camera);
  return actions;
}

// An existing bar gets new actions in place, so bar_ stays valid for the listeners and keeps its
// position in the layout.
void CameraPinPanel::rebuildBar() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  if (bar_ == nullptr) {
    bar_ = new SheetActionBar(actions(), std::string("camera"), this);
    layout->addWidget(bar_);
  } else {
    bar_->setActions(actions(), std::string("camera"));
  }
}

QString directionReadoutText(double directionDeg) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added 360 to become 330. The
  // outer fmod takes that 360 off again where it was not needed: 30 becomes 390, then 30. Rounding
  // comes last, so 359.6 reads "360°".
  const long whole = std::lround(std::fmod(std::fmod(directionDeg, 360.0) + 360.0, 360.0));
  return QString::number(whole) + QStringLiteral("\u00B0");
}

// Both factories fall back to a default point when the request has none, and pass on the host's
// stillShown check.
void registerCameraPinSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::cameraPin, [](const SelectionSheetContext& context) -> QWidget* {
    return new CameraPinPanel(context.request.point.value_or(common::GeoPoint{}), context.stillShown);
  });
  registry.add(SelectionSheetKind::scenePin, [](const SelectionSheetContext& context) -> QWidget* {
    return new ScenePinSheet(context.request.point.value_or(common::GeoPoint{}), context.stillShown);
  });
}

}  // namespace orvane::map
