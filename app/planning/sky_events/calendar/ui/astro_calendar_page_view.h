#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar/ui/calendar_presentation.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {
class SegmentedPickerView;
}

namespace orvane::planning {

class CalendarFilterButton;
class CalendarTabBar;
class CalendarKindDescription;

// The astronomy calendar page: the header (back button, the Calendar/Events
// control, the today button), the kind bar or the agenda filter row, the
// kind's description, and the body: the agenda in the events view; else the
// grid beside the day details from 1000 wide, or above them.
class AstroCalendarPageView : public QWidget {
 public:
  // The width from which the grid and the day details stand side by side.
  static constexpr int kSideBySideWidth = 1000;

  // Members of `environment` left empty get the page's own (closing its
  // route, its visibility, short messages, timers, frames).
  AstroCalendarPageView(AstroCalendarPage page, AstroCalendarEnvironment environment,
                        CalendarPresentation presentation, CalendarViewSlots viewSlots, QWidget* parent = nullptr);
  ~AstroCalendarPageView() override;

  AstroCalendarState& state() { return *state_; }
  const CalendarPresentation& presentation() const { return presentation_; }

  common::widgets::SegmentedPickerView* viewControl() const { return viewControl_; }
  QAbstractButton* todayButton() const { return todayButton_; }
  CalendarTabBar* kindBar() const { return kindBar_; }
  CalendarFilterButton* filterRow() const { return filterRow_; }
  CalendarKindDescription* description() const { return description_; }
  QWidget* body() const { return body_; }
  // Whether the body shows the grid beside the day details.
  bool sideBySide() const { return bodyKey_ && bodyKey_->sideBySide; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct BodyKey {
    bool dayView = false;
    bool sideBySide = false;
    bool workspaceSplit = false;  // the events view's halves in the workspace split
    CalendarKind kind = CalendarKind::events;
    base::DateTime agendaTime;
    AgendaFilter agendaFilter;
    bool operator==(const BodyKey&) const = default;
  };

  void completeEnvironment(AstroCalendarEnvironment& environment);
  void build();
  void rebuild();
  void rebuildHeader();
  void rebuildBody();
  QWidget* buildBody(const BodyKey& key);

  CalendarPresentation presentation_;
  CalendarViewSlots slots_;
  std::unique_ptr<AstroCalendarState> state_;
  platform::ListenerHandle stateListener_;
  platform::ListenerHandle navigationListener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  QWidget* backSlot_ = nullptr;
  QWidget* backButton_ = nullptr;
  QWidget* viewSlot_ = nullptr;
  common::widgets::SegmentedPickerView* viewControl_ = nullptr;
  QAbstractButton* todayButton_ = nullptr;
  CalendarTabBar* kindBar_ = nullptr;
  CalendarFilterButton* filterRow_ = nullptr;
  CalendarKindDescription* description_ = nullptr;
  QWidget* bodyHost_ = nullptr;
  QWidget* body_ = nullptr;
  std::optional<BodyKey> bodyKey_;
  bool built_ = false;
};

}  // namespace orvane::planning
