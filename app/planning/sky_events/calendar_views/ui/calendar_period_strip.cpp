/*
 * Draws a line of period labels around a fractional page position and lets the user drag or tap it
 * to another period. The model maps pages to dates, while position_ holds what is shown. User
 * moves run from the gestures through position_ to pageChanged(), which updates the model and
 * reports the date; setConfig() runs the other way, with suppressReports_ keeping its jump from
 * being reported. Painting and tapping work out the same slots from shownPosition().
 */
#include "planning/sky_events/calendar_views/ui/calendar_period_strip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "planning/sky_events/calendar_views/ui/pager_drag.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;

namespace {
// Starts fast and slows to a stop, like the CSS ease-out curve.
constexpr platform::ui::CubicCurve kTapCurve{0.0, 0.0, 0.58, 1.0};

// Shared by labelAt() and paintEvent(), so that a label is measured for taps in the font it is
// drawn in.
QFont labelFont(const QWidget* view, bool selected) {
  return selected ? calendarFontPx(view, 16, 700) : calendarFontPx(view, 13, 600);
}
}  // namespace

CalendarPeriodStrip::CalendarPeriodStrip(CalendarPeriodStripConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), model_(config_.weekMode, config_.date) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  makePosition();
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onTap([this](QPointF at) { tapAt(at); });
  gestures_->onDragStart([this](const platform::ui::DragDetails&) { position_->stop(); });
  // Pixels become pages, with the sign turned because dragging left leads to later periods: in a
  // strip 400 wide a slot is 128, so a delta of -64 moves by +0.5 page.
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) { position_->dragBy(-d.delta.x() / slotWidth()); });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) { settleDrag(-d.velocity.x() / slotWidth()); });
  platform::ui::Theme::repaintOnChange(this);
}

CalendarPeriodStrip::~CalendarPeriodStrip() = default;

// Starts a fresh position at the anchor page. The callbacks belong to the position object, so they
// have to be set again on each new one.
void CalendarPeriodStrip::makePosition() {
  position_ = std::make_unique<PagerPosition>(CalendarPagingModel::kAnchorPage);
  position_->onMoved = [this] { update(); };
  position_->onPageChanged = [this](int page) { pageChanged(page); };
}

void CalendarPeriodStrip::setConfig(CalendarPeriodStripConfig config) {
  config_ = std::move(config);
  if (model_.needsReanchor(config_.weekMode, config_.date)) {
    // Drops a jump still waiting for its frame: its page number was counted from the old anchor
    // and would now mean another date.
    ++moveGeneration_;
    model_.reanchor(config_.weekMode, config_.date);
    makePosition();
    update();
    return;
  }
  const int target = model_.pageOfDate(config_.date);
  update();
  if (target == model_.currentPage()) return;
  // The model takes the new page at once, while the position follows after the frame. If the strip
  // has no width or is hidden by then, the jump is skipped and resizeEvent() can still catch up
  // from the model.
  model_.setCurrentPage(target);
  const int generation = ++moveGeneration_;
  QPointer<CalendarPeriodStrip> self(this);
  auto& frames = platform::FrameScheduler::instance();
  // The strip may be gone or have a newer target when this runs, hence the guarded pointer and the
  // generation check.
  frames.addPostFrameCallback([self, target, generation] {
    if (!self || generation != self->moveGeneration_ || !self->isVisible() || !self->attached()) return;
    self->suppressReports_ = true;
    self->position_->jumpTo(target);
    self->suppressReports_ = false;
  });
  frames.scheduleFrame();
}

void CalendarPeriodStrip::pageChanged(int page) {
  // Updated even while reports are suppressed, so that the model stays in step with the position.
  model_.setCurrentPage(page);
  if (suppressReports_) return;
  const base::DateTime date = model_.dateOfPage(page);
  // Coming back to the period the page already has is no change to report.
  if (model_.samePeriod(date, config_.date)) return;
  if (config_.onChanged) config_.onChanged(date);
}

double CalendarPeriodStrip::shownPosition() const {
  return attached() ? position_->page() : static_cast<double>(model_.currentPage());
}

