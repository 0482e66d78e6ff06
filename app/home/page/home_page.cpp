/*
 * Builds the home screen's content and replaces it when the layout, the language or the viewfinder
 * state changes. The content is either one MapPresentation over the whole page or a
 * HomeWorkspaceView with a map pane and a viewfinder pane, chosen by splitPossibleNow. Nothing is
 * built before the first show; until then change handlers find content_ null and leave it so. The
 * page also lays the welcome guide over the content and drives the counter that tells listeners
 * the current time has moved on.
 */
#include "home/page/home_page.h"

#include "common/context/location_service.h"
#include "common/context/now_tick_counter.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/widgets/controls/discard_later.h"
#include "home/page/home_page_lifecycle.h"
#include "home/page/home_workspace_view.h"
#include "home/page/map_presentation.h"
#include "home/shell/home_page_slot.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/workspace_pane_geometry.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/rail/home_control_rail.h"
#include "home/welcome_guide/ui/welcome_guide.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_obstructions.h"
#include "map/surface/floating_message_inset.h"
#include "map/surface/window_areas_state.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::home {
namespace {

// The object name of the control an anchor of the guide stands for.
const char* anchorName(WelcomeGuideAnchor anchor) {
  // These strings must match the object names given to the controls; with a name that differs, the
  // guide finds no control for that step.
  switch (anchor) {
    case WelcomeGuideAnchor::dateTimePanel: return "home.datetime";
    case WelcomeGuideAnchor::scrubStrip: return "home.datetime.slider";
    case WelcomeGuideAnchor::unitSelector: return "clockCells";
    case WelcomeGuideAnchor::cameraPin: return kRailCameraPinAnchor;
    case WelcomeGuideAnchor::scenePin: return kRailScenePinAnchor;
    case WelcomeGuideAnchor::marker: return kRailAddMarkerAnchor;
    case WelcomeGuideAnchor::layers: return kRailLayersAnchor;
  }
  return "";
}

// The shown control named `name` in the page's content (a workspace may hold
// two presentations; the one on screen counts).
QWidget* shownControlNamed(const QWidget* content, const char* name) {
  // Visibility is tested relative to the content, so it also works while the page itself is not on
  // screen. If every match is hidden, the first one is returned.
  if (content == nullptr) return nullptr;
  QWidget* hidden = nullptr;
  for (QWidget* control : content->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (control->isVisibleTo(content)) return control;
    if (hidden == nullptr) hidden = control;
  }
  return hidden;
}

}  // namespace

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("home_page"));
  // From here on the planning context runs: tools opened later read its place and time.
  common::markHomeScreenStateCreated();
  HomeWorkspaceState& settings = HomeWorkspaceState::instance();
  // Set before the listeners and the lifecycle start, because the split test and the viewfinder
  // switch read the settings through state_.
  state_.workspaceSettings = &settings;
  listeners_.push_back(settings.addListener([this] {
    // The workspace view follows the settings itself; the page only changes
    // presentation when the split comes or goes.
    if (content_ != nullptr && splitPossibleNow() != builtSplit_) rebuildContent();
  }));
  // The sky follows the planning place, or the device while there is none.
  const auto followPlace = [] {
    syncSkyWithPlace(common::PlanningContext::instance(), common::LocationService::instance());
  };
  listeners_.push_back(common::PlanningContext::instance().place().addListener(followPlace));
  listeners_.push_back(common::LocationService::instance().addListener(followPlace));
  // Run once by hand, since the listeners report only later changes.
  followPlace();
  messageInset_ = std::make_unique<map::FloatingMessageInset>(this, map::homeMapObstructions());
  windowAreas_ = new map::WindowAreasState(this);
  // New areas change which layouts fit: the content is chosen again.
  windowAreas_->onChanged = [this] { rebuildIfBuilt(); };
  windowAreas_->start();
  // Only the interval and the handler are set here; ticks begin with startNowTicker.
  nowTicker_.setInterval(kNowTickInterval);
  connect(&nowTicker_, &QTimer::timeout, this, [this] { onNowTick(); });
  // The content reads the messages of the window it is shown in: it is built
  // once the page is placed there.
  lifecycle_ = std::make_unique<HomePageLifecycle>(*this);
  lifecycle_->start();
}

