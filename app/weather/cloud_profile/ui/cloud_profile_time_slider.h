#pragma once

#include <QColor>
#include <QSlider>
#include <functional>

#include "base/date_time.h"

namespace orvane::weather {

// What the time slider of a time subject shows: the day of `time` (a
// display-zone wall clock) over the sky colours of that day at the place.
struct CloudProfileTimeSliderParams {
  base::DateTime time{};
  double latitude = 0;   // 0 without a planning place
  double longitude = 0;
  // The instant at which the display zone's clocks show a wall-clock time.
  std::function<base::DateTime(const base::DateTime& wallClock)> instantOfWallClock{};
  std::function<void(const base::DateTime&)> onPreview{};  // each step of a drag
  std::function<void(const base::DateTime&)> onCommit{};   // the drag's end
};

// The minute-of-day slider (0 .. 1439) of a cloud profile: a 12 px track
// filled with the day's daylight gradient (surfaceAlt without one), an
// accent thumb with a 15 % accent halo while held or hovered. The style's
// handle is the touch target, so the drawn thumb is where it is grabbed.
class CloudProfileTimeSlider : public QSlider {
 public:
  static constexpr int kLastMinute = 1439;
  static constexpr int kTrackHeight = 12;

  CloudProfileTimeSlider(CloudProfileTimeSliderParams params, QWidget* parent);

  // A new time from the owner; ignored while the slider is held.
  void setTime(const base::DateTime& time);
  // The local date-time of a slider position: the day of `time` at 0 h
  // plus round(position) minutes.
  base::DateTime timeAt(double position) const;
  // The day's gradient track ends (wall clocks): midnight to midnight.
  base::DateTime dayStart() const;
  base::DateTime dayEnd() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void describe(int minutes);

  CloudProfileTimeSliderParams params_;
  bool hovered_ = false;
};

}  // namespace orvane::weather
