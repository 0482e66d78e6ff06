/*
 * Shows the calendar page and keeps its widgets in step with an AstroCalendarState that it owns.
 * The constructor fills the gaps in the environment, creates the state, listens to it and opens
 * it; the widgets follow at the first show event, and until then rebuild returns at once. From
 * then on a state change or a show runs rebuild, which updates the header, the kind bar or filter
 * row, the description and then the body. The body is described by a BodyKey and replaced only
 * when that key changes.
 */
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/sky_events/calendar/ui/agenda_filter_controls.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "planning/sky_events/calendar/ui/calendar_legend_sheet.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kViewControlMaxWidth = 220;
constexpr int kSideBySideMaxWidth = 1400;
constexpr int kStackedMaxWidth = 760;
constexpr int kGridColumnMaxWidth = 720;
constexpr double kGridColumnShare = 0.54;

// A thin vertical line in the border colour at 35 %.
class DividerLine : public QWidget {
 public:
  explicit DividerLine(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor colour = platform::ui::Theme::of(this).colors().border;
    colour.setAlphaF(0.35);
    painter.fillRect(rect(), colour);
  }
};

// Centres `content` at most `maxWidth` wide.
QWidget* centred(QWidget* parent, QWidget* content, int maxWidth) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(0);
  content->setParent(holder);
  content->setMaximumWidth(maxWidth);
  // The content takes the whole width up to its maximum; beyond that the two spacers share what is
  // left, which centres it.
  layout->addWidget(content, 1);
  layout->addStretch(0);
  return holder;
}

}  // namespace

AstroCalendarPageView::AstroCalendarPageView(AstroCalendarPage page, AstroCalendarEnvironment environment,
                                             CalendarPresentation presentation, CalendarViewSlots viewSlots,
                                             QWidget* parent)
    : QWidget(parent), presentation_(std::move(presentation)), slots_(std::move(viewSlots)) {
  setObjectName("astro_calendar_page");
  // Has to come before the state is made, because the environment is moved into it.
  completeEnvironment(environment);
  state_ = std::make_unique<AstroCalendarState>(std::move(page), std::move(environment));

  // Registered before open, so that changes reported while opening are not missed.
  stateListener_ = state_->addListener([this] { rebuild(); });
  platform::ui::Theme::repaintOnChange(this);
  state_->open();
}

void AstroCalendarPageView::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(8, 0, 8, 4);
  backSlot_ = new QWidget(header);
  // As wide as the slot of the today button, so that the view control between the two stands in
  // the middle.
  backSlot_->setFixedWidth(common::widgets::RoundIconButton::kSize + 16);
  // This layout stays empty until showEvent can look up the navigator and add the back button.
  new QHBoxLayout(backSlot_);
  backSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  headerLayout->addWidget(backSlot_);
  headerLayout->addStretch(1);
  viewSlot_ = new QWidget(header);
  viewSlot_->setMaximumWidth(kViewControlMaxWidth);
  viewSlot_->setMinimumWidth(160);
  // rebuildHeader puts the view control in here.
  new QHBoxLayout(viewSlot_);
  viewSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  headerLayout->addWidget(viewSlot_, 2);
  headerLayout->addStretch(1);
  auto* todaySlot = new QWidget(header);
  todaySlot->setFixedWidth(common::widgets::RoundIconButton::kSize + 16);
  auto* todayLayout = new QHBoxLayout(todaySlot);
  todayLayout->setContentsMargins(0, 0, 0, 0);
  todayLayout->addStretch(1);
  todayButton_ = new common::widgets::RoundIconButton(
      "today", [this] { state_->goToToday(); }, {.tooltip = common::viewMessage(this, "text_today")}, todaySlot);
  todayLayout->addWidget(todayButton_);
  headerLayout->addWidget(todaySlot);
  layout->addWidget(header);

  kindBar_ = new CalendarTabBar(*state_, [this] { openCalendarLegend(this, *state_, presentation_); }, this);
  layout->addWidget(kindBar_);
  filterRow_ = new CalendarFilterButton(
      *state_, presentation_, [this] { openAgendaFilterSheet(this, *state_, presentation_); }, this);
  layout->addWidget(filterRow_);
  description_ = new CalendarKindDescription(*state_, this);
  layout->addWidget(description_);
  bodyHost_ = new QWidget(this);
  auto* bodyLayout = new QVBoxLayout(bodyHost_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  // The stretch gives the body the height that the rows above leave over.
  layout->addWidget(bodyHost_, 1);

  // Set last, because it allows rebuild and resizeEvent to use the widgets created above.
  built_ = true;
}

