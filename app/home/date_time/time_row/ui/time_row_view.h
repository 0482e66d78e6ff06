#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "home/date_time/time_row/core/date_patterns.h"
#include "home/date_time/time_row/time_row_events.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

class RowCell;
struct DateTimePanelState;

// The time row at the top of the date-time panel: the planning time as clock
// cells (hour with its day-period marker, minute, second with its fraction)
// that choose the strip's unit, the date fields when there is room, and a
// second line with the relative day, the date, the zone label (with its
// warning) and the events of the moment; round buttons on both sides reset to
// now, jump to the previous or next sky event and open the astronomy
// calendar. Rebuilt every second while the planning time follows now, and on
// changes of the planning time, place, zone, slider state and settings.
class TimeRowView : public QWidget {
 public:
  TimeRowView(DateTimePanelState& panel, QWidget* parent = nullptr);
  ~TimeRowView() override;

  // Builds the row for the current planning time now.
  void rebuild();

  // What the row shows, for its tests and the feature tour.
  bool wideLayout() const { return wide_; }
  const std::vector<RowCell*>& topPieces() const { return topShown_; }
  const std::vector<RowCell*>& secondPieces() const { return secondShown_; }
  RowCell* zoneLabel() const { return zoneLabel_; }
  RowCell* zoneWarning() const { return zoneWarning_; }
  RowCell* resetButton() const { return reset_; }
  RowCell* previousButton() const { return previous_; }
  RowCell* nextButton() const { return next_; }
  RowCell* calendarButton() const { return calendar_; }
  TimeRowEventState& events() { return events_; }
  // The height of the top line (the round buttons' row).
  double topLineHeight() const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void scheduleRebuild();
  void layoutPieces();
  void refreshEventsNow(const base::WallClock& shown);
  RowCell* piece(std::vector<RowCell*>& pool, std::size_t index);
  RowCell* addTop(std::size_t& index);
  RowCell* addSecond(std::size_t& index);

  DateTimePanelState& panel_;
  TimeRowEventState events_;
  std::vector<RowCell*> topPool_, secondPool_;
  std::vector<RowCell*> topShown_, secondShown_;
  RowCell* zoneLabel_ = nullptr;
  RowCell* zoneWarning_ = nullptr;
  RowCell* reset_ = nullptr;
  RowCell* previous_ = nullptr;
  RowCell* next_ = nullptr;
  RowCell* calendar_ = nullptr;
  QWidget* zoneAnchor_ = nullptr;
  QPointer<QObject> zoneTourAnchor_;
  // The clock cells as one element (the panel's clock key).
  QWidget* clockCells_ = nullptr;
  bool wide_ = false;
  bool rebuildPending_ = false;
  double secondLineHeight_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The time row for the panel's section registry.
QWidget* buildTimeRow(DateTimePanelState& panel, QWidget* parent);

}  // namespace orvane::home
