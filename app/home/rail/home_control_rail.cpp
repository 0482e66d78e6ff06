/*
 * Builds and places the column of map controls at the right edge of the home page. Buttons are not
 * updated in place: a change in the collapsed flag, the pins, the account or the map runs
 * rebuild(), which discards the widgets, picks a shape and creates them anew from the current
 * values. layOut() then fits the result into the geometry last stored by place(). Presses go to
 * homeRailPort, the host or the shared state, and changes to the shared state come back through
 * the listeners.
 */
#include "home/rail/home_control_rail.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/backend/signed_in_user.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/discard_later.h"
#include "common/widgets/controls/shared_controls.h"
#include "home/rail/compass_needle_face.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_actions.h"
#include "home/rail/ports.h"
#include "home/rail/rail_collapsed.h"
#include "home/rail/rail_labels.h"
#include "home/rail/toolbar_rail_button.h"
#include "home/shell/viewfinder_opening.h"
#include "map/overlays/map_chrome/core/map_chrome_rules.h"
#include "map/state/home_map_camera_state.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"

namespace orvane::home {
namespace {

using common::HomeMapPinKind;
using platform::ui::Theme;

QString text(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// The alert of a pin against the map's view: none without a map view.
common::HomeMapPinAlert pinAlert(const std::optional<common::GeoPoint>& point) {
  const HomeRailPort& port = homeRailPort.get();
  const std::optional<common::MapViewSnapshot> view = port.mapView ? port.mapView() : std::nullopt;
  if (!view) return common::HomeMapPinAlert::none;
  const map::HomeMapCameraState& pins = map::homeMapCameraState();
  return pinMapStatus(*view, point, pins.cameraPinPoint.value(), pins.scenePinPoint.value());
}

// The alert colour of a pin: far away in the alert colour, outside the view
// in the warning colour, none when visible.
std::optional<QColor> pinStatusColour(const QWidget* context, common::HomeMapPinAlert alert) {
  const auto& colors = Theme::of(context).colors();
  switch (alert) {
    case common::HomeMapPinAlert::farAway:
      return colors.statusBad;
    case common::HomeMapPinAlert::outsideView:
      return colors.statusCaution;
    case common::HomeMapPinAlert::none:
      break;
  }
  return std::nullopt;
}

// Where a pin button would move its pin: the selected target point, else the
// other pin when that one is selected.
std::optional<common::GeoPoint> pinTarget(HomeMapPinKind kind) {
  const HomeRailPort& port = homeRailPort.get();
  if (port.selectedTargetPoint) {
    // An empty answer falls through to the selected pin. With the scene pin selected at P, the
    // camera kind gets P, while the scene kind gets nothing because a pin is not its own target.
    if (std::optional<common::GeoPoint> point = port.selectedTargetPoint()) return point;
  }
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  const std::optional<HomeMapPinKind> selected = pins.selectedPinKind.value();
  if (!selected || *selected == kind) return std::nullopt;
  return pins.pinPoint(*selected).value();
}

// Runs the port's action, or says that it is not available.
template <typename Action, typename... Args>
void runOrReport(const Action& action, const QWidget* context, std::string_view what, Args&&... args) {
  // The context serves the message alone and is not passed to the action; callers whose action
  // wants the widget name it a second time among the arguments.
  if (action) {
    action(std::forward<Args>(args)...);
  } else {
    showNotAvailable(context, what);
  }
}

// A block of the column, laid out top to bottom with the rail's gap.
QWidget* block(QWidget* content) {
  content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return content;
}

}  // namespace

HomeControlRail::HomeControlRail(HomeRailHost host, QWidget* parent) : QWidget(parent), host_(std::move(host)) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Runs rebuild() directly within the notification; what waits is only the removal of the old
  // widgets.
  const auto rebuildLater = [this] { rebuild(); };
  listeners_.push_back(railCollapsed().addListener(rebuildLater));
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  listeners_.push_back(pins.cameraPinPoint.addListener(rebuildLater));
  listeners_.push_back(pins.scenePinPoint.addListener(rebuildLater));
  listeners_.push_back(pins.selectedPinKind.addListener(rebuildLater));
  // The building-area button follows the signed-in account.
  listeners_.push_back(user_data::accountService().listeners().addListener(rebuildLater));
  const HomeRailPort& port = homeRailPort.get();
  // The map's listenable is asked for once, here, so the port must supply it before the rail is
  // constructed for the rail to follow the map.
  if (platform::Listenable* map = port.mapChanges ? port.mapChanges() : nullptr) {
    listeners_.push_back(map->addListener(rebuildLater));
  }
  rebuild();
}

void HomeControlRail::rebuild() {
  // A press of one of the old buttons may be what rebuilds the rail: they go
  // once its event is over.
  for (QWidget* old : {static_cast<QWidget*>(scroll_), tail_}) {
    common::discardLater(old);
  }
  // Cleared before the shape is chosen: Shape::none creates nothing, and layOut() takes a null
  // tail_ as an empty rail and a null scroll_ as a rail without a column.
  scroll_ = nullptr;
  tail_ = nullptr;
  switch (shape()) {
    case Shape::none:
      break;
    case Shape::searchOnly:
      tail_ = glassIconButton("search_rounded", text(this, "map_search_title"), [this] { openHomeSearch(this); },
                                GlassRailButton::kWidth, this);
      tail_->setObjectName(kRailSearchOnlyName);
      // Qt does not show a child added to a parent that is already visible, so each new part needs
      // its own show().
      tail_->show();
      break;
    case Shape::full:
      if (!railCollapsed().value()) {
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setAttribute(Qt::WA_TranslucentBackground);
        scroll_->viewport()->setAutoFillBackground(false);
        // layOut() sizes the column itself: it keeps its full height inside a possibly shorter
        // viewport, and with both scroll bars hidden the wheel still scrolls it.
        scroll_->setWidgetResizable(false);
        scroll_->setWidget(buildColumn());
        // Has to follow setWidget(), which turns the widget's background filling on.
        scroll_->widget()->setAutoFillBackground(false);
        scroll_->show();
      }
      tail_ = collapseToggle();
      tail_->setParent(this);
      tail_->show();
      break;
  }
  layOut();
}

HomeControlRail::Shape HomeControlRail::shape() const {
  const HomeRailPort& port = homeRailPort.get();
  // Recording wins over an edit step when both are active, and an empty port function counts as
  // inactive.
  if (port.trackRecordingExpanded && port.trackRecordingExpanded()) return Shape::none;
  if (port.mapEditStepActive && port.mapEditStepActive()) return Shape::searchOnly;
  return Shape::full;
}

QWidget* HomeControlRail::buildColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kGap);
  const HomeRailPort& port = homeRailPort.get();

  auto* search = glassIconButton("search_rounded", text(this, "map_search_title"), [this] { openHomeSearch(this); });
  search->setObjectName(kRailSearchAnchor);
  layout->addWidget(block(search));

  const bool besideMap = host_.viewfinderBesideMap && host_.viewfinderBesideMap();
  auto* vrFace = new RailFaceView(RailFace{.text = QStringLiteral("VR"),
                                           .colour = besideMap ? std::optional(Theme::of(this).colors().accent)
                                                               : std::nullopt,
                                           .textWeight = 400,
                                           .letterSpacing = 0.5});
  // The press asks the host again instead of using besideMap, which holds the state at build time.
  auto* vr = new GlassRailButton(vrFace, QStringLiteral("VR"), [this] {
    if (host_.viewfinderBesideMap && host_.viewfinderBesideMap()) {
      if (host_.switchViewfinderOff) host_.switchViewfinderOff();
    } else {
      openViewfinderFromHome(this);
    }
  });
  vr->setObjectName(kRailVrAnchor);
  layout->addWidget(block(vr));

  auto* pinBar = new common::GlassToolbar;
  pinBar->addButton(pinButton(HomeMapPinKind::camera));
  pinBar->addButton(pinButton(HomeMapPinKind::scene));
  auto* addMarker = new ToolbarRailButton(
      "add_location_alt_outlined", text(this, "me_title_add"),
      [this] { runOrReport(homeRailPort.get().addMarker, this, "adding a marker", this); }, {.iconOffset = -1.5});
  addMarker->setObjectName(kRailAddMarkerAnchor);
  pinBar->addButton(addMarker);
  if (common::isStaffUser()) {
    auto* buildingArea = new ToolbarRailButton("domain_add_outlined", text(this, "ba_rail_tooltip"), [this] {
      runOrReport(homeRailPort.get().openBuildingAreaEditor, this, "the building-area editor", this);
    });
    buildingArea->setObjectName(kRailBuildingAreaAnchor);
    pinBar->addButton(buildingArea);
  }
  layout->addWidget(block(pinBar));

  // The port is asked for a control on each build; without one the block is left out and leaves no
  // gap.
  if (QWidget* zoom = port.buildZoomControl ? port.buildZoomControl() : nullptr) {
    zoom->setObjectName(kRailZoomAnchor);
    layout->addWidget(block(zoom));
  }

  auto* mapBar = new common::GlassToolbar;
  auto* layers = new ToolbarRailButton("layers_outlined", text(this, "hmprefs_map_layers"), [this] {
    runOrReport(homeRailPort.get().toggleLayersPanel, this, "the map layers panel", this);
  });
  layers->setObjectName(kRailLayersAnchor);
  mapBar->addButton(layers);
  if (QWidget* locate = port.buildCurrentLocationControl ? port.buildCurrentLocationControl() : nullptr) {
    locate->setObjectName(kRailLocateAnchor);
    mapBar->addButton(locate);
  }
  const std::optional<common::MapViewSnapshot> view = port.mapView ? port.mapView() : std::nullopt;
  if (view && map::mapIsTurned(view->bearingDegrees, view->tiltDegrees)) {
    // No icon: the needle drawn over the button turns with the map.
    auto* compass = new ToolbarRailButton("", text(this, "hmap_north_up"), [this] {
      runOrReport(homeRailPort.get().northUp, this, "turning the map north up");
    });
    compass->setObjectName(kRailCompassAnchor);
    // The needle keeps the angles it is given, so it follows the map by being replaced on each
    // rebuild. As a child of the button it needs no layout, just the centring below.
    auto* needle = new CompassNeedleFace(view->bearingDegrees, view->tiltDegrees, compass);
    needle->move((ToolbarRailButton::kSize - CompassNeedleFace::kSide) / 2,
                 (ToolbarRailButton::kSize - CompassNeedleFace::kSide) / 2);
    mapBar->addButton(compass);
  }
  layout->addWidget(block(mapBar));
  column->adjustSize();
  return column;
}

