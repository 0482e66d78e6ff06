/*
 * Pages a stacked widget sideways, by mouse drag or by an animated slide. Both move position_, a
 * fractional page index, and placePages turns it into page geometry, showing neighbouring pages
 * side by side. During a move currentIndex() remains the page being left; finishSlide makes the
 * target current and hides the rest. Drags are read through an application-wide event filter,
 * which lets clicks pass and takes over once a movement is clearly sideways.
 */
#include "planning/ephemeris/ui/tab_swipe_pager.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "planning/ephemeris/core/pager_settle.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::planning {
namespace {

constexpr platform::ui::Motion kSlideMotion{TabSwipePager::kSlideDuration, platform::ui::curves::easeOutCubic};

}  // namespace

TabSwipePager::TabSwipePager(QWidget* parent)
    : QStackedWidget(parent),
      clock_(platform::ui::AnimationClock::current()),
      slide_(std::make_unique<platform::ui::Animation>(kSlideMotion)) {
  slideListening_ = slide_->addListener([this] {
    position_ = platform::ui::Animation::lerp(slideFrom_, slideTo_, slide_->value());
    placePages();
  });
  // Only a completed slide settles the pages. One that is stopped midway does not pass through
  // finishSlide here.
  slideStatus_ = slide_->addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status == platform::ui::AnimationStatus::completed) finishSlide();
  });
  // The pages' own widgets take the presses; the pager watches them on
  // their way so that a sideways drag over a tile still pages.
  qApp->installEventFilter(this);
  // Follows a page change made from outside; during a move position_ belongs to the drag or the
  // slide.
  QObject::connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
    if (!isMoving()) position_ = index;
  });
}