// At least 1, because the drag handlers divide by it even when the width is 0.
double CalendarPeriodStrip::slotWidth() const { return std::max(1.0, width() * kViewportFraction); }

double CalendarPeriodStrip::slotCentre(int page) const {
  // With a width of 400 and position 10.5, page 11 is centred at 200 + 0.5 × 128 = 264.
  return width() / 2.0 + (page - shownPosition()) * slotWidth();
}

std::optional<int> CalendarPeriodStrip::labelAt(QPointF at) const {
  const double p = shownPosition();
  // The strip shows 0.5 / 0.32 = 1.5625 slots on each side of the middle. At position 10 that
  // gives pages 7 to 13, which includes a spare page at both ends for labels reaching in from
  // outside.
  const int first = static_cast<int>(std::floor(p - 0.5 / kViewportFraction)) - 1;
  const int last = static_cast<int>(std::ceil(p + 0.5 / kViewportFraction)) + 1;
  for (int i = first; i <= last; ++i) {
    const bool selected = isSelectedPosition(std::abs(p - i));
    const QString text = config_.labelOf ? QString::fromStdString(config_.labelOf(model_.dateOfPage(i))) : QString();
    const QFontMetricsF metrics(labelFont(this, selected));
    const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
    const QRectF rect(slotCentre(i) - box.width() / 2.0, (height() - box.height()) / 2.0, box.width(), box.height());
    // The text's box counts, not the whole slot, so a tap in the gap between labels hits none.
    // Without labelOf the boxes have no width and contain no point.
    if (rect.contains(at)) return i;
  }
  return std::nullopt;
}

void CalendarPeriodStrip::tapAt(QPointF at) {
  const auto page = labelAt(at);
  if (!page) return;
  if (isSelectedPosition(std::abs(shownPosition() - *page))) {
    if (config_.onTapSelected) config_.onTapSelected();
    return;
  }
  if (attached()) position_->animateTo(*page, 250ms, kTapCurve);
}

void CalendarPeriodStrip::settleDrag(double velocityPages) {
  position_->animateTo(pagerSettleTarget(position_->page(), velocityPages), kPagerSettleDuration, kPagerSettleCurve);
}

void CalendarPeriodStrip::resizeEvent(QResizeEvent* event) {
  // A mere change of width needs no correction, since the position is counted in pages and
  // slotWidth() follows the width.
  QWidget::resizeEvent(event);
  // A strip laid out for the first time shows the page it was told to follow.
  if (std::abs(position_->page() - model_.currentPage()) >= 0.5 && !position_->isAnimating()) {
    suppressReports_ = true;
    position_->jumpTo(model_.currentPage());
    suppressReports_ = false;
  }
}

QSize CalendarPeriodStrip::sizeHint() const { return {320, kHeight}; }

void CalendarPeriodStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const double p = shownPosition();
  // Has to cover the same pages as labelAt(), or a drawn label might not answer a tap.
  const int first = static_cast<int>(std::floor(p - 0.5 / kViewportFraction)) - 1;
  const int last = static_cast<int>(std::ceil(p + 0.5 / kViewportFraction)) + 1;
  for (int i = first; i <= last; ++i) {
    const double d = std::abs(p - i);
    const bool selected = isSelectedPosition(d);
    const QString text = config_.labelOf ? QString::fromStdString(config_.labelOf(model_.dateOfPage(i))) : QString();
    const QFont font = labelFont(this, selected);
    const QFontMetricsF metrics(font);
    const double scale = periodLabelScale(d);
    painter.save();
    painter.setOpacity(periodLabelOpacity(d));
    painter.translate(slotCentre(i), height() / 2.0);
    // Scaled after moving the origin to the slot's centre, so that the label shrinks around its
    // own middle.
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(selected ? colors.text : colors.dimText);
    // drawText() takes the baseline: with ascent 12 and descent 4 it lies 4 below the centre, and
    // the text spans 8 to both sides.
    painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2.0, (metrics.ascent() - metrics.descent()) / 2.0), text);
    painter.restore();
  }
}

}  // namespace orvane::planning