AstroCalendarPageView::~AstroCalendarPageView() {
  // The listeners go first, so that closing the state cannot call back into rebuild while the page
  // is being taken down.
  navigationListener_.remove();
  stateListener_.remove();
  state_->close();
}

// Supplies a default for each callback the caller left empty and keeps the ones that are set.
void AstroCalendarPageView::completeEnvironment(AstroCalendarEnvironment& environment) {
  // The callbacks are handed to the state and may be copied further; through this weak pointer
  // three of them see that the page is gone before they touch it.
  const std::weak_ptr<int> alive = alive_;
  if (!environment.closePage) {
    environment.closePage = [this, alive] {
      if (alive.expired()) return;
      // Pops only while this page's own route is the current one; otherwise the pop would close
      // whatever covers it.
      if (platform::ui::Route* route = platform::ui::Route::of(this); route != nullptr && route->isCurrent()) {
        route->navigator()->pop();
      }
    };
  }
  if (!environment.isVisible) {
    environment.isVisible = [this, alive] {
      if (alive.expired()) return false;
      const platform::ui::Route* route = platform::ui::Route::of(this);
      // A page that stands in no route counts as visible.
      return route == nullptr || route->isCurrent();
    };
  }
  if (!environment.showMessage) {
    environment.showMessage = [this, alive](const char* key) {
      if (!alive.expired()) common::widgets::showSnackMessage(this, common::viewMessage(this, key));
    };
  }
  if (!environment.startTimer) {
    environment.startTimer = [this](std::chrono::milliseconds delay, std::function<void()> fired) {
      auto* timer = new QTimer(this);
      timer->setSingleShot(true);
      connect(timer, &QTimer::timeout, this, [timer, fired = std::move(fired)] {
        // Deferred deletion keeps the timer, and with it this handler and its copy of fired, alive
        // while fired runs.
        timer->deleteLater();
        fired();
      });
      timer->start(delay);
      // The timer goes away after firing or with the page. The returned cancel function therefore
      // holds a guarded pointer and does nothing once the timer is gone.
      QPointer<QTimer> guard(timer);
      return std::function<void()>([guard] {
        if (guard) {
          guard->stop();
          guard->deleteLater();
        }
      });
    };
  }
  if (!environment.afterFrame) {
    environment.afterFrame = [](std::function<void()> callback) {
      platform::FrameScheduler::instance().addPostFrameCallback(std::move(callback));
      platform::FrameScheduler::instance().scheduleFrame();
    };
  }
}

void AstroCalendarPageView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Texts come from the localisation above the page, known once it is shown.
  if (!built_) build();
  // Tried again at each show until there is a button; later shows skip the block.
  if (backButton_ == nullptr) {
    // The navigator is known once the page stands in its route.
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
    backButton_ = common::widgets::buildBackButton(navigator, backSlot_);
    if (backButton_ != nullptr) backSlot_->layout()->addWidget(backButton_);
    if (navigator != nullptr) {
      // Uncovered again: what changed meanwhile is loaded now.
      navigationListener_ = navigator->addObserver([this](const platform::ui::NavigationEvent&) {
        if (state_->refreshWhenVisible()) rebuild();
      });
    }
  }
  // Needed at the first show too: state changes before it found no widgets to update.
  rebuild();
}

void AstroCalendarPageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The width decides between the stacked and the side-by-side layout; a resize that leaves the
  // key equal keeps the present body.
  if (built_) rebuildBody();
}

void AstroCalendarPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

void AstroCalendarPageView::rebuild() {
  if (!built_) return;
  // Comes first, so that the widgets below read the state as it stands afterwards.
  state_->onBuild();
  rebuildHeader();
  const bool dayView = state_->view() == CalendarView::day;
  // The kind bar and the filter row take turns, and just the visible one is refreshed.
  kindBar_->setVisible(!dayView);
  filterRow_->setVisible(dayView);
  if (dayView) {
    filterRow_->refresh();
  } else {
    kindBar_->refresh();
  }
  description_->refresh();
  rebuildBody();
}

