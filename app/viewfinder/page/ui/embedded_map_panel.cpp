/*
 * Puts a home map at the bottom of a viewfinder page to move the camera pin with, and handles the
 * drag of the depth-of-field panel. Free functions change the page's state, while a controller
 * object, a child of the page, holds what outlasts one call: the mounted panel, the timers and the
 * drag timing. Opening saves the home map's camera and mounts the panel; a later event loop turn
 * expands and recentres it. Closing starts a delay, after which the panel is removed and the saved
 * camera restored. syncPagePanels carries the changed state to the page's body.
 */
#include "viewfinder/page/ui/embedded_map_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "common/geo/geo_point.h"
#include "common/widgets/controls/shared_controls.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/surface/home_map_host.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/camera_nudge.h"
#include "viewfinder/page/core/viewfinder_body_layout.h"
#include "viewfinder/page/ui/depth_of_field_controls.h"
#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr int kEdgeHeight = 22;
// The pitch of the pad's grid: the button's size plus a 2 px gap.
constexpr int kPadButton = common::RoundIconButton::kSize + 2;
constexpr int kMargin = 10;

// The process-wide embedded map zoom; a street-level view before one is stored.
constexpr double kDefaultEmbeddedMapZoom = 16;
double processMapZoom() { return viewfinderSettingValues().embeddedMapZoom.value().value_or(kDefaultEmbeddedMapZoom); }
void nudgeCamera(ViewfinderPage& page, double east, double north);

// Returned by reference so that setPanelDragClock can replace the clock in place.
PanelDragClock& dragClock() {
  static PanelDragClock clock = [] { return std::chrono::steady_clock::now(); };
  return clock;
}

// The strip at the panel's top edge with its handle; reports vertical drags.
class PanelEdge : public QWidget {
 public:
  // Takes a pointer to the panel's callback, not a copy, so a callback replaced by setParams is
  // reached without wiring the strip again.
  PanelEdge(std::function<void(double)>* onDrag, QWidget* parent) : QWidget(parent), onDrag_(onDrag) {
    setObjectName("embeddedMapEdge");
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::of(this).colors().background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(common::withOpacity(Theme::of(this).colors().dimText, 0.6));
    painter.drawRoundedRect(QRectF((width() - 44) / 2.0, (height() - 5) / 2.0, 44, 5), 3, 3);
  }
  // Positions are global because the strip moves with the panel's top edge during the drag; local
  // ones would shift under the pointer.
  void mousePressEvent(QMouseEvent* event) override { last_ = event->globalPosition().y(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    const double y = event->globalPosition().y();
    // Reports the step since the last event, not since the press: a pointer going from y 500 to
    // 490 reports -10.
    if (*onDrag_) (*onDrag_)(y - last_);
    last_ = y;
  }

 private:
  std::function<void(double)>* onDrag_;
  double last_ = 0;
};

// The page's panels: the map panel while mounted, its timers and the
// bottom panel's drag timing. A child of the page.
class PagePanelsController : public QObject {
 public:
  // The object name is the key by which of() and embeddedMapPanelOf find this controller, so the
  // three must agree.
  explicit PagePanelsController(ViewfinderPage* page) : QObject(page), page_(page) {
    setObjectName("viewfinderPagePanels");
    removal_.setSingleShot(true);
    removal_.setInterval(kMapPanelRemovalDelay);
    connect(&removal_, &QTimer::timeout, this, [this] { removalDue(); });
    recentre_.setSingleShot(true);
    recentre_.setInterval(kMapRecentreRetryDelay);
    connect(&recentre_, &QTimer::timeout, this, [this] { recentreStep(); });
  }
  ~PagePanelsController() override {
    // A page closed with its panel open lets the home map go and tells its
    // creator (the page's own state is gone by now).
    if (registered_) map::homeMapCamera().lowerViewfinderPages();
    if (ownsCloseAction_) closeEmbeddedMapAction() = {};
    if (panelShownTold_ && panelShown_) panelShown_(false);
  }

  // What the controller must still do when the page goes.
  bool registered_ = false;
  // Set while this page's close is in closeEmbeddedMapAction; closing clears it, so the destructor
  // does not empty the slot again.
  bool ownsCloseAction_ = false;
  bool panelShownTold_ = false;
  // A copy taken at opening, because the destructor can no longer read the callback from the
  // page's state.
  std::function<void(bool)> panelShown_;

