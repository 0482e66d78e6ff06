/*
 * Draws and drives a horizontal wheel of labels whose position, page_, is a fractional index into
 * the items. Drags write page_ directly, while taps, keys, wheel notches and the end of a drag go
 * through scrollTo, which animates it to a whole index. When that scroll completes, settle rounds
 * page_ into index_ and reports it through onSettled; jumpTo moves without a report. Painting
 * places each label by its distance from page_, fading and shrinking it as it leaves the centre.
 */
#include "common/widgets/controls/value_wheel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QTextLayout>

#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {
constexpr double kCentreFactor = WheelItem::kSelectedFactor;
constexpr double kSideFactor = WheelItem::kSideFactor;
constexpr double kTitleFactor = 0.6;
}  // namespace

ValueWheel::ValueWheel(QWidget* parent)
    : QWidget(parent), scroll_({kScrollDuration, platform::ui::curves::easeOut}) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  // The animation's value is a fraction of the way between the two pages: from 2 to 4, a value of
  // 0.5 puts the wheel at page 3.
  scrollListener_ = scroll_.addListener([this] { setPage(platform::ui::Animation::lerp(scrollFrom_, scrollTo_, scroll_.value())); });
  scrollStatus_ = scroll_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status == platform::ui::AnimationStatus::completed) settle();
  });
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onTap([this](QPointF at) { tapAt(at.x()); });
  gestures_->onDragStart([this](const platform::ui::DragDetails&) {
    // A running scroll must stop first, or its listener would keep overwriting the page the drag
    // sets.
    scroll_.stop();
    userScrolling_ = true;
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) {
    if (items_.empty()) return;
    // Dragging right brings earlier items in, hence the minus: with slots 100 px wide, 50 px to
    // the right takes page 2 to 1.5. The clamp stops the wheel at its first and last item.
    setPage(std::clamp(page_ - d.delta.x() / slotWidth(), 0.0, static_cast<double>(items_.size() - 1)));
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) {
    if (items_.empty()) return;
    // A fling carries on for about a fifth of a second's worth of its speed.
    const double target = std::round(page_ - d.velocity.x() * 0.2 / slotWidth());
    scrollTo(static_cast<int>(std::clamp(target, 0.0, static_cast<double>(items_.size() - 1))));
  });
  gestures_->onWheel([this](const platform::ui::WheelDetails& w) {
    // The stronger axis decides the direction, and an event moves the wheel by one slot however
    // large its delta is.
    const double delta = std::abs(w.delta.x()) > std::abs(w.delta.y()) ? w.delta.x() : w.delta.y();
    if (delta == 0.0) return;
    step(delta > 0 ? 1 : -1);
  });
  setFixedHeight(drumHeight());
  Theme::repaintOnChange(this, [this] { setFixedHeight(drumHeight()); });
}

ValueWheel::~ValueWheel() = default;

void ValueWheel::setItems(std::vector<ValueWheelItem> items, int index, bool sameItems) {
  items_ = std::move(items);
  updateGeometry();
  // An owner may pass the same list again while the user is scrolling; jumping then would snap the
  // wheel back under the finger. A changed list still jumps, which also clamps the index to the
  // new length.
  if (sameItems && (index == index_ || userScrolling_)) {
    update();
    return;
  }
  jumpTo(index);
}

void ValueWheel::setWide(bool wide) {
  wide_ = wide;
  update();
}

void ValueWheel::setSublabelRoom(bool room) {
  if (room == sublabelRoom_) return;
  sublabelRoom_ = room;
  setFixedHeight(drumHeight());
}

void ValueWheel::setInsideTitle(QString title) {
  if (title == insideTitle_) return;
  insideTitle_ = std::move(title);
  setFixedHeight(drumHeight());
  update();
}

