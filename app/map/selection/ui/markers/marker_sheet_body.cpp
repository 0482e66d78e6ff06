/*
 * Shows one marker's header and action bar and carries out the actions. The shared record in the
 * options is the state everything reads: rebuild() draws the panel from it, currentActions()
 * derives the buttons from it and from the map's pins, and the edit sheets write to it before
 * rebuild() runs again. The actions are coroutines that may outlive the widget, so they keep a
 * QPointer to it and copy what they need before waiting. `busy_` is set while a coordinate save or
 * a delete runs and turns away further edits, moves, copies and deletes. A body that has a pending
 * load must finish it before it is edited or copied.
 */
#include "map/selection/ui/markers/marker_sheet_body.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/l10n/view_message.h"
#include "common/markers/core/marker_icon_category.h"
#include "common/markers/user_marker_items.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/overlays/model_placement_session.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/core/map_viewport_bounds.h"
#include "map/pins/core/marker_pin_kind.h"
#include "map/pins/core/marker_sheet_actions.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/markers/compact_note_line.h"
#include "map/selection/ui/markers/coordinate_entry_dialog.h"
#include "map/selection/ui/markers/marker_delete_dialog.h"
#include "map/selection/ui/markers/marker_move_panel.h"
#include "map/selection/ui/markers/marker_quick_edit_sheet.h"
#include "map/selection/ui/markers/marker_selection_menu.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_clipboard.h"