  // Finds the page's controller or makes one that the page owns as its child. The class has no
  // Q_OBJECT macro, so the type alone would match other child objects; the name picks the right
  // one.
  static PagePanelsController& of(ViewfinderPage& page) {
    auto* controller = page.findChild<PagePanelsController*>(QStringLiteral("viewfinderPagePanels"),
                                                             Qt::FindDirectChildrenOnly);
    return controller != nullptr ? *controller : *new PagePanelsController(&page);
  }

  EmbeddedMapPanelView* panel() const { return panel_; }

  void mountPanel() {
    // A panel reopened before its removal is still mounted, and is kept together with its map.
    if (panel_ != nullptr) return;
    // The home map itself, with its overlay layers (the camera pin and fan).
    auto* map = new map::HomeMapHost({.bannerMode = false, .hideAttribution = true});
    map->setObjectName("embeddedMapView");
    panel_ = new EmbeddedMapPanelView(map);
    page_->addOverlay(panel_, [this] { placePanel(); });
  }
  void unmountPanel() {
    if (panel_ == nullptr) return;
    panel_->hide();
    panel_->deleteLater();
    // Cleared by hand because deleteLater leaves the object alive for now: panel() must return
    // null at once, and mountPanel must be free to make a new one.
    panel_ = nullptr;
  }

  // Derives the panel's parameters and geometry afresh from the page's state, so it can run at any
  // time while the panel is mounted. The callbacks hold the page through a QPointer and do nothing
  // once it has gone.
  void placePanel() {
    if (panel_ == nullptr) return;
    const ViewfinderPageState& state = page_->state();
    const double height = panelHeight();
    EmbeddedMapPanelParams params = panel_->params();
    params.expanded = state.panels.mapPanel.expanded;
    params.height = height;
    // The pad's step follows the map's ground scale at the pin's latitude and the current zoom, so
    // it changes as the map is zoomed.
    const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
    params.nudgeStep = miniMapGroundScale(pin ? std::optional(pin->latitude) : std::nullopt,
                                          state.embeddedMapZoom.value_or(processMapZoom()));
    QPointer<ViewfinderPage> page(page_);
    params.onClose = [page] {
      if (page) closeEmbeddedMap(*page);
    };
    params.onFullSize = [page] {
      if (!page) return;
      // Asks for the whole page height and takes what miniMapHeight grants. The exact comparison
      // works because a height stored by this button came from the same call; a second tap then
      // drops the stored height, which brings back the panel's own.
      const double tallest = miniMapHeight(page->height(), page->height(), 0);
      const bool full = page->state().panels.userMapPanelHeight == tallest;
      page->update([&](ViewfinderPageState& s) {
        s.panels.userMapPanelHeight = full ? std::nullopt : std::optional(tallest);
      });
    };
    params.onNudge = [page](double east, double north) {
      if (page) nudgeCamera(*page, east, north);
    };
    params.onEdgeDrag = [page](double dy) {
      if (!page) return;
      // Starts from the height in effect, so a first drag with nothing stored begins at the height
      // on screen. A downward drag is positive and shrinks the panel: at 254, a dy of -10 asks for
      // 264, which miniMapHeight then checks against the page.
      const double now = miniMapHeight(page->state().panels.userMapPanelHeight, page->height(), 0);
      page->update([&](ViewfinderPageState& s) {
        s.panels.userMapPanelHeight = miniMapHeight(now - dy, page->height(), 0);
      });
    };
    panel_->setParams(std::move(params));
    // The panel is anchored to the page's bottom. On a page 800 high, an expanded panel of 254
    // starts at y 546 and a collapsed one, showing just its 22 px strip, at y 778.
    const int shown = state.panels.mapPanel.expanded ? static_cast<int>(height) : kEdgeHeight;
    panel_->setGeometry(0, page_->height() - shown, page_->width(), shown);
    panel_->raise();
  }
  double panelHeight() const {
    return miniMapHeight(page_->state().panels.userMapPanelHeight, page_->height(), 0);
  }

