/*
 * Shows a draggable handle by the scene pin and turns vertical drags into a new scene height. A
 * drag step computes a height from the pin's distance and the current view and publishes it in the
 * shared map state. That value's listener then moves and relabels the handle, so the drag code
 * never touches the widget itself. The height is saved only when the drag ends.
 */
#include "viewfinder/page/ui/scene_height_handle.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/overlay_control_rules.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_taps.h"

namespace orvane::viewfinder {

namespace {

// The desktop never turns its view.
constexpr int kViewQuarterTurns = 0;
constexpr int kIconSize = 22;

// Brings the handle in line with the page. A closed handle and a pin without an anchor both end as
// an empty anchor, which hides the widget and leaves its label and place as they were.
void followHandle(ViewfinderPage& page, SceneHeightHandle& handle) {
  const std::optional<common::PlanePoint> anchor =
      page.state().sceneHandleOpen ? scenePinHandleAnchor(page) : std::nullopt;
  handle.setVisible(anchor.has_value());
  if (!anchor) return;
  handle.setLabel(sceneHeightText());
  const common::PlanePoint centre =
      sceneHandleCentre(*anchor, {double(page.width()), double(page.height())}, kViewQuarterTurns);
  // The computed centre is fractional, so the corner is rounded to the nearest pixel rather than
  // cut off towards zero.
  handle.setGeometry(static_cast<int>(std::lround(centre.x - SceneHeightHandle::kWidth / 2.0)),
                     static_cast<int>(std::lround(centre.y - SceneHeightHandle::kHeight / 2.0)),
                     SceneHeightHandle::kWidth, SceneHeightHandle::kHeight);
  handle.raise();
}

}  // namespace

SceneHeightHandle::SceneHeightHandle(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("sceneHeightHandle"));
  setCursor(Qt::SizeVerCursor);
  tracker_ = new platform::ui::GestureTracker(this);
  tracker_->setDragAxis(platform::ui::DragAxis::vertical);
  tracker_->onDragUpdate([this](const platform::ui::DragDetails& drag) {
    if (actions_.onDrag) actions_.onDrag(drag.delta.x(), drag.delta.y());
  });
  tracker_->onDragEnd([this](const platform::ui::DragDetails&) {
    if (actions_.onDragEnd) actions_.onDragEnd();
  });
}

void SceneHeightHandle::setLabel(const QString& label) {
  // The label is set again whenever the handle follows the page, so an equal text returns before
  // any repaint.
  if (label == label_) return;
  label_ = label;
  setAccessibleName(label);
  update();
}

void SceneHeightHandle::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.accentBorder, 1));
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.9));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  const double left = (width() - kIconSize) / 2.0;
  int top = 6;
  // The icons stack from y = 6 in steps of 22, at 6, 28 and 50, leaving top at 72 for the label
  // below.
  for (const char* icon : {"keyboard_arrow_up", "drag_handle", "keyboard_arrow_down"}) {
    // Only "drag_handle" starts with 'd', which is how the middle icon gets the dimmer colour.
    // Another icon name with that first letter would be dimmed too.
    platform::ui::paintMaterialIcon(painter, QRectF(left, top, kIconSize, kIconSize), icon,
                                    icon[0] == 'd' ? colors.dimText : colors.text, kIconSize);
    top += kIconSize;
  }
  painter.setPen(colors.text);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  // The text box starts at y = 76 and ends 4 px above the widget's bottom edge; longer labels wrap
  // inside it.
  painter.drawText(QRect(2, top + 4, width() - 4, height() - top - 8), Qt::AlignCenter | Qt::TextWordWrap, label_);
}

// Calls the two-argument overload with the published height, which may be empty, and the user's
// choice of units.
QString sceneHeightText() {
  return QString::fromStdString(
      viewfinder::sceneHeightText(map::homeMapCameraState().sceneHeightM.value(), common::usesImperialUnits()));
}

// Handles one drag step. Each step starts from the height the previous one published, so dx and dy
// are the movement of this step and not the total since the press.
void dragSceneHeight(ViewfinderPage& page, double dx, double dy) {
  const std::optional<SceneTargetOffset> top = scenePinTarget(page);
  const std::optional<common::GeoPoint> pin = map::scenePinLocation().value();
  // Without a target in the view or a pin on the map there is nothing to measure, and the
  // published height stays as it is.
  if (!top || !pin) return;
  // On the ground from the scene's origin: the target's own offset is never
  // taken nearer than a metre.
  const TerrainMesh& mesh = page.state().scene->inputs.baseMesh;
  // The distance comes in kilometres and the drag rule takes metres: 0.25 km becomes 250.
  const double distance =
      common::greatCircleDistanceKm(mesh.originLatitude, mesh.originLongitude, pin->latitude, pin->longitude) * 1000;
  platform::ValueNotifier<std::optional<double>>& published = map::homeMapCameraState().sceneHeightM;
  // While no height is published, the drag starts from the target's current height above the
  // ground. An empty result publishes nothing.
  const std::optional<double> height =
      draggedSceneHeight({.startHeightM = published.value().value_or(top->heightAboveGround),
                          .horizontalDistanceM = distance,
                          .fieldOfView = page.state().pose.fieldOfView,
                          .viewportHeight = double(page.height()),
                          .quarterTurns = kViewQuarterTurns,
                          .dx = dx,
                          .dy = dy});
  // Publishing runs the listener added in installSceneHeightHandle, which updates the handle's
  // label and position during the drag.
  if (height) published.setValue(*height);
}

// Kept apart from the drag steps so that a drag saves once, at its end, instead of at each
// movement.
void commitSceneHeight() { map::saveSceneHeight(map::homeMapCameraState().sceneHeightM.value()); }

void installSceneHeightHandle(ViewfinderPage& page) {
  const QPointer<ViewfinderPage> target(&page);
  auto* handle = new SceneHeightHandle({.onDrag =
                                            [target](double dx, double dy) {
                                              if (target) dragSceneHeight(*target, dx, dy);
                                            },
                                        .onDragEnd = [] { commitSceneHeight(); }},
                                       &page);
  handle->hide();
  // One callback serves three sources: the pin's location, the published height and the page's own
  // overlay updates. It copies the QPointers, so a run after the page or the handle is gone has no
  // effect.
  const auto follow = [target, held = QPointer<SceneHeightHandle>(handle)] {
    if (target && held) followHandle(*target, *held);
  };
  std::vector<platform::ListenerHandle> listening;
  listening.push_back(map::scenePinLocation().addListener(follow));
  listening.push_back(map::homeMapCameraState().sceneHeightM.addListener(follow));
  // The widget takes over the listener handles, which would otherwise end with this function's
  // local vector.
  handle->keepListening(std::move(listening));
  page.addOverlay(handle, follow);
}

// Finds the handle among the page's direct children, and gives null when none has been installed.
SceneHeightHandle* sceneHeightHandleOf(const ViewfinderPage& page) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QObject* child : page.children()) {
    if (auto* handle = dynamic_cast<SceneHeightHandle*>(child)) return handle;
  }
  return nullptr;
}

}  // namespace orvane::viewfinder
