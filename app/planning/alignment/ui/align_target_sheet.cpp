/*
 * Runs a bottom sheet that searches for alignment targets around the map's centre, lists them, and
 * lets the user look at one on the map or pin the scene to it. A search fills targets_; text, type
 * and sort choices filter that stored result in rebuildList, while a new radius or a large enough
 * map move starts another search. Searches are coroutines, and a generation counter lets the
 * latest one win. showAlignTargetsSheet replaces a sheet that is already open, waits until the new
 * one closes and returns the pick, if there was one.
 */
#include "planning/alignment/ui/align_target_sheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>
#include <utility>

#include "base/json_parse.h"
#include "common/context/ports.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/alignment_preferences.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/align_target_row.h"
#include "planning/alignment/ui/alignment_filter_bars.h"
#include "planning/alignment/ui/alignment_search_fields.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"

namespace orvane::planning {

namespace {

constexpr int kMaxWidth = 640;
constexpr double kShowZoom = 13;
constexpr std::chrono::milliseconds kLowering{220};
// How far below its lowest extent a drag must pull the sheet to close it.
constexpr double kCloseOvershoot = 0.1;

// Returns a reference to the one shared pointer, so callers can also assign through it; null while
// no sheet is registered.
AlignTargetSheet*& openSheet() {
  static AlignTargetSheet* sheet = nullptr;
  return sheet;
}

// The stored types: the JSON text of a list of names, else a native string list.
std::optional<std::vector<std::string>> readStoredTypes(const platform::Preferences& prefs) {
  if (const std::optional<std::string> text = prefs.getString(kPrefAlignTargetTypes)) {
    const nlohmann::json list = base::parseJsonOrDiscarded(*text);
    // One element that is not a string rejects the whole list: ["a", 3] falls through to the
    // native string list instead of making get() throw.
    if (list.is_array() && std::ranges::all_of(list, [](const nlohmann::json& e) { return e.is_string(); })) {
      return list.get<std::vector<std::string>>();
    }
  }
  return prefs.getStringList(kPrefAlignTargetTypes);
}

map::HomeMapCamera& mapCamera() { return map::homeMapCamera(); }

}  // namespace

AlignTargetSheet::AlignTargetSheet(AlignTargetSheetInputs inputs, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      extent_(inputs_.initialExtent),
      extentToStore_(inputs_.initialExtent),
      scenePin_(inputs_.scenePin),
      lowering_({kLowering, platform::ui::curves::easeOutCubic}) {
  setObjectName(QStringLiteral("alignTargetSheet"));
  setAttribute(Qt::WA_StyledBackground, false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 0, 12, 0);
  column->setSpacing(8);
  handle_ = new SheetDragHandle(this);
  // The handle's mouse events are handled in eventFilter, which turns them into drags of the
  // sheet.
  handle_->installEventFilter(this);
  handle_->setCursor(Qt::SizeVerCursor);
  column->addWidget(handle_);
  // The chooser's column: title, search, types, list and, signed out, the
  // landmarks note. Title and note sit 4 further in than the sheet's 12.
  title_ = new QLabel(alignText(parent, "align_choose_target"), this);
  title_->setObjectName(QStringLiteral("alignTargetChooserTitle"));
  QFont titleFont = platform::ui::Theme::of(this).font();
  titleFont.setPixelSize(16);
  titleFont.setWeight(QFont::DemiBold);
  title_->setFont(titleFont);
  title_->setContentsMargins(4, 0, 4, 0);
  column->addWidget(title_);
  search_ = buildAlignTargetSearchField(parent, [this](const QString& text) { setSearchText(text); }, this);
  column->addWidget(search_);
  filterHost_ = new QVBoxLayout;
  filterHost_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(filterHost_);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* listHost = new QWidget(scroll_);
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(0, 0, 0, 8);
  list_->setSpacing(0);
  // The rows keep their height; the list scrolls instead.
  list_->setSizeConstraint(QLayout::SetMinimumSize);
  scroll_->setWidget(listHost);
  column->addWidget(scroll_, 1);
  signInNote_ = new QLabel(alignText(parent, "align_signin_landmarks"), this);
  signInNote_->setObjectName(QStringLiteral("alignSignInLandmarksNote"));
  QFont noteFont = platform::ui::Theme::of(this).font();
  noteFont.setPixelSize(12);
  signInNote_->setFont(noteFont);
  signInNote_->setContentsMargins(4, 4, 4, 4);
  column->addWidget(signInNote_);
  // Each animation step maps its value onto the way from the starting extent to the show extent;
  // at 0.5 the sheet stands midway between the two.
  loweringListener_ = lowering_.addListener([this] {
    setExtent(platform::ui::Animation::lerp(loweringFrom_, kAlignTargetSheetShowExtent, lowering_.value()));
  });
  // The sheet sets its own geometry, so it has to hear of the host's resizes to stay at the bottom
  // centre.
  if (parent != nullptr) parent->installEventFilter(this);
  // Filter bar and list are built with the initial choices first; start() then reads the stored
  // ones, rebuilds the bar and begins the first search.
  rebuildFilters();
  rebuildList();
  start();
}

AlignTargetSheet::~AlignTargetSheet() {
  // Dropped first, so that no outside change calls into a sheet that is being destroyed.
  listeners_.clear();
  // Deletion can come after a newer sheet has registered itself, and that entry must not be wiped.
  if (openSheet() == this) openSheet() = nullptr;
}

void AlignTargetSheet::start() {
  user_data::AccountService& account = user_data::accountService();
  listeners_.push_back(account.listeners().addListener([this] { updateSignInNote(); }));
  updateSignInNote();
  listeners_.push_back(mapCamera().cameraMoveRevisionChanges().addListener([this] { onMapMoved(); }));
  // A moved scene pin changes just the row at the top of the list, so the found targets are kept
  // and no search is made.
  listeners_.push_back(map::scenePinLocation().addListener([this] {
    scenePin_ = map::scenePinLocation().value();
    rebuildList();
  }));
  const platform::Preferences& prefs = platform::Preferences::instance();
  const std::optional<std::int64_t> radius = prefs.getInt(kPrefAlignTargetRadiusKm);
  // Preferences that were never stored go in as empty optionals, which leaves the defaults to
  // alignTargetSheetChoices.
  choices_ = alignTargetSheetChoices(radius ? std::optional<long long>(*radius) : std::nullopt, readStoredTypes(prefs),
                                     prefs.getString(kPrefAlignTargetSort));
  rebuildFilters();
  platform::runDetached(search(false));
}

void AlignTargetSheet::updateSignInNote() {
  // Landmarks come from the cloud backend: signed out, the list has none.
  signInNote_->setVisible(!user_data::accountService().currentUser().has_value());
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  title_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  signInNote_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
}

// Takes the first centre that is known: the one from the last map move or shown target, the
// attached map's camera, the scene pin, the camera pin, then the device position. Without a device
// lookup it falls back to a default-constructed point.
common::GeoPoint AlignTargetSheet::searchCentre() const {
  if (centre_) return *centre_;
  const map::HomeMapCamera& camera = mapCamera();
  if (camera.attachedMapView() != nullptr && camera.currentCameraTarget()) return *camera.currentCameraTarget();
  if (scenePin_) return *scenePin_;
  if (inputs_.cameraPin) return *inputs_.cameraPin;
  const auto& fallback = common::context::mapStartServicesPort.get().deviceLatLngOrDemo;
  return fallback ? fallback() : common::GeoPoint{};
}

// A silent search leaves the old rows in place until its result arrives; otherwise the spinner
// replaces them at once.
QCoro::Task<> AlignTargetSheet::search(bool silent) {
  // Marks this search as the newest. If search 1 is still waiting when a new radius starts search
  // 2, search 1 later finds 1 != 2 and drops its result.
  const int generation = ++generation_;
  // Fixed before the wait, because centre_ can change meanwhile and lastCentre_ must name the
  // place this result belongs to.
  const common::GeoPoint centre = searchCentre();
  if (!silent) {
    loading_ = true;
    rebuildList();
  }
  // The sheet may be deleted during the wait, so no member may be touched after it until this
  // pointer has been tested.
  QPointer<AlignTargetSheet> self(this);
  std::vector<AlignTargetCandidate> found;
  std::optional<std::string> failure;
  try {
    // A missing query is turned into a failed search, so it ends in the same message and clears
    // the spinner.
    if (!inputs_.query) throw std::runtime_error("no target search");
    // The radius choice is in kilometres and the query takes metres: 5 becomes 5000.
    QCoro::Task<std::vector<AlignTargetCandidate>> asking = inputs_.query(radiusKm() * 1000.0, centre);
    found = co_await std::move(asking);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!self || self->closed_ || generation != self->generation_) co_return;  // overtaken or closed
  // An overtaken search has returned above without touching the spinner, which leaves it to the
  // newest search to clear it, whether that succeeds or fails.
  loading_ = false;
  // After a failure the earlier targets and lastCentre_ stay, so the list shows the previous
  // result again and the next map move is measured from there.
  if (failure) {
    platform::logLine("[align] target search failed: " + *failure);
    common::showSnackMessage(this, alignText(this, "align_search_failed", {{"error", *failure}}));
  } else {
    lastCentre_ = centre;
    targets_ = std::move(found);
  }
  rebuildList();
}

void AlignTargetSheet::onMapMoved() {
  // Moves during a visible search are dropped, so they neither change the centre nor start a
  // second search.
  if (loading_ || closed_) return;
  const map::HomeMapCamera& camera = mapCamera();
  if (const std::optional<common::GeoPoint> target = camera.currentCameraTarget()) centre_ = *target;
  // centre_ follows the map even when no search is due. lastCentre_ stays where it was, so many
  // small moves add up until together they are far enough.
  if (lastCentre_ && centre_ && !alignTargetMoveNeedsSearch(lastCentre_, *centre_, radiusKm())) return;
  platform::runDetached(search(true));
}

// Filters a copy of the full result, so a type switched off can come back without another search.
std::vector<AlignTargetCandidate> AlignTargetSheet::visibleTargets() const {
  return visibleAlignTargets(targets_, searchText_, choices_.types, choices_.sort);
}

// Looks through all found targets, including those the search text or the type filter hides.
std::optional<AlignTargetCandidate> AlignTargetSheet::targetUnderScenePin() const {
  if (!scenePin_) return std::nullopt;
  return alignTargetUnderScenePin(targets_, *scenePin_, alignText(this, "pin_label_scene").toStdString());
}

void AlignTargetSheet::toggleType(AlignTargetSource source) {
  // Works on a copy, so refusing to remove the last type leaves the current choice untouched.
  std::set<AlignTargetSource> types = choices_.types;
  // erase() returns how many it removed; 0 means the type was off, and it is switched on instead.
  if (!types.erase(source)) types.insert(source);
  if (types.empty()) return;  // at least one type stays shown
  choices_.types = std::move(types);
  std::vector<nlohmann::json> names;
  // Walking the fixed order makes the stored list independent of how the set sorts its members.
  // The result is JSON text, the form readStoredTypes tries first.
  for (const AlignTargetSource shown : kAlignTargetTypeOrder) {
    if (choices_.types.contains(shown)) names.emplace_back(alignTargetSourceName(shown));
  }
  platform::Preferences::instance().setString(kPrefAlignTargetTypes, nlohmann::json(names).dump());
  rebuildFilters();
  rebuildList();
}

void AlignTargetSheet::chooseSort(AlignTargetSort sort) {
  // Choosing the current order again costs neither a write nor a rebuild.
  if (sort == choices_.sort) return;
  choices_.sort = sort;
  platform::Preferences::instance().setString(kPrefAlignTargetSort, alignTargetSortName(sort));
  rebuildFilters();
  rebuildList();
}

void AlignTargetSheet::chooseRadius(int radiusKm) {
  if (radiusKm == choices_.radiusKm) return;
  choices_.radiusKm = radiusKm;
  platform::Preferences::instance().setInt(kPrefAlignTargetRadiusKm, radiusKm);
  rebuildFilters();
  // Targets outside the old radius were never fetched, so this choice needs a new search where
  // type and sort do not.
  platform::runDetached(search(false));
}

void AlignTargetSheet::setSearchText(const QString& text) {
  searchText_ = text.toStdString();
  rebuildList();
}

// Selects the target and moves the map there without placing a pin or closing the sheet.
void AlignTargetSheet::showTargetOnMap(const AlignTargetCandidate& target) {
  selectedId_ = target.id;
  map::HomeMapCamera& camera = mapCamera();
  // Zooms in to at least 13 but never out: 10 becomes 13, 16 stays 16, and an unknown zoom counts
  // as 13.
  const double zoom = std::max(camera.currentCameraZoom().value_or(kShowZoom), kShowZoom);
  // The sheet is just ever lowered here, to uncover the map; one already at or below the show
  // extent stays put.
  if (extent_ > kAlignTargetSheetShowExtent && parentWidget() != nullptr) {
    loweringFrom_ = extent_;
    lowering_.setValue(0);
    lowering_.forward();
  }
  // The map's arrival there is no reason to search again.
  lastCentre_ = target.point;
  centre_ = target.point;
  // Both centres are set before this call, so a move reported during it is already compared with
  // the new place.
  camera.moveCamera({.target = target.point, .zoom = zoom});
  rebuildList();
}

void AlignTargetSheet::chooseTarget(const AlignTargetCandidate& target) {
  map::placeHomeMapPin(common::HomeMapPinKind::scene, target.point,
                       map::PinPlacementOptions{.context = this, .sceneLabel = target.title});
  map::saveSceneHeight(alignTargetSceneHeight(target));
  // With no ground elevation for the target, the setter is not called at all.
  if (const std::optional<double> ground = alignTargetGroundElevation(target)) map::setSceneGroundElevation(*ground);
  // Must come before close(), which wakes the caller waiting for the pick.
  if (inputs_.onPick) inputs_.onPick(target);
  close();
}

// The scene pin already stands on this target, so it is reported without placing the pin again.
void AlignTargetSheet::chooseScenePinTarget() {
  const std::optional<AlignTargetCandidate> target = targetUnderScenePin();
  if (!target) return;
  if (inputs_.onPick) inputs_.onPick(*target);
  close();
}

void AlignTargetSheet::dragToExtent(double extent) {
  // A running lowering would otherwise keep pulling the sheet away from the pointer.
  lowering_.stop();
  setExtent(std::clamp(extent, kAlignTargetSheetMinExtent, kAlignTargetSheetMaxExtent));
}

// Drags and the lowering animation both end up here. The extent to store is kept apart from the
// shown one, since rememberedAlignTargetExtent decides what a change does to it.
void AlignTargetSheet::setExtent(double extent) {
  extent_ = extent;
  extentToStore_ = rememberedAlignTargetExtent(extentToStore_, extent);
  placeInHost();
}

void AlignTargetSheet::close() {
  if (closed_) return;
  // Set before anything else, so a second close() from the callback below returns at once and a
  // pending search gives up.
  closed_ = true;
  listeners_.clear();
  lowering_.stop();
  // The stored extent is never below 0.4, so a sheet remembered at 0.25 would open at 0.4 next
  // time.
  platform::Preferences::instance().setDouble(kPrefAlignTargetSheetExtent,
                                              std::clamp(extentToStore_, 0.4, kAlignTargetSheetMaxExtent));
  hide();
  // The callback is moved out before it runs, as it may resume the code waiting for the sheet.
  if (auto closed = std::move(onClosed_)) closed();
  if (entry_.isMounted()) {
    entry_.remove();
  } else {
    // Deferred, because close() can be running inside one of the sheet's own event handlers.
    deleteLater();
  }
}

void AlignTargetSheet::showIn(platform::ui::OverlayHost& host) {
  entry_ = host.insert(this, platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  placeInHost();
  show();
}

// In a host of 1000 × 800 with extent 0.5 the sheet is 640 × 400: the width is capped, the height
// follows the extent.
QSize AlignTargetSheet::sizeHint() const {
  const QWidget* host = parentWidget();
  if (host == nullptr) return {420, 360};
  return {std::min(host->width(), kMaxWidth), static_cast<int>(host->height() * extent_)};
}

void AlignTargetSheet::placeInHost() {
  const QWidget* host = parentWidget();
  if (host == nullptr) return;
  const QSize size = sizeHint();
  // For that same host x is (1000 - 640) / 2 = 180 and y is 800 - 400 = 400, so the lower edge
  // sits on the host's.
  setGeometry((host->width() - size.width()) / 2, host->height() - size.height(), size.width(), size.height());
}

bool AlignTargetSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    placeInHost();
  } else if (watched == handle_ && parentWidget() != nullptr) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        dragging_ = true;
        // Global coordinates are needed because the handle moves along with the sheet, which would
        // shift local ones during the drag.
        dragStartY_ = static_cast<QMouseEvent*>(event)->globalPosition().y();
        dragStartExtent_ = extent_;
        draggedTo_ = extent_;
        return true;
      case QEvent::MouseMove:
        if (dragging_) {
          const double height = std::max(1, parentWidget()->height());
          const double y = static_cast<QMouseEvent*>(event)->globalPosition().y();
          // Pulling down makes the sheet smaller: in a host 800 high, 80 px down from 0.5 gives
          // 0.5 - 80 / 800 = 0.4. draggedTo_ stays unclamped, unlike the shown extent, so the
          // release can tell how far below the minimum the pull went.
          draggedTo_ = dragStartExtent_ - (y - dragStartY_) / height;
          dragToExtent(draggedTo_);
        }
        return true;
      case QEvent::MouseButtonRelease:
        // Pulled well below its lowest extent, the sheet goes away.
        if (dragging_ && draggedTo_ < kAlignTargetSheetMinExtent - kCloseOvershoot) close();
        dragging_ = false;
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AlignTargetSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AlignTargetSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  QPainterPath shape;
  // The half-pixel inset centres the 1 px border on whole pixels, which keeps its straight edges
  // sharp.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 20);  // the lower corners fall outside
  shape.addRoundedRect(box, 20, 20);
  painter.fillPath(shape, colours.surface);
  painter.setPen(QPen(colours.border, 1));
  painter.drawPath(shape);
}

// Replaces the bar by one showing the current choices. The old bar is hidden at once but deleted
// later, since the call often comes from one of its own callbacks.
void AlignTargetSheet::rebuildFilters() {
  if (filters_ != nullptr) {
    filterHost_->removeWidget(filters_);
    filters_->hide();
    filters_->deleteLater();
  }
  filters_ = new AlignTargetFilterBar(
      choices_.sort, [this](AlignTargetSort sort) { chooseSort(sort); }, choices_.radiusKm,
      [this](int radius) { chooseRadius(radius); }, choices_.types,
      [this](AlignTargetSource source) { toggleType(source); }, this);
  filterHost_->addWidget(filters_);
}

void AlignTargetSheet::rebuildList() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();  // gone at once; deleted once its own event (a tap on it) has ended
      widget->deleteLater();
    }
    // takeAt() hands the layout item over to the caller; deleting it does not delete the widget.
    delete item;
  }
  // These pointers refer to widgets that are now due for deletion, so they are reset before any
  // early return.
  rows_.clear();
  scenePinRow_ = nullptr;
  note_ = nullptr;
  progress_ = nullptr;
  QWidget* host = list_->parentWidget();
  if (loading_) {
    progress_ = new common::LoadingSpinner(std::nullopt, 4, {}, host);
    progress_->setObjectName(QStringLiteral("alignTargetsLoading"));
    list_->addStretch(1);
    list_->addWidget(progress_, 0, Qt::AlignCenter);
    list_->addStretch(1);
    return;
  }
  const std::vector<AlignTargetCandidate> visible = visibleTargets();
  // Also reached when filters hide everything that was found; the scene pin's row is then left out
  // as well.
  if (visible.empty()) {
    note_ = buildNoTargetsNote(this, host);
    list_->addWidget(note_);
    list_->addStretch(1);
    return;
  }
  if (const std::optional<AlignTargetCandidate> under = targetUnderScenePin()) {
    scenePinRow_ = AlignTargetRow::selectionRow(*under, [this] { chooseScenePinTarget(); }, host);
    list_->addWidget(scenePinRow_);
    // The pin's row counts as a row too, so when present it is the first entry of rows_, ahead of
    // the targets.
    rows_.push_back(scenePinRow_);
  }
  for (const AlignTargetCandidate& target : visible) {
    // The callbacks copy the target, because `visible` is gone by the time a row is tapped.
    auto* row = new AlignTargetRow(
        target, selectedId_ == target.id, [this, target] { showTargetOnMap(target); },
        [this, target] { chooseTarget(target); }, host);
    list_->addWidget(row);
    rows_.push_back(row);
  }
  // Takes up the spare height, so a short list stays at the top.
  list_->addStretch(1);
}

