#include "home/page/map_presentation.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/layout/layer_stack.h"
#include "home/date_time/page_profile_active.h"
#include "home/page/home_page.h"
#include "home/page/ports.h"
#include "home/page/unavailable_pane.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_control_rail.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/camera_framing.h"
#include "home/shell/ui/home_date_panel_host.h"
#include "home/shell/ui/workspace_menu_button_slot.h"
#include "map/legend/map_legend.h"
#include "map/state/home_map_obstructions.h"
#include "map/surface/pin_status_row.h"

namespace orvane::home {
namespace {

QString text(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// The corner of the floating controls: (10, 3) from the safe area's top left.
constexpr int kCornerLeft = 10;
constexpr int kCornerTop = 3;

}  // namespace

QWidget* buildHomeViewfinder(HomePage& page, const char* identity) {
  QPointer<HomePage> target(&page);
  const HomePageViewsPort& port = homePageViewsPort.get();
  if (port.buildViewfinderView) {
    HomeViewfinderCallbacks callbacks;
    callbacks.close = [target] {
      if (target) target->setViewfinderMode(false);
    };
    callbacks.hidesTopControls = [target](bool value) {
      if (target) target->setViewfinderFlags(value, target->state().vfPanelOpen, target->state().vfHidesDatePanel);
    };
    callbacks.panelOpen = [target](bool value) {
      if (target) target->setViewfinderFlags(target->state().vfHidesTopControls, value, target->state().vfHidesDatePanel);
    };
    callbacks.hidesDatePanel = [target](bool value) {
      if (target) target->setViewfinderFlags(target->state().vfHidesTopControls, target->state().vfPanelOpen, value);
    };
    if (QWidget* view = port.buildViewfinderView(identity, std::move(callbacks))) return view;
  }
  auto* pane = new UnavailablePane("view_in_ar", text(&page, "home_vr_unavailable"));
  pane->setObjectName(QString::fromLatin1(identity));
  auto* close = glassIconButton("close_rounded", text(&page, "home_vr_close"),
                                [target] {
                                  if (target) target->setViewfinderMode(false);
                                },
                                GlassRailButton::kWidth, pane);
  close->setObjectName(QStringLiteral("home_vr_close"));
  close->move(kCornerLeft, kCornerTop);
  // Beside it, inside the workspace, the layout menu's button.
  auto* layoutMenu = new WorkspaceMenuButtonSlot(0, pane);
  layoutMenu->move(kCornerLeft + GlassRailButton::kWidth + 8, kCornerTop);
  return pane;
}

MapPresentation::MapPresentation(HomePage& page, MapPresentationOptions options, QWidget* parent)
    : QWidget(parent), page_(page), options_(options) {
  const HomePageState& state = page_.state();
  vrFull_ = state.viewfinderMode && !options_.mapOnly;
  const HomePageViewsPort& port = homePageViewsPort.get();

  // The base layer: the given content, else the map with the viewfinder over
  // it while the viewfinder covers the page.
  if (options_.content != nullptr) {
    base_ = options_.content;
    base_->setParent(this);
  } else {
    base_ = new common::LayerStack(this);
    map_ = port.buildMapView ? port.buildMapView(options_.mapVisible && !vrFull_) : nullptr;
    if (map_ == nullptr) map_ = new UnavailablePane("map", text(this, "home_map_unavailable"));
    map_->setParent(base_);
    // The map stays alive under the viewfinder, hidden.
    map_->setVisible(!vrFull_);
    if (vrFull_) {
      viewfinder_ = buildHomeViewfinder(page_, "vr");
      viewfinder_->setParent(base_);
    }
  }

  if (!vrFull_) {
    menuButton_ = new HomeMenuButton(this);
  }
  const bool stripShown = options_.showStatusStrip && (!vrFull_ || (!state.vfHidesTopControls && !state.vfPanelOpen));
  if (stripShown && port.buildStatusStrip) {
    statusStrip_ = port.buildStatusStrip(options_.statusStripOwners);
    if (statusStrip_ != nullptr) statusStrip_->setParent(this);
  }
  if (!vrFull_) {
    QPointer<HomePage> target(&page_);
    rail_ = new HomeControlRail(
        HomeRailHost{
            .viewfinderBesideMap = [target] { return target && target->state().viewfinderMode && target->state().workspaceShowsBoth; },
            .switchViewfinderOff = [target] { if (target) target->setViewfinderMode(false); },
        },
        this);
  }
  // The map's own corner controls stand over the map only.
  if (!vrFull_ && options_.content == nullptr) {
    corner_ = buildMapCornerControls(this);
    if (port.buildCentreSelectionLayer) {
      centreLayer_ = port.buildCentreSelectionLayer(this);
      if (centreLayer_ != nullptr) centreLayer_->show();
    }
    legend_ = new map::MapLegend(this);
    legend_->show();
    if (port.buildSelectionSheetHost) {
      selectionSheet_ = port.buildSelectionSheetHost(this);
    }
    if (port.buildTrackDrawOverlay) trackDrawOverlay_ = port.buildTrackDrawOverlay(this);
    if (port.buildRecordingOverlay) raiseRecordingOverlay_ = port.buildRecordingOverlay(this);
  }
  const bool viewfinderShown = vrFull_ || options_.pane == WorkspacePane::vr;
  const bool panelHidden = viewfinderShown && (state.vfPanelOpen || state.vfHidesDatePanel);
  if (options_.showDatePanel && !panelHidden) {
    QPointer<MapPresentation> self(this);
    datePanel_ = new HomeDatePanelHost(
        HomeDatePanelHostSettings{.pane = options_.pane,
                                  .bottomSpaceChanged =
                                      [self, viewfinderShown](double bottomSpace, QSizeF) {
                                        if (!self) return;
                                        self->bottomCover_ = static_cast<int>(std::ceil(bottomSpace));
                                        // The viewfinder's controls keep clear of the panel over its pane.
                                        if (viewfinderShown) {
                                          map::homeMapObstructions().viewfinderBottomOccupancy().setValue(bottomSpace);
                                        }
                                        if (self->corner_.pinStatus != nullptr) {
                                          mapReserveNotifier().setValue(bottomSpace);
                                          // What the map's own views keep clear of.
                                          map::homeMapObstructions().bottomInset().setValue(bottomSpace);
                                        }
                                        self->layOut();
                                      },
                                  // A tools page with its own step profile sizes the levels from the window.
                                  .tallMode = &pageProfileActive()},
        this);
  }
  if (viewfinderShown && datePanel_ == nullptr) map::homeMapObstructions().viewfinderBottomOccupancy().setValue(0);
  for (QWidget* child : {base_, static_cast<QWidget*>(menuButton_), statusStrip_, static_cast<QWidget*>(rail_)}) {
    if (child != nullptr) child->show();
  }
  if (map_ != nullptr) map_->setVisible(!vrFull_);
  layOut();
}

void MapPresentation::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void MapPresentation::layOut() {
  base_->setGeometry(rect());
  if (centreLayer_ != nullptr) {
    // Over the map, under every control.
    centreLayer_->setGeometry(rect());
    centreLayer_->raise();
  }
  // The panel's host places itself along the bottom of this pane.
  if (menuButton_ != nullptr) {
    menuButton_->move(kCornerLeft, kCornerTop - HomeMenuButton::kBadgeTop);
    menuButton_->raise();
  }
  if (statusStrip_ != nullptr) {
    // From 50 right of the menu button's corner to 60 from the right edge.
    const int left = kCornerLeft + 50;
    statusStrip_->setGeometry(left, kCornerTop, std::max(0, width() - 60 - left), 42);
    statusStrip_->raise();
  }
  placeMapCornerControls(corner_, rect(), datePanel_ != nullptr ? bottomCover_ : 0);
  if (legend_ != nullptr) {
    // Under the menu button, leaving the rail's column free.
    const int top = kCornerTop + GlassRailButton::kWidth + 8;
    legend_->move(kCornerLeft, top);
    legend_->setAvailableWidth(std::max(0, width() - kCornerLeft - 2 * GlassRailButton::kWidth - 20));
    legend_->raise();
  }
  if (rail_ != nullptr) {
    // The rail and the zoom control share the right edge: the rail ends (and
    // scrolls) above the zoom control, whatever the banner, language or size.
    int railCover = datePanel_ != nullptr ? bottomCover_ : 0;
    if (corner_.pinStatus != nullptr && corner_.pinStatus->isVisibleTo(this)) {
      railCover = std::max(railCover, height() - corner_.pinStatus->geometry().top() + HomeControlRail::kGap);
    }
    rail_->place(rect(), height(), railCover);
    rail_->raise();
  }
  if (selectionSheet_ != nullptr) {
    // The sheet stands over the map's foot, above the date-time panel.
    if (const auto& place = homePageViewsPort.get().placeSelectionSheet) {
      place(selectionSheet_, rect(), datePanel_ != nullptr ? bottomCover_ : 0);
    }
    selectionSheet_->raise();
  }
  if (trackDrawOverlay_ != nullptr) {
    // A track being drawn stands over every map control.
    trackDrawOverlay_->setGeometry(rect());
    trackDrawOverlay_->raise();
  }
  // The recording stands over every control of the map.
  if (raiseRecordingOverlay_) raiseRecordingOverlay_();
}

}  // namespace orvane::home
