/*
 * Rebuilds a legend as a whole whenever something it depends on changes, and cross-fades between
 * its folded and expanded forms. MapLegend listens to layer flags, settings, place and camera
 * values, merges their notifications into one microtask, asks buildLegendRows for the rows and
 * passes a new view to LegendViewSwitcher. The switcher owns the views, fades or swaps them, sizes
 * its parent and reports the height for legendHeight(). OfflineAreaLegend uses the same switcher
 * with a fixed set of rows and its own folded state.
 */
#include "map/legend/map_legend.h"

#include <QEvent>
#include <algorithm>
#include <QGraphicsOpacityEffect>
#include <chrono>
#include <cmath>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "map/legend/core/legend_rules.h"
#include "map/legend/legend_panels.h"
#include "map/legend/legend_rows.h"
#include "map/legend/legend_samples.h"
#include "map/legend/legend_texts.h"
#include "map/legend/ports.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/home_map_model_changes.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/overlay_switch_actions.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;
using namespace std::chrono_literals;

constexpr platform::ui::CubicCurve kFadeIn{0.215, 0.61, 0.355, 1.0};
constexpr platform::ui::CubicCurve kFadeOut{0.55, 0.055, 0.675, 0.19};

void setOpacity(QWidget* view, double opacity) {
  if (view == nullptr) return;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
  if (opacity >= 1) {
    // At full opacity the effect is removed (Qt deletes it), so a settled view is painted directly
    // and not through an offscreen image.
    if (effect != nullptr) view->setGraphicsEffect(nullptr);
    return;
  }
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
}

// Looks through the polylines of every overlay owner and stops at the first id with the prefix.
bool rocketFifteenLineShown() {
  for (const auto& [owner, shapes] : homeMapItems().overlayShapes()) {
    for (const MapPolyline& line : shapes.polylines) {
      if (line.id.starts_with("rocket_15_")) return true;
    }
  }
  return false;
}

}  // namespace

platform::ValueNotifier<double>& legendHeight() {
  // Allocated once and never destroyed, so listeners can still detach while the program shuts
  // down.
  static auto* height = new platform::ValueNotifier<double>(0);
  return *height;
}

// Changes under half a pixel are ignored. The value is set after the frame, so listeners do not
// run in the middle of the resizing that reports it.
void reportLegendHeight(double height) {
  if (std::abs(height - legendHeight().value()) < 0.5) return;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([height] {
    // Compared again because another callback may have set the value in the meantime.
    if (std::abs(height - legendHeight().value()) >= 0.5) legendHeight().setValue(height);
  });
  // Asks for a frame, so the callback need not wait until something else causes one.
  frames.scheduleFrame();
}

double legendPanelWidth(const QWidget* legend, double availableWidth) {
  const QWidget* window = legend->window();
  const double windowWidth = window != nullptr ? window->width() : availableWidth;
  return legendPanelMaxWidth(availableWidth, windowWidth, 0);
}

LegendViewSwitcher::LegendViewSwitcher(QWidget* parent) : QWidget(parent) {
  fade_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = 180ms});
  fadeListener_ = fade_->addListener([this] { applyFade(); });
  resize(0, 0);
}

// Detaches the listener before the other members go, so the animation can no longer call
// applyFade() on a half-destroyed switcher.
LegendViewSwitcher::~LegendViewSwitcher() { fadeListener_ = {}; }

// Takes over the new view and retires the old one. Only a change between views with different
// object names fades; equal names mean refreshed content, which is swapped at once, as is the
// change to no view. A null view leaves the switcher at zero size.
void LegendViewSwitcher::show(QWidget* view) {
  QWidget* previous = current_;
  const bool sameKind = previous != nullptr && view != nullptr && previous->objectName() == view->objectName();
  // A call during a running fade drops the view that was still leaving, so at most two views exist
  // in the fade.
  if (leaving_ != nullptr) leaving_->deleteLater();
  leaving_ = nullptr;
  current_ = view;
  if (view != nullptr) {
    view->setParent(this);
    view->move(0, 0);
    view->installEventFilter(this);
    view->show();
  }
  if (previous != nullptr) {
    // The old view no longer decides the size, and while it fades it must not take clicks meant
    // for the new one.
    previous->removeEventFilter(this);
    if (sameKind || view == nullptr) {
      previous->deleteLater();
    } else {
      leaving_ = previous;
      leaving_->setAttribute(Qt::WA_TransparentForMouseEvents);
      fade_->setValue(0);
      fade_->forward();
    }
  }
  // Nothing is fading, so the animation is put at its end and applyFade() shows the current view
  // at full opacity.
  if (leaving_ == nullptr) fade_->setValue(1);
  applyFade();
  fitToCurrent();
}