QWidget* HomeControlRail::pinButton(HomeMapPinKind kind) {
  const bool camera = kind == HomeMapPinKind::camera;
  map::HomeMapCameraState& pins = map::homeMapCameraState();
  const std::optional<common::GeoPoint> position = pins.pinPoint(kind).value();
  // The target sets label and look here, but onPinPressed() works it out again, so the press acts
  // on the selection of that moment.
  const std::optional<common::GeoPoint> target = pinTarget(kind);
  const common::HomeMapPinAlert alert = pinAlert(position);
  const std::string label = pinRailLabel(
      *common::appMessagesOf(this),
      {.pinLabel = common::appMessagesOf(this)->message(camera ? "pin_label_camera" : "pin_label_scene"),
       .placed = position.has_value(),
       .canPinHere = target.has_value(),
       .alert = alert});
  auto* button = new ToolbarRailButton(camera ? "photo_camera_outlined" : "landscape_outlined",
                                       QString::fromStdString(label), [this, kind] { onPinPressed(kind); },
                                       {.statusColour = pinStatusColour(this, alert),
                                        .placed = position.has_value(),
                                        // Moving a pin to a target is no toggle: it never looks selected.
                                        .selectedLook = !target && position.has_value(),
                                        .iconOffset = camera ? 2.0 : -1.0,
                                        .arrowStyle = true});
  button->setObjectName(camera ? kRailCameraPinAnchor : kRailScenePinAnchor);
  return button;
}