// Disposes of the lifecycle in the destructor body, while the page's members, which it refers to
// through the page, still exist.
HomePage::~HomePage() { lifecycle_->dispose(); }

QWidget* HomePage::homeMapContext() const {
  if (const HomeWorkspaceView* workspace = workspaceView()) {
    // Without a map pane the page itself serves as the context, so callers get a widget in every
    // case.
    if (QWidget* map = workspace->pane(WorkspacePane::map)) return map;
    return const_cast<HomePage*>(this);
  }
  if (content_ != nullptr) return content_;
  return const_cast<HomePage*>(this);
}

QWidget* HomePage::focusedPaneContext() const {
  const HomeWorkspaceView* workspace = workspaceView();
  // The viewfinder pane counts only if the workspace is built and that pane exists; otherwise the
  // map's context stands in, even when the settings name the viewfinder as focused.
  if (workspace != nullptr && state_.workspaceSettings != nullptr &&
      state_.workspaceSettings->settings().focusedPane == WorkspacePane::vr) {
    if (QWidget* viewfinder = workspace->pane(WorkspacePane::vr)) return viewfinder;
  }
  return homeMapContext();
}

// The cast gives null for a workspace and also before the first build, so callers must check the
// result; the same holds for workspaceView.
MapPresentation* HomePage::mapPresentation() const { return dynamic_cast<MapPresentation*>(content_); }

HomeWorkspaceView* HomePage::workspaceView() const { return dynamic_cast<HomeWorkspaceView*>(content_); }

WorkspaceViewMetrics HomePage::viewMetrics() const {
  WorkspaceViewMetrics metrics;
  metrics.size = {static_cast<double>(width()), static_cast<double>(height())};
  // No regions is passed on as an empty optional, which keeps a window without reported areas
  // distinct from one with areas.
  metrics.windowRegions = windowRegionsOf(this) != nullptr ? std::optional(*windowRegionsOf(this)) : std::nullopt;
  return metrics;
}

bool HomePage::splitPossibleNow() const {
  const bool regions = windowRegionsOf(this) != nullptr;
  const bool beside = state_.workspaceSettings != nullptr &&
                      canShowMapBesideViewfinder(viewMetrics(), state_.workspaceSettings->settings());
  return homeSplitPossible(state_, regions, beside);
}