  // Starting a running timer restarts it, so a second close counts the full delay again.
  void scheduleRemoval() { removal_.start(); }
  // Runs when the delay after a close has passed. The phase is judged now and not at the close, so
  // a panel opened again meanwhile is left alone: an unchanged phase means there is nothing to
  // remove.
  void removalDue() {
    const ViewfinderPageState& state = page_->state();
    const MapPanelPhase next = mapPanelRemovalDue(state.panels.mapPanel, page_->isVisible());
    if (next == state.panels.mapPanel) return;
    page_->update([&](ViewfinderPageState& s) { s.panels.mapPanel = next; });
    unmountPanel();
    syncPagePanels(*page_);
    // The home map gets its camera back one event loop turn later, after the panel has been
    // unmounted. If the page goes first, this call is dropped with the controller and the
    // destructor lowers the count instead.
    QTimer::singleShot(0, this, [this] { afterRemoval(); });
  }
  // Works on a copy of the panel state, since the update below resets the very fields it reads.
  void afterRemoval() {
    ViewfinderPageState::PagePanels panels = page_->state().panels;
    // Opened again in between: the saved camera and the registration stay for the next removal.
    if (panels.mapPanel.mounted) return;
    if (panels.savedHomeMapCamera) {
      const map::HomeMapCamera::PendingCamera& saved = *panels.savedHomeMapCamera;
      map::homeMapCamera().moveCamera(
          {.target = saved.target, .zoom = saved.zoom, .animate = false, .bearing = saved.bearing, .tilt = saved.tilt});
    }
    if (panels.registeredWithHomeMap) map::homeMapCamera().lowerViewfinderPages();
    // Both flags are cleared before the creator is told, so the destructor neither lowers the
    // count nor reports a second time.
    registered_ = false;
    panelShownTold_ = false;
    page_->update([&](ViewfinderPageState& s) {
      s.panels.savedHomeMapCamera.reset();
      s.panels.registeredWithHomeMap = false;
    });
    if (const auto& shown = page_->state().params.callbacks.mapPanelShown) shown(false);
  }

  // Replaces the attempt under way. The first step waits for the next event loop turn, and a
  // queued step whose generation no longer matches the current attempt does nothing, so of several
  // quick requests the newest counts.
  void startRecentring(MapRecentreAttempt attempt) {
    attempt_ = attempt;
    recentre_.stop();
    QTimer::singleShot(0, this, [this, generation = attempt.generation] {
      if (attempt_ && attempt_->generation == generation) recentreStep();
    });
  }
  void recentreStep() {
    if (!attempt_) return;
    const ViewfinderPageState& state = page_->state();
    map::HomeMapCamera& camera = map::homeMapCamera();
    // Gathered anew at each step, so a retry notices that the page was hidden, the panel collapsed
    // or a newer request made since the last one.
    const MapRecentreSituation situation{
        .newestGeneration = state.panels.mapRecentreGeneration,
        .pageShown = page_->isVisible(),
        .panelExpanded = state.panels.mapPanel.expanded,
        .attachedMapViews = camera.attachedViewCount(),
        .attachedMapViewsAtOpening = state.panels.mapViewsAtOpening,
        .processMapZoom = processMapZoom(),
        .cameraDirection = map::homeMapCameraState().cameraDirectionDeg.value(),
        .panelHeight = panelHeight()};
    // mapRecentreStep decides whether to move and what attempt is left. The callback carries out
    // the move and answers whether the camera has a target afterwards.
    attempt_ = mapRecentreStep(*attempt_, situation, [&](const MapRecentreMove& move) {
      // The page's zoom is set along with the move, so that state and map agree.
      page_->update([&](ViewfinderPageState& s) { s.embeddedMapZoom = move.zoom; });
      camera.moveCamera(
          {.target = move.target, .zoom = move.zoom, .animate = move.animate, .bearing = move.bearing, .tilt = 0});
      return camera.currentCameraTarget().has_value();
    });
    // An attempt handed back means another try after the retry delay; without one the recentring
    // is over.
    if (attempt_) recentre_.start();
  }