int ValueWheel::drumHeight() const {
  const Theme& theme = Theme::of(this);
  const double s = textScaleOf(this);
  const double label = 1.2 * theme.textSize(kCentreFactor) * s;
  const double small = theme.textSize(WheelItem::kSubtitleFactor) * s;
  // With a centre text size of 30, a small size of 10 and a text scale of 1, this is 36 + 24 = 60,
  // raised to 66 below, or 72 with sublabels. An inside title needs 36 + 13 + 8 = 57 and so
  // changes nothing here.
  double height = label + 24.0 + (sublabelRoom_ ? 1.2 * small : 0.0);
  if (!insideTitle_.isEmpty()) height = std::max(height, label + 1.3 * small + 8.0);
  return static_cast<int>(std::ceil(std::max(height, 66.0)));
}

void ValueWheel::step(int delta) {
  if (items_.empty()) return;
  // While a scroll runs, the step counts from its target and not from the page in between: two
  // quick notches from 2 reach 4 even if the wheel has only got to 2.3.
  const double from = scroll_.isAnimating() ? scrollTo_ : std::round(page_);
  // Marks the scroll as the user's, so that setItems with an unchanged list leaves it running.
  userScrolling_ = true;
  scrollTo(static_cast<int>(std::clamp(from + delta, 0.0, double(items_.size() - 1))));
}

void ValueWheel::keyPressEvent(QKeyEvent* event) {
  // An empty wheel has nothing to move, so the key goes to the base class like the ones not
  // handled below.
  if (items_.empty()) return QWidget::keyPressEvent(event);
  const int last = static_cast<int>(items_.size()) - 1;
  switch (event->key()) {
    case Qt::Key_Left:
      step(-1);
      break;
    case Qt::Key_Right:
      step(1);
      break;
    case Qt::Key_Home:
      userScrolling_ = true;
      scrollTo(0);
      break;
    case Qt::Key_End:
      userScrolling_ = true;
      scrollTo(last);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (onCentreTap) onCentreTap();
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  event->accept();
}

void ValueWheel::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The edge lines change colour with the focus, so they need a repaint here and when it is lost.
  update();
}

void ValueWheel::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ValueWheel::jumpTo(int index) {
  // While this is set, nothing below can report an index or take the focus from an open text
  // field.
  jumping_ = true;
  scroll_.stop();
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its bounds
  // in order.
  index_ = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  setPage(index_);
  jumping_ = false;
}

void ValueWheel::scrollTo(int index) {
  scrollFrom_ = page_;
  scrollTo_ = index;
  // Already there, so there is nothing to animate, but the move still has to be reported. A step
  // past the last item ends here too, and the owner hears the same index again.
  if (scrollFrom_ == scrollTo_) {
    settle();
    return;
  }
  // The two pages must be set before this, because the scroll listener computes the page from
  // them.
  scroll_.setValue(0.0);
  scroll_.forward();
}

void ValueWheel::setPage(double page) {
  // Rounded pages are compared so that only a new centre label counts: 2.4 to 2.6 does, 2.1 to 2.4
  // does not.
  const long before = std::lround(page_);
  page_ = page;
  if (std::lround(page_) != before && !jumping_) {
    // Swiping the wheel is a choice in itself: any open typing ends (the
    // wheel's own keyboard focus stays).
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && focused != this) focused->clearFocus();
  }
  update();
}

void ValueWheel::settle() {
  // Cleared before the report, so that a setItems call made from onSettled is not mistaken for one
  // in mid-scroll.
  userScrolling_ = false;
  if (jumping_ || items_.empty()) return;
  index_ = static_cast<int>(std::clamp(std::lround(page_), 0L, static_cast<long>(items_.size() - 1)));
  // index_ is already up to date, so an owner that answers with the same list and this index
  // causes only a repaint.
  if (onSettled) onSettled(index_);
}

void ValueWheel::tapAt(double x) {
  if (items_.empty()) return;
  // Distance from the centre in slots. On a narrow wheel 300 px wide a slot is 102 px, so a tap at
  // x 260 gives 1.08 and moves page 2 to 3.
  const double d = (x - width() / 2.0) / slotWidth();
  if (std::abs(d) < 0.5) {
    if (onCentreTap) onCentreTap();
    return;
  }
  const double target = std::clamp(std::round(page_ + d), 0.0, static_cast<double>(items_.size() - 1));
  scrollTo(static_cast<int>(target));
}

