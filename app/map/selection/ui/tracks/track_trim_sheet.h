#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/format/format_context.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_trim.h"

class QLabel;

namespace orvane::map {

// A 34..42 pixel round icon button of a stepper: primary text colour while
// enabled, the secondary colour at 35 % and no action while disabled.
class StepperButton : public QPushButton {
 public:
  StepperButton(std::string icon, QWidget* parent = nullptr);
  void setAction(bool enabled, std::function<void()> onPressed);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  std::function<void()> onPressed_;
};

// A label and a whole value between a decrease and an increase button, in a
// rounded box.
class StepperTile : public QWidget {
 public:
  explicit StepperTile(QString label, QWidget* parent = nullptr);
  void update(int value, bool enabled, bool canDecrease, bool canIncrease, std::function<void()> onDecrease,
              std::function<void()> onIncrease);
  int value() const { return value_; }
  StepperButton* decreaseButton() const { return decrease_; }
  StepperButton* increaseButton() const { return increase_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* label_;
  QLabel* valueLabel_;
  StepperButton* decrease_;
  StepperButton* increase_;
  int value_ = 0;
};

// A slider over the point indexes 0..n-1 with a start and an end thumb; a drag
// moves the nearer thumb and reports both values, rounded.
class TrimRangeSlider : public QWidget {
 public:
  TrimRangeSlider(int count, std::function<void(double start, double end)> onChange, QWidget* parent = nullptr);
  void setRange(const user_data::TrimRange& range) {
    range_ = range;
    update();
  }
  QSize sizeHint() const override { return {240, 40}; }
  // The x of a value's thumb centre.
  double xOf(double value) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  double valueAt(double x) const;
  int count_;
  user_data::TrimRange range_;
  bool draggingStart_ = false;
  std::function<void(double, double)> onChange_;
};

// The sheet that keeps a contiguous run of a track's points: a range slider
// and two steppers choose the first and last point kept, two badges on the
// home map show them, and "Apply trim" cuts the track and closes the popup
// with true. Built for tracks of more than 2 points.
class TrackTrimSheet : public QWidget {
 public:
  TrackTrimSheet(user_data::Track track, std::vector<user_data::KmlPoint> points, QWidget* parent = nullptr);
  ~TrackTrimSheet() override;

  const user_data::TrimRange& range() const { return range_; }
  bool applying() const { return applying_; }
  bool badgesReady() const { return startBadge_ && endBadge_; }
  // The only way the range changes: clamped so that two points stay.
  void setTrimRange(double start, double end);
  // The text under the title: the dates and times of both kept ends, or
  // their 1-based point numbers when either lacks a time.
  QString trimRangeText() const;
  QString keepText() const;
  QPushButton* applyButton() const { return apply_; }
  StepperTile* startTile() const { return startTile_; }
  StepperTile* endTile() const { return endTile_; }
  // The ids of the two map badges.
  std::string startMarkerId() const { return "trim_start_" + track_.id; }
  std::string endMarkerId() const { return "trim_end_" + track_.id; }

  // Renders the badges and places them (the first frame does it too).
  void renderBadges();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void placeMarkers();
  void applyTrim();
  int count() const { return static_cast<int>(points_.size()); }

  user_data::Track track_;
  std::vector<user_data::KmlPoint> points_;
  user_data::TrimRange range_;
  bool applying_ = false;
  std::optional<std::string> startBadge_;
  std::optional<std::string> endBadge_;
  bool badgesRequested_ = false;
  QLabel* keep_;
  QLabel* rangeText_;
  TrimRangeSlider* slider_;
  StepperTile* startTile_;
  StepperTile* endTile_;
  QPushButton* apply_;
};

}  // namespace orvane::map