void HomePage::rebuildContent() {
  state_.firstBuildDone = true;
  const bool split = splitPossibleNow();
  // Worked out before the new views are made, since they receive the page and can read its state.
  // The split test comes first, so the settings are not dereferenced without a split.
  state_.workspaceShowsBoth =
      split && isWorkspaceSplitReady(buildHomeWorkspaceRequest(viewMetrics(), state_.workspaceSettings->settings()));
  if (content_ != nullptr) {
    // A control of the old content may be what asked for this rebuild.
    common::discardLater(content_);
  }
  if (!split) {
    content_ = new MapPresentation(*this, {.statusStripOwners = std::set<std::string>{"map", "workspace"}}, this);
  } else {
    content_ = new HomeWorkspaceView(
        *state_.workspaceSettings,
        [this](const HomeWorkspaceView::PaneContext& pane, QWidget* parent) -> QWidget* {
          const bool mapPresent = pane.mapPanePresent;
          // The date panel belongs to the pane named by dateTimePane. The map pane shows it only
          // while it is present itself, the viewfinder pane whenever it is the one named.
          const bool panelOnMap = pane.dateTimePane == WorkspacePane::map;
          return new MapPresentation(*this, {.mapOnly = true,
                                             .showBottomLayers = mapPresent,
                                             .showDatePanel = mapPresent && panelOnMap,
                                             .pane = WorkspacePane::map,
                                             .statusStripOwners = std::set<std::string>{"map", "workspace"},
                                             .mapVisible = mapPresent},
                                     parent);
        },
        [this](const HomeWorkspaceView::PaneContext& pane, QWidget* parent) -> QWidget* {
          // With the viewfinder off, the pane gets an empty widget, so buildHomeViewfinder is not
          // called for it.
          if (!state_.viewfinderMode) return new QWidget(parent);
          // The status strip moves to the viewfinder only when no map pane is there to carry it.
          const bool mapPresent = pane.mapPanePresent;
          const bool panelOnViewfinder = pane.dateTimePane == WorkspacePane::vr;
          return new MapPresentation(*this, {.content = buildHomeViewfinder(*this, "workspace-vr"),
                                             .showBottomLayers = false,
                                             .showDatePanel = panelOnViewfinder,
                                             .pane = WorkspacePane::vr,
                                             .showStatusStrip = !mapPresent},
                                     parent);
        },
        {.splitPossible = split,
         .viewfinder = {.openViewfinder = [this] { setViewfinderMode(true); },
                        .closeViewfinder = [this] { setViewfinderMode(false); }}},
        this);
  }
  // Remembers what was built: the settings listener compares the split, and resizeEvent compares
  // both values, to tell whether a rebuild is needed.
  builtSplit_ = split;
  builtShowsBoth_ = state_.workspaceShowsBoth;
  // The content is not in a layout, so its size is set here and again whenever the page is resized
  // or shown.
  content_->setGeometry(rect());
  content_->show();
  // The guide stays above the new content.
  if (welcomeGuide_ != nullptr) {
    welcomeGuide_->raise();
    welcomeGuide_->relayout();
  }
}

void HomePage::syncWelcomeGuide() {
  const std::optional<std::vector<CoachMarkStep>>& steps = state_.activeCoachMarks;
  // No steps and an empty list both mean no guide. The old one is discarded later rather than at
  // once, because this can run from the guide's own finish callback.
  if (!steps || steps->empty()) {
    if (welcomeGuide_ != nullptr) common::discardLater(welcomeGuide_);
    welcomeGuide_ = nullptr;
    return;
  }
  if (welcomeGuide_ != nullptr) common::discardLater(welcomeGuide_);
  WelcomeGuideInputs inputs{
      .steps = *steps,
      .anchor = [this](WelcomeGuideAnchor anchor) { return shownControlNamed(content_, anchorName(anchor)); },
      .panelLevel = [this]() -> double {
        // The guide counts the other way round: a panel at its own level 1 is reported as 3. A
        // missing panel gives 0, the same as a collapsed one.
        auto* panel = dynamic_cast<DateTimePanel*>(
            shownControlNamed(content_, anchorName(WelcomeGuideAnchor::dateTimePanel)));
        // The panel's own level counts from fully open (0) to collapsed (4).
        return panel != nullptr ? 4 - panel->state().level : 0;
      },
      .onFinish =
          [this] {
            // Cleared before the sync, which then finds no steps and takes the guide away; in the
            // other order it would build a new guide from the old steps.
            state_.activeCoachMarks.reset();
            syncWelcomeGuide();
          },
  };
  welcomeGuide_ = new WelcomeGuide(std::move(inputs), this);
  welcomeGuide_->setGeometry(rect());
  welcomeGuide_->show();
  // Raises the guide and then its barrier, close button and card above it.
  welcomeGuide_->relayout();
}

void HomePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (welcomeGuide_ != nullptr) welcomeGuide_->setGeometry(rect());
  if (content_ == nullptr) return;
  const bool split = splitPossibleNow();
  const bool showsBoth = split && isWorkspaceSplitReady(buildHomeWorkspaceRequest(
                                      viewMetrics(), state_.workspaceSettings->settings()));
  // A resize within the same arrangement only refits the content. A rebuild comes when the split
  // becomes possible or impossible, or when the page starts or stops having room for both panes.
  if (split != builtSplit_ || showsBoth != builtShowsBoth_) {
    rebuildContent();
  } else if (content_ != nullptr) {
    content_->setGeometry(rect());
  }
}

void HomePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first show builds the content; later ones keep it, with its state, and only fit it to the
  // page.
  if (content_ == nullptr) {
    rebuildContent();
  } else {
    content_->setGeometry(rect());
  }
}

void HomePage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // New messages: every text of the page is read again.
  if (event->type() == QEvent::LanguageChange && content_ != nullptr) rebuildContent();
}

void HomePage::rebuildIfBuilt() {
  if (content_ != nullptr) rebuildContent();
}

bool HomePage::setViewfinderMode(bool on) {
  // Asking for the current mode changes nothing and still answers true.
  if (state_.viewfinderMode == on) return true;
  HomeWorkspaceState& settings = *state_.workspaceSettings;
  if (on) {
    map::homeMapCameraState().selectedPinKind.setValue(std::nullopt);
    WorkspacePresentation presentation = settings.settings().presentation;
    // Only a map-only workspace needs a new presentation: split if both fit side by side,
    // otherwise the viewfinder alone. One already set to split or to the viewfinder is kept.
    if (presentation == WorkspacePresentation::map) {
      presentation = canShowMapBesideViewfinder(viewMetrics(), settings.settings()) ? WorkspacePresentation::split
                                                                                     : WorkspacePresentation::vr;
    }
    setWorkspacePresentation(settings, presentation, WorkspacePane::vr);
  } else {
    setWorkspacePresentation(settings, WorkspacePresentation::map, settings.settings().focusedPane);
  }
  // Comes last, so its rebuild sees the new workspace presentation together with the new mode.
  finishViewfinderSwitch(on);
  return true;
}

void HomePage::finishViewfinderSwitch(bool on) {
  state_.viewfinderMode = on;
  map::viewfinderModeActive().setValue(on);
  // Leaving clears the flags, so the next viewfinder does not start with an open panel or hidden
  // controls left over from this one.
  if (!on) {
    state_.vfHidesTopControls = false;
    state_.vfPanelOpen = false;
    state_.vfHidesDatePanel = false;
  }
  rebuildIfBuilt();
}

void HomePage::setViewfinderFlags(bool hidesTopControls, bool panelOpen, bool hidesDatePanel) {
  // Unchanged flags return early, because a rebuild replaces the whole content.
  if (state_.vfHidesTopControls == hidesTopControls && state_.vfPanelOpen == panelOpen &&
      state_.vfHidesDatePanel == hidesDatePanel) {
    return;
  }
  state_.vfHidesTopControls = hidesTopControls;
  state_.vfPanelOpen = panelOpen;
  state_.vfHidesDatePanel = hidesDatePanel;
  rebuildIfBuilt();
}

void HomePage::startNowTicker() {
  // A running ticker starts its interval anew, so the next tick comes a full interval after this
  // call.
  nowTicker_.stop();
  nowTicker_.start();
}

void HomePage::onNowTick() {
  // A pinned clock does not follow the current time, so the tick is dropped while the timer keeps
  // running.
  if (common::PlanningContext::instance().clock().isPinned()) return;
  // Only while no other page covers the home page.
  const platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  // Without a navigator nothing can cover the page, and the tick counts. With one, the current
  // route's page must be this page or contain it.
  if (navigator != nullptr) {
    const platform::ui::Route* current = navigator->currentRoute();
    const QWidget* page = current != nullptr ? current->page() : nullptr;
    if (page == nullptr || (page != this && !page->isAncestorOf(this))) return;
  }
  platform::ValueNotifier<std::int64_t>& counter = common::nowTickCounter();
  // The number carries no time; raising it by one makes each tick a change of value that listeners
  // can react to.
  counter.setValue(counter.value() + 1);
}

}  // namespace orvane::home
