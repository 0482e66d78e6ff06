#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_launch.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QLabel;
class QSlider;

namespace orvane::aerospace {

// One line that turns a launch's estimated ascent heading by up to 10° either
// way: a label, a slider (one unit is 10°), the resulting heading and a reset
// button. A drag's end stores the heading as the launch's manual azimuth
// (kept in the preferences); with `live` the heading is also applied in
// memory while dragging, at most every 120 ms. `onChanged` runs after each
// applied heading. Follows the rocket trajectory tables' revision.
class LaunchHeadingAdjuster : public QWidget {
 public:
  static constexpr int kThrottleMs = 120;
  static constexpr double kDegreesPerUnit = 10;

  LaunchHeadingAdjuster(RocketLaunch launch, bool live, std::function<void()> onChanged = {},
                        QWidget* parent = nullptr);
  ~LaunchHeadingAdjuster() override;

  // The resolved ascent azimuth of the launch (it prefers a stored manual
  // heading), or 90 when the launch has no pad position. Degrees [0, 360).
  double estimatedHeading() const;
  // (drag base, else the estimated heading) + 10 × value, in [0, 360).
  double headingAt(double value) const;
  // The heading shown: at the slider value during a drag, else the estimate.
  double shownHeading() const;
  bool manualHeadingStored() const;
  bool dragging() const { return dragBase_.has_value(); }
  double sliderValue() const { return value_; }

  // The drag steps, as the slider calls them.
  void beginDrag();
  void updateDrag(double value);
  void endDrag(double value);
  // Clears the manual heading, then refreshes the launch's server record.
  QCoro::Task<> resetHeading();

  QSlider* slider() const { return slider_; }
  QAbstractButton* resetButton() const { return reset_; }
  QLabel* headingLabel() const { return heading_; }
  QLabel* offsetLabel() const { return offset_; }
  bool throttleRunning() const { return throttle_.isActive(); }

 private:
  void rebuild();
  void applyPendingHeading();
  void notifyChanged();

  RocketLaunch launch_;
  bool live_;
  std::function<void()> onChanged_;
  double value_ = 0;
  std::optional<double> dragBase_;
  std::optional<double> pending_;
  QTimer throttle_;
  bool settingSlider_ = false;
  QSlider* slider_ = nullptr;
  QLabel* offset_ = nullptr;
  QLabel* heading_ = nullptr;
  QAbstractButton* reset_ = nullptr;
  platform::ListenerHandle revisionListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The slider's offset label: a sign ("+" from zero up, "−" below), the
// absolute offset in degrees with one decimal, and "°" (-0.25 reads −2.5°).
QString headingOffsetText(double sliderValue);

}  // namespace orvane::aerospace
