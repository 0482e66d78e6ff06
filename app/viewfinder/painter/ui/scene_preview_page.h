#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/painter/terrain_scene_painter.h"

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}

namespace orvane::viewfinder {

// What the preview page shows, from its route arguments: "buildings" and
// "labels" (booleans, on by default) and "renderMode" (a mode's name; absent:
// the automatic choice).
struct ScenePreviewOptions {
  bool showBuildings = true;
  bool showLabels = true;
  std::optional<ViewfinderBuildingRenderMode> renderMode;
};

// Where the preview's terrain came from, as the page tells the user.
enum class ScenePreviewSource { loading, elevation, generatedNoPlace, generatedNoData, generatedLoadFailed };

// The canvas of the preview: paints the scene with a new TerrainScenePainter
// for every build (a new scene, a tap that selects a label, a resize), and
// answers taps on peak and marker labels by selecting them.
class ScenePreviewCanvas : public QWidget {
 public:
  explicit ScenePreviewCanvas(ScenePreviewOptions options, QWidget* parent = nullptr);

  void setScene(std::shared_ptr<ScenePreview> scene);
  void setStatus(QString status) {
    status_ = std::move(status);
    update();
  }
  const TerrainScenePainter* painter() const { return painter_.get(); }
  const std::optional<std::string>& selectedLabelId() const { return selected_; }
  // Selects the label under `point` (a second tap on it clears the choice);
  // true when a label was hit.
  bool tapAt(QPointF point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void rebuild();

  ScenePreviewOptions options_;
  std::shared_ptr<ScenePreview> scene_;
  std::shared_ptr<ModelProjectionCache> projectionCache_ = std::make_shared<ModelProjectionCache>();
  std::unique_ptr<TerrainScenePainter> painter_;
  std::optional<std::string> selected_;
  QString status_;
  platform::ListenerHandle panelHeightListening_;
};

// The "viewfinder.scene" page: the scene painter's view of the planning
// place, from its stored elevation tile, or a generated scene (saying so)
// when there is no place or no stored tile.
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