void AstroCalendarPageView::rebuildHeader() {
  // Month and week share index 0, so going from one to the other keeps the same picker.
  const int selected = state_->view() == CalendarView::day ? 1 : 0;
  if (viewControl_ != nullptr && viewControl_->selectedIndex() == selected) return;
  // Deleted later, since this can be reached from the picker's own selection callback by way of
  // the state's listener.
  if (viewControl_ != nullptr) viewControl_->deleteLater();
  viewControl_ = new common::widgets::SegmentedPickerView(
      {common::viewMessage(this, "astro_calendar_title"), common::viewMessage(this, "title_events")}, selected,
      [this](int index) { state_->setCalendarView(index == 1 ? CalendarView::day : CalendarView::month); },
      viewSlot_);
  viewSlot_->layout()->addWidget(viewControl_);
}

void AstroCalendarPageView::rebuildBody() {
  BodyKey key;
  key.dayView = state_->view() == CalendarView::day;
  key.sideBySide = !key.dayView && width() >= kSideBySideWidth;
  const AstroCalendarPage& page = state_->page();
  // The split needs both functions of the page, the test and the builder. It applies to the day
  // view, as side by side applies to the grids, so the two are not set together.
  key.workspaceSplit = key.dayView && page.workspaceSplitAvailable && page.buildWorkspaceSplit &&
                       page.workspaceSplitAvailable(this);
  key.kind = state_->kind();
  if (key.dayView) {
    // The agenda is built for one date-time and takes a copy of the filter.
    key.agendaTime = state_->selectedDateTime();
    key.agendaFilter = state_->agendaFilter();
  }
  // In the month and week views agendaTime and agendaFilter keep their defaults, so another
  // selected day does not replace the body; the column and the details are handed the state
  // itself. The null test covers the first call.
  if (bodyKey_ == key && body_ != nullptr) return;
  bodyKey_ = key;
  if (body_ != nullptr) {
    bodyHost_->layout()->removeWidget(body_);
    // Deferred because the change may have started inside the old body, for instance in the
    // agenda's day callback.
    body_->deleteLater();
  }
  body_ = buildBody(key);
  bodyHost_->layout()->addWidget(body_);
}

QWidget* AstroCalendarPageView::buildBody(const BodyKey& key) {
  const AstroCalendarPage& page = state_->page();
  if (key.dayView) {
    if (key.workspaceSplit && slots_.calendarColumn && page.agendaForDateTime) {
      // The grid beside the agenda, which the grid's selected day follows.
      QPointer<AstroCalendarPageView> self(this);
      QWidget* column = slots_.calendarColumn(*state_, bodyHost_);
      column->setObjectName("astro_calendar_column");
      QWidget* agenda = page.agendaForDateTime(bodyHost_, key.agendaTime, key.agendaFilter,
                                               [self](const base::CalendarDate& day) {
                                                 if (self) self->state_->syncDayFromAgenda(day);
                                               });
      agenda->setObjectName("astro_calendar_agenda");
      // A null result means that neither half was taken over: both are deleted here, and the plain
      // agenda below is built instead.
      if (QWidget* split = page.buildWorkspaceSplit(this, column, agenda)) return split;
      delete column;
      delete agenda;
    }
    // The day callback is empty here, as no grid stands beside this agenda to follow it.
    QWidget* agenda = page.agendaForDateTime ? page.agendaForDateTime(bodyHost_, key.agendaTime, key.agendaFilter, {})
                                             : new QWidget(bodyHost_);
    agenda->setObjectName("astro_calendar_agenda");
    return agenda;
  }
  // The views read their texts as they are built: they start inside the page.
  auto* content = new QWidget(bodyHost_);
  // An empty slot gives a blank widget, so both layouts below have a column and details to place.
  QWidget* column = slots_.calendarColumn ? slots_.calendarColumn(*state_, content) : new QWidget(content);
  column->setObjectName("astro_calendar_column");
  QWidget* details =
      slots_.dayDetails ? slots_.dayDetails(*state_, key.sideBySide, content) : new QWidget(content);
  details->setObjectName("astro_calendar_day_details");
  if (key.sideBySide) {
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int usable = std::min(width(), kSideBySideMaxWidth);
    // The grid takes 54 % of the usable width, up to 720: 1200 gives 648, while 1400 would give
    // 756 and is held at 720.
    column->setFixedWidth(std::min(kGridColumnMaxWidth, static_cast<int>(usable * kGridColumnShare)));
    row->addWidget(column);
    row->addWidget(new DividerLine(content));
    row->addWidget(details, 1);
    return centred(bodyHost_, content, kSideBySideMaxWidth);
  }
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(column);
  // The stretch gives the details the height that the column does not take.
  stack->addWidget(details, 1);
  return centred(bodyHost_, content, kStackedMaxWidth);
}

}  // namespace orvane::planning
