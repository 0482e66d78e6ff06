#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/viewfinder_scale_recognizer.h"
#include "viewfinder/panorama/core/panorama_preview_zoom.h"
#include "viewfinder/panorama/panorama_canvas_painter.h"

namespace orvane::viewfinder {

class PanoramaStatusChip;
class ViewfinderGestureSurface;

// What the viewfinder page gives the panel: the plan of the current
// settings, the page-owned zoom of the preview (kept across rebuilds), the
// rendered scene (may be absent), the sky rotation, the status, the canvas
// with its projection and aspect ratio, the overlay's selection inputs, and
// the actions.
struct PanoramaScenePanelConfig {
  std::shared_ptr<const PanoramaShotFootprints> plan;
  platform::ValueNotifier<PreviewZoom>* zoom = nullptr;
  std::shared_ptr<const QImage> snapshot;
  // The terrain drawn over the snapshot and, unlike it, never turned with
  // the sky; none when the snapshot is the whole scene.
  std::shared_ptr<const QImage> terrain;
  double skyRotationDeg = 0;
  double rotationAxisAltitude = 0;
  PanoramaSceneStatus status = PanoramaSceneStatus::none;
  PanoramaCanvasSpec canvas;
  CanvasDirection projection;
  double canvasAspect = 2;
  int selection = -1;
  PanoramaPhotoAreas photoAreas;  // its accent is the theme's
  std::vector<int> drawingParameters;
  std::function<void(int shot)> onShotTapped;
  std::function<void(double dx, double dy)> onDragUpdate;
  std::function<void()> onDragEnd;
  std::function<void()> onRetry;
};

// The re-projected scene and the shot frames over it, in the fitted box,
// zoomed and offset by the page's zoom.
class PanoramaPreviewStack : public QWidget {
 public:
  explicit PanoramaPreviewStack(QWidget* parent = nullptr);
  void setConfig(const PanoramaScenePanelConfig* config) {
    config_ = config;
    update();
  }
  PreviewSize fitted() const;
  // The fitted box's top left in this view.
  QPointF fittedOrigin() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PanoramaScenePanelConfig* config_ = nullptr;
};

// The panorama preview panel of the viewfinder: the scene projected onto the
// chosen canvas with the planned shot frames, zoomed with two fingers or a
// pinch, turned by a one-finger drag, a tap selecting a shot and a double tap
// returning to the unzoomed view; a status chip at the top while the scene
// is missing, out of date, failed or not supported. Takes every pointer
// event that lands on it.
class PanoramaScenePanel : public QWidget {
 public:
  explicit PanoramaScenePanel(PanoramaScenePanelConfig config, QWidget* parent = nullptr);

  void setConfig(PanoramaScenePanelConfig config);
  const PanoramaScenePanelConfig& config() const { return config_; }
  PanoramaPreviewStack* preview() const { return stack_; }
  ViewfinderGestureSurface* gestureSurface() const { return surface_; }
  PanoramaStatusChip* statusChip() const { return chip_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuildChip();
  void layoutChildren();
  void onScaleStart(const ScaleStartDetails& details);
  void onScaleUpdate(const ScaleUpdateDetails& details);
  void onScaleEnd();
  void onTap(QPointF at);

  PanoramaScenePanelConfig config_;
  PanoramaScenePanelConfig shown_;  // what the stack paints: no scene while unsupported
  PanoramaPreviewStack* stack_ = nullptr;
  ViewfinderGestureSurface* surface_ = nullptr;
  PanoramaStatusChip* chip_ = nullptr;
  platform::ListenerHandle zoomListening_;
  // The running gesture: the most pointers seen, the zoom at its start and
  // whether a drag is running.
  int maxPointers_ = 0;
  double startZoom_ = 1;
  bool dragging_ = false;
};

}  // namespace orvane::viewfinder
