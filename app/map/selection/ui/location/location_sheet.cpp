/*
 * Builds the sheets for a picked location, the device position and the map centre, and registers
 * them by kind. Content is normally built on the first show; after that, notifiers and selection
 * changes trigger rebuild(). LocationSheet and MapCentreSheet throw their children away and make
 * new ones, while LocationActions keeps its bar and hands it a new action list. The listeners are
 * registered in the constructors, so they can fire before anything has been shown.
 */
#include "map/selection/ui/location/location_sheet.h"

#include <QPainter>
#include <QVBoxLayout>

#include "map/pins/core/osm_view_direction.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/location/map_centre_mark.h"
#include "map/selection/ui/location/my_location_panel.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"

namespace orvane::map {


LocationActions::LocationActions(common::GeoPoint point, std::optional<OsmPoi> place, QWidget* parent)
    : QWidget(parent), point_(point), place_(std::move(place)) {
  setObjectName("home.selection.point.distance");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &cameraPinLocation(), &scenePinLocation(), &homeMapModelChanges()}) {
    listeners_.push_back(source->addListener([this] {
      // Before the first show there is no bar, and showEvent() will build it from the values
      // current then.
      if (bar_ != nullptr) rebuild();
    }));
  }
}

void LocationActions::showEvent(QShowEvent* event) {
  // Building waits for the first show because actions() looks its texts up through this widget,
  // and the widget may not have its final place in the tree at construction.
  if (bar_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

std::string LocationActions::layoutId() const {
  return place_ ? "osmPoi" : "point";
}

std::vector<SheetAction> LocationActions::actions() const {
  std::vector<SheetAction> actions;
  if (place_) {
    // Icon and text key for each kind, built once. at() below throws for a kind without an entry,
    // so a new OsmPoiKind needs a row here.
    static const std::map<OsmPoiKind, std::pair<const char*, const char*>> kLook{
        {OsmPoiKind::viewpoint, {"visibility_outlined", "osm_poi_viewpoint"}},
        {OsmPoiKind::observationTower, {"cell_tower", "osm_poi_observation_tower"}},
        {OsmPoiKind::lighthouse, {"emergency_outlined", "osm_poi_lighthouse"}},
        {OsmPoiKind::waterfall, {"water", "osm_poi_waterfall"}},
        {OsmPoiKind::arch, {"landscape_outlined", "osm_poi_arch"}},
    };
    const auto& [icon, label] = kLook.at(place_->kind);
    actions.push_back({.icon = icon, .label = selectionText(this, label), .id = "osmKind"});
    if (place_->hasDirection()) {
      // viewFrom and viewTo are dereferenced unchecked; hasDirection() is what guards them.
      const QString text = QString::fromStdString(osmViewDirectionText(*place_->viewFrom, *place_->viewTo));
      actions.push_back({.icon = "explore_outlined",
                         .label = selectionText(this, "osm_poi_view_direction"),
                         .iconBuilder = [text](QPainter& painter, const QRectF& box, const QColor& colour) {
                           QFont font = painter.font();
                           font.setBold(true);
                           paintReadoutText(painter, box, text, colour, font);
                         }});
    }
  }
  if (!place_) {
    actions.push_back({.icon = "clear", .label = selectionText(this, "action_clear"), .onTap = [] { clearLocationSelection(); }});
  }
  return actions;
}

void LocationActions::rebuild() {
  if (bar_ == nullptr) {
    bar_ = new SheetActionBar(actions(), layoutId(), this);
    layout()->addWidget(bar_);
  } else {
    // The layout id goes along with the actions on each update, so the bar has both from the same
    // state.
    bar_->setActions(actions(), layoutId());
  }
}

LocationSheet::LocationSheet(SelectedMapLocation location, QWidget* parent)
    : QWidget(parent), location_(std::move(location)) {
  setObjectName("home.selection.point");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  followListener_ = followedMyLocationPoint().addListener([this] {
    // Position changes matter only while the selection follows the device and the sheet has
    // already been built.
    if (location_.followMyLocation && panel_ != nullptr) rebuild();
  });
}

// The followed position wins if there is one; until the first arrives, or when the selection does
// not follow, the stored point is used.
common::GeoPoint LocationSheet::shownPoint() const {
  if (location_.followMyLocation) {
    if (const auto followed = followedMyLocationPoint().value()) return *followed;
  }
  return location_.point;
}

void LocationSheet::showEvent(QShowEvent* event) {
  if (panel_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

void LocationSheet::selectionChanged(const SelectionSheetRequest& request) {
  // An equal location is ignored, which keeps the existing panel and its state instead of building
  // it anew.
  if (!request.location || *request.location == location_) return;
  location_ = *request.location;
  rebuild();
}

void LocationSheet::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  while (QLayoutItem* item = column->takeAt(0)) {
    // Deleting a layout item does not delete its widget. deleteLater() leaves the old widget alive
    // until control is back in the event loop, so a rebuild started from inside one of them does
    // not destroy it in the middle of its own call.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // Read once, so that the panel and the part below it show the same point even if the followed
  // position moves on.
  const common::GeoPoint point = shownPoint();
  SelectionPanel::Content content;
  content.point = point;
  if (location_.title) {
    content.title = QString::fromStdString(*location_.title);
    content.copyName = content.title;
  }
  content.icon = location_.isMyLocation ? "my_location" : "place_outlined";
  panel_ = new SelectionPanel(std::move(content), this);
  column->addWidget(panel_);
  if (location_.isMyLocation) {
    // The previous panel is only scheduled for deletion, so the new one calls
    // retainLocationUpdates() before the old one calls releaseLocationUpdates().
    column->addWidget(new MyLocationPanel(point, this));
  } else {
    column->addWidget(new LocationActions(point, location_.place, this));
  }
}

MapCentreSheet::MapCentreSheet(QWidget* parent) : QWidget(parent) {
  setObjectName("home.selection.mapcenter");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  platform::Listenable& moves = homeMapCamera().cameraMoveRevisionChanges();
  listeners_.push_back(moves.addListener([this] { rebuild(); }));
  listeners_.push_back(homeMapModelChanges().addListener([this] { rebuild(); }));
}

void MapCentreSheet::showEvent(QShowEvent* event) {
  if (!built_) rebuild();
  QWidget::showEvent(event);
}

void MapCentreSheet::rebuild() {
  const auto target = homeMapCamera().currentCameraTarget();
  // built_ is needed next to the comparison: shown_ starts empty, so with no camera target the
  // first call would otherwise find nothing changed and never add the empty box.
  if (built_ && target == shown_) return;
  built_ = true;
  shown_ = target;
  auto* column = static_cast<QVBoxLayout*>(layout());
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // Cleared before the early return, so panel() does not hand out the panel just scheduled for
  // deletion.
  panel_ = nullptr;
  if (!target) {
    auto* empty = new QWidget(this);
    empty->setFixedHeight(56);
    column->addWidget(empty);
    return;
  }
  SelectionPanel::Content content;
  content.point = *target;
  content.title = selectionText(this, "hmap_map_center");
  content.icon = "place_outlined";
  // A factory and not a widget: the mark is made when the panel asks for it.
  content.leading = [] { return new MapCentreMark; };
  panel_ = new SelectionPanel(std::move(content), this);
  column->addWidget(panel_);
}

// The factories return sheets without a parent, so the caller has to take ownership. A location
// request that carries no location yields a sheet for a default SelectedMapLocation.
void registerLocationSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::location, [](const SelectionSheetContext& context) -> QWidget* {
    return new LocationSheet(context.request.location.value_or(SelectedMapLocation{}));
  });
  registry.add(SelectionSheetKind::mapCentre, [](const SelectionSheetContext&) -> QWidget* { return new MapCentreSheet; });
}

}  // namespace orvane::map