bool LegendViewSwitcher::eventFilter(QObject* watched, QEvent* event) {
  // Follows the size of the current view when its layout changes after it was shown.
  if (watched == current_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
    fitToCurrent();
  }
  return QWidget::eventFilter(watched, event);
}

void LegendViewSwitcher::fitToCurrent() {
  QSize size = current_ != nullptr ? current_->size() : QSize(0, 0);
  // During a fade the larger of both sizes counts in each direction, so neither view is cut: a 30
  // x 30 button replacing a 120 x 80 panel keeps 120 x 80 until the fade ends.
  if (leaving_ != nullptr) size = size.expandedTo(leaving_->size());
  resize(size);
  // The legend around the switcher takes its size.
  if (parentWidget() != nullptr) parentWidget()->resize(size);
  // Reports the new view's height from the start of the fade, not the combined one.
  reportLegendHeight(current_ != nullptr ? current_->height() : 0);
}

void LegendViewSwitcher::applyFade() {
  const double t = fade_->value();
  setOpacity(current_, leaving_ != nullptr ? kFadeIn.transform(t) : 1);
  if (leaving_ != nullptr) {
    setOpacity(leaving_, 1 - kFadeOut.transform(t));
    if (t >= 1) {
      leaving_->deleteLater();
      leaving_ = nullptr;
      // With the old view gone, the size shrinks to that of the current view alone.
      fitToCurrent();
    }
  }
  // Both stand at the top-left corner, clipped to the switcher.
  if (current_ != nullptr) current_->raise();
}

MapLegend::MapLegend(QWidget* parent) : QWidget(parent) {
  setObjectName("map_legend");
  // Created first, because the rebuild() at the end of the constructor needs it.
  switcher_ = new LegendViewSwitcher(this);
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  common::PlanningContext& planning = common::PlanningContext::instance();
  std::vector<platform::Listenable*> sources{
      &flags.legendCollapsed, &flags.sightLine,      &flags.dofCircles, &flags.lightPollution,
      &flags.visibleInfrared, &flags.aurora,         &flags.rainbow,    &flags.moonbow,
      &flags.cameraClouds,    &flags.liveSatellites, &flags.liveAirplanes, &flags.liveRockets,
      &planning.sunEventTimeline(), &planning.place(), &common::LocationService::instance(),
      &common::DisplaySettings::instance(), &common::paletteRevision(), &camera.cameraPinPoint,
      &camera.scenePinPoint, &camera.cameraHeightM, &camera.cameraSurfaceHeightM, &camera.selectedPinKind};
  for (const auto& watched : {mapLegendAuroraPort.get().watched, mapLegendCameraCloudPort.get().watched,
                             mapLegendAerospacePort.get().watched}) {
    if (watched) {
      // Each port may name further sources of its own; a port without the function adds none.
      for (platform::Listenable* source : watched()) sources.push_back(source);
    }
  }
  // A registered layer's rows follow its own switch.
  for (const MapLayerRegistration& registration : MapLayerRegistry::instance().all()) {
    // A switch may already be in the list above; adding it twice would run the callback twice. The
    // switches are collected only here, so a layer must be registered before the legend is created
    // for its switch to trigger a rebuild.
    if (registration.toggle && std::find(sources.begin(), sources.end(), registration.toggle) == sources.end()) {
      sources.push_back(registration.toggle);
    }
  }
  for (platform::Listenable* source : sources) listeners_.push_back(source->addListener([this] { scheduleRebuild(); }));
  // Stores the first state of the line before rebuild() reads it through state_.
  watchRocketLine();
  rebuild();
}

// A microtask already queued still holds this pointer; the shared flag it copied tells it to do
// nothing. Clearing the listeners stops new ones from being queued.
MapLegend::~MapLegend() {
  *alive_ = false;
  listeners_.clear();
}

void MapLegend::watchRocketLine() {
  state_->rocketFifteenLine = rocketFifteenLineShown();
  // The controller changes with every marker and camera move: only a change of the ring's presence counts.
  listeners_.push_back(homeMapModelChanges().addListener([this] {
    const bool shown = rocketFifteenLineShown();
    if (shown == state_->rocketFifteenLine) return;
    state_->rocketFifteenLine = shown;
    scheduleRebuild();
  }));
}

