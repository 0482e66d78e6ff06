/*
 * Links the page's focus state with the focus search, the depth-of-field panel and the readout. A
 * search reads a snapshot made by focusSceneOf, whose model list lives in a vector owned by the
 * caller. The target found goes through applyFocusTarget, which writes target, mode and distance
 * in one state update and then syncs the panels. Opening the panel runs that path once at the view
 * centre. The readout takes its texts from the state when it is built and does not follow later
 * changes.
 */
#include "viewfinder/page/ui/focus_target_actions.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/services/beep_player.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/ui/embedded_map_panel.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// The label of a scene model: the scene's model label nearest its centre
// within its sphere; none when the scene names it nowhere.
std::string modelLabelOf(const ModelInstance& model, const std::vector<ModelLabel>& labels) {
  // Distance is measured on the ground plane, height left out. With a radius of 10, labels 4 and 7
  // away give the nearer one, and a label 12 away is passed over. Of two equally near labels the
  // first stays, because the comparison is strict.
  std::string best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const ModelLabel& label : labels) {
    const double d =
        std::hypot(label.anchor.east - model.bounds.centre.east, label.anchor.north - model.bounds.centre.north);
    if (d <= model.bounds.radius && d < bestDistance) {
      bestDistance = d;
      best = label.text;
    }
  }
  return best;
}

// The details sheet's face: rounded top corners of radius 20 in the sheet
// colour with a 40 x 4 grab handle in the secondary colour at 50 %.
class DofDetailsSheet : public QWidget {
 public:
  DofDetailsSheet() { setObjectName("viewfinderDofDetails"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainterPath face;
    // The shape reaches 20 below the widget, so its lower rounded corners are cut off and the
    // sheet ends in a straight edge.
    face.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 20, 20);
    painter.fillPath(face, colors.background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(common::withOpacity(colors.dimText, 0.5));
    painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 12, 40, 4), 2, 2);
  }
};

}  // namespace

// The page must already have its scene canvas. Pose and size both come from that canvas, not from
// the page, so the search works with the view as it is drawn.
FocusScene focusSceneOf(const ViewfinderPage& page, std::vector<FocusSceneModel>& models) {
  const ViewfinderPageState& state = page.state();
  const ScenePreviewCanvas* canvas = page.sceneCanvas();
  FocusScene scene;
  scene.pose = canvas->shownPose();
  scene.viewport = {double(canvas->width()), double(canvas->height())};
  scene.viewQuarterTurns = 0;  // the desktop never turns its view
  scene.sceneImageRendered = canvas->painter() != nullptr;
  scene.switches = {state.showOnlineBuildingModels, state.showMyBuildingModels, state.showOsmBuildings};
  scene.sceneLoaded = state.scene != nullptr;
  scene.sceneDrawn = canvas->painter() != nullptr;
  scene.showTerrain = state.showTerrain;
  scene.flattenTerrain = state.flattenTerrain;
  // Emptied even when no scene is loaded, so a reused vector cannot carry models over from an
  // earlier one.
  models.clear();
  if (state.scene) {
    const TerrainSceneInputs& inputs = state.scene->inputs;
    for (std::size_t i = 0; i < inputs.models.size(); ++i) {
      const ModelInstance& model = *inputs.models[i];
      // One entry per scene model, in the scene's order, so modelNumber is also the index into
      // inputs.models.
      models.push_back(
          {.shape = {.vertices = model.vertices, .centre = model.bounds.centre, .radius = model.bounds.radius},
           .record = {.label = modelLabelOf(model, inputs.modelLabels),
                      .modelNumber = static_cast<int>(i),
                      .osmReference = model.kind == BuildingSource::osm ? 1 : 0,
                      .sourceKind = model.modelSource.value_or(ModelSourceKind::local),
                      .reference = model.markerId,
                      .secondReference = {},
                      .thirdReference = {}}});
    }
    scene.terrainVertices = inputs.baseMesh.positions;
    scene.flatGroundHeight = inputs.baseMesh.baseGroundHeight;
  }
  // Set after the last push_back: a growing vector moves its elements, and the scene refers to
  // them where they lie.
  scene.models = models;
  // The message lookups need a localization scope above the page; without one both labels keep
  // their defaults.
  if (common::LocalizationScope::nearest(&page) != nullptr) {
    scene.terrainLabel = l10n::cards::Messages(*common::appLocalizationsOf(&page)).textTerrain();
    scene.skyLabel = l10n::viviz::Messages(*common::appMessagesOf(&page)).textSky();
  }
  return scene;
}