  // The bottom panel's release speed: the last move over the time since the
  // one before (or the drag's start); none after a pause at rest.
  void dragStarted() {
    lastMove_ = dragClock()();
    speed_ = 0;
  }
  // Speed in pixels per second over the last step alone: 12 px in 16 ms gives 750. The floor of 1
  // ms avoids a division by zero when two moves carry the same time, so 5 px then gives 5000.
  void dragMoved(double dy) {
    const auto now = dragClock()();
    if (lastMove_) speed_ = dy / std::max(1e-3, std::chrono::duration<double>(now - *lastMove_).count());
    lastMove_ = now;
  }
  double releaseSpeed() {
    const auto now = dragClock()();
    // A pointer that has rested for more than 100 ms has no speed left: a last move 150 ms ago
    // gives 0, one 40 ms ago gives its own speed.
    const bool resting = !lastMove_ || now - *lastMove_ > std::chrono::milliseconds(100);
    const double speed = resting ? 0 : speed_;
    // The timing is used up by reading it, so a second call returns 0 until a new drag has moved.
    lastMove_.reset();
    speed_ = 0;
    return speed;
  }

 private:
  ViewfinderPage* page_;
  // Guarded because the panel is a widget that can be destroyed elsewhere, for example with its
  // parent.
  QPointer<EmbeddedMapPanelView> panel_;
  QTimer removal_;
  QTimer recentre_;
  // The recentring still to be tried; empty when none is pending.
  std::optional<MapRecentreAttempt> attempt_;
  std::optional<std::chrono::steady_clock::time_point> lastMove_;
  double speed_ = 0;
};

// Moves the camera pin by metres, then brings scene and map after it. The map's zoom is synced
// first because the recentring at the end sets a zoom as well as a target.
void nudgeCamera(ViewfinderPage& page, double east, double north) {
  syncEmbeddedMapZoom(page);
  std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
  if (!pin) {
    // The pin was cleared meanwhile: it comes back at the page's own camera point.
    pin = viewfinderCameraPoint(page.state().params);
    // With neither a pin nor a camera point of the page there is nothing to move from.
    if (!pin) return;
    map::placeHomeMapPin(common::HomeMapPinKind::camera, *pin, {.context = &page});
  }
  // Mind the order: this helper takes north before east, the reverse of this function's own
  // parameters.
  const std::optional<common::GeoPoint> moved = cameraPointMovedBy(*pin, north, east);
  if (!moved) return;
  map::placeHomeMapPin(common::HomeMapPinKind::camera, *moved, {.context = &page, .previousPoint = pin});
  // The scene on screen shows the moved eye at once when it still covers it.
  page.sceneLoads().applyCameraOffset();
  // applyCameraOffset shifts the scene already loaded; the refresh is scheduled on top of it for
  // the new point.
  page.scheduleSceneRefresh();
  recentreEmbeddedMap(page, true, kMapRecentreAttempts, true);
}

}  // namespace

// Takes over the given map widget as a child, so Qt deletes it with the panel. The buttons look up
// params_ at the moment of the tap and therefore follow later setParams calls.
EmbeddedMapPanelView::EmbeddedMapPanelView(QWidget* mapView, QWidget* parent) : QWidget(parent), map_(mapView) {
  setObjectName("embeddedMapPanel");
  // The address of this member stays the same when setParams assigns new contents.
  edge_ = new PanelEdge(&params_.onEdgeDrag, this);
  map_->setParent(this);
  pad_ = new QWidget(this);
  pad_->setObjectName("embeddedMapPad");
  struct Direction {
    const char* name;
    const char* icon;
    int column;
    int row;
  };
  // East and north of each direction; the diagonals share the step.
  for (const Direction d : {Direction{"n", "north", 1, 0}, Direction{"ne", "north_east", 2, 0},
                            Direction{"e", "east", 2, 1}, Direction{"se", "south_east", 2, 2},
                            Direction{"s", "south", 1, 2}, Direction{"sw", "south_west", 0, 2},
                            Direction{"w", "west", 0, 1}, Direction{"nw", "north_west", 0, 0}}) {
    // Columns count eastward and rows southward from the top left, so the row is flipped: "ne" at
    // column 2, row 0 gives dx 1 and dy 1, "s" at column 1, row 2 gives dx 0 and dy -1.
    const int dx = d.column - 1, dy = 1 - d.row;
    auto* button = new common::RoundIconButton(
        d.icon,
        [this, dx, dy] {
          if (!params_.onNudge) return;
          // Dividing by the root of two keeps the distance equal in all eight directions: a step
          // of 10 m goes about 7.07 m along each axis on a diagonal.
          const double axis = dx != 0 && dy != 0 ? params_.nudgeStep / std::numbers::sqrt2 : params_.nudgeStep;
          params_.onNudge(dx * axis, dy * axis);
        },
        {.iconSize = 18}, pad_);
    button->setObjectName(QStringLiteral("embeddedMapNudge_%1").arg(QLatin1String(d.name)));
    // The middle cell of the three by three grid stays empty.
    button->setGeometry(d.column * kPadButton, d.row * kPadButton, common::RoundIconButton::kSize, common::RoundIconButton::kSize);
  }
  pad_->setFixedSize(3 * kPadButton, 3 * kPadButton);
  close_ = new common::RoundIconButton("close", [this] { if (params_.onClose) params_.onClose(); }, {}, this);
  close_->setObjectName("embeddedMapClose");
  fullSize_ = new common::RoundIconButton("open_in_full", [this] { if (params_.onFullSize) params_.onFullSize(); }, {}, this);
  fullSize_->setObjectName("embeddedMapFullSize");
}

