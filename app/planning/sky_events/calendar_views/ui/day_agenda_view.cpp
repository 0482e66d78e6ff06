/*
 * Builds the agenda's row widgets afresh from the model's days whenever the model reports a
 * change, and keeps the scroll bar steady while days are added above the reader. A jump resets the
 * model, hides the list behind the progress view, loads forward and then backward, and scrolls to
 * the start day's header. Scrolling near an end asks the model for more days, which leads back to
 * a rebuild through onChanged. The start header's offset is the shared reference for all scroll
 * corrections. Deferred work checks a shared alive flag, because frames and loads can finish after
 * the view is gone.
 */
#include "planning/sky_events/calendar_views/ui/day_agenda_view.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/calendar_step_buttons.h"
#include "common/widgets/cards/section_header_label.h"
#include "common/widgets/controls/loading_spinner.h"
#include "planning/sky_events/calendar_views/ui/day_row_card.h"
#include "planning/sky_events/calendar_views/ui/day_row_presentation.h"
#include "planning/sky_events/calendar_views/ui/sky_event_list_frame.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kSideInset = 12;
constexpr int kRowGap = 8;
constexpr int kPadMargin = 12;

base::CalendarDate dateOf(const base::WallClock& time) {
  return base::CalendarDate::normalised(time.year, time.month, time.day);
}

// Runs the callback after the next frame, and only if the view still exists then. The flag is held
// by shared pointer, so it can be read after the view's own members are destroyed.
void afterFrame(std::shared_ptr<bool> alive, std::function<void()> run) {
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([alive = std::move(alive), run = std::move(run)] {
    if (*alive) run();
  });
  // Asks for a frame as well, so that the callback does not wait for some other change to cause
  // one.
  frames.scheduleFrame();
}
}  // namespace

DayAgendaView::DayAgendaView(DayAgendaConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), highlight_(config_.initialDate) {
  const base::CalendarDate start = dateOf(config_.initialDate);
  model_ = std::make_unique<AgendaViewState>(config_.eventSource, config_.plansOfDay, start);
  model_->setFilter(config_.agendaFilter);
  model_->onChanged = [this] { buildSkyEventList(); };
  pinnedDay_ = start;

  listPane_ = new QWidget(this);
  // An enclosing frame may resize the pane without this view being resized; the filter then places
  // the scroll area and sticky header inside it.
  listPane_->installEventFilter(this);
  scroll_ = new QScrollArea(listPane_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  list_ = new QWidget;
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  scroll_->setWidget(list_);
  QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
  // The range can change while the value stays put, for example when the rows are short, so
  // nearness to an end is checked here too.
  QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { scrolled(); });

  progress_ = new QWidget(this);
  auto* progressLayout = new QVBoxLayout(progress_);
  progressLayout->addWidget(new common::LoadingSpinner(28, 3), 0, Qt::AlignCenter);
  empty_ = new SkyEventListEmptyView(this);

  pinned_ = new common::SectionHeaderLabel({}, true, listPane_);
  pinned_->setObjectName(QStringLiteral("agenda.stickyHeader"));
  // Clicks and wheel turns on the sticky header go through to the list beneath it.
  pinned_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pad_ = new common::CalendarStepButtons([this] { showPreviousDay(); }, [this] { returnAgendaToNow(); },
                                         [this] { showNextDay(); }, this);
  // With ready_ still false this build only sets up the progress view; the loads start after a
  // frame.
  buildSkyEventList();
  afterFrame(alive_, [this] { platform::runDetached(agendaFirstLoad()); });
}

// Callbacks and coroutines still pending hold their own copy of this pointer and stop when they
// read false.
DayAgendaView::~DayAgendaView() { *alive_ = false; }

QCoro::Task<> DayAgendaView::agendaFirstLoad() {
  // Copied into the coroutine, since alive_ itself may be destroyed by the time a load resumes;
  // every await is followed by a check of it.
  const auto alive = alive_;
  co_await model_->loadAgendaForward();
  if (!*alive) co_return;
  co_await model_->loadAgendaBackward();
  if (!*alive) co_return;
  // Set only after both directions have loaded and before the build, which shows rows only when it
  // is true. The scroll waits one more frame so the new rows can be laid out.
  ready_ = true;
  buildSkyEventList();
  afterFrame(alive, [this] { scrollToStart(); });
}

