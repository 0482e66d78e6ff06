#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/sky_events/calendar_views/core/calendar_paging_model.h"
#include "planning/sky_events/calendar_views/pager_position.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::planning {

// What the calendar page gives its period strip on every rebuild.
struct CalendarPeriodStripConfig {
  bool weekMode = false;
  // The page's current period: the first day of its week or month (local).
  base::DateTime date;
  std::function<std::string(const base::DateTime&)> labelOf;
  // Called with the first day of the period the user moved to.
  std::function<void(const base::DateTime&)> onChanged;
  // Called when the user taps the middle label.
  std::function<void()> onTapSelected;
};

// One line of period labels (weeks or months), the current one in the middle
// and its neighbours shrinking and fading to both sides. Swiping moves by one
// period, tapping a neighbour scrolls to it, tapping the middle label calls
// onTapSelected. Unbounded both ways; 34 high.
class CalendarPeriodStrip : public QWidget {
 public:
  static constexpr int kHeight = 34;
  static constexpr double kViewportFraction = 0.32;

  explicit CalendarPeriodStrip(CalendarPeriodStripConfig config, QWidget* parent = nullptr);
  ~CalendarPeriodStrip() override;

  // Replaces the configuration; follows a new date (re-anchoring when the
  // mode or the week start changed) without reporting it back.
  void setConfig(CalendarPeriodStripConfig config);

  const CalendarPagingModel& model() const { return model_; }
  // The shown position in pages; the current page while not laid out.
  double shownPosition() const;
  // The left edge and width of page i's slot in widget coordinates.
  double slotCentre(int page) const;
  double slotWidth() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void makePosition();
  void pageChanged(int page);
  void tapAt(QPointF at);
  void settleDrag(double velocityPages);
  bool attached() const { return width() > 0; }
  std::optional<int> labelAt(QPointF at) const;

  CalendarPeriodStripConfig config_;
  CalendarPagingModel model_;
  std::unique_ptr<PagerPosition> position_;
  bool suppressReports_ = false;
  int moveGeneration_ = 0;
  platform::ui::GestureTracker* gestures_ = nullptr;
};

}  // namespace orvane::planning