void HomeControlRail::onPinPressed(HomeMapPinKind kind) {
  const HomeRailPort& port = homeRailPort.get();
  // A target means move, no target means toggle: with no target point and the scene pin selected,
  // the camera button places its pin at the scene pin's position, and the scene button toggles its
  // own.
  if (const std::optional<common::GeoPoint> target = pinTarget(kind)) {
    runOrReport(port.placePinAt, this, "placing a pin", this, kind, *target);
  } else {
    runOrReport(port.togglePin, this, "placing a pin", this, kind);
  }
}

QWidget* HomeControlRail::collapseToggle() {
  const bool collapsed = railCollapsed().value();
  // The press only flips the shared flag; its listener rebuilds the rail, which replaces this
  // toggle with one whose icon, label and height are chosen for the new state.
  auto* toggle = glassIconButton(
      collapsed ? "keyboard_double_arrow_down_rounded" : "keyboard_double_arrow_up_rounded",
      text(this, collapsed ? "tooltip_expand_map_rail" : "tooltip_collapse_map_rail"),
      [] { railCollapsed().setValue(!railCollapsed().value()); },
      collapsed ? GlassRailButton::kWidth : kToggleHeight);
  toggle->setObjectName(kRailCollapseToggleName);
  return toggle;
}

void HomeControlRail::place(const QRect& safeArea, int windowHeight, int bottomCover) {
  safeArea_ = safeArea;
  windowHeight_ = windowHeight;
  bottomCover_ = bottomCover;
  layOut();
}

