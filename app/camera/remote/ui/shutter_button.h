#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::camera {

class CameraControlBarState;
class CaptureRunController;
class RoundCaptureButton;

// The record mark: a 15 px white circle, which turns in 160 ms into a 12 px
// square with rounded corners while recording.
class RecordIndicator final : public QWidget {
 public:
  RecordIndicator(bool recording, QColor colour, QWidget* parent = nullptr);
  ~RecordIndicator() override;

  void setRecording(bool recording);
  void setColour(QColor colour);
  // The box's side and corner radius now, logical pixels.
  double side() const;
  double cornerRadius() const;

  QSize sizeHint() const override { return {16, 16}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool recording_;
  QColor colour_;
  std::unique_ptr<platform::ui::Animation> shape_;
  platform::ListenerHandle shapeListener_;
};

// Everything the control bar gives the shutter button on each rebuild.
struct ShutterButtonParams {
  bool busy = false;
  bool recording = false;
  bool intervalArmed = false;
  bool movieArmed = false;
  std::optional<base::DateTime> exposureStart;
  bool timedExposureRunning = false;
  std::function<void()> onHoldStart;
  std::function<void()> onHoldEnd;
  std::function<void()> onTap;
  platform::ui::Animation* pressAnimation = nullptr;
  std::shared_ptr<const CaptureRunController> run;
  // The vertical drag: its start on pointer down, its offset (downwards
  // positive, logical pixels), its end.
  std::function<void()> onDragStart;
  std::function<void(double offset)> onDragUpdate;
  std::function<void()> onDragEnd;
  // Now, for the elapsed times; the run's clock when none.
  std::function<base::DateTime()> now;
};

// The control bar's big round shutter: what the camera does (ready, a timed
// exposure with its elapsed time, a movie, an interval run with its
// countdown or exposure seconds and its progress ring) and the user's taps,
// press-and-holds and vertical drags, handed to the control bar, which acts.
class ShutterButton final : public QWidget {
 public:
  explicit ShutterButton(ShutterButtonParams params, QWidget* parent = nullptr);

  // Takes the control bar's new values; a gesture under way goes on.
  void setParams(ShutterButtonParams params);
  RoundCaptureButton* round() const { return round_; }
  RecordIndicator* recordIndicator() const { return record_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply();

  ShutterButtonParams params_;
  RoundCaptureButton* round_ = nullptr;
  RecordIndicator* record_ = nullptr;
  std::optional<QPointF> dragOrigin_;
  bool dragging_ = false;
};

// The shutter button's values from the control bar's state and the page's
// camera and run.
ShutterButtonParams shutterButtonParams(CameraControlBarState& bar, bool recording, bool busy,
                                        std::shared_ptr<const CaptureRunController> run);

}  // namespace orvane::camera