QCoro::Task<std::optional<AlignTargetCandidate>> showAlignTargetsSheet(const QWidget* context,
                                                                       AlignTargetQuery query) {
  platform::ui::OverlayHost* host = context != nullptr ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  if (host == nullptr) {
    platform::logLine("alignTargets: no Scaffold above the align page context");
    co_return std::nullopt;
  }
  // Closing the earlier sheet also completes its waiting caller, which then gets no pick from it.
  if (AlignTargetSheet* open = openSheet()) open->close();
  AlignTargetSheetInputs inputs;
  inputs.cameraPin = map::cameraPinLocation().value();
  inputs.scenePin = map::scenePinLocation().value();
  inputs.initialExtent = readAlignTargetSheetExtent();
  // Shared between this coroutine and the sheet's callback, so the pick can still be read after
  // the sheet is gone.
  auto picked = std::make_shared<std::optional<AlignTargetCandidate>>();
  inputs.onPick = [picked](const AlignTargetCandidate& target) { *picked = target; };
  inputs.query = std::move(query);
  platform::Completer<void> closed;
  auto* sheet = new AlignTargetSheet(std::move(inputs), host);
  // Set before the sheet is shown, so no way of closing it can leave the wait below hanging.
  sheet->setOnClosed([closed] { closed.complete(); });
  openSheet() = sheet;
  sheet->showIn(*host);
  co_await closed;
  // Still empty when the sheet was closed by Escape, by a drag or by a newer sheet.
  co_return std::as_const(*picked);
}

AlignTargetSheet* openAlignTargetSheetForTesting() { return openSheet(); }

}  // namespace orvane::planning
