/*
 * Builds the panorama toolbar and the strip of projection tiles, and hands builders for both to
 * the host that shows them outside the page. Neither view keeps state of its own beyond its child
 * widgets: any change noted by a revision, a language change or a new parent makes them clear
 * their layout and build everything again from the page's state and the planner port. Clicks go
 * the other way, through the page, whose changes come back as the next rebuild. Both views hold
 * the page by a guarded pointer, because the host may keep them or their builders longer than the
 * page lives.
 */
#include "viewfinder/page/ui/panorama_host_views.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/ui/panorama_floating_panels.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/panorama/ui/projection_option_tile.h"

namespace orvane::viewfinder {
namespace {

using P = common::PanoramaCanvasProjection;

// Empties the layout for a rebuild. Deleting a layout item does not delete its widget, so the
// widget is handled apart, and later from the event loop: the rebuild may have been set off by a
// click on that very button. Stretches have no widget and go with their item.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

// The switch has no default, so that the compiler can point out an action without a label; the
// empty text after it is reached only by a value outside the enum.
QString toolbarLabel(const l10n::viviz::Messages& messages, PanoramaToolbarAction action) {
  switch (action) {
    case PanoramaToolbarAction::backToResult:
      return QString::fromStdString(messages.vrPanoBackToResult());
    case PanoramaToolbarAction::settings:
      return QString::fromStdString(messages.vrPanoSettings());
    case PanoramaToolbarAction::photoAreas:
      return QString::fromStdString(messages.vrPanoShowFrames());
    case PanoramaToolbarAction::adjustView:
      return QString::fromStdString(messages.vrPanoAdjustView());
    case PanoramaToolbarAction::render:
      return QString::fromStdString(messages.vrPanoSceneRender());
  }
  return {};
}

QString projectionLabel(const l10n::viviz::Messages& messages, P projection) {
  switch (projection) {
    case P::rectilinear:
      return QString::fromStdString(messages.vrPanoProjRectilinear());
    case P::cylindrical:
      return QString::fromStdString(messages.vrPanoProjCylindrical());
    case P::mercator:
      return QString::fromStdString(messages.vrPanoProjMercator());
    case P::rectangular:
      return QString::fromStdString(messages.vrPanoProjEquirect());
    case P::transverseCylindrical:
      return QString::fromStdString(messages.vrPanoProjTCylindrical());
    case P::transverseMercator:
      return QString::fromStdString(messages.vrPanoProjTMercator());
    case P::transverseEquirectangular:
      return QString::fromStdString(messages.vrPanoProjTEquirect());
    case P::fisheye:
      return QString::fromStdString(messages.vrPanoProjFisheye());
    case P::vedutismo:
      return QString::fromStdString(messages.vrPanoProjVedutismo());
    case P::transverseVedutismo:
      return QString::fromStdString(messages.vrPanoProjTVedutismo());
    case P::stereographic:
      return QString::fromStdString(messages.vrPanoProjStereo());
    case P::littlePlanet:
      return QString::fromStdString(messages.vrPanoProjPlanet());
  }
  return {};
}

// Null when there is no planner or it offers no settings revision; callers then simply do not
// listen to it.
platform::ValueNotifier<int>* settingsRevision() {
  if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().settingsRevision) return nullptr;
  return viewfinderPanoramaPort.get().settingsRevision();
}

}  // namespace

// The order here is the order of the tiles from left to right. The array is built once and lives
// as long as the program, so the reference stays valid.
const std::array<common::PanoramaCanvasProjection, 12>& panoramaPanelProjections() {
  static const std::array<P, 12> projections = {P::rectilinear,
                                                P::cylindrical,
                                                P::mercator,
                                                P::rectangular,
                                                P::transverseCylindrical,
                                                P::transverseMercator,
                                                P::transverseEquirectangular,
                                                P::fisheye,
                                                P::vedutismo,
                                                P::transverseVedutismo,
                                                P::stereographic,
                                                P::littlePlanet};
  return projections;
}

void runPanoramaToolbarAction(ViewfinderPage& page, PanoramaToolbarAction action) {
  switch (action) {
    case PanoramaToolbarAction::backToResult:
      // The flag is cleared before the result is shown and the revision is bumped last, so the
      // views rebuild from the finished state.
      page.update([](ViewfinderPageState& state) { state.panorama.openedFromResult = false; });
      setResultShown(page, true);
      PanoramaSimulation::of(page).bumpPanelRevision();
      return;
    case PanoramaToolbarAction::settings:
      // The task completes only when the sheet closes, so it is left to run on its own and the
      // click returns at once.
      platform::runDetached(openPanoramaSettingsSheet(page));
      return;
    case PanoramaToolbarAction::photoAreas:
      openPhotoAreasPanel(page);
      return;
    case PanoramaToolbarAction::adjustView:
      openAdjustViewPanel(page);
      return;
    case PanoramaToolbarAction::render:
      // The result view is brought up first when it is not shown yet, and only then does the
      // render start.
      if (!page.state().panorama.resultShown) setResultShown(page, true);
      startPanoramaRender(page, false);
      return;
  }
}