namespace orvane::map {
namespace {

// The bodies now alive; the constructor adds each one and the destructor takes it out, so the set
// holds no dangling pointers. It is not locked, so bodies belong on the one UI thread, as Qt
// widgets do.
std::set<MarkerSheetBody*>& bodies() {
  static std::set<MarkerSheetBody*> open;
  return open;
}

// The marker editor's route; pushed with the record and the entry option.
constexpr const char* kMarkerEditorRoute = "MarkerEditorPage";
// Markers the select-all action looks at, at most.
constexpr int kSelectAllLimit = 3000;

// Points on the edge count as inside.
bool insideBox(const common::GeoPoint& point, const common::GeoBox& box) {
  return point.latitude >= box.south && point.latitude <= box.north && point.longitude >= box.west &&
         point.longitude <= box.east;
}

// Whether one of the marker's tags is among the tags the user hid.
bool hiddenByTag(const nlohmann::json& data, const std::set<std::string>& hiddenTags) {
  // Saves reading the tags when nothing is hidden. Missing tags, or tags that are not an array,
  // hide nothing either, and entries that are not strings are passed over.
  if (hiddenTags.empty()) return false;
  const auto tags = data.find("tags");
  if (tags == data.end() || !tags->is_array()) return false;
  for (const nlohmann::json& tag : *tags) {
    if (tag.is_string() && hiddenTags.contains(tag.get<std::string>())) return true;
  }
  return false;
}

// No pin counts as not at the marker; a distance of exactly 1 still counts as at it.
bool pinWithinOneMetre(const std::optional<common::GeoPoint>& pin, const common::GeoPoint& point) {
  return pin && common::distanceBetween(*pin, point) <= 1;
}

// The camera-position action's badge: the marker's base height, when it has one.
SheetActionIconPainter cameraBaseHeightBadge(const user_data::MarkerRecord& record) {
  // An empty painter tells the action bar that there is no badge.
  const std::optional<std::string> text = cameraBaseHeightBadgeText(record.bottomHeight, record.fromSeaLevel);
  if (!text) return {};
  return [badge = QString::fromStdString(*text)](QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.setPen(colour);
    // A text wider than its box is shortened with an ellipsis at the right instead of running over
    // the button.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(badge, Qt::ElideRight, box.width()));
  };
}

}  // namespace

// No badge for a height that is missing, not finite or zero. A height of 12 over the ground gets a
// plus in front; 12 from sea level and -3 over the ground go out as formatHeight writes them.
std::optional<std::string> cameraBaseHeightBadgeText(std::optional<double> baseHeightM, bool fromSeaLevel) {
  if (!baseHeightM || !std::isfinite(*baseHeightM) || *baseHeightM == 0) return std::nullopt;
  // A height over the ground is an addition to it; one from sea level stands
  // alone, and a depth below the ground carries its own sign.
  return (fromSeaLevel || *baseHeightM < 0 ? "" : "+") + common::formatHeight(*baseHeightM);
}

const std::set<MarkerSheetBody*>& openMarkerSheetBodies() { return bodies(); }

// Clears the single selections, the capture zone and the override markers before it sets the
// group, so listeners to the group don't find an older single selection beside it. A sid given
// twice counts once, as the group is a set.
void selectMarkerSids(const std::vector<std::string>& sids) {
  selectedOnlineMarkerId().setValue(std::nullopt);
  selectedMarkerSid().setValue(std::nullopt);
  clearCameraCaptureZone();
  clearParseOverrideMarkers();
  selectedMarkerSids().setValue(std::set<std::string>(sids.begin(), sids.end()));
}

// Makes the home map follow a marker that was moved. Equal points change nothing, so the camera
// stays where it is.
void applyMovedMarkerPoint(const common::GeoPoint& oldPoint, const common::GeoPoint& newPoint) {
  if (oldPoint.equals(newPoint)) return;
  auto& location = selectedMapLocation();
  if (location.value()) {
    // Changed on a copy and set as a whole. The place is dropped because it was found for the old
    // point.
    SelectedMapLocation moved = *location.value();
    moved.point = newPoint;
    moved.place.reset();
    location.setValue(moved);
  }
  // Runs also when no location is selected, so the camera goes to the new point either way.
  homeMapCamera().moveCamera({.target = newPoint});
}

// Keeps the order of `items`. With icon ids 5, 7 and 5 and iconId 5, the icon scope returns the
// first and third sid, the visible scope all three, and the category scope also the second if 7
// falls in the same category as 5.
std::vector<std::string> markersMatchingScope(const std::vector<MarkerSelectionCandidate>& items,
                                              MarkerSelectionScope scope, int iconId) {
  std::vector<std::string> sids;
  // Worked out once here, as it is the same for the whole loop.
  const std::string category = common::markerIconCategory(iconId);
  for (const MarkerSelectionCandidate& item : items) {
    const bool matches = scope == MarkerSelectionScope::visible ||
                         (scope == MarkerSelectionScope::icon && item.iconId == iconId) ||
                         (scope == MarkerSelectionScope::category && common::markerIconCategory(item.iconId) == category);
    if (matches) sids.push_back(item.sid);
  }
  return sids;
}

MarkerSheetBody::MarkerSheetBody(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  // From here on the record is not null, which the other methods count on when they read it
  // without a check.
  if (!options_.record) options_.record = std::make_shared<user_data::MarkerRecord>();
  setObjectName("home.selection.marker.actions");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  bodies().insert(this);
  // The pin actions depend on where the camera and scene pins stand, so a change there refills the
  // bar; the header doesn't depend on them and is left alone.
  listening_ = platform::listenToAll({&cameraPinLocation(), &scenePinLocation(), &homeMapModelChanges()},
                                     [this] {
                                       // The bar does not exist until the first rebuild().
                                       if (bar_ != nullptr) bar_->setActions(currentActions(), "marker");
                                     });
  rebuild();
}

MarkerSheetBody::~MarkerSheetBody() { bodies().erase(this); }

// The note row exists just while there is a note with text, so the content is made anew instead of
// changing a label.
void MarkerSheetBody::setAuthorNote(std::optional<QString> note) {
  options_.authorNote = std::move(note);
  rebuild();
}

// Whether a review handler is set decides if the review action can be offered, so the bar has to
// be made again.
void MarkerSheetBody::setOnReview(std::function<void()> onReview) {
  options_.onReview = std::move(onReview);
  rebuild();
}

// Replaces the header, note and action bar with new ones made from the current record. Called
// after a change to the record or the options, because the widgets hold copies of the values and
// don't follow it by themselves.
void MarkerSheetBody::rebuild() {
  if (content_ != nullptr) {
    layout()->removeWidget(content_);
    // Deleted later because a rebuild can start from a button inside the old content. The pointers
    // to the panel and the bar are cleared along with it, as both belong to that content.
    content_->deleteLater();
    panel_ = nullptr;
    bar_ = nullptr;
  }
  const user_data::MarkerRecord& record = *options_.record;
  const QString title = QString::fromStdString(record.title).trimmed();
  SelectionPanel::Content content;
  content.point = record.position;
  // The title is trimmed first, so one of spaces alone counts as none: the header then shows the
  // general word for a marker, and there is no name to copy.
  content.title = title.isEmpty() ? common::viewMessage(this, "hmsel_marker") : title;
  content.copyName = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
  content.markerIconCode = record.icon;
  content.identifier = "home.selection.marker";
  if (options_.positionEditable) {
    content.extraAction = PanelAction{.icon = "edit_location_alt",
                                      .action = [this](QWidget*) { platform::runDetached(editMarkerCoordinates()); },
                                      .tooltip = common::viewMessage(this, "hmsel_enter_coordinates")};
  }
  content_ = new QWidget(this);
  auto* rows = new QVBoxLayout(content_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  panel_ = new SelectionPanel(std::move(content), content_);
  rows->addWidget(panel_);
  if (options_.authorNote && !options_.authorNote->isEmpty()) {
    rows->addWidget(new CompactNoteLine(*options_.authorNote, content_));
  }
  // currentActions() reads the record and the pins at this moment; later pin changes arrive
  // through the listener set up in the constructor.
  bar_ = new SheetActionBar(currentActions(), "marker", content_);
  // The feature tour and locator point at the marker's actions.
  anchorFeature(bar_, "home.selection.marker.actions");
  rows->addWidget(bar_);
  layout()->addWidget(content_);
  // Made after the sheet was shown, so it is shown by hand.
  content_->show();
}

// Gathers facts about the marker, lets markerSheetActions() decide which actions apply and in what
// order, and gives each one its icon, label and handler here. A new kind of action therefore needs
// both a rule there and a case here.
std::vector<SheetAction> MarkerSheetBody::currentActions() {
  const user_data::MarkerRecord& record = *options_.record;
  const common::GeoPoint point = record.position;
  // The two pin facts are taken from the live pins, so they are right just until a pin moves;
  // hence the refills of the bar.
  const MarkerSheetFacts facts{.iconId = record.icon,
                               .hasSid = record.sid.has_value(),
                               .onlineMarker = options_.isOnlineMarker,
                               .canReview = static_cast<bool>(options_.onReview),
                               .canOverride = static_cast<bool>(options_.onOverride),
                               .cameraPinAtMarker = pinWithinOneMetre(cameraPinLocation().value(), point),
                               .scenePinAtMarker = pinWithinOneMetre(scenePinLocation().value(), point)};
  const auto text = [this](std::string_view key) { return common::viewMessage(this, key); };
  // For a marker of the camera kind the model action turns into a camera position action with its
  // own icon, label, editor entry and height badge.
  const bool cameraKind = markerPinKind(record.icon) == common::HomeMapPinKind::camera;
  std::vector<SheetAction> actions;
  for (const MarkerSheetAction action : markerSheetActions(facts)) {
    switch (action) {
      case MarkerSheetAction::pinCamera:
        // Captures the point by value. A move of the marker rebuilds the bar, which gives the
        // handler the new point.
        actions.push_back({.icon = "photo_camera", .label = text("hmsel_pin_camera"), .id = "pinCamera",
                           .onTap = [point] { placeHomeMapPin(HomeMapPinKind::camera, point, {.checkRooftop = true}); }});
        break;
      case MarkerSheetAction::pinScene:
        // The record is read at the tap and not when the bar is made, so the pin gets the title as
        // it is then.
        actions.push_back({.icon = "landscape", .label = text("hmsel_pin_scene"), .id = "pinScene",
                           .onTap = [this, point] {
                             const user_data::MarkerRecord& marker = *options_.record;
                             placeHomeMapPin(HomeMapPinKind::scene, point,
                                             {.context = this, .sceneLabel = marker.title});
                             // A marker without a height, or with zero or less, leaves the saved
                             // scene height as it was.
                             if (const auto height = marker.height; height && *height > 0) saveSceneHeight(*height);
                             // Fills the bar again after the pin is placed, so that
                             // scenePinAtMarker is worked out from the new pin.
                             bar_->setActions(currentActions(), "marker");
                           }});
        break;
      case MarkerSheetAction::review:
        // The label depends on whether the marker has a model: an absent and an empty model text
        // both give the approve wording.
        actions.push_back({.icon = "verified",
                           .label = text(record.model.value_or("").empty() ? "text_approve" : "mreview_action"),
                           .id = "review", .onTap = options_.onReview});
        break;
      case MarkerSheetAction::override:
        actions.push_back({.icon = "tune", .label = text("hmsel_override"), .id = "override",
                           .onTap = options_.onOverride});
        break;
      case MarkerSheetAction::edit:
        // A tap opens the small editor over the map, a long press goes straight to the full editor
        // page with no special entry.
        actions.push_back({.icon = "edit", .label = text("action_edit"), .id = "edit",
                           .onTap = [this] { platform::runDetached(openMarkerQuickEdit()); },
                           .onLongPress = [this] { platform::runDetached(openMarkerEditorPage("")); }});
        break;
      case MarkerSheetAction::model:
        actions.push_back({.icon = cameraKind ? "height" : "token",
                           .label = text(cameraKind ? "me_card_camera_position" : "text_model"),
                           .id = "icon:62615",
                           .onTap = [this, cameraKind] {
                             platform::runDetached(openMarkerEditorPage(cameraKind ? "cameraPosition" : "model"));
                           },
                           .trailing = cameraKind ? cameraBaseHeightBadge(record) : SheetActionIconPainter{}});
        break;
      case MarkerSheetAction::move:
        actions.push_back({.icon = "open_with", .label = text("hmsel_move"), .id = "move",
                           .onTap = [this] { platform::runDetached(openMarkerMovePanel()); }});
        break;
      case MarkerSheetAction::copy:
        actions.push_back({.icon = "content_copy", .label = text("action_copy"), .id = "copy",
                           .onTap = [this] { platform::runDetached(copyMarkerFromSheet()); }});
        break;
      case MarkerSheetAction::selectAll:
        actions.push_back({.icon = "select_all", .label = text("text_select_all"), .id = "selectAll",
                           .onTap = [this] { platform::runDetached(runMarkerSelectAll()); }});
        break;
      case MarkerSheetAction::publish:
        actions.push_back({.icon = "public", .label = text("me_action_publish"), .id = "publish",
                           .onTap = [this] {
                             // Checked at the tap, as openMarkerEditorPage() itself doesn't look
                             // at `busy_`.
                             if (!busy_) platform::runDetached(openMarkerEditorPage("publish"));
                           }});
        break;
      case MarkerSheetAction::remove:
        // Passes false for a plain delete, which leaves the clipboard alone.
        actions.push_back({.icon = "delete", .label = text("action_delete"), .id = "delete",
                           .onTap = [this] { platform::runDetached(deleteMarkerFromSheet(false)); },
                           .destructive = true});
        break;
    }
  }
  return actions;
}

// `key` names a message with an {error} placeholder; the log line gets the key itself, so it reads
// the same in each language.
void MarkerSheetBody::showError(const std::string& key, const std::string& error) {
  platform::logLine("[markers] " + key + ": " + error);
  common::showSnackMessage(this, common::viewMessage(this, key, {{"error", error}}));
}

// Waits for the pending load, if there is one, before the record may be changed or copied. True
// means the caller can go on; false means the load failed, which the user has been told, or the
// body is gone.
QCoro::Task<bool> MarkerSheetBody::ensureEditableCopy() {
  if (!options_.pendingLoad) co_return true;
  QPointer<MarkerSheetBody> self(this);
  // Copied so that the function being awaited outlives the body.
  const auto load = options_.pendingLoad;
  try {
    co_await load();
  } catch (...) {
    if (self) common::showSnackMessage(self, QString::fromStdString(platform::describeError(std::current_exception())));
    co_return false;
  }
  co_return static_cast<bool>(self);
}

// Asks for new coordinates, starting from the current ones. The position is read after
// ensureEditableCopy(), since the load may have changed the record.
QCoro::Task<> MarkerSheetBody::editMarkerCoordinates() {
  if (busy_ || !options_.positionEditable) co_return;
  QPointer<MarkerSheetBody> self(this);
  if (!co_await ensureEditableCopy() || !self) co_return;
  const common::GeoPoint initial = options_.record->position;
  const std::optional<common::GeoPoint> point = co_await showCoordinateEntry(this, initial);
  if (!self || !point) co_return;
  co_await applyCoordinates(*point);
}

// Shows the new position before it is stored and takes it back if the save fails. Moving from A to
// B, the header shows B at once; after an error it shows A again with a message, and after success
// the map follows to B.
QCoro::Task<> MarkerSheetBody::applyCoordinates(common::GeoPoint point) {
  QPointer<MarkerSheetBody> self(this);
  // Holding the shared record keeps it alive for the save and for putting the old position back,
  // even when the body is destroyed meanwhile.
  const auto record = options_.record;
  const common::GeoPoint old = record->position;
  // Set before the save starts, so a second change can't begin from a position that may still be
  // undone.
  busy_ = true;
  record->position = point;
  rebuild();
  const auto save = options_.onSave;
  try {
    if (save) co_await save(*record);
  } catch (...) {
    const std::string error = platform::describeError(std::current_exception());
    // The marker stays where it was stored.
    record->position = old;
    // The record has been put back either way; the flag, the widgets and the message need a living
    // body.
    if (self) {
      busy_ = false;
      rebuild();
      showError("hmsel_could_not_save_marker", error);
    }
    co_return;
  }
  // Done before the check for the body: the marker is stored at its new point even if the sheet
  // was closed, so the map must follow.
  applyMovedMarkerPoint(old, point);
  if (!self) co_return;
  busy_ = false;
  common::showSnackMessage(self, common::viewMessage(self, "hmsel_marker_moved_to", {{"point", common::pointText(point)}}));
}

// Deletes the marker, or deactivates it when the user picks that and a handler exists. `cut` also
// puts a copy on the clipboard. A record without a sid is not stored, so there is nothing to
// delete.
QCoro::Task<> MarkerSheetBody::deleteMarkerFromSheet(bool cut) {
  if (!options_.record->sid || busy_) co_return;
  QPointer<MarkerSheetBody> self(this);
  // A cut needs the full record for its copy, so it waits for the pending load and is refused for
  // an online marker. A plain delete skips this whole condition.
  if (cut && (options_.isOnlineMarker || !co_await ensureEditableCopy() || !self)) co_return;
  const auto record = options_.record;
  const bool withDeactivate = static_cast<bool>(options_.onDeactivate);
  const std::optional<MarkerDeleteChoice> choice =
      co_await showMarkerDeleteDialog(this, record->title, withDeactivate);
  if (!self || !choice) co_return;
  // The choice counts as deactivating just when a handler for it was given; otherwise the delete
  // handler runs.
  const bool deactivating = *choice == MarkerDeleteChoice::deactivate && withDeactivate;
  // Taken out of the options before the wait, because the options go away with the body.
  const RecordAction run = deactivating ? options_.onDeactivate : options_.onDelete;
  const auto dismiss = options_.onDismiss;
  // Cleared again on failure, so the user can retry. After success it stays set while the sheet is
  // being dismissed.
  busy_ = true;
  // A deactivated marker stays on the backend, so a cut keeps no copy of it.
  if (cut && !deactivating) user_data::copyMarkerToClipboard(*record);
  try {
    if (run) co_await run(*record);
  } catch (...) {
    if (self) {
      busy_ = false;
      showError("hmsel_could_not_delete_marker", platform::describeError(std::current_exception()));
    }
    co_return;
  }
  // Passes no name, as there is no saved marker to report.
  if (self && dismiss) dismiss(std::nullopt);
}

// Selects the user's own markers in view that match the chosen scope. Needs a stored marker of the
// user's, because its icon is what the icon and category scopes compare with.
QCoro::Task<> MarkerSheetBody::runMarkerSelectAll() {
  if (busy_ || !options_.record->sid || options_.isOnlineMarker) co_return;
  QPointer<MarkerSheetBody> self(this);
  const std::optional<MarkerSelectionScope> scope = co_await showMarkerSelectionMenu(this);
  if (!self || !scope) co_return;
  const auto centre = homeMapCamera().currentCameraTarget();
  const auto zoom = homeMapCamera().currentCameraZoom();
  std::vector<std::string> sids;
  // Without a known camera there is no visible area; `sids` then stays empty and the user is told
  // that nothing was found.
  if (centre && zoom) {
    // The size of the whole window stands for the map's, as the sheet itself covers just a part of
    // it.
    const QSize viewport = window()->size();
    const common::GeoBox box = visibleMapBounds(*centre, viewport.width(), viewport.height(), *zoom, 0);
    std::vector<common::StoredMarkerRow> items;
    std::set<std::string> hiddenTags;
    try {
      // Reads at most kSelectAllLimit rows, so in a very full area the selection can be smaller
      // than what lies in the box.
      items = co_await common::queryUserDataItemsInBox(kSelectAllLimit, box);
      hiddenTags = co_await common::loadHiddenMarkerTags();
    } catch (...) {
      if (self) common::showSnackMessage(self, QString::fromStdString(platform::describeError(std::current_exception())));
      co_return;
    }
    if (!self) co_return;
    std::vector<MarkerSelectionCandidate> candidates;
    for (const auto& item : items) {
      const nlohmann::json data = common::markerDataMap(item);
      const auto position = common::readItemPosition(item, data);
      // The position read from the marker's data is held against the box once more. Markers
      // without a position and those with a hidden tag are left out, so what the user has hidden
      // isn't selected unseen.
      if (!position || !insideBox(*position, box) || hiddenByTag(data, hiddenTags)) continue;
      candidates.push_back({item.sid, common::markerIconId(item, data)});
    }
    sids = markersMatchingScope(candidates, *scope, options_.record->icon);
  }
  if (sids.empty()) {
    common::showSnackMessage(this, common::viewMessage(this, "marker_bulk_no_visible"));
    co_return;
  }
  // The text and the window are taken before the selection changes, since that can remove this
  // sheet; nothing after selectMarkerSids() uses the body.
  const QString announcement =
      common::viewMessage(this, "marker_bulk_selected_more", {{"count", static_cast<std::int64_t>(sids.size())}});
  const QPointer<QWidget> window(this->window());
  selectMarkerSids(sids);
  if (window) common::showSnackMessage(window, announcement, std::nullopt, std::chrono::seconds(2));
}

// Puts the marker on the clipboard, closes the sheet and switches the map to pasting. The pending
// load comes first, so that the copy is made from the loaded record.
QCoro::Task<> MarkerSheetBody::copyMarkerFromSheet() {
  if (busy_) co_return;
  QPointer<MarkerSheetBody> self(this);
  if (!co_await ensureEditableCopy() || !self) co_return;
  user_data::copyMarkerToClipboard(*options_.record);
  // Copied out because dismissing may destroy the body and its options while the function is still
  // running.
  const auto dismiss = options_.onDismiss;
  if (dismiss) dismiss(std::nullopt);
  // The home page then lists the copied markers to paste.
  enterPasteMode();
}

// Opens the small editor on the same shared record, so its changes show in this body without being
// passed back.
QCoro::Task<> MarkerSheetBody::openMarkerQuickEdit() {
  if (busy_) co_return;
  QPointer<MarkerSheetBody> self(this);
  if (!co_await ensureEditableCopy() || !self) co_return;
  const auto record = options_.record;
  const auto save = options_.onSave;
  // The callbacks are made before the editor exists, so they share this holder, which is filled
  // once it is built. The QPointer inside turns null when the editor is destroyed.
  auto sheet = std::make_shared<QPointer<QWidget>>();
  const QWidget* context = this;
  auto shown = common::showAppBottomSheet(this, [=]() -> QWidget* {
    auto* editor = new MarkerQuickEditSheet(
        record, [sheet] { common::closeSheetOrPop(*sheet); },
        [save](user_data::MarkerRecord edited) -> QCoro::Task<> {
          if (save) co_await save(std::move(edited));
        },
        [sheet, self]() -> QCoro::Task<> {
          // The small editor is closed first, then the full page is opened by this body, whose
          // navigator and options it needs; if the body is gone, nothing more opens.
          common::closeSheetOrPop(*sheet);
          if (self) co_await self->openMarkerEditorPage("");
        },
        context);
    *sheet = editor;
    return editor;
  });
  co_await std::move(shown);
  // The editor changed the record in place, so the title in the header may be out of date by now.
  if (self) rebuild();
}

// Lets the user drag the marker to a new point and turn its model. The position is held back until
// it is stored, while a rotation goes straight into the shared record.
QCoro::Task<> MarkerSheetBody::openMarkerMovePanel() {
  if (busy_) co_return;
  QPointer<MarkerSheetBody> self(this);
  if (!co_await ensureEditableCopy() || !self) co_return;
  const auto record = options_.record;
  const common::GeoPoint position = record->position;
  const auto save = options_.onSave;
  const std::string pinId = options_.mapMarkerId;
  auto panel = std::make_shared<QPointer<QWidget>>();
  // Empty until the marker is first dragged. Shared because the move and save callbacks both use
  // it after this function has handed them on.
  auto moved = std::make_shared<std::optional<common::GeoPoint>>();
  MarkerMovePanel::Options options{
      .pinId = pinId,
      .startPoint = position,
      .onMoved = [moved](const common::GeoPoint& point, const common::GeoPoint&) { *moved = point; },
      .onSave = [record, save, moved]() -> QCoro::Task<> {
        // The sheet's marker takes the move only once it is stored, so a
        // failed save leaves it where it stands.
        user_data::MarkerRecord copy = *record;
        // Without a drag the copy keeps the record's position, so saving after turning the model
        // alone stores the new rotation at the old point.
        if (*moved) copy.position = **moved;
        // An exception here leaves through the callback to the panel, and the assignment to the
        // shared record below is skipped.
        if (save) co_await save(copy);
        *record = std::move(copy);
      },
      .onDone = [panel](nlohmann::json) { common::closeSheetOrPop(*panel); },
      .hasPlacedModel = hasPlacedModel(record->model.value_or("")),
      .startRotation = record->modelRotate,
      .onRotate = [record](double degrees) { record->modelRotate = degrees; },
      // Resizing rewrites the model text, which the model builder does; until
      // it is there the panel offers no size handles.
      .onScale = {},
      .onCancel = [record, start = record->modelRotate] { record->modelRotate = start; },
      .clearHomeSelection = [] { clearHomeSelection(); }};
  const QWidget* context = this;
  auto shown = common::showAppBottomSheet(this, [=]() -> QWidget* {
    // The options are copied into the panel together with their callbacks, which hold the record
    // themselves and so don't depend on this function's locals.
    auto* built = new MarkerMovePanel(options, context);
    *panel = built;
    return built;
  });
  co_await std::move(shown);
  // Brings the header and the bar in line with the stored move; after a cancel the record has its
  // old rotation again.
  if (self) rebuild();
}

// Pushes the full editor page with the record as JSON. `entry` tells the page where to start: this
// file passes "model", "cameraPosition", "publish", or an empty text for none.
QCoro::Task<> MarkerSheetBody::openMarkerEditorPage(std::string entry) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(this);
  // The page is found by name, so the route may be absent from the registry; the user is then told
  // it isn't available instead of a push to an unknown route.
  if (navigator == nullptr || !navigator->routeRegistry().contains(kMarkerEditorRoute)) {
    common::showSnackMessage(this, common::viewMessage(this, "home_not_available"));
    co_return;
  }
  QPointer<MarkerSheetBody> self(this);
  // A reference into the shared record, used just to build the arguments before the wait.
  const user_data::MarkerRecord& record = *options_.record;
  // A record that is not stored yet sends null as its sid, so the key is present in both cases.
  nlohmann::json arguments{{"sid", record.sid ? nlohmann::json(*record.sid) : nlohmann::json()},
                           {"record", nlohmann::json(user_data::markerToJson(record))},
                           {"entry", entry}};
  const nlohmann::json result = co_await navigator->pushNamed(kMarkerEditorRoute, std::move(arguments));
  if (!self) co_return;
  // A result with a text under "name" closes the sheet and passes that name on: {"name": "Mill"}
  // dismisses with "Mill". Anything else, such as null after going back, leaves the sheet open.
  if (result.is_object() && result.contains("name") && result.at("name").is_string() && options_.onDismiss) {
    options_.onDismiss(result.at("name").get<std::string>());
  }
}

}  // namespace orvane::map
