#pragma once

#include <QString>
#include <chrono>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "user_data/tracks/recording/ui/slide_to_stop_state.h"

namespace orvane::platform::ui {
class Animation;
class GestureTracker;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// The built-in caption above the slide-to-stop track: the Chinese form when
// the locale's language (deprecated codes replaced) is Chinese, else English.
QString slideToStopCaption(const QString& localeName, const QString& leftLabel, const QString& rightLabel);

// Ends a recording only when the user drags the thumb from the middle of the
// track to its left end (onLeft) or its right end (onRight); a tap does
// nothing and a release short of 72 % of the travel springs back. After an
// action the control ignores drags for 450 ms, then returns to the centre.
// Actions are started, not awaited.
class SlideToStop : public QWidget {
 public:
  static constexpr int kCaptionGap = 9;
  static constexpr std::chrono::milliseconds kResetDelay{450};
  static constexpr std::chrono::milliseconds kSpringBack{180};
  static constexpr std::chrono::milliseconds kLabelFade{120};

  SlideToStop(QString leftLabel, QString rightLabel, std::function<void()> onLeft, std::function<void()> onRight,
              QWidget* parent = nullptr);
  ~SlideToStop() override;

  const SlideToStopState& state() const { return state_; }
  const QString& caption() const { return caption_; }
  // The thumb's left edge as drawn now (it eases back to the centre).
  double thumbLeft() const;
  // The track's rectangle inside the control.
  QRectF trackRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshCaption();
  void onDragUpdate(double dx);
  void onDragEnd();
  void onDragCancel();
  // The offset became 0: the drawn thumb eases back from where it stood.
  void springBack(double from);
  void fadeLabels();
  int captionHeight() const;

  QString leftLabel_;
  QString rightLabel_;
  std::function<void()> onLeft_;
  std::function<void()> onRight_;
  QString caption_;
  SlideToStopState state_;
  platform::ui::GestureTracker* gestures_ = nullptr;
  // Drawn offset while easing back: from springFrom_ to 0 as the animation runs.
  std::unique_ptr<platform::ui::Animation> spring_;
  double springFrom_ = 0.0;
  std::unique_ptr<platform::ui::Animation> leftFade_;
  std::unique_ptr<platform::ui::Animation> rightFade_;
  platform::ListenerHandle springListener_;
  platform::ListenerHandle leftFadeListener_;
  platform::ListenerHandle rightFadeListener_;
  platform::ListenerHandle resetTimer_;
  // Whether the drag under way started on the track.
  bool dragOnTrack_ = false;
  // Set while a cancelling event passes to the gesture tracker, which reports
  // a cancelled drag as an ended one.
  bool cancelling_ = false;
};

}  // namespace orvane::user_data