// The floor of 1 keeps the divisions by the slot width valid while the widget has no width yet.
double ValueWheel::slotWidth() const { return std::max(1.0, width() * (wide_ ? kWideSlot : kNarrowSlot)); }

double ValueWheel::labelFit() {
  const Theme& theme = Theme::of(this);
  const double scale = textScaleOf(this);
  FitKey key{items_, slotWidth(), theme.baseFontSize(), scale};
  // Measuring all labels is only repeated when the list, slot width, font size or text scale has
  // changed.
  if (key == fitKey_) return fit_;
  const QFontMetricsF metrics(theme.font(kCentreFactor * scale, 800));
  double widest = 0.0;
  for (const auto& item : items_) widest = std::max(widest, metrics.horizontalAdvance(item.label));
  const double room = key.slot - 8.0;
  // One factor serves all labels, so they keep a common size. With the widest at 120 and room for
  // 94 it is about 0.78, but it does not go below the ratio that brings a centre label down to
  // side size.
  fit_ = widest <= 0.0 || widest <= room ? 1.0 : std::clamp(room / widest, kSideFactor / kCentreFactor, 1.0);
  fitKey_ = std::move(key);
  return fit_;
}

QSize ValueWheel::sizeHint() const { return {240, drumHeight()}; }

WheelItem ValueWheel::entryAt(std::size_t i) const {
  // One slot off centre gives opacity 0.3 and scale 0.78; from two slots on both rest at their
  // floors, 0.22 and 0.72. fit_ is taken as last computed by labelFit.
  const double d = std::abs(static_cast<double>(i) - page_);
  return {.label = items_[i].label,
          .subtitle = items_[i].sublabel,
          .selected = d < 0.5,
          .opacity = std::clamp(1.0 - 0.7 * d, 0.22, 1.0),
          .scale = std::clamp(1.0 - 0.22 * d, 0.72, 1.0),
          .labelScale = fit_};
}

void ValueWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  // Called for its effect: it refreshes fit_ before entryAt reads it below.
  labelFit();
  const double slot = slotWidth();
  const double textScale = textScaleOf(this);
  const QColor line = hasFocus() ? withAlpha(colors.accent, 0.6) : withAlpha(colors.border, 0.35);
  painter.fillRect(QRectF(0, 0, width(), 1), line);
  painter.fillRect(QRectF(0, height() - 1, width(), 1), line);
  double titleRoom = 0.0;
  if (!insideTitle_.isEmpty()) {
    const QFont font = theme.font(kTitleFactor * textScale, 700);
    const QFontMetricsF metrics(font);
    const QRectF box(8, 0, width() - 16.0, height() - 3.0);
    // At most two lines, the second one elided.
    QString text = insideTitle_;
    if (metrics.horizontalAdvance(text) > box.width()) {
      // The layout is used only to find where the first line breaks; the rest of the title becomes
      // the second line.
      QTextLayout layout(text, font);
      layout.beginLayout();
      QTextLine first = layout.createLine();
      first.setLineWidth(box.width());
      layout.endLayout();
      const int cut = first.textLength();
      text = text.left(cut).trimmed() + QLatin1Char('\n') +
             metrics.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, box.width());
    }
    painter.setFont(font);
    painter.setPen(colors.dimText);
    const QRectF bounds = metrics.boundingRect(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    // Uses the height really taken, one line or two, so that the labels are centred in what is
    // left above the title.
    titleRoom = bounds.height() + 3.0;
  }
  const double labelMid = (height() - titleRoom) / 2.0;
  painter.setClipRect(rect());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const double x = width() / 2.0 + (static_cast<double>(i) - page_) * slot;
    // The margin of one slot keeps labels that are partly in view at the edges, while those
    // further out are skipped.
    if (x < -slot || x > width() + slot) continue;
    entryAt(i).paint(painter, QPointF(x, labelMid), theme, textScale);
  }
}

}  // namespace orvane::common::widgets
