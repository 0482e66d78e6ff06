#pragma once

#include <QPointer>
#include <QString>
#include <nlohmann/json.hpp>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/scene_preview_loading.h"
#include "viewfinder/painter/scene_render_snapshot.h"
#include "viewfinder/painter/ui/routes.h"
#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/sky/meteor_streak_layer.h"
#include "viewfinder/sky/ui/meteor_simulation_chip.h"

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}

namespace orvane::viewfinder {

class GroundReadoutStrip;

// What the preview page shows, from its route arguments: "buildings" and
// "labels" (booleans, on by default) and "renderMode" (a mode's name; absent:
// the automatic choice).
struct ScenePreviewOptions {
  bool showBuildings = true;
  bool showLabels = true;
  std::optional<ViewfinderBuildingRenderMode> renderMode;
};

// The canvas of the preview: renders the scene with a new TerrainScenePainter
// for every build (a new scene, a tap that selects a label, a resize) into a
// snapshot on a worker thread, one render at a time, and paints the latest
// finished snapshot; a render that a newer build has overtaken is dropped
// when it ends. Answers taps on peak and marker labels by selecting them.
// The sky's meteor streaks are drawn between the sky and the scene, so the
// terrain hides those behind it.
class ScenePreviewCanvas : public QWidget {
 public:
  explicit ScenePreviewCanvas(ScenePreviewOptions options, QWidget* parent = nullptr);

