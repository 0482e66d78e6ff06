#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_frame_painters.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::platform::ui {
class GestureTracker;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// What the frame views paint: the sampled eclipse (the lunar frames win when
// present), the position, the horizon, and the generation that changes when
// the frames or the horizon change under the same objects.
struct EclipseFrameInputs {
  const EclipsePlayerGeometry* geometry = nullptr;
  double position = 0.0;
  const std::vector<double>* horizon = nullptr;
  std::uint64_t generation = 0;
};

// Paints the frame at the position (interpolated between the two frames
// around it) with the lunar or solar frame painter, filling its space, scaled
// by `scale` about its centre. Repaints by itself when the Moon texture arrives.
class EclipseFrameView : public QWidget {
 public:
  explicit EclipseFrameView(QWidget* parent = nullptr);

  void show(const EclipseFrameInputs& inputs);
  void setScale(double scale);
  double scale() const { return scale_; }
  // The position of the frame shown now (0 first frame, 1 last).
  double position() const { return inputs_.position; }
  // The painter of the frame shown now (one of the two is set).
  const std::optional<LunarEclipseFramePainter>& lunarPainter() const { return lunar_; }
  const std::optional<SolarEclipseFramePainter>& solarPainter() const { return solar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildPainter();

  EclipseFrameInputs inputs_;
  std::optional<LunarEclipseFramePainter> lunar_;
  std::optional<SolarEclipseFramePainter> solar_;
  double scale_ = 1.0;
  platform::ListenerHandle textureListener_;
};

// A translucent dark circle with a white icon; the whole circle is the tap target.
class EclipseOverlayButton : public QAbstractButton {
 public:
  EclipseOverlayButton(std::string icon, std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {36, 36}; }
  const std::string& icon() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
};

// The zoomable sky: the frame view scaled by the zoom about its centre,
// pinched between 0.5 and 6 times (a wheel with Ctrl too), back to 1 on a
// double tap; with a full-screen action, the full-screen button 8 pixels from
// the right and bottom edges.
class EclipseSkyZoom : public QWidget {
 public:
  EclipseSkyZoom(platform::ValueNotifier<double>& zoom, std::function<void()> onFullScreen,
                 QWidget* parent = nullptr);

  void show(const EclipseFrameInputs& inputs) { view_->show(inputs); }
  EclipseFrameView* frameView() const { return view_; }
  EclipseOverlayButton* fullScreenButton() const { return fullScreen_; }

  // The pinch steps, for the gesture tracker and for tests.
  void pinchStarted();
  void pinchUpdated(double scale);
  void doubleTapped();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  platform::ValueNotifier<double>& zoom_;
  EclipseFrameView* view_;
  EclipseOverlayButton* fullScreen_ = nullptr;
  platform::ui::GestureTracker* gestures_;
  double pinchStartZoom_ = 1.0;
  platform::ListenerHandle zoomListener_;
};

// The framed sky of the player: a rounded box in the palette background, its
// content clipped to the rounded shape, with a thin border over it.
class EclipsePlayerCanvas : public QWidget {
 public:
  EclipsePlayerCanvas(platform::ValueNotifier<double>& zoom, std::function<void()> onFullScreen,
                      QWidget* parent = nullptr);

  void show(const EclipseFrameInputs& inputs) { sky_->show(inputs); }
  EclipseSkyZoom* skyZoom() const { return sky_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  EclipseSkyZoom* sky_;
  // Over the content: the border.
  QWidget* border_;
};

}  // namespace orvane::planning