PanoramaToolbar::PanoramaToolbar(ViewfinderPage* page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("panoramaToolbar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // The layout is in place before this return because rebuild uses layout() unchecked, and a
  // change of parent or language calls it even without a page. Such a toolbar stays empty.
  if (page == nullptr) return;
  const auto refresh = [this] { rebuild(); };
  listening_.push_back(PanoramaSimulation::of(*page).panelRevision.addListener(refresh));
  if (platform::ValueNotifier<int>* settings = settingsRevision()) listening_.push_back(settings->addListener(refresh));
  rebuild();
}

// The button of an action in the current build, or null when the toolbar does not show that
// action. The next rebuild replaces the buttons, so the pointer is not to be kept.
QToolButton* PanoramaToolbar::button(PanoramaToolbarAction action) const {
  for (const auto& [shown, button] : buttons_) {
    if (shown == action) return button;
  }
  return nullptr;
}

void PanoramaToolbar::rebuild() {
  clearLayout(layout());
  // Cleared together with the layout, since these pointers lead to the buttons just given up for
  // deletion. They stay empty if the rebuild stops at the check below, as it does while the
  // toolbar has no localization scope above it.
  buttons_.clear();
  if (!page_ || common::LocalizationScope::nearest(this) == nullptr) return;
  const l10n::viviz::Messages messages(*common::appMessagesOf(this));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("panoramaToolbarTitle"));
  title->setFont(theme.font(1.0, 700));
  const QString text = QString::fromStdString(messages.vrPanoramaTitle());
  title->setText(text);
  title->setToolTip(text);
  title->setMinimumWidth(24);
  // The title takes the space the buttons leave and is cut down to 24 pixels before it pushes any
  // of them out; the tooltip still gives the full text.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  static_cast<QHBoxLayout*>(layout())->addWidget(title, 1);
  const ViewfinderPageState& state = page_->state();
  const std::vector<PanoramaToolbarEntry> entries = panoramaToolbarEntries(
      {.openedFromResult = state.panorama.openedFromResult,
       .resultShown = state.panorama.resultShown,
       .photoAreasShown = state.panorama.photoAreasShown,
       .full360 = currentPanoramaCoverage().full360,
       .rendering = state.panorama.rendering,
       .syntheticBackground = panoramaSceneStatusOf(*page_) != PanoramaSceneStatus::unsupported});
  for (const PanoramaToolbarEntry& entry : entries) {
    auto* button = new QToolButton(this);
    const QString label = toolbarLabel(messages, entry.action);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setChecked(entry.active);
    button->setEnabled(entry.enabled);
    const QColor colour = entry.active ? theme.colors().accent : theme.colors().text;
    // Disabled wins over active: such an entry is drawn dim even when it is checked.
    button->setIcon(platform::ui::materialQIcon(entry.icon, entry.enabled ? colour : theme.colors().dimText, 20));
    button->setIconSize(QSize(20, 20));
    const PanoramaToolbarAction action = entry.action;
    QPointer<ViewfinderPage> page = page_;
    connect(button, &QToolButton::clicked, this, [page, action, button] {
      // The button shows the state, not its own toggling.
      button->setChecked(!button->isChecked());
      if (page) runPanoramaToolbarAction(*page, action);
    });
    static_cast<QHBoxLayout*>(layout())->addWidget(button);
    buttons_.emplace_back(action, button);
  }
}

// A language change rebuilds at once for the new labels. A new parent may bring the localization
// scope that was missing when the constructor ran, so it rebuilds too, but queued, when the move
// is complete.
void PanoramaToolbar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
    QPointer<PanoramaToolbar> self(this);
    // Not from inside the parent change: the rebuild makes children.
    if (event->type() == QEvent::ParentChange) {
      QMetaObject::invokeMethod(
          this,
          [self] {
            if (self) self->rebuild();
          },
          Qt::QueuedConnection);
    } else {
      rebuild();
    }
  }
}

