#pragma once

#include <optional>

#include <QPointer>
#include <QWidget>
#include <memory>

#include "base/date_time.h"
#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

class DayEventCache;
struct DateTimePanelState;

inline constexpr const char* kCalendarPagesKey = "datetime.calendar.pages";

// The three pages of the displayed day under the calendar modes of the time
// strip: rise and set, light windows, twilight; with the page dots below.
// Rebuilds on the planning clock, the sky positions, the panel's updates and
// the cache's announcements. The panel moves the page through `calendarPage`.
class CalendarPages : public QWidget {
 public:
  // `cache` (the panel's, announcing through its updates) may be null: the
  // pages then keep a cache of their own.
  CalendarPages(DateTimePanelState& panel, DayEventCache* cache, QWidget* parent);
  ~CalendarPages() override;

  // Builds the pages for the planning time and place now.
  void rebuild();
  DayEventCache& cache() { return *cache_; }

 private:
  DateTimePanelState& panel_;
  std::unique_ptr<DayEventCache> ownCache_;
  DayEventCache* cache_;
  QWidget* content_ = nullptr;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle positionsListener_;
  platform::ListenerHandle updatesListener_;
  void queueRebuild();
};

// The block of pages and dots (key "datetime.calendar.pages") for the date,
// the planning time as the display zone's wall clock. The pager shows the
// panel's page, or sits at `dragOffset` pixels while a drag moves it.
QWidget* buildCalendarPages(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                            QWidget* parent, std::optional<int> dragOffset = std::nullopt);
// The golden and blue hour cards (key "datetime.calendar.light_windows").
QWidget* buildLightWindowsPage(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                               QWidget* parent);
// The civil, nautical and astronomical twilight cards (key "datetime.calendar.twilight").
QWidget* buildTwilightPage(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                           QWidget* parent);

}  // namespace orvane::home