void EmbeddedMapPanelView::setParams(EmbeddedMapPanelParams params) {
  params_ = std::move(params);
  // The edge strip is left out, as it must remain visible and draggable when the panel is
  // collapsed.
  for (QWidget* view : {map_, pad_, close_, fullSize_}) view->setVisible(params_.expanded);
  // Called directly because resizeEvent comes only when the size changes.
  place();
}

void EmbeddedMapPanelView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void EmbeddedMapPanelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::of(this).colors().background);
}

void EmbeddedMapPanelView::place() {
  edge_->setGeometry(0, 0, width(), kEdgeHeight);
  // The map fills the panel (its middle is the panel's); the edge lies over its top.
  map_->setGeometry(rect());
  const int size = common::RoundIconButton::kSize;
  close_->setGeometry(width() - kMargin - size, kEdgeHeight + kMargin, size, size);
  fullSize_->setGeometry(width() - kMargin - size, kEdgeHeight + 2 * kMargin + size, size, size);
  pad_->move(kMargin, height() - kMargin - pad_->height());
  // The map became a child after the edge strip and would cover it, so the controls are raised
  // above the map.
  for (QWidget* view : {edge_, close_, fullSize_, pad_}) view->raise();
}

// One slot for the whole process: opening a panel overwrites it and closing empties it.
std::function<void()>& closeEmbeddedMapAction() {
  static std::function<void()> action;
  return action;
}

// Does its own lookup instead of calling of(), which would create a controller just to be asked.
EmbeddedMapPanelView* embeddedMapPanelOf(const ViewfinderPage& page) {
  auto* controller = page.findChild<PagePanelsController*>(QStringLiteral("viewfinderPagePanels"),
                                                           Qt::FindDirectChildrenOnly);
  return controller != nullptr ? controller->panel() : nullptr;
}