PanoramaProjectionPanel::PanoramaProjectionPanel(ViewfinderPage* page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("panoramaProjectionPanel"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  if (page == nullptr) return;
  const auto refresh = [this] { rebuild(); };
  listening_.push_back(PanoramaSimulation::of(*page).panelRevision.addListener(refresh));
  if (platform::ValueNotifier<int>* settings = settingsRevision()) listening_.push_back(settings->addListener(refresh));
  // Unlike the toolbar, the tiles also follow the lens's focal length and the selected camera.
  listening_.push_back(common::lensFocalLengthMm().addListener(refresh));
  listening_.push_back(common::selectedCameraNotifier().addListener(refresh));
  rebuild();
}

void PanoramaProjectionPanel::rebuild() {
  clearLayout(layout());
  tiles_.clear();
  // An empty selection equals no projection, so no tile is marked when the page was opened from a
  // result that is not shown at the moment.
  selected_.reset();
  if (!page_ || common::LocalizationScope::nearest(this) == nullptr) return;
  if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().canvas) return;
  const l10n::viviz::Messages messages(*common::appMessagesOf(this));
  const ViewfinderPageState& state = page_->state();
  const PanoramaPlanView plan = currentPanoramaPlan();
  const bool noSelection = state.panorama.openedFromResult && !state.panorama.resultShown;
  if (!noSelection) selected_ = effectiveCanvasProjection(*page_, plan);
  // The sky turns with the time since the render; the terrain stands still.
  const std::optional<PanoramaSceneResult>& rendered = state.panorama.scene;
  const std::shared_ptr<const QImage> sky = rendered ? rendered->skyImage : nullptr;
  // Terrain is passed on only together with a sky; a render without a sky image leaves the tiles
  // without either. The tiles share the images through these pointers.
  const std::shared_ptr<const QImage> terrain = rendered && sky ? rendered->terrainImage : nullptr;
  const double rotation = panoramaSkyTurnDeg(*page_);
  const PanoramaCoverage coverage = currentPanoramaCoverage();
  for (const P projection : panoramaPanelProjections()) {
    // Each tile gets the canvas of its own projection: the coverage is first adapted to that
    // projection, and the planner then gives the shape, direction and aspect to draw.
    const PanoramaCanvasView canvas = viewfinderPanoramaPort.get().canvas(coverageForCanvas(coverage, projection),
                                                                          projection, state.panorama.canvasTilt);
    QPointer<ViewfinderPage> page = page_;
    auto* tile = new ProjectionOptionTile({.label = projectionLabel(messages, projection),
                                           .selected = selected_ == projection,
                                           .scene = sky,
                                           .terrain = terrain,
                                           .skyRotationDeg = rotation,
                                           .canvas = canvas.shape,
                                           .projection = canvas.direction,
                                           .canvasAspect = canvas.aspect,
                                           .onTap =
                                               [page, projection] {
                                                 if (page) chooseCanvasProjection(*page, projection);
                                               }},
                                          this);
    // The strip scrolls instead of squeezing its tiles.
    tile->setMinimumSize(tile->sizeHint());
    static_cast<QHBoxLayout*>(layout())->addWidget(tile);
    tiles_.push_back(tile);
  }
  // In a strip wider than its tiles, the rest of the space goes to the right and the tiles stay
  // together at the left.
  static_cast<QHBoxLayout*>(layout())->addStretch(1);
}

// The move into the scroll area arrives here as a parent change. The rebuild is queued, and the
// guarded pointer covers a panel destroyed before its turn comes.
void PanoramaProjectionPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) rebuild();
  if (event->type() == QEvent::ParentChange) {
    QPointer<PanoramaProjectionPanel> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->rebuild();
        },
        Qt::QueuedConnection);
  }
}

// Stores the two builders in the simulation and, when a host is there, publishes them along with a
// callback for leaving. The builders are stored even without a host. Called after the page is
// gone, they pass a null page and the views come out empty.
void publishPanoramaHost(ViewfinderPage& page) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  QPointer<ViewfinderPage> self(&page);
  simulation.toolbar = std::make_shared<const std::function<QWidget*(QWidget*)>>(
      [self](QWidget* parent) -> QWidget* { return new PanoramaToolbar(self.data(), parent); });
  simulation.panel = std::make_shared<const std::function<QWidget*(QWidget*)>>([self](QWidget* parent) -> QWidget* {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, the panel has no scope above it yet; setWidget gives it one, and
    // the queued rebuild then fills in the tiles.
    scroll->setWidget(new PanoramaProjectionPanel(self.data()));
    return scroll;
  });
  if (!viewfinderPanoramaHostPort.filled() || !viewfinderPanoramaHostPort.get().publish) return;
  viewfinderPanoramaHostPort.get().publish(simulation.toolbar, simulation.panel, [self] {
    // Leaves only when the page still exists, is in panorama mode and is visible, so a call from
    // the host at any other moment changes nothing.
    if (self && self->state().panoramaMode && self->isVisible()) leavePanorama(*self, true);
  });
}

}  // namespace orvane::viewfinder