// A hidden view ignores the jump. The day is taken by value because the coroutine may outlive the
// caller's variable.
QCoro::Task<> DayAgendaView::jumpToDay(base::CalendarDate day) {
  if (!isVisible()) co_return;
  model_->resetAgenda(day);
  // Stops scrolled() from asking for more days while the old list is being replaced.
  ready_ = false;
  buildSkyEventList();
  // Nothing may touch a member after this await, as the view can be gone when it resumes.
  co_await agendaFirstLoad();
}

// Steps count from the model's start day, not from the day scrolled to: with the start on the 10th
// and the reader at the 14th, the forward button opens the 11th.
void DayAgendaView::showPreviousDay() { platform::runDetached(jumpToDay(navigationDay().addDays(-1))); }
void DayAgendaView::showNextDay() { platform::runDetached(jumpToDay(navigationDay().addDays(1))); }

void DayAgendaView::returnAgendaToNow() {
  const base::WallClock now = config_.now ? config_.now() : base::WallClock::of(base::DateTime::now());
  // Kept in the member as well as given to the present cards, because the jump's rebuild makes new
  // cards from highlight_.
  highlight_ = now;
  for (DayRowCard* card : cards()) card->setHighlightTime(highlight_);
  platform::runDetached(jumpToDay(dateOf(now)));
}

void DayAgendaView::setAgendaFilter(std::optional<std::set<AgendaFilterKind>> filter) {
  if (filter == model_->filter()) return;
  model_->setFilter(std::move(filter));
  // Before the first load ends the filter is only stored. Afterwards the reload reads the
  // navigation day when its frame comes, so it follows a jump made in between.
  if (!ready_) return;
  afterFrame(alive_, [this] { platform::runDetached(jumpToDay(navigationDay())); });
}

std::vector<DayRowCard*> DayAgendaView::cards() const {
  std::vector<DayRowCard*> result;
  for (const auto& [widget, day] : rows_) {
    // Date headers and widgets made by a plan's builder share rows_ with the cards and are passed
    // over here.
    if (auto* card = dynamic_cast<DayRowCard*>(widget)) result.push_back(card);
  }
  return result;
}

