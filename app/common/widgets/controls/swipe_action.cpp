/*
 * Puts a strip of action buttons behind a row's content and slides the content left to uncover it.
 * One animation value from 0 (closed) to 1 (open) holds the state: drags write it directly,
 * releases and button presses animate it, and its listener turns it into the content's offset and
 * the strip's visible part. The strip's width depends on the labels, the number of actions and the
 * row's width, so a change to any of these must place the strip again and then follow the slide. A
 * group, when set, is told of drags and openings. The same actions are also offered as a context
 * menu.
 */
#include "common/widgets/controls/swipe_action.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/lists/core/swipe_button_colours.h"
#include "common/lists/core/swipe_strip_geometry.h"
#include "common/widgets/controls/swipe_action_group.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

void showSwipeActionMenu(QWidget* row, std::vector<SwipeAction> actions, QPoint globalPosition) {
  if (actions.empty()) return;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(row).colors();
  QMenu menu(row);
  for (SwipeAction& action : actions) {
    QAction* item = menu.addAction(
        platform::ui::materialQIcon(action.icon, action.destructive ? colors.statusBad : colors.text, 20), action.label);
    // The row is the connection's context, so a destroyed row drops the callback. The list was
    // taken by value, so moving from it leaves the caller's actions intact.
    QObject::connect(item, &QAction::triggered, row, std::move(action.callback));
  }
  menu.exec(globalPosition);
}

namespace {

// A full slide, closed to open.
constexpr std::chrono::milliseconds kSlideDuration{180};
constexpr int kIconSize = 20;

QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

// The font of the buttons' labels.
QFont labelFont(const QWidget* context) { return platform::ui::Theme::of(context).font(0.85); }

// One action behind the row: its icon over its label, both in an ink that
// reads on the action's tinted panel.
QToolButton* actionButton(QWidget* parent, const SwipeAction& action) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  const QColor base = action.destructive ? colors.statusBad : colors.accent;
  const SwipeButtonColours colours = swipeButtonColours(base.rgba(), colors.background.rgba(), colors.text.rgba());
  auto* button = new QToolButton(parent);
  button->setObjectName("swipeAction");
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setText(action.label);
  button->setToolTip(action.label);
  button->setFont(labelFont(parent));
  button->setIcon(platform::ui::materialQIcon(action.icon, argb(colours.ink), kIconSize));
  button->setIconSize(QSize(kIconSize, kIconSize));
  button->setStyleSheet(QString("QToolButton#swipeAction { background: %1; color: %2; border: none; }")
                            .arg(argb(colours.panel).name(), argb(colours.ink).name()));
  // The width is set by placeStrip, while the height stretches to fill the row.
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  return button;
}

}  // namespace

SwipeActionRow::SwipeActionRow(QWidget* content, std::vector<SwipeAction> actions, QWidget* parent)
    : QWidget(parent), content_(content), actions_(std::move(actions)) {
  setObjectName("swipeActionRow");
  panel_ = new QWidget(this);
  panel_->setObjectName("swipeActions");
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Runs before slide_ exists, so neither buildButtons nor placeStrip may touch the animation.
  buildButtons();
  panel_->hide();
  content_->setParent(this);
  // The content lies over the strip, and its filled background keeps the buttons from showing
  // through.
  content_->setAutoFillBackground(true);
  content_->raise();

  slide_ = std::make_unique<platform::ui::Animation>(
      platform::ui::Motion{.duration = kSlideDuration, .curve = platform::ui::curves::easeOut});
  slideFollower_ = slide_->addListener([this] { followSlide(); });

  gestures_ = new platform::ui::GestureTracker(this);
  // A tap on an open row only closes it, at once and without animation; the row's own tap callback
  // runs when it is closed. The callback is copied first so that it stays alive if it replaces
  // tap_ or deletes the row.
  gestures_->onTap([this](QPointF) {
    if (isOpen()) {
      setOpen(false);
    } else if (tap_) {
      const auto callback = tap_;
      callback();
    }
  });
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onDragStart([this](const platform::ui::DragDetails&) {
    if (!offersSwipe()) return;
    // Stops a slide still under way, so the drag carries on from the position on screen.
    slide_->stop();
    if (group_) group_->rowStartedDrag(this);
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& drag) {
    if (!offersSwipe()) return;
    slide_->setValue(draggedOpenFraction(slide_->value(), drag.delta.x(), actionsWidth()));
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& drag) {
    if (!offersSwipe()) return;
    // A cancelled drag closes the row wherever it stood, and opened_ is not called.
    if (drag.cancelled) {
      slideOpen(false);
    } else {
      settle(drag.velocity.x());
    }
  });
}

SwipeActionRow::~SwipeActionRow() { releaseSwipeRow(); }