void HomeControlRail::layOut() {
  constexpr int kTop = 3;
  constexpr int kRight = 10;
  const int width = GlassRailButton::kWidth;
  if (tail_ == nullptr) {
    setFixedSize(0, 0);
    return;
  }
  int height = tail_->height();
  if (scroll_ != nullptr) {
    const int topPadding = safeArea_.top();
    // QRect::bottom() is top + height - 1, hence the extra 1: a safe area from 24 with height 750
    // ends at 773, which in an 800 px window leaves 800 - 773 - 1 = 26.
    const int bottomPadding = windowHeight_ - safeArea_.bottom() - 1;
    // The bottom cover and the bottom inset overlap, so the larger counts, not their sum: 100 and
    // 26 reserve 100. The gap and the toggle are set aside too, and the lower bound of 0 keeps a
    // short window from giving a negative height.
    const int maxHeight = std::max(
        0, windowHeight_ - topPadding - kTop - std::max(bottomCover_, bottomPadding) - kGap - kToggleHeight);
    QWidget* column = scroll_->widget();
    const int columnHeight = column->sizeHint().height();
    column->resize(width, columnHeight);
    // A column of 500 with room for 300 shows 300 and scrolls the rest; the toggle then sits below
    // the shown part, not below the full column.
    const int shown = std::min(columnHeight, maxHeight);
    scroll_->setGeometry(0, 0, width, shown);
    tail_->move(0, shown + kGap);
    height = shown + kGap + tail_->height();
  } else {
    tail_->move(0, 0);
  }
  // The glass shadows fall a few pixels outside the buttons.
  setFixedSize(width, height);
  // right() is left + width - 1, so 1 is added back: with a safe area 400 wide from 0, x is 399 +
  // 1 - 10 - 42 = 348 and the rail ends 10 px inside the edge.
  move(safeArea_.right() + 1 - kRight - width, safeArea_.top() + kTop);
}

QAbstractButton* HomeControlRail::button(const char* anchor) const {
  // Searches at any depth, giving nullptr if the name is absent or belongs to a widget that is no
  // button. A rebuild replaces the buttons, so the pointer should not be kept across one.
  return findChild<QAbstractButton*>(QString::fromLatin1(anchor));
}

std::vector<std::string> HomeControlRail::anchors() const {
  std::vector<std::pair<int, std::string>> found;
  for (QWidget* widget : findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (!name.startsWith(QStringLiteral("home.rail."))) continue;
    // The position is mapped to the rail because the widgets sit in different parents; pairs sort
    // by y first, so equal heights fall back to the name.
    found.emplace_back(widget->mapTo(this, QPoint(0, 0)).y(), name.toStdString());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [y, name] : found) names.push_back(std::move(name));
  return names;
}

}  // namespace orvane::home