void DayAgendaView::buildSkyEventList() {
  for (auto& [widget, day] : rows_) {
    // Hidden at once so old and new rows never show together, but deleted later, so that a row
    // whose own handler led here outlives that call.
    widget->hide();
    widget->deleteLater();
  }
  // Deleting the layout items, the insets included, does not delete the widgets in them; those go
  // through deleteLater above.
  rows_.clear();
  while (auto* item = listLayout_->takeAt(0)) delete item;
  const bool empty = model_->forwardDays().empty() && model_->backwardDays().empty();
  // Until loaded only the progress shows, whatever days the model holds.
  const bool listed = ready_ && !empty;
  // The search waits for the first listed build, since an enclosing frame need not be an ancestor
  // yet during construction. It happens once, even when no frame is found.
  if (listed && !frameLooked_) {
    frameLooked_ = true;
    if (SkyEventListFrame* frame = findSkyEventListFrame(this); frame && frame->builder) {
      framed_ = frame->builder(this, listPane_, pad_);
      // The frame's widget must be a child of this view, because placeOverlays gives it this
      // view's own rectangle. Changing the parent hides a widget, so it is shown again below.
      if (framed_ && framed_->parentWidget() != this) framed_->setParent(this);
    }
  }
  progress_->setVisible(!ready_);
  empty_->setVisible(ready_ && empty);
  listPane_->setVisible(listed);
  pad_->setVisible(listed);
  if (framed_) framed_->setVisible(listed);
  pinned_->setVisible(listed && pinnedDay_.has_value());
  if (!listed || !common::LocalizationScope::nearest(this)) {
    placeOverlays();
    return;
  }
  const common::FormatContext format = common::formatContextOf(this);
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  const auto addEntries = [&](const std::vector<AgendaDay>& days) {
    for (const AgendaEntry& entry : agendaEntriesOf(days)) {
      QWidget* row = nullptr;
      if (entry.header) {
        row = new common::SectionHeaderLabel(
            QString::fromStdString(common::formatLongDate(
                format, base::DateTime::local(entry.day.year, entry.day.month, entry.day.day))),
            false, list_);
        listLayout_->addWidget(row);
      } else {
        if (entry.event) {
          // The card's tap handler keeps its own copy of the row and so does not depend on the
          // model's days staying unchanged.
          const DayRow event = *entry.event;
          row = new DayRowCard(dayRowCardContent(event, this), highlight_, accent, [this, event] { tapEvent(event); },
                               list_);
        } else if (entry.plan->rowBuilder) {
          row = entry.plan->rowBuilder(list_);
        }
        // A plan without a builder, or a builder that returns null, leaves no row and no gap.
        if (!row) continue;
        auto* inset = new QHBoxLayout;
        inset->setContentsMargins(kSideInset, 0, kSideInset, kRowGap);
        inset->addWidget(row);
        listLayout_->addLayout(inset);
      }
      // Shown now, not when the layout gets to it: a row still hidden has no
      // place in the list, and the start day's offset is read below.
      row->show();
      rows_.emplace_back(row, entry.day);
    }
  };
  addEntries(model_->backwardDays());
  // Index of the first row from the forward days, which is the start day's header: with 40 earlier
  // rows it is row 40.
  const std::size_t firstLater = rows_.size();
  addEntries(model_->forwardDays());
  listLayout_->addStretch(1);
  // Lay the list out now, so that the start day's header has its real place
  // and the scroll range covers it; the reader keeps his place when earlier
  // days are added above.
  const int before = startOffset_;
  listLayout_->activate();
  // The list is given its height by hand so that the second activate places the rows at their
  // final width.
  list_->resize(scroll_->viewport()->width(), std::max(list_->height(), listHeightNeeded()));
  listLayout_->activate();
  startHeader_ = firstLater < rows_.size() ? rows_[firstLater].first : nullptr;
  // Installed after the layout pass, so the filter does not count this rebuild's moves a second
  // time.
  if (startHeader_) startHeader_->installEventFilter(this);
  startOffset_ = startHeader_ ? startHeader_->y() : 0;
  // If the header moves from 1200 to 2000 because earlier days came in, a bar at 1300 goes to
  // 2100, and the reader stays 100 pixels below the header.
  if (startOffset_ != before) {
    auto* bar = scroll_->verticalScrollBar();
    bar->setValue(bar->value() + startOffset_ - before);
  }
  placeOverlays();
  schedulePinnedUpdate();
}

int DayAgendaView::listHeightNeeded() const {
  // Cards whose titles wrap are as tall as the list's width lets them be.
  const int width = scroll_->viewport()->width();
  return listLayout_->hasHeightForWidth() ? listLayout_->totalHeightForWidth(width) : listLayout_->sizeHint().height();
}

int DayAgendaView::scrollOffset() const {
  // Uses the header's live place, or the last known one if it is gone. A bar at 1100 with the
  // header at 1200 gives -100.
  const int start = startHeader_ ? startHeader_->y() : startOffset_;
  return scroll_->verticalScrollBar()->value() - start;
}

