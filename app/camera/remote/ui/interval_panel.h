#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "camera/capture/core/capture_schedule.h"
#include "camera/remote/ui/interval_segment_row.h"

class QPushButton;

namespace orvane::common::inline widgets {
template <typename T>
class ValuePicker;
}

namespace orvane::camera {

class CaptureRunController;

// What the interval panel is given on each rebuild.
struct IntervalPanelFields {
  std::shared_ptr<const CaptureRunController> run;
  CaptureSchedule schedule;
  // Closes every panel of the dock.
  std::function<void()> closePanels;
  // Opens the auto-exposure timelapse; offered to staff users only.
  std::function<void()> openAutoExposureTimelapse;
  bool staffTools = false;
  // Keeps and stores a changed schedule.
  std::function<void(const CaptureSchedule&)> storeSchedule;
  // Now, for fitting the frame count to an end time; the device's clock when none.
  std::function<base::DateTime()> now;
  // Asks for a time of day (initial moment, title); pickTimeOfDay when none.
  std::function<QCoro::Task<std::optional<base::DateTime>>(base::DateTime, QString)> pickTime;
};

// The dock panel that sets up an interval run: a segment row of the start
// delay (or start time), the gap, the exposure and the frame count (or end
// time), one wheel for the selected segment, whose extra button picks a
// start or an end time, and the schedule's summary line. Every change is handed on at once as a new schedule;
// the frame count follows an end time.
class IntervalPanel final : public QWidget {
 public:
  explicit IntervalPanel(IntervalPanelFields fields, QWidget* parent = nullptr);

  // Takes the page's new values and builds again; the selected segment stays.
  void setFields(IntervalPanelFields fields);
  IntervalField selectedField() const { return selected_; }
  void selectField(IntervalField field);
  const std::vector<std::int64_t>& frameCountChoices() const { return frameCounts_; }

  IntervalSegmentRow* segmentRow() const { return segments_; }
  common::ValuePicker<std::int64_t>* wheel() const { return wheel_; }
  // The start- or end-time button beside the delay and shots wheels.
  QPushButton* timeButton() const { return timeButton_; }
  QPushButton* autoExposureButton() const { return autoExposure_; }

  // The wheels' changes, as the user makes them.
  void chooseDelay(std::int64_t seconds);
  void chooseGap(std::int64_t seconds);
  void chooseExposure(std::int64_t seconds);
  void chooseFrameCount(std::int64_t frames);
  // The start- and end-time actions; they end when the picker answered.
  QCoro::Task<> pickStartTime();
  QCoro::Task<> pickEndTime();

 private:
  void build();
  QWidget* buildWheel(QWidget* parent);
  base::DateTime now() const;
  void store(const CaptureSchedule& schedule);

  IntervalPanelFields fields_;
  IntervalField selected_ = IntervalField::interval;
  std::vector<std::int64_t> frameCounts_;
  QPointer<QWidget> surface_;
  IntervalSegmentRow* segments_ = nullptr;
  common::ValuePicker<std::int64_t>* wheel_ = nullptr;
  QPushButton* timeButton_ = nullptr;
  QPushButton* autoExposure_ = nullptr;
};

}  // namespace orvane::camera
