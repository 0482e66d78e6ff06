#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "base/date_time.h"
#include "planning/sky_events/calendar_views/core/calendar_paging_model.h"
#include "planning/sky_events/calendar_views/pager_position.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::planning {

// What the calendar page gives its grid pager on every rebuild.
struct CalendarGridPagerConfig {
  bool weekMode = false;
  // The first day of the page's current week or month (local).
  base::DateTime date;
  std::function<void(const base::DateTime&)> onChanged;
  // Builds the grid of the period that starts at the date.
  std::function<QWidget*(const base::DateTime&)> pageBuilder;
};

// A full-width horizontal pager whose every page is the grid of one period;
// swiping moves by one period. The pager owns the pointer: taps are handed to
// the page widget under them as a click, drags page.
class CalendarGridPager : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kFollowDuration{300};
  static constexpr platform::ui::CubicCurve kFollowCurve{0.215, 0.61, 0.355, 1.0};

  explicit CalendarGridPager(CalendarGridPagerConfig config, QWidget* parent = nullptr);
  ~CalendarGridPager() override;

  // Replaces the configuration and rebuilds the pages; follows a new date
  // (jumping when more than two pages away, else animating) without
  // reporting it back.
  void setConfig(CalendarGridPagerConfig config);

  const CalendarPagingModel& model() const { return model_; }
  double position() const { return position_->page(); }
  bool isMoving() const { return position_->isAnimating(); }
  // The page widgets built now, by page.
  const std::map<int, QPointer<QWidget>>& pages() const { return pages_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void makePosition();
  void follow(int target, int generation);
  void pageChanged(int page);
  void layoutPages();
  void rebuildPages();
  void clickAt(QPointF at);
  bool attached() const { return width() > 0; }

  CalendarGridPagerConfig config_;
  CalendarPagingModel model_;
  std::unique_ptr<PagerPosition> position_;
  std::map<int, QPointer<QWidget>> pages_;
  bool suppressReports_ = false;
  int moveGeneration_ = 0;
  platform::ui::GestureTracker* gestures_ = nullptr;
};

}  // namespace orvane::planning
