/*
 * Shows calendar periods as pages side by side and keeps the page position, the owner's date and
 * the built page widgets in step. Drags move the position, which lays the pages out again and
 * reports a new period to the owner; a new configuration from the owner moves the position the
 * other way, with reports held back. The pager handles the pointer itself and passes taps on to
 * the page underneath as synthetic clicks.
 */
#include "planning/sky_events/calendar_views/ui/calendar_grid_pager.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <cstdlib>

#include "planning/sky_events/calendar_views/ui/pager_drag.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::planning {

namespace {
// The deepest visible child of `widget` under `at` (widget coordinates),
// ignoring mouse transparency: the pager takes every pointer event itself.
QWidget* deepestAt(QWidget* widget, QPoint& at) {
  // Later siblings are stacked above earlier ones, so the search runs backwards to meet the
  // topmost child first. On return the point is in the found widget's coordinates.
  const auto children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QWidget* child = *it;
    if (!child->isVisible() || !child->geometry().contains(at)) continue;
    at -= child->pos();
    return deepestAt(child, at);
  }
  return widget;
}

// A page may be replaced from inside its own click handler: it goes once the event is done.
void retire(QWidget* page) {
  if (!page) return;
  page->hide();
  page->deleteLater();
}

// Lets pointer events fall through the page to the pager, so a drag can start on top of a cell.
// Children added to the page after this call are not covered.
void makeTransparent(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (auto* child : widget->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}
}  // namespace

CalendarGridPager::CalendarGridPager(CalendarGridPagerConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), model_(config_.weekMode, config_.date) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Must come before rebuildPages, which lays the pages out from the position.
  makePosition();
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onTap([this](QPointF at) { clickAt(at); });
  gestures_->onDragStart([this](const platform::ui::DragDetails&) { position_->stop(); });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) {
    // Pixels become pages, and the sign flips because dragging left moves forward: 120 to the left
    // on a width of 360 adds a third of a page. The minimum of 1 avoids dividing by zero before
    // the first layout.
    position_->dragBy(-d.delta.x() / std::max(1, width()));
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) {
    position_->animateTo(pagerSettleTarget(position_->page(), -d.velocity.x() / std::max(1, width())),
                         kPagerSettleDuration, kPagerSettleCurve);
  });
  rebuildPages();
}

CalendarGridPager::~CalendarGridPager() = default;

void CalendarGridPager::makePosition() {
  position_ = std::make_unique<PagerPosition>(CalendarPagingModel::kAnchorPage);
  position_->onMoved = [this] { layoutPages(); };
  position_->onPageChanged = [this](int page) { pageChanged(page); };
}

void CalendarGridPager::setConfig(CalendarGridPagerConfig config) {
  config_ = std::move(config);
  if (model_.needsReanchor(config_.weekMode, config_.date)) {
    // Cancels a follow still waiting for its frame, whose page number belongs to the old anchor.
    ++moveGeneration_;
    model_.reanchor(config_.weekMode, config_.date);
    makePosition();
    rebuildPages();
    return;
  }
  // Pages are snapshots, so they are rebuilt even when the period stays the same, for instance
  // after another day is selected.
  rebuildPages();
  const int target = model_.pageOfDate(config_.date);
  // Already equal after a swipe, because pageChanged stored the page before the owner heard of it;
  // the owner's answer then starts no second move.
  if (target == model_.currentPage()) return;
  model_.setCurrentPage(target);
  const int generation = ++moveGeneration_;
  QPointer<CalendarGridPager> self(this);
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self, target, generation] {
    if (self) self->follow(target, generation);
  });
  frames.scheduleFrame();
}

// Runs after the frame and gives way if a newer configuration has raised the generation. Up to two
// pages away it animates; from page 100 to 103 it jumps. Reports are held back so that pages
// passed on the way are not sent to the owner as the user's choice.
void CalendarGridPager::follow(int target, int generation) {
  if (generation != moveGeneration_ || !isVisible() || !attached()) return;
  suppressReports_ = true;
  const int shown = static_cast<int>(std::lround(position_->page()));
  if (std::abs(shown - target) > 2) {
    position_->jumpTo(target);
    suppressReports_ = false;
    return;
  }
  QPointer<CalendarGridPager> self(this);
  position_->animateTo(target, kFollowDuration, kFollowCurve, [self] {
    if (self) self->suppressReports_ = false;
  });
}

void CalendarGridPager::pageChanged(int page) {
  model_.setCurrentPage(page);
  if (suppressReports_) return;
  const base::DateTime date = model_.dateOfPage(page);
  // A period the owner already shows is not reported back, which keeps the two from answering each
  // other.
  if (model_.samePeriod(date, config_.date)) return;
  if (config_.onChanged) config_.onChanged(date);
}

void CalendarGridPager::rebuildPages() {
  for (auto& [page, widget] : pages_) retire(widget.data());
  pages_.clear();
  layoutPages();
}

void CalendarGridPager::layoutPages() {
  const double p = position_->page();
  // The page shown and its two neighbours are built, so a drag never reveals an empty slot.
  const int centre = static_cast<int>(std::lround(p));
  // Drops pages more than one away from the centre, and entries whose widget is already gone so
  // that the loop below can build them again.
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (!it->second || std::abs(it->first - centre) > 1) {
      retire(it->second.data());
      it = pages_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = centre - 1; i <= centre + 1; ++i) {
    if (pages_.count(i) || !config_.pageBuilder) continue;
    QWidget* page = config_.pageBuilder(model_.dateOfPage(i));
    if (!page) continue;
    page->setParent(this);
    makeTransparent(page);
    page->show();
    pages_[i] = page;
  }
  for (auto& [i, widget] : pages_) {
    // At position 10.4 and width 360, page 10 sits at -144 and page 11 at 216, while page 9 is a
    // full page or more away and is hidden.
    widget->setGeometry(static_cast<int>(std::lround((i - p) * width())), 0, width(), height());
    widget->setVisible(std::abs(i - p) < 1.0);
  }
}

void CalendarGridPager::clickAt(QPointF at) {
  QWidget* target = nullptr;
  QPoint local = at.toPoint();
  for (auto& [i, widget] : pages_) {
    if (widget && widget->isVisible() && widget->geometry().contains(local)) {
      local -= widget->pos();
      target = deepestAt(widget, local);
      break;
    }
  }
  if (!target) return;
  const QPointF global = target->mapToGlobal(QPointF(local));
  // Mouse transparency affects Qt's hit testing, not events sent straight to a widget, so the
  // target still receives both. The release is what makes a grid page pick its date.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

void CalendarGridPager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The model's page can run ahead of the position when a follow was dropped because the pager was
  // hidden; a resize then catches up at once, without a report.
  if (std::abs(position_->page() - model_.currentPage()) >= 0.5 && !position_->isAnimating()) {
    suppressReports_ = true;
    position_->jumpTo(model_.currentPage());
    suppressReports_ = false;
  }
  layoutPages();
}

QSize CalendarGridPager::sizeHint() const { return {360, 240}; }

}  // namespace orvane::planning