void openEmbeddedMap(ViewfinderPage& page) {
  PagePanelsController& controller = PagePanelsController::of(page);
  map::HomeMapCamera& camera = map::homeMapCamera();
  // A page reopened before its removal finished is still registered; raising again would leave the
  // count one too high after the single lowering.
  const bool raise = !page.state().panels.registeredWithHomeMap;
  std::optional<map::HomeMapCamera::PendingCamera> saved = page.state().panels.savedHomeMapCamera;
  std::optional<double> zoom = page.state().embeddedMapZoom;
  // A camera saved by an earlier opening is kept, because the home map may by now stand where the
  // panel moved it, and that must not be what closing restores.
  if (!saved) {
    zoom = processMapZoom();
    const auto target = camera.currentCameraTarget();
    const auto current = camera.currentCameraZoom();
    const map::HomeMapCamera::CameraOrientation orientation = camera.cameraOrientation().value();
    if (target && current) {
      saved = map::HomeMapCamera::PendingCamera{
          .bearing = orientation.bearing, .target = *target, .tilt = orientation.tilt, .zoom = *current};
    } else {
      // With no target or zoom to read from the map, the camera still waiting to be applied is
      // saved, if there is one.
      saved = camera.pendingCamera();
    }
  }
  if (raise) camera.raiseViewfinderPages();
  controller.registered_ = true;
  QPointer<ViewfinderPage> self(&page);
  closeEmbeddedMapAction() = [self] {
    if (self) closeEmbeddedMap(*self);
  };
  controller.ownsCloseAction_ = true;
  controller.panelShown_ = page.state().params.callbacks.mapPanelShown;
  controller.panelShownTold_ = true;
  if (controller.panelShown_) controller.panelShown_(true);
  // Counted before mountPanel, so that a map host newly made there is not included.
  const int views = camera.attachedViewCount();
  page.update([&](ViewfinderPageState& s) {
    s.panels.mapViewsAtOpening = views;
    s.panels.savedHomeMapCamera = saved;
    s.panels.registeredWithHomeMap = true;
    s.embeddedMapZoom = zoom;
    s.panels.mapPanel = mapPanelOpened(s.panels.mapPanel);
  });
  controller.mountPanel();
  syncPagePanels(page);
  if (!map::cameraPinLocation().value() && page.state().params.location) {
    map::placeHomeMapPin(common::HomeMapPinKind::camera, page.state().params.location, {.context = &page});
  }
  // Expanding waits one event loop turn, so the panel is first mounted collapsed. An unchanged
  // phase ends it here; otherwise the map is recentred without animation.
  QTimer::singleShot(0, &controller, [self] {
    if (!self) return;
    const MapPanelPhase next = mapPanelFrameAfterOpening(self->state().panels.mapPanel, self->isVisible());
    if (next == self->state().panels.mapPanel) return;
    self->update([&](ViewfinderPageState& s) { s.panels.mapPanel = next; });
    recentreEmbeddedMap(*self, false, kMapRecentreAttemptsOnOpen, true);
  });
}

// Only collapses the panel and starts the delay. The panel, the registration and the saved camera
// stay until removalDue and afterRemoval have run, which is what lets a quick reopening carry on
// from them.
void closeEmbeddedMap(ViewfinderPage& page) {
  PagePanelsController& controller = PagePanelsController::of(page);
  // The pad's moves are placed at once: no pin move is left to finish.
  closeEmbeddedMapAction() = {};
  controller.ownsCloseAction_ = false;
  page.update([&](ViewfinderPageState& s) { s.panels.mapPanel = mapPanelClosed(s.panels.mapPanel); });
  controller.scheduleRemoval();
}

void toggleEmbeddedMap(ViewfinderPage& page) {
  // Tests expanded and not mounted, so a tap during the closing delay opens the panel again.
  if (page.state().panels.mapPanel.expanded) return closeEmbeddedMap(page);
  openEmbeddedMap(page);
}

void recentreEmbeddedMap(ViewfinderPage& page, bool animate, int attempts, bool force) {
  const std::optional<MapRecentreAttempt> attempt = mapRecentreRequest(
      force, map::cameraPinLocation().value(), animate, attempts, page.state().panels.mapRecentreGeneration);
  if (!attempt) return;
  // Stored before the attempt starts, since each step compares its own generation with the page's
  // newest one.
  page.update([&](ViewfinderPageState& s) { s.panels.mapRecentreGeneration = attempt->generation; });
  PagePanelsController::of(page).startRecentring(*attempt);
}

void setPanelDragClock(PanelDragClock clock) {
  // An empty clock restores the steady clock, so dragClock() always holds something callable.
  dragClock() = clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); };
}

// Copies the body's state, overwrites the four fields that the panels own and leaves the rest
// alone. Call it after changing panel state; before the page has a body it does nothing.
void syncPagePanels(ViewfinderPage& page) {
  ViewfinderPageBody* body = page.body();
  if (body == nullptr) return;
  const ViewfinderPageState& state = page.state();
  ViewfinderPageBodyState next = body->state();
  next.switches.miniMapOpen = state.panels.mapPanel.mounted;
  next.miniMapExpanded = state.panels.mapPanel.expanded;
  next.switches.flagD = state.focusPanelOpen;
  next.bottomPanelStoredHeight = state.panels.bottomPanelHeight;
  const ViewfinderPageBodyState& now = body->state();
  if (next.switches.miniMapOpen == now.switches.miniMapOpen && next.switches.flagD == now.switches.flagD &&
      next.bottomPanelStoredHeight == now.bottomPanelStoredHeight && next.miniMapExpanded == now.miniMapExpanded &&
      !state.focusPanelOpen) {
    return;
  }
  // The open panel's readout follows the focus: the body is rebuilt.
  body->setState(std::move(next));
}