void DayAgendaView::scrollToStart() {
  // The list's pending layout first: the header's place is final only then.
  QCoreApplication::sendPostedEvents(list_, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(scroll_, QEvent::LayoutRequest);
  listLayout_->activate();
  const int needed = listHeightNeeded();
  if (list_->height() < needed) list_->resize(scroll_->viewport()->width(), needed);
  if (startHeader_) startOffset_ = startHeader_->y();
  auto* bar = scroll_->verticalScrollBar();
  // The range is widened first, since setValue clamps to it: a 2500 pixel list in a 600 pixel
  // viewport needs a maximum of at least 1900.
  bar->setRange(0, std::max(bar->maximum(), list_->height() - scroll_->viewport()->height()));
  bar->setValue(startOffset_);
  // A shift still queued by the event filter then adds 0.
  pendingShift_ = 0;
}

void DayAgendaView::tapEvent(const DayRow& row) {
  highlight_ = dayRowTime(row);
  for (DayRowCard* card : cards()) card->setHighlightTime(highlight_);
  if (config_.onEventTap) config_.onEventTap(row);
}

void DayAgendaView::scrolled() {
  if (!ready_) return;
  schedulePinnedUpdate();
  // Both ends can be near at once: with a range of 0 to 500 every position is within 600 of each
  // end, so both loads are requested.
  auto* bar = scroll_->verticalScrollBar();
  if (bar->value() <= bar->minimum() + kLoadMargin) platform::runDetached(model_->loadAgendaBackward());
  if (bar->value() >= bar->maximum() - kLoadMargin) platform::runDetached(model_->loadAgendaForward());
}

void DayAgendaView::schedulePinnedUpdate() {
  // Many scroll steps within one frame lead to a single update.
  if (pinnedPending_) return;
  pinnedPending_ = true;
  afterFrame(alive_, [this] { updatePinned(); });
}

// Takes the first row whose bottom edge is at or below the top of the view. With rows at 0 to 39
// and 40 to 119 and the top at 50, the second row's day is returned; past the last row it is that
// row's day, and without rows none.
std::optional<base::CalendarDate> DayAgendaView::dayAtTop() const {
  const int top = scroll_->verticalScrollBar()->value();
  std::optional<base::CalendarDate> found;
  for (const auto& [widget, day] : rows_) {
    const QRect geometry(widget->mapTo(list_, QPoint(0, 0)), widget->size());
    if (geometry.bottom() >= top) return day;
    found = day;
  }
  return found;
}

void DayAgendaView::updatePinned() {
  // Cleared before any early return; otherwise a hidden view would leave it set and no later
  // scroll could schedule an update.
  pinnedPending_ = false;
  if (!isVisible()) return;
  const auto day = dayAtTop();
  if (!day) return;
  pinnedDay_ = day;
  const common::FormatContext format = common::formatContextOf(this);
  pinned_->setText(
      QString::fromStdString(common::formatLongDate(format, base::DateTime::local(day->year, day->month, day->day))));
  pinned_->setVisible(scroll_->isVisible());
  // Compared with the last day reported, not with pinnedDay_, which already holds the start day
  // from construction. The start day is therefore reported too, and scrolling within one day
  // reports nothing.
  if (day != lastReported_) {
    lastReported_ = day;
    if (config_.syncDayFromAgenda) config_.syncDayFromAgenda(*day);
  }
}

void DayAgendaView::placeOverlays() {
  progress_->setGeometry(rect());
  empty_->setGeometry(rect());
  if (framed_) {
    // The frame's own layout places the list and the buttons.
    framed_->setGeometry(rect());
    return;
  }
  listPane_->setGeometry(rect());
  placeListPane();
  // Sized first, because the position depends on its width: a 120 pixel pad in a 400 pixel view
  // starts at x 268.
  pad_->adjustSize();
  pad_->move(width() - pad_->width() - kPadMargin, height() - pad_->height() - kPadMargin);
  pad_->raise();
}

void DayAgendaView::placeListPane() {
  scroll_->setGeometry(listPane_->rect());
  pinned_->setGeometry(0, 0, listPane_->width(), pinned_->sizeHint().height());
  pinned_->raise();
}

bool DayAgendaView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listPane_ && event->type() == QEvent::Resize) placeListPane();
  // A new width re-wraps the cards above the start day's header: the reader
  // keeps his place against that header, once the scroll range has followed.
  if (watched == startHeader_ && event->type() == QEvent::Move) {
    const int moved = startHeader_->y() - startOffset_;
    startOffset_ = startHeader_->y();
    // One queued shift carries all moves of a turn; a scroll to the start
    // made meanwhile places the bar itself and cancels it.
    if (moved != 0 && std::exchange(pendingShift_, pendingShift_ + moved) == 0) {
      // Only the first move of a turn finds pendingShift_ at 0 and queues the timer; moves of 30
      // and then 20 give one shift of 50. With this view as context, the timer does not fire after
      // its destruction.
      QTimer::singleShot(0, this, [this] {
        auto* bar = scroll_->verticalScrollBar();
        bar->setValue(bar->value() + std::exchange(pendingShift_, 0));
      });
    }
  }
  // Events are only observed here and still reach the pane and the header.
  return QWidget::eventFilter(watched, event);
}

void DayAgendaView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeOverlays();
}

}  // namespace orvane::planning