void pickFocusAtViewCentre(ViewfinderPage& page) {
  // Declared ahead of the scene that refers to it, so it outlives the search.
  std::vector<FocusSceneModel> models;
  const FocusScene scene = focusSceneOf(page, models);
  EyeInModelCache eyes;
  applyFocusTarget(page, viewfinder::pickFocusAtViewCentre(scene, eyes), false, false);
}

void applyFocusTarget(ViewfinderPage& page, const FocusTarget& target, bool keepMode, bool feedback) {
  const ScenePreviewCanvas* canvas = page.sceneCanvas();
  const ViewProjection projection =
      buildViewProjection(canvas->shownPose(), {double(canvas->width()), double(canvas->height())});
  // The projection uses the canvas's own pose and size, the same ones focusSceneOf gives to the
  // search, so picked points and directions agree.
  const FocusTargetUpdate update = focusTargetUpdate(target, projection, keepMode, feedback);
  page.update([&](ViewfinderPageState& state) {
    state.focusTarget = update.target;
    // An empty mode leaves the state's mode alone. The focus choices rely on this: they set their
    // mode first and then call with keepMode.
    if (update.focusMode) state.focusMode = *update.focusMode;
    state.focusDistance = update.focusDistance;
  });
  syncPagePanels(page);
  // The desktop has no tap feedback of its own: the beep alone.
  if (update.feedback) platform::services::playBeep(kFocusBeepCount, false, kFocusBeepFrequencyHz, kFocusBeepVolume);
}

// Opening sets both flags in one update, so the page never sees the panel open with the bokeh
// still off. The pick comes last, after the panel is in place, and syncs the panels once more
// through applyFocusTarget.
void toggleDofBokeh(ViewfinderPage& page) {
  if (page.state().focusPanelOpen) return closeBottomPanel(page);
  page.update([](ViewfinderPageState& state) {
    state.dofBokehOn = true;
    state.focusPanelOpen = true;
  });
  syncPagePanels(page);
  reportBottomPanelState(page);
  pickFocusAtViewCentre(page);
}

void openDofDetails(ViewfinderPage& page) {
  // The sheet's content is built by a callback that may run after the page has gone, so the
  // callback holds a guarded pointer and then gives no widget. Pose and focal length are read
  // inside it and so belong to the moment of building.
  QPointer<ViewfinderPage> self(&page);
  platform::runDetached(openToolsSheet(&page, [self]() -> QWidget* {
    if (!self) return nullptr;
    const ViewfinderCameraPose& pose = self->state().pose;
    auto* sheet = new DofDetailsSheet;
    auto* column = new QVBoxLayout(sheet);
    // Room for the grab handle: 12 above it, 4 of its own, 8 below.
    column->setContentsMargins(0, 24, 0, 0);
    column->addWidget(buildDofReadout(
        *self, viewFocalLengthMm(pose.projection, pose.fieldOfView, frameWidthMm(self->frameInputs()))));
    column->addStretch(1);
    return sheet;
  }));
}

QWidget* buildDofReadout(const ViewfinderPage& page, double focalLength35, QWidget* parent) {
  auto* readout = new QWidget(parent);
  readout->setObjectName("viewfinderDofReadout");
  auto* column = new QVBoxLayout(readout);
  column->setContentsMargins(18, 4, 18, 20);
  column->setSpacing(6);
  const bool localised = common::LocalizationScope::nearest(&page) != nullptr;
  const ViewfinderPageState& state = page.state();
  // Adds one line of text under an object name by which it can be found. The colour is fixed from
  // the page's theme here, so a later theme change needs a new readout.
  const auto add = [&](const char* name, const QString& text, int pointSize, bool bold) {
    auto* label = new QLabel(text, readout);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(platform::ui::Theme::of(&page).colors().text.name()));
    column->addWidget(label);
  };
  const std::string title =
      localised ? l10n::viviz::Messages(*common::appMessagesOf(&page)).hmselDofFocus() : std::string();
  // With no target the line stays in place with empty text, so the rows below keep their order.
  const std::string what = state.focusTarget ? state.focusTarget->label : std::string();
  add("viewfinderDofTitle", QString::fromStdString(title), 11, false);
  add("viewfinderDofTarget", QString::fromStdString(what), 14, true);
  // An infinite focus distance gets the sign and never reaches the length formatter.
  const QString distance = std::isinf(state.focusDistance)
                               ? QStringLiteral("\u221E")
                               : QString::fromStdString(common::formatDistanceMeters(state.focusDistance));
  add("viewfinderDofDistance", distance, 13, false);
  // Rounded to whole millimetres: 49.6 reads as 50 mm.
  add("viewfinderDofFocal", QStringLiteral("%1 mm").arg(std::lround(focalLength35)), 11, false);
  // A panel dragged taller keeps the readout at its top.
  column->addStretch(1);
  return readout;
}

}  // namespace orvane::viewfinder