void MapLegend::setAvailableWidth(double width) {
  // Repeated layout passes with an unchanged width cost nothing.
  if (width == availableWidth_) return;
  availableWidth_ = width;
  rebuild();
}

// Merges changes that arrive together: three flags switched in one go lead to one rebuild.
void MapLegend::scheduleRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  platform::scheduleMicrotask([this, alive = alive_] {
    if (!*alive) return;
    // Cleared before rebuilding, so a change notified during rebuild() queues another run and is
    // not lost.
    rebuildScheduled_ = false;
    rebuild();
  });
}

// Chooses between nothing, the folded button and the panel. The button and the panel only set the
// collapsed flag; the view itself changes when that flag notifies the listener from the
// constructor.
void MapLegend::rebuild() {
  rows_ = buildLegendRows(this, state_, MapLayerRegistry::instance());
  if (rows_.empty()) {
    switcher_->show(nullptr);
  } else if (homeMapLayerFlags().legendCollapsed.value()) {
    switcher_->show(new LegendCollapsedButton([] { setHomeMapLegendCollapsed(false); }, switcher_));
  } else {
    switcher_->show(new LegendExpandedPanel(rows_, legendPanelWidth(this, availableWidth_),
                                            [] { setHomeMapLegendCollapsed(true); }, switcher_));
  }
  resize(switcher_->size());
}

bool MapLegend::event(QEvent* event) {
  // The texts are looked up while the rows are built, so a new language needs new rows.
  if (event->type() == QEvent::LanguageChange) scheduleRebuild();
  if (event->type() == QEvent::LayoutRequest) resize(switcher_->size());
  return QWidget::event(event);
}

// The theme's colours are copied into the samples here, so a new theme shows only in rows built
// afterwards; the purple, cyan and orange are fixed. A fill opacity of 0 leaves the second sample
// as an outline.
std::vector<LegendRow> offlineAreaLegendRows(const QWidget* context) {
  const auto& colors = Theme::of(context).colors();
  return {
      {.sample = legendAreaSample(colors.accent, 0.08, 1), .label = legendText(context, "hmprefs_offline_region_selected")},
      {.sample = legendAreaSample(QColor(0xAB, 0x47, 0xBC), 0, 0.9), .label = legendText(context, "text_elevation")},
      {.sample = legendHaloSample(QColor(0x00, 0xAC, 0xC1)), .label = legendText(context, "hmprefs_offline_map_overview_maps")},
      {.sample = legendHaloSample(QColor(0xFB, 0x8C, 0x00)), .label = legendText(context, "hmprefs_offline_map_detail_maps")},
      {.sample = legendAreaSample(colors.statusGood, 0.18, 1), .label = legendText(context, "hmprefs_offline_downloading_title")},
  };
}

OfflineAreaLegend::OfflineAreaLegend(QWidget* parent) : QWidget(parent) {
  setObjectName("offline_area_legend");
  switcher_ = new LegendViewSwitcher(this);
  rebuild();
}

void OfflineAreaLegend::setAvailableWidth(double width) {
  if (width == availableWidth_) return;
  availableWidth_ = width;
  rebuild();
}

void OfflineAreaLegend::rebuild() {
  QWidget* view = nullptr;
  if (folded_) {
    view = new LegendCollapsedButton(
        [this] {
          folded_ = false;
          // The clicked button stays alive through this rebuild: the switcher keeps it as the
          // leaving view and deletes it later.
          rebuild();
        },
        switcher_);
    // The two names differ so that folding and unfolding fade, while a rebuild in the same state
    // swaps at once.
    view->setObjectName("offline-collapsed");
  } else {
    view = new LegendExpandedPanel(offlineAreaLegendRows(this), legendPanelWidth(this, availableWidth_),
                                   [this] {
                                     folded_ = true;
                                     rebuild();
                                   },
                                   switcher_);
    view->setObjectName("offline-expanded");
  }
  switcher_->show(view);
  resize(switcher_->size());
}

bool OfflineAreaLegend::event(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  // Takes on the switcher's size again after its layout has changed.
  if (event->type() == QEvent::LayoutRequest) resize(switcher_->size());
  return QWidget::event(event);
}

}  // namespace orvane::map