TabSwipePager::~TabSwipePager() {
  // qApp is null when the application object has gone before the pager.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool TabSwipePager::isMoving() const { return swiping_ || slide_->isAnimating(); }

double TabSwipePager::position() const { return isMoving() ? position_ : currentIndex(); }

void TabSwipePager::animateTo(int index) {
  if (index < 0 || index >= count()) return;
  // A hidden or zero-width pager has nothing to slide, so it switches at once.
  if (!isVisible() || width() <= 0) {
    slide_->stop();
    setCurrentIndex(index);
    return;
  }
  // Asking for the current page during a move still slides, which brings that page back.
  if (index == currentIndex() && !isMoving()) return;
  slide(index);
}

void TabSwipePager::slide(double to) {
  // A call during a running slide starts from the position reached, so the pages do not jump. It
  // is read before the animation restarts.
  slideFrom_ = isMoving() ? position_ : currentIndex();
  slideTo_ = to;
  position_ = slideFrom_;
  slide_->setValue(0);
  slide_->forward();
  placePages();
}

void TabSwipePager::finishSlide() {
  // The inner max keeps the upper bound from dropping below 0 when there are no pages.
  const int target = std::clamp(static_cast<int>(std::lround(slideTo_)), 0, std::max(0, count() - 1));
  position_ = target;
  // Every page back in place; only the settled one stays shown.
  for (int i = 0; i < count(); ++i) {
    QWidget* page = widget(i);
    page->setGeometry(rect());
    if (i != target && i != currentIndex()) page->hide();
  }
  if (target != currentIndex()) {
    setCurrentIndex(target);  // hides the old page and reports the new one
  } else {
    // The slide came back to the current page, so no index change will hide the neighbours; it is
    // done here.
    for (int i = 0; i < count(); ++i) widget(i)->setVisible(i == target);
  }
}

void TabSwipePager::placePages() {
  const double w = width();
  for (int i = 0; i < count(); ++i) {
    QWidget* page = widget(i);
    const double offset = pagerPageOffset(i, position_, w);
    const bool inView = std::abs(offset) < w;
    if (inView) {
      page->setGeometry(static_cast<int>(std::lround(offset)), 0, width(), height());
      page->show();
      page->raise();
    } else if (i != currentIndex()) {
      page->hide();
    }
  }
}

void TabSwipePager::resizeEvent(QResizeEvent* event) {
  QStackedWidget::resizeEvent(event);
  // Page offsets are pixels of the old width, so a move under way is placed again.
  if (isMoving()) placePages();
}

bool TabSwipePager::overPages(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  return widget != nullptr && (widget == this || isAncestorOf(widget));
}

bool TabSwipePager::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    return QStackedWidget::eventFilter(watched, event);
  }
  // With fewer than two pages there is nowhere to swipe to, and events elsewhere in the
  // application are left alone.
  if (!overPages(watched) || count() < 2) return QStackedWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF global = mouse->globalPosition();
  switch (type) {
    case QEvent::MouseButtonPress:
      // An event also passes the filter once per parent it goes on to; the
      // first one names the widget under the pointer.
      if (mouse->button() != Qt::LeftButton || (pressAt_ && *pressAt_ == global)) break;
      pressAt_ = global;
      pressTarget_ = qobject_cast<QWidget*>(watched);
      swiping_ = false;
      break;
    case QEvent::MouseMove: {
      if (!pressAt_ || !(mouse->buttons() & Qt::LeftButton)) break;
      const QPointF travel = global - *pressAt_;
      const std::int64_t now = clock_.now().count();
      if (!swiping_) {
        // Sideways travel must exceed twice the slop and also the vertical travel. A drag that
        // turns vertical first gives up the press, so it cannot become a swipe later.
        if (std::abs(travel.x()) <= platform::ui::kMouseSlop * 2 || std::abs(travel.x()) <= std::abs(travel.y())) {
          if (std::abs(travel.y()) > platform::ui::kMouseSlop * 2) pressAt_.reset();  // a vertical drag
          break;
        }
        swiping_ = true;
        slide_->stop();
        position_ = currentIndex();
        lastX_ = global.x();
        lastMove_ = now;
        velocity_ = 0;
        // The widget that had the press sees it end away from it, so that it
        // neither clicks nor stays pressed.
        if (pressTarget_) {
          const QPointF away(-1e6, -1e6);
          QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
          // The release sent below passes this same filter. With pressAt_ cleared it goes through
          // to the widget instead of ending the swipe; afterwards global - travel restores the
          // press point.
          pressAt_.reset();
          QApplication::sendEvent(pressTarget_, &release);
          pressAt_ = global - travel;
        }
      }
      if (width() <= 0) return true;
      const double seconds = static_cast<double>(now - lastMove_) / 1e6;
      // Velocity is in page widths per second: 40 px in 0.016 s on a pager 400 px wide is 6.25.
      // The first swipe event has no elapsed time and leaves it at 0.
      if (seconds > 0) velocity_ = (global.x() - lastX_) / width() / seconds;
      lastX_ = global.x();
      lastMove_ = now;
      const double drag = travel.x() / width();
      // On page 1, dragging 100 px left across 400 px gives a drag of -0.25 and a position of
      // 1.25. The clamp stops the drag at the first and last page.
      position_ = std::clamp(currentIndex() - drag, 0.0, static_cast<double>(count() - 1));
      placePages();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressAt_) break;
      const QPointF travel = global - *pressAt_;
      pressAt_.reset();
      // A plain click ends here and travels on to its widget.
      if (!swiping_) break;
      swiping_ = false;
      const double drag = width() > 0 ? travel.x() / width() : 0;
      // A pause before the release is no fling.
      const double idle = static_cast<double>(clock_.now().count() - lastMove_) / 1e6;
      const double velocity = idle > 0.1 ? 0 : velocity_;
      slide(pagerSettlePage(currentIndex(), count(), drag, velocity));
      return true;
    }
    default:
      break;
  }
  return QStackedWidget::eventFilter(watched, event);
}

}  // namespace orvane::planning