  void setScene(std::shared_ptr<ScenePreview> scene);
  void setStatus(QString status) {
    status_ = std::move(status);
    update();
  }
  // The painter of the snapshot shown; null before the first render ends.
  const TerrainScenePainter* painter() const { return snapshot_ ? snapshot_->painter.get() : nullptr; }
  // The blur laid over the shown picture by its depth of field (logical px, 0 for none).
  double shownSceneBlur() const { return snapshot_ ? snapshot_->blurRadius : 0; }
  // Whether a render is running or waiting for the one that runs.
  bool renderPending() const { return rendering_ || queued_.has_value(); }
  const std::optional<std::string>& selectedLabelId() const { return selected_; }
  const MeteorStreakLayer& meteorStreaks() const { return meteors_; }
  // Whether the page that shows the canvas is active: only then do meteors run.
  void setMeteorsActive(bool active) { meteors_.setActive(active); }
  // The meteors' accumulate switch and status, over the sky's top left corner.
  MeteorSimulationChip* meteorChip() const { return meteorChip_; }
  // Selects the label under `point` (a second tap on it clears the choice);
  // true when a label was hit.
  bool tapAt(QPointF point);
  // Draws the label of `id` as selected (none: no label); the same id again
  // renders nothing new.
  void setSelectedLabelId(std::optional<std::string> id) {
    if (id == selected_) return;
    selected_ = std::move(id);
    rebuild();
  }
  // The camera's altitude, azimuth and lens over the scene's top right
  // corner; null before the canvas has a scene and messages above it.
  GroundReadoutStrip* readouts() const { return readouts_; }
  // Reads the scene's camera into a new readout strip, in the messages above.
  void refreshReadouts();
  // How far down and in from the right the readouts stand (12 and 12 px; a
  // page with a top bar and a rail over the canvas keeps them clear of both).
  // Whether the readouts show (a fullscreen page shows its own instead).
  void setReadoutsShown(bool shown) {
    if (shown == readoutsShown_) return;
    readoutsShown_ = shown;
    refreshReadouts();
  }
  void setReadoutInsets(int top, int right) {
    readoutTop_ = top;
    readoutRight_ = right;
    refreshReadouts();
  }
  // The lens the user chose in the lens sheet (opened from the lens readout):
  // a focal length on the 36 mm frame, or the fisheye.
  std::optional<double> chosenFocalLengthMm() const { return chosenFocalMm_; }
  bool fisheyeChosen() const { return fisheye_; }
  void chooseFocalLength(double mm);
  void chooseFisheye(bool fisheye);
  // The scene's camera with the chosen lens, or with the view given by its
  // page (`setView`), whose eye stays the scene's unless the view brings it.
  ViewCameraPose shownPose() const;
  // The page's direction, tilt, field and projection, which replace the
  // scene's and the lens sheet's; none gives the scene's camera back.
  // `readoutFocalMm` is the lens its readout shows then. With `withEye` the
  // view's eye (offset and altitude inside the scene) replaces the scene's.
  void setView(std::optional<ViewCameraPose> view, std::optional<double> readoutFocalMm = std::nullopt,
               bool withEye = false);
  // What the canvas renders now (the scene, the shown pose, the page's
  // adjustments); none without a scene.
  std::optional<TerrainSceneInputs> sceneInputs() const;
  // Adjusts the scene's inputs before each render (the page's layer switches);
  // a new adjuster renders again.
  void setInputsAdjuster(std::function<void(TerrainSceneInputs&)> adjuster) {
    adjuster_ = std::move(adjuster);
    rebuild();
  }
  // While set, a tap on the lens readout goes to it instead of opening the
  // canvas's own lens sheet.
  void setLensTapHandler(std::function<void()> handler) { lensTap_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct QueuedRender {
    std::shared_ptr<TerrainScenePainter> painter;
    QSize size;
    qreal devicePixelRatio = 1;
    std::int64_t generation = 0;
    double blurRadius = 0;  // logical px over the whole picture
    QImage reusedPicture;   // the picture of a snapshot no longer shown
  };

  void rebuild();
  void showMeteorChip();
  // Opens the lens sheet over the page, which sets the chosen lens.
  QCoro::Task<> openLensChoice();
  // Starts the queued render; renders run one at a time, since the painters
  // of one canvas share its projection cache.
  void startQueuedRender();
  static QCoro::Task<> renderOffThread(QPointer<ScenePreviewCanvas> canvas, QueuedRender render);
  // Takes the finished render, or none when the render failed before it painted.
  void finishRender(std::int64_t generation, std::shared_ptr<const SceneRenderSnapshot> snapshot);

  ScenePreviewOptions options_;
  std::shared_ptr<ScenePreview> scene_;
  std::shared_ptr<ModelProjectionCache> projectionCache_ = std::make_shared<ModelProjectionCache>();
  std::shared_ptr<TerrainProjectionCache> terrainProjectionCache_ = std::make_shared<TerrainProjectionCache>();
  // One render at a time draws with these; see TerrainSceneInputs.
  std::shared_ptr<SceneRasterLayers> rasterLayers_ = std::make_shared<SceneRasterLayers>();
  // The picture of the last snapshot replaced, when nothing else held it:
  // the next render draws on it rather than on a new one.
  QImage sparePicture_;
  std::shared_ptr<const SceneRenderSnapshot> snapshot_;
  std::int64_t generation_ = 0;
  bool rendering_ = false;
  std::optional<QueuedRender> queued_;
  std::optional<std::string> selected_;
  QString status_;
  MeteorSimulationChip* meteorChip_ = nullptr;
  GroundReadoutStrip* readouts_ = nullptr;
  std::optional<double> chosenFocalMm_;
  bool fisheye_ = false;
  std::optional<ViewCameraPose> view_;
  bool viewWithEye_ = false;
  std::optional<double> viewFocalMm_;
  std::function<void()> lensTap_;
  bool readoutsShown_ = true;
  int readoutTop_ = 12;
  int readoutRight_ = 12;
  std::function<void(TerrainSceneInputs&)> adjuster_;
  MeteorStreakLayer meteors_{[this] { update(); }, [this] { showMeteorChip(); }};
  platform::ListenerHandle panelHeightListening_;
  platform::ListenerHandle skyListening_;
};

// The "viewfinder.scene" page: the scene painter's view of the planning
// place, from its stored elevation tile with made-up buildings, a track and
// a marker to show the painter's work, or a generated scene (saying so) when
// there is no place or no stored tile.
class ScenePreviewPage : public QWidget {
 public:
  explicit ScenePreviewPage(ScenePreviewOptions options, QWidget* parent = nullptr);

  ScenePreviewSource source() const { return source_; }
  ScenePreviewCanvas* canvas() const { return canvas_; }
  // The date-time panel over the canvas, made when the page is first shown;
  // null before and when none is available.
  QWidget* datePanel() const { return datePanel_; }
  // Shows a scene and says where it came from.
  void showScene(std::shared_ptr<ScenePreview> scene, ScenePreviewSource source);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The title and the source line in the language above the page; nothing
  // until the page has a localisation above it.
  void applyTexts();
  // Puts the date-time panel over the canvas when an area provides one.
  void addDatePanel();
  void loadTerrain();

  common::ToolPageScaffold* scaffold_ = nullptr;
  ScenePreviewCanvas* canvas_ = nullptr;
  QWidget* datePanel_ = nullptr;
  bool datePanelAsked_ = false;
  ScenePreviewSource source_ = ScenePreviewSource::loading;
};

// The options read from route arguments; unknown render-mode names fall
// back to the automatic choice.
ScenePreviewOptions scenePreviewOptionsFrom(const nlohmann::json& arguments);

}  // namespace orvane::viewfinder
