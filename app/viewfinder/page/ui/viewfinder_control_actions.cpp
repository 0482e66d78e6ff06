/*
 * Carries out the viewfinder's controls. applyControl sorts a control id into a kind, then changes
 * a stored setting, changes the page's state or opens a sheet, and ends with a refresh of the
 * calling sheet and a page update unless the case returns early. Layer and terrain choices work on
 * a snapshot: controlStateOf fills it, a rule changes it, and the switches are written back, saved
 * and followed by the reloads they call for. The pickers and the exposure sheet are coroutines
 * that can outlast the call, so they hold guarded page pointers.
 */
#include "viewfinder/page/ui/viewfinder_control_actions.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/camera_orientation.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/exposure_preview.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/exposure_sheet.h"
#include "viewfinder/page/ui/exposure_veil.h"
#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/picture_background.h"
#include "viewfinder/page/ui/viewfinder_background_sheet.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/page/viewfinder_control_labels.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/sky/ui/sun_image_sheet.h"

namespace orvane::viewfinder {
namespace {

ViewfinderLayerToggles layerTogglesOf(const ViewfinderPageState& state) {
  return {.showTerrain = state.showTerrain,
          .showSatellite = state.showSatellite,
          .showFarTerrain = state.showFarTerrain,
          .showOnlineBuildingModels = state.showOnlineBuildingModels,
          .showMyBuildingModels = state.showMyBuildingModels,
          .showOsmBuildings = state.showOsmBuildings,
          .showModelEdges = state.showModelEdges,
          .showPeaks = state.showPeaks,
          .flattenTerrain = state.flattenTerrain,
          .showSunMoonTrack = state.showSunMoonTrack};
}

// The layer switches of a control state written back to the page.
void takeLayerSwitches(ViewfinderPageState& state, const ViewfinderControlState& controls) {
  // Only the ten layer switches go back. The other fields of the snapshot are copies for reading,
  // and changes to them would be lost here.
  state.showTerrain = controls.showTerrain;
  state.showSatellite = controls.showSatellite;
  state.flattenTerrain = controls.flattenTerrain;
  state.showFarTerrain = controls.showFarTerrain;
  state.showOnlineBuildingModels = controls.showOnlineBuildingModels;
  state.showMyBuildingModels = controls.showMyBuildingModels;
  state.showOsmBuildings = controls.showOsmBuildings;
  state.showModelEdges = controls.showModelEdges;
  state.showPeaks = controls.showPeaks;
  state.showSunMoonTrack = controls.showSunMoonTrack;
}

void finish(ViewfinderPage& page, const std::function<void()>& sheetRefresh) {
  if (sheetRefresh) sheetRefresh();
  // The empty change alters no state; it makes the page rebuild, so that settings kept outside its
  // state show as well. The calling sheet is refreshed before that.
  page.update([](ViewfinderPageState&) {});
}

void followLayerSwitch(ViewfinderPage& page, std::string_view id, bool value) {
  // The rule only names the work to do. The three flags are independent, so one switch may start
  // several of these steps or none.
  const LayerSwitchFollowUp follow = layerSwitchFollowUp(id, value);
  if (follow.reloadSceneModels) page.reloadSceneModels(false);
  if (follow.refreshPeakLabels) page.refreshPeakLabels();
  if (follow.scheduleSceneRefresh) page.scheduleSceneRefresh();
}

// The exposure preview's veil over the whole view, taking no input; it shows
// while the page's preview is on.
class ExposureVeilView : public QWidget {
 public:
  explicit ExposureVeilView(ViewfinderPage* page) : QWidget(page), page_(page) {
    setObjectName(QStringLiteral("exposureVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  void follow() {
    if (!page_) return;
    // The page's rect starts at 0, 0, which is also the origin for its children, so the veil
    // covers the page and follows its resizing.
    setGeometry(page_->rect());
    setVisible(page_->state().exposurePreview);
    // The exposure may have changed while size and visibility stayed the same, and Qt would not
    // repaint for that by itself.
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!page_) return;
    QPainter painter(this);
    // The exposure is computed at each paint, so the veil keeps no value that could go stale.
    paintExposureVeil(painter, QRectF(rect()), currentExposure(*page_).relativeEv);
  }

 private:
  QPointer<ViewfinderPage> page_;
};

void showExposureVeil(ViewfinderPage& page) {
  // One veil for each page: a second one would be painted over the first and double its effect.
  if (page.findChild<ExposureVeilView*>(QStringLiteral("exposureVeil"), Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* veil = new ExposureVeilView(&page);
  // The page keeps this callback, so it must cope with a veil that has been deleted before it.
  page.addOverlay(veil, [guard = QPointer<ExposureVeilView>(veil)] {
    if (guard) guard->follow();
  });
}

void openSunImageChoice(ViewfinderPage& page, const std::function<void()>& sheetRefresh) {
  const QPointer<ViewfinderPage> target(&page);
  platform::runDetached(
      openSunImageSheet(&page, {.choose = [](std::optional<std::string> code) { setSunImageChoice(std::move(code)); },
                                .sheetRefresh = sheetRefresh,
                                .rebuildPage =
                                    [target] {
                                      // The sheet may still be open when the page goes, hence the
                                      // check before the rebuild.
                                      if (target) target->update([](ViewfinderPageState&) {});
                                    }}));
}

}  // namespace

ViewfinderControlState controlStateOf(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const ViewfinderSettingValues& settings = viewfinderSettingValues();
  // A snapshot from two sources: the page's own state, and the stored settings shared beyond it.
  // Changing the snapshot changes neither; layer switches reach the page only through
  // takeLayerSwitches.
  ViewfinderControlState controls;
  controls.background = state.background;
  controls.skyOnly = state.skyOnly();
  controls.showTerrain = state.showTerrain;
  controls.showSatellite = state.showSatellite;
  controls.flattenTerrain = state.flattenTerrain;
  controls.showFarTerrain = state.showFarTerrain;
  controls.showOnlineBuildingModels = state.showOnlineBuildingModels;
  controls.showMyBuildingModels = state.showMyBuildingModels;
  controls.showOsmBuildings = state.showOsmBuildings;
  controls.showModelEdges = state.showModelEdges;
  controls.showPeaks = state.showPeaks;
  controls.showSunMoonTrack = state.showSunMoonTrack;
  controls.sceneDotMode = state.sceneDotMode;
  controls.aerialSimulationOn = state.aerialMode;
  controls.dofBokehOn = state.dofBokehOn;
  controls.panoramaSimulationOn = state.panoramaMode;
  controls.exposurePreviewOn = state.exposurePreview;
  controls.skySearchOpen = state.skySearchOpen;
  controls.controlsCollapsed = state.controlsCollapsed;
  controls.playing = state.playbackRunning;
  controls.skyDragOn = state.skyDragOn;
  // Worked out from the current frame inputs, not from a stored flag, so it agrees with what
  // toggleRotationMode starts from.
  controls.framePortrait = framePortraitRule(page.frameInputs());
  controls.backgroundViewActive = page.streetView() != nullptr || page.pictureBackground() != nullptr;
  controls.hasCameraPosition = viewfinderCameraPoint(state.params).has_value();
  controls.sunMoonSweep = settings.sweepEnabled.value();
  controls.hideDaylight = settings.hideDaylight.value();
  controls.realisticSkyColors = settings.realisticSkyColors.value();
  controls.poleGuide = settings.poleGuide.value();
  // Only whether an image is chosen is passed on, not which one.
  controls.sunImageChosen = settings.sunImageType.value().has_value();
  controls.meteorSimMode = settings.meteorSimMode.value();
  controls.pinnedSettings = settings.pinnedSettings.value();
  return controls;
}

// Both parameters are taken by value because the coroutine is suspended while the sheet is open,
// long after applyControl has returned; references could be dangling by then.
QCoro::Task<> showTerrainModePicker(QPointer<ViewfinderPage> page, std::function<void()> onChanged) {
  if (!page) co_return;
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(page);
  // Neither the option labels nor the title can be made without the message scope, so no sheet
  // opens.
  if (texts == nullptr) co_return;
  std::vector<common::ChoiceOption> options;
  for (const int mode : terrainModeOptions()) {
    options.push_back(
        {.id = mode, .label = QString::fromStdString(terrainModeLabel(*texts->cards(), *texts->viviz(), mode))});
  }
  const QString title =
      QString::fromStdString(controlLabel(*texts->cards(), *texts->viviz(), control_ids::kTerrainMode));
  // The mode that goes in as the current one is derived from the page's switches, as no mode is
  // stored in the page state.
  co_await showViewfinderChoiceSheet(page, title, std::move(options), terrainModeOf(controlStateOf(*page)),
                                     [page, onChanged](std::int64_t mode) {
                                       // The choice arrives later, when the page may be gone; then
                                       // neither the mode nor the caller's refresh is applied.
                                       if (!page) return;
                                       applyTerrainModeChoice(*page, static_cast<int>(mode));
                                       if (onChanged) onChanged();
                                     });
}

QCoro::Task<> showElevationSourcePicker(QPointer<ViewfinderPage> page, std::function<void()> onChanged) {
  if (!page) co_return;
  std::vector<common::ChoiceOption> options;
  for (const DemSourceOption& option : demSourceOptions()) {
    // The label is built from its pointer and length, so it needs no terminating null. The
    // source's index serves as the option's id.
    options.push_back(
        {.id = demSourceIndex(option.source), .label = QString::fromUtf8(option.label.data(), option.label.size())});
  }
  const common::LocalizationScope* texts = common::LocalizationScope::nearest(page);
  if (texts == nullptr) co_return;
  const QString title =
      QString::fromStdString(controlLabel(*texts->cards(), *texts->viviz(), control_ids::kElevationSource));
  co_await showViewfinderChoiceSheet(page, title, std::move(options),
                                     demSourceIndex(geodata::currentTerrainDemSource()),
                                     [page, onChanged](std::int64_t index) {
                                       if (!page) return;
                                       // The sheet hands back only an index, so the source is
                                       // found again by comparing indices. An index that fits no
                                       // option applies nothing, though the caller's refresh still
                                       // runs.
                                       for (const DemSourceOption& option : demSourceOptions()) {
                                         if (demSourceIndex(option.source) == index)
                                           applyDemSource(*page, option.source);
                                       }
                                       if (onChanged) onChanged();
                                     });
}

void persistLayerSwitches(const ViewfinderPage& page) {
  // A sky-only page must not overwrite the stored layer switches with its own.
  if (page.state().skyOnly()) return;
  saveLayerToggles(layerTogglesOf(page.state()));
}

void applyControl(ViewfinderPage& page, std::string_view id, const std::function<void()>& sheetRefresh) {
  const QPointer<ViewfinderPage> target(&page);
  ViewfinderSettingValues& settings = viewfinderSettingValues();
  // The cases that open a choice sheet return at once and hand the caller's refresh to the sheet,
  // since nothing has been chosen yet. The cases that break have made their change and share the
  // finish after the switch.
  switch (controlApplyKind(id)) {
    case ControlApplyKind::openTerrainModeSheet:
      platform::runDetached(showTerrainModePicker(target, sheetRefresh));
      return;
    case ControlApplyKind::openElevationSourceSheet:
      platform::runDetached(showElevationSourcePicker(target, sheetRefresh));
      return;
    case ControlApplyKind::openBackgroundSheet:
      platform::runDetached(openViewfinderBackgroundSheet(&page, sheetRefresh));
      return;
    case ControlApplyKind::openSunImageSheet:
      openSunImageChoice(page, sheetRefresh);
      return;
    case ControlApplyKind::toggleSceneDot:
      setSceneDotMode(sceneDotModeAfterToggle(page.state().sceneDotMode));
      // The page takes the mode back from the setting just written, so the two cannot differ.
      page.update([&](ViewfinderPageState& state) { state.sceneDotMode = settings.sceneDotMode.value(); });
      break;
    case ControlApplyKind::toggleSunMoonSweep:
      setSweepEnabled(!settings.sweepEnabled.value());
      break;
    case ControlApplyKind::toggleHideDaylight:
      setHideDaylight(!settings.hideDaylight.value());
      break;
    case ControlApplyKind::toggleSkyColors:
      setRealisticSkyColors(!settings.realisticSkyColors.value());
      break;
    case ControlApplyKind::togglePoleGuide:
      setPoleGuide(!settings.poleGuide.value());
      break;
    case ControlApplyKind::toggleRotationMode:
      toggleRotationMode(page);
      break;
    case ControlApplyKind::toggleMeteorSimulation:
      setMeteorSimMode(meteorSimModeAfterToggle(settings.meteorSimMode.value()));
      break;
    case ControlApplyKind::togglePanoramaSimulation:
      togglePanoramaSimulation(page);
      break;
    case ControlApplyKind::toggleAerialSimulation:
      toggleAerialSimulation(page);
      break;
    case ControlApplyKind::dofBokeh:
      toggleDofBokeh(page);
      return;
    case ControlApplyKind::openDofDetails:
      openDofDetails(page);
      break;
    case ControlApplyKind::toggleExposurePreview:
      toggleExposurePreview(page);
      break;
    case ControlApplyKind::openExposureDetails:
      platform::runDetached(openExposureDetails(&page));
      return;
    case ControlApplyKind::pinToggle:
      // The new pin state is the opposite of the one in a fresh snapshot, which includes the
      // stored pinned settings.
      setSettingPinned(id, !isControlPinned(controlStateOf(page), id));
      break;
    case ControlApplyKind::layerSwitch: {
      ViewfinderControlState controls = controlStateOf(page);
      // The wanted value is the opposite of the present one: a layer that is on gives false, and
      // that same value also steers the follow-up.
      const bool value = !settingOnState(controls, id);
      // When the switch is refused, the page, the stored switches and the scene are all left
      // alone. Otherwise the page gets its new switches first, so that the reloads started last
      // find them in place.
      if (setLayerSwitch(controls, id, value)) {
        page.update([&](ViewfinderPageState& state) { takeLayerSwitches(state, controls); });
        persistLayerSwitches(page);
        followLayerSwitch(page, id, value);
      }
      break;
    }
  }
  // The page is looked up through the guarded pointer again, in case the action has ended it.
  if (target) finish(*target, sheetRefresh);
}

void applyTerrainModeChoice(ViewfinderPage& page, int mode) {
  ViewfinderControlState controls = controlStateOf(page);
  // Has to be taken before applyTerrainMode, which changes the same snapshot; the follow-up
  // depends on the difference between before and after.
  const TerrainModeSwitches before{controls.showTerrain, controls.showSatellite, controls.flattenTerrain};
  if (!applyTerrainMode(controls, mode)) return;
  const TerrainModeSwitches after{controls.showTerrain, controls.showSatellite, controls.flattenTerrain};
  page.update([&](ViewfinderPageState& state) { takeLayerSwitches(state, controls); });
  persistLayerSwitches(page);
  // The background and the presence of a scene are read from the page after its update, and
  // together with both sets of switches they decide which of the steps below run.
  const TerrainModeFollowUp follow =
      terrainModeFollowUp(before, after, page.state().background, page.state().scene != nullptr);
  if (follow.requestSyntheticBackground) page.requestBackground(ViewfinderBackground::synthetic);
  if (follow.loadScene) page.loadViewfinderScene();
  if (follow.scheduleSceneRefresh) page.scheduleSceneRefresh();
  if (follow.reloadSceneModelsKeepingLists) page.reloadSceneModels(true);
}

void applyDemSource(ViewfinderPage& page, geodata::TerrainDemSource source) {
  const std::optional<geodata::TerrainDemSource> change = demSourceChange(geodata::currentTerrainDemSource(), source);
  // When no change is reported, the scene is not loaded again for nothing.
  if (!change) return;
  // The elevation source is kept in geodata and not in the page, so it has to be in force before
  // the scene load below starts.
  geodata::setCurrentTerrainDemSource(*change);
  persistLayerSwitches(page);
  page.loadViewfinderScene();
}

void toggleRotationMode(ViewfinderPage& page) {
  // The frame inputs are read once before and once after the mode is set, since the turn may give
  // the frame another width. Reading both on the same side of setRotationMode would lose that
  // difference.
  const ViewfinderFrameInputs before = page.frameInputs();
  const ViewfinderRotationMode mode = rotationModeAfterToggle(framePortraitRule(before));
  const bool rectilinear = page.state().pose.projection == ViewfinderProjection::rectilinear;
  // A rectilinear view keeps its focal length through the turn, not its angle. With a 50 mm lens,
  // a width going from 36 to 24 mm takes the horizontal angle from 2 * atan(0.36), about 39.6
  // degrees, to 2 * atan(0.24), about 27.0. Other projections have no value here and keep their
  // field of view.
  const std::optional<double> focal =
      rectilinear ? std::optional(frameFocalLengthMm(frameWidthMm(before), page.state().pose.fieldOfView))
                  : std::nullopt;
  setRotationMode(mode);
  const ViewfinderFrameInputs after = page.frameInputs();
  page.update([&](ViewfinderPageState& state) {
    state.lastUpright = framePortraitRule(after);
    if (focal) {
      // The angle for the new width can fall outside the range the turned frame allows, so it is
      // clamped with the new inputs.
      state.pose.fieldOfView =
          clampFieldOfView(frameFieldOfView(frameWidthMm(after), *focal), after, state.pose.projection);
    }
  });
  // Comes after the update, because the lens has to be taken from the page's new angle; without a
  // kept focal length the angle has not changed.
  if (focal) syncLensToApp(page, false);
  const ViewfinderPageState& state = page.state();
  // The camera's orientation on the map is shared by the app, so it turns only in the cases this
  // rule admits.
  if (rotationToggleTurnsAppCamera(mode, state.skyOnly(), state.pose.projection == ViewfinderProjection::fisheye,
                                   state.aerialMode, state.panoramaMode)) {
    map::setCameraPortrait(mode == ViewfinderRotationMode::portrait);
  }
}

ExposurePreviewValues currentExposure(const ViewfinderPage& page) {
  // The aperture is a setting of the whole app, while shutter and ISO belong to the page; a change
  // to any of them shows at the next call.
  return computeExposurePreview(common::exposureAperture().value(), page.state().exposureShutter,
                                page.state().exposureIso);
}

void toggleExposurePreview(ViewfinderPage& page) {
  // The veil is made at the first toggle and has to exist before the update, whose rebuild shows
  // or hides it.
  showExposureVeil(page);
  page.update([](ViewfinderPageState& state) { state.exposurePreview = !state.exposurePreview; });
  // Stores the state after the toggle, so the saved setting matches what the page shows.
  setExposurePreview(page.state().exposurePreview);
}

QCoro::Task<> openExposureDetails(ViewfinderPage* page) {
  if (page == nullptr) co_return;
  const QPointer<ViewfinderPage> target(page);
  // The builder can run after the page has gone, so it goes through the guarded pointer and
  // returns no widget when the page or its messages are missing.
  auto building = [target]() -> QWidget* {
    const common::LocalizationScope* texts = target ? common::LocalizationScope::nearest(target) : nullptr;
    if (texts == nullptr) return nullptr;
    // The sheet is built before it joins the window: it carries the page's messages.
    auto* holder = new QWidget;
    common::LocalizationScope::provide(holder, texts->cards(), texts->viviz());
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* sheet = new ExposureSheet(
        {.current = [target] { return target ? currentExposure(*target) : ExposurePreviewValues{}; },
         .onAperture =
             [target](double fNumber) {
               // The aperture is not the page's own, so it is set even without a page; only the
               // rebuild needs one.
               common::setExposureApertureSnapped(fNumber);
               if (target) target->update([](ViewfinderPageState&) {});
             },
         .onShutter =
             [target](double seconds) {
               if (!target) return;
               // The value is clamped on its way into the page.
               target->update(
                   [&](ViewfinderPageState& state) { state.exposureShutter = clampExposureShutter(seconds); });
               // The stored value is read back from the page, so it is the clamped one and not the
               // raw input.
               setExposureShutter(target->state().exposureShutter);
             },
         .onIso =
             [target](int iso) {
               if (!target) return;
               target->update([&](ViewfinderPageState& state) { state.exposureIso = clampExposureIso(iso); });
               // As with the shutter, the clamped value is the one stored.
               setExposureIso(target->state().exposureIso);
             }},
        holder);
    sheet->setObjectName(QStringLiteral("viewfinderExposureSheet"));
    column->addWidget(sheet);
    return holder;
  };
  co_await common::showAppModalSheet(std::move(building), page,
                                     {.shape = platform::ui::CornerRadii::top(20),
                                      .background = platform::ui::Theme::of(page).colors().background,
                                      .scrollControlled = true});
}

}  // namespace orvane::viewfinder