// Hooks up the bottom panel's content and its drag: the start fixes a height, each update changes
// it and times the move, and the end keeps a height or closes the panel.
void installPagePanels(QPointer<ViewfinderPage> page, ViewfinderPageBodyLayers& layers, ViewfinderPageBodyState& body) {
  layers.bottomPanel = [page](QWidget* parent, double focalLength35) -> QWidget* {
    if (!page) return nullptr;
    return buildFocusPanelContent(*page, focalLength35, parent);
  };
  body.onPanelDragStart = [page] {
    if (!page) return;
    const QWidget* shown = page->body() != nullptr ? page->body()->bottomPanel() : nullptr;
    // The height on screen, which may differ from the stored one or stand in when none is stored.
    const std::optional<double> rendered = shown != nullptr ? std::optional<double>(shown->height()) : std::nullopt;
    PagePanelsController::of(*page).dragStarted();
    const double stored = bottomPanelDragStart(page->state().panels.bottomPanelHeight, rendered, page->height());
    page->update([&](ViewfinderPageState& s) { s.panels.bottomPanelHeight = stored; });
    syncPagePanels(*page);
  };
  body.onPanelDragUpdate = [page](double dy) {
    if (!page) return;
    PagePanelsController::of(*page).dragMoved(dy);
    const double stored = bottomPanelDragUpdate(page->state().panels.bottomPanelHeight, dy, page->height());
    page->update([&](ViewfinderPageState& s) { s.panels.bottomPanelHeight = stored; });
    syncPagePanels(*page);
  };
  body.onPanelDragEnd = [page] {
    if (!page) return;
    const double speed = PagePanelsController::of(*page).releaseSpeed();
    // No height means that the release closes the panel, judged from its height and speed.
    const std::optional<double> kept = bottomPanelDragEnd(page->state().panels.bottomPanelHeight, speed, page->height());
    if (!kept) return closeBottomPanel(*page);
    page->update([&](ViewfinderPageState& s) { s.panels.bottomPanelHeight = kept; });
    syncPagePanels(*page);
  };
}

void closeBottomPanel(ViewfinderPage& page) {
  page.update([](ViewfinderPageState& s) {
    s.dofBokehOn = false;
    s.focusPanelOpen = false;
    s.focusTarget.reset();
    s.focusMode = DofFocusMode::infinity;
    s.focusDistance = kInfinityFocusDistance;
    s.panels.bottomPanelHeight.reset();
  });
  syncPagePanels(page);
  // Reported after the state change, and the drone sheet counts too: with that sheet open, a
  // bottom panel is still open.
  reportBottomPanelState(page);
}

void reportBottomPanelState(ViewfinderPage& page, bool force) {
  const ViewfinderPageState& state = page.state();
  const std::optional<bool> report =
      bottomPanelReport(state.focusPanelOpen, state.aerial.droneSheetOpen, state.panels.lastReportedBottomPanel, force);
  if (!report) return;
  // Noted before the callback runs, so a report made from within it is compared with the new
  // value.
  page.update([&](ViewfinderPageState& s) { s.panels.lastReportedBottomPanel = *report; });
  if (const auto& told = page.state().params.callbacks.bottomPanelOpen) told(*report);
}

void syncEmbeddedMapZoom(ViewfinderPage& page) {
  const map::HomeMapCamera& camera = map::homeMapCamera();
  const std::optional<double> mapZoom = camera.currentCameraZoom();
  // Without an attached view, the camera's zoom is not one the user sees, so the page keeps its
  // own.
  if (camera.attachedViewCount() == 0 || !mapZoom) return;
  const std::optional<double> zoom = embeddedMapZoomChange(*mapZoom, page.state().embeddedMapZoom);
  if (!zoom) return;
  // Kept twice: in the page's state for this panel, and in the settings for the next opening.
  page.update([&](ViewfinderPageState& s) { s.embeddedMapZoom = zoom; });
  setEmbeddedMapZoom(*zoom);
}

}  // namespace orvane::viewfinder
