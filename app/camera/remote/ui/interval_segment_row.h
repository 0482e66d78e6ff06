#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "camera/capture/core/capture_schedule.h"

namespace orvane::camera {

// The values of an interval schedule that the interval panel edits, in the
// order of its segment row.
enum class IntervalField { delay, interval, hold, shots };
inline constexpr std::array<IntervalField, 4> kIntervalFields{IntervalField::delay, IntervalField::interval,
                                                              IntervalField::hold, IntervalField::shots};

// A segment's title in the language of `context`: "Delay" ("Start" with a
// start time), "Gap", "Exposure time", "Shots" ("End" with an end time and
// a frame count of at least 1).
QString intervalSegmentTitle(IntervalField field, const CaptureSchedule& schedule, const QObject* context);

// The value under a segment's title: the start time (with seconds) or the
// delay as a duration; the gap's interval text; the exposure as a duration;
// "∞" for no frame limit, else the end time or the frame count.
QString intervalSegmentValue(IntervalField field, const CaptureSchedule& schedule, const QObject* context);

// One segment: its title over its value, marked while selected.
class IntervalSegment : public QAbstractButton {
 public:
  IntervalSegment(IntervalField field, QString title, QString value, bool selected, QWidget* parent = nullptr);

  IntervalField field() const { return field_; }
  const QString& title() const { return title_; }
  const QString& value() const { return value_; }
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IntervalField field_;
  QString title_;
  QString value_;
  bool selected_;
};

// The interval panel's row of four equal segments (delay, interval, hold,
// shots); tapping one calls `onSelectSegment` with its field.
class IntervalSegmentRow : public QWidget {
 public:
  IntervalSegmentRow(IntervalField selected, const CaptureSchedule& schedule,
                     std::function<void(IntervalField)> onSelectSegment, QWidget* parent = nullptr);

  IntervalSegment* segment(IntervalField field) const { return segments_[static_cast<std::size_t>(field)]; }

 private:
  std::array<IntervalSegment*, 4> segments_{};
};

}  // namespace orvane::camera