// Replaces all buttons with one per action, in order, so the index each button captures matches
// actions_. Labels are measured in the font the buttons use, and one common width is derived from
// them.
void SwipeActionRow::buildButtons() {
  for (QWidget* button : buttons_) delete button;
  buttons_.clear();
  const QFontMetricsF metrics(labelFont(this));
  std::vector<double> labels;
  for (const SwipeAction& action : actions_) labels.push_back(metrics.horizontalAdvance(action.label));
  actionWidth_ = static_cast<int>(std::ceil(swipeActionWidth(labels)));
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    QToolButton* button = actionButton(panel_, actions_[i]);
    QPointer<SwipeActionRow> self(this);
    connect(button, &QToolButton::clicked, this, [self, i] {
      if (!self) return;
      self->slideOpen(false);
      // A copy: the callback may rebuild the list and delete this row.
      const std::function<void()> callback = self->actions_[i].callback;
      if (callback) callback();
    });
    panel_->layout()->addWidget(button);
    buttons_.push_back(button);
  }
  placeStrip();
}

int SwipeActionRow::actionsWidth() const {
  return static_cast<int>(std::floor(swipeStripWidth(actionWidth_, actions_.size(), width())));
}

void SwipeActionRow::placeStrip() {
  const int strip = actionsWidth();
  // A strip held to 0.8 of the row shares its width evenly among the buttons.
  for (QWidget* button : buttons_) button->setFixedWidth(strip / static_cast<int>(buttons_.size()));
  panel_->setGeometry(width() - strip, 0, strip, height());
}

void SwipeActionRow::updateConfiguration(std::vector<SwipeAction> actions, bool selectionMode) {
  actions_ = std::move(actions);
  selectionMode_ = selectionMode;
  buildButtons();
  resetSwipeWhenDisabled();
  // The new actions may change the strip's width while the slide value stays the same, so offset
  // and mask are computed again.
  followSlide();
}

void SwipeActionRow::resetSwipeWhenDisabled() {
  // The previous configuration does not matter: only whether this one offers the swipe.
  if (offersSwipe()) return;
  // Written straight to the slide, because setOpen and slideOpen do nothing once the swipe is not
  // offered.
  slide_->setValue(0);
}

// Leaves the group, then drops the listener before the animation it is attached to. Afterwards
// slide_ is null, so the methods that use the slide must not be called.
void SwipeActionRow::releaseSwipeRow() {
  if (group_) group_->forgetOpenRow(this);
  slideFollower_ = {};
  slide_.reset();
}

void SwipeActionRow::setGroup(SwipeActionGroup* group) { group_ = group; }

void SwipeActionRow::onLongPress(std::function<void()> callback) {
  gestures_->onLongPress([this, callback = std::move(callback)](QPointF) {
    if (!isOpen() && callback) callback();
  });
}

// Jumps to the end position, whereas slideOpen animates towards it. Both ignore the call when the
// swipe is not offered, and both tell the group only about opening.
void SwipeActionRow::setOpen(bool open) {
  if (!offersSwipe()) return;
  slide_->setValue(open ? 1 : 0);
  if (open && group_ != nullptr) group_->rowOpened(this);
}

void SwipeActionRow::slideOpen(bool open) {
  if (!offersSwipe()) return;
  if (open) {
    slide_->forward();
    if (group_) group_->rowOpened(this);
  } else {
    slide_->reverse();
  }
}

double SwipeActionRow::slidePosition() const { return slide_->value(); }

bool SwipeActionRow::isSliding() const { return slide_->isAnimating(); }

platform::ListenerHandle SwipeActionRow::addSlideListener(std::function<void()> listener) {
  return slide_->addListener(std::move(listener));
}

void SwipeActionRow::followSlide() {
  const int strip = actionsWidth();
  // The value is clamped before it becomes pixels, so the content never moves beyond the strip:
  // 0.5 of a 160 px strip gives 80.
  offset_ = static_cast<int>(std::lround(std::clamp(slide_->value(), 0.0, 1.0) * strip));
  // Closed, the strip takes no pointer and is hidden from accessibility.
  panel_->setVisible(offset_ > 0);
  if (offset_ > 0) {
    // Only what the slid content has uncovered shows, in the strip's own coordinates.
    const RevealSpan span = revealSpan(width(), offset_);
    // In a 300 px row with a 160 px strip, the strip starts at 140, so a span that begins at row x
    // 220 begins at 80 here.
    panel_->setMask(QRect(static_cast<int>(span.left) - (width() - strip), 0, static_cast<int>(span.width), height()));
  }
  content_->move(-offset_, 0);
}

// Position and release speed together decide where the row comes to rest. opened_ is called as the
// opening slide starts, not when it ends.
void SwipeActionRow::settle(double velocity) {
  const bool open = opensOnRelease(slide_->value(), velocity);
  slideOpen(open);
  if (open && opened_) opened_();
}

void SwipeActionRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeStrip();
  content_->setGeometry(-offset_, 0, width(), height());
  // The strip's width can change with the row's, so the offset used just above may be out of date
  // and is derived again.
  followSlide();
}

void SwipeActionRow::contextMenuEvent(QContextMenuEvent* event) {
  // Passes a copy of the actions, whether or not the row is open.
  showSwipeActionMenu(this, actions_, event->globalPos());
}

}  // namespace orvane::common::widgets
