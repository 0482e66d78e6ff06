/*
 * Shows the block kinds as chips in two sideways scrolling rows and turns presses on them into
 * added blocks. A left press starts a hold timer: released early inside the chip, it calls the add
 * action; held to the end, it starts a drag. The drag moves a picture of the chip over the window
 * and reports its position to BlockStackView, which also names the target on release. pressed_ and
 * dragging_ are never both set by the drag code, so one press cannot end as both a tap and a drop.
 */
#include "user_data/model_builder/ui/block_palette_view.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/ui/block_stack_view.h"
#include "user_data/model_builder/ui/builder_widgets.h"

namespace orvane::user_data {
namespace {

constexpr int kRowHeight = 40;
constexpr int kChipGap = 6;
constexpr int kMoveSlop = 10;
constexpr QPoint kCopyOffset{40, 40};

// Full opacity removes the effect instead of setting it to 1, so the widget is painted directly
// again. The widget owns its effect, and setting another one deletes the old.
void setOpacity(QWidget* widget, double opacity) {
  if (opacity >= 1) {
    widget->setGraphicsEffect(nullptr);
    return;
  }
  auto* effect = new QGraphicsOpacityEffect(widget);
  effect->setOpacity(opacity);
  widget->setGraphicsEffect(effect);
}

// Turns the wheel's vertical turns into sideways scrolling of a row.
class SidewaysWheel : public QObject {
 public:
  // The scroll area is also the parent, so the filter lives as long as the area it scrolls.
  explicit SidewaysWheel(QScrollArea* area) : QObject(area), area_(area) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // A sideways turn is used when there is one, else the vertical turn.
    const int delta = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
    QScrollBar* bar = area_->horizontalScrollBar();
    // A usual wheel notch of 120 moves the row by 60 pixels, a negative one towards its end; the
    // bar itself keeps the value within its range.
    bar->setValue(bar->value() - delta / 2);
    // Reports the event as handled, so the area does not scroll a second time.
    return true;
  }

 private:
  QScrollArea* area_;
};

}  // namespace

// The kind is kept as a reference, so the catalogue entry must outlive the chip. Colours and
// messages are looked up through the parent.
BlockPaletteChip::BlockPaletteChip(const BlockKind& kind, AddBlockAction addBlock, QWidget* parent)
    : QWidget(parent), kind_(kind), addBlock_(std::move(addBlock)) {
  setObjectName("shapePaletteEntry");
  setProperty("command", qs(kind.command));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kRowHeight);
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 12, 0);
  row->setSpacing(6);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialQIcon(kind.icon, colors.accent, 18).pixmap(18));
  // The icon and the name let the mouse through, so that every press lands on the chip itself.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(icon);
  const auto messages = common::appMessagesOf(parent);
  // Without localised messages the kind's own label is shown.
  auto* name = new QLabel(qs(messages ? blockDisplayName(kind, *messages) : kind.label), this);
  name->setObjectName("shapePaletteEntryName");
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = name->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  name->setFont(font);
  name->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  row->addWidget(name);
}

BlockPaletteChip::~BlockPaletteChip() {
  // The copy is a child of the window, not of the chip, so a chip destroyed during a drag has to
  // remove it. The QPointer is null if the window went first.
  if (copy_) copy_->deleteLater();
}

void BlockPaletteChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The half pixel inset centres the 1 pixel border on whole pixels and keeps it inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void BlockPaletteChip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  pressPosition_ = event->position().toPoint();
  // The global position is remembered because the timer's callback gets no event to read it from.
  lastGlobal_ = event->globalPosition().toPoint();
  holdTimer_ = platform::ui::AnimationClock::current().callAfter(std::chrono::milliseconds(kHoldMilliseconds),
                                                                 [this] { startDrag(); });
}

void BlockPaletteChip::mouseMoveEvent(QMouseEvent* event) {
  lastGlobal_ = event->globalPosition().toPoint();
  // The distance is the sum of both axes: 6 right and 5 down make 11 and end the press, while
  // exactly 10 still counts as holding still.
  if (dragging_) {
    moveDrag(lastGlobal_);
  } else if (pressed_ && (event->position().toPoint() - pressPosition_).manhattanLength() > kMoveSlop) {
    // Moved away before the hold ended: no tap and no drag.
    pressed_ = false;
    holdTimer_ = {};
  }
}

void BlockPaletteChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  holdTimer_ = {};
  // startDrag has cleared pressed_, so the tap branch is for presses that never became a drag; a
  // release outside the chip does nothing.
  if (dragging_) {
    endDrag(event->globalPosition().toPoint());
  } else if (pressed_ && rect().contains(event->position().toPoint())) {
    pressed_ = false;
    if (addBlock_) addBlock_(kind_);
  }
  pressed_ = false;
}

void BlockPaletteChip::startDrag() {
  holdTimer_ = {};
  // A press that has already ended starts no drag.
  if (!pressed_) return;
  pressed_ = false;
  dragging_ = true;
  // As a child of the window the copy can leave the scrolling row, which would clip it, and reach
  // the block stack.
  QWidget* host = window();
  auto* copy = new QLabel(host);
  copy->setObjectName("shapePaletteDragCopy");
  // The picture is taken before the chip is dimmed below, else the copy would be faded too.
  copy->setPixmap(grab());
  copy->setAttribute(Qt::WA_TransparentForMouseEvents);
  copy->adjustSize();
  setOpacity(copy, 0.9);
  copy_ = copy;
  setOpacity(this, 0.4);
  copy->show();
  copy->raise();
  // Places the copy at once, since the pointer may not move again after the hold ends.
  moveDrag(lastGlobal_);
}

void BlockPaletteChip::moveDrag(QPoint globalPosition) {
  // With the pointer at (300, 200) in the window, the copy's corner goes to (260, 160).
  if (copy_) copy_->move(copy_->parentWidget()->mapFromGlobal(globalPosition) - kCopyOffset);
  BlockStackView::hoverChipAt(globalPosition);
}

void BlockPaletteChip::endDrag(QPoint globalPosition) {
  dragging_ = false;
  setOpacity(this, 1);
  if (copy_) copy_->deleteLater();
  // deleteLater runs later, so the pointer is cleared here for dragCopy() to be null at once.
  copy_ = nullptr;
  // The hover position is cleared whether or not a target takes the chip.
  BlockStackView::hoverChipAt(std::nullopt);
  // Only the block stack's drop area takes the chip.
  if (BlockStackView* target = BlockStackView::dropTargetAt(globalPosition)) target->dropChip(kind_);
}

BlockPaletteGroup::BlockPaletteGroup(const QString& title, std::span<const BlockKind> kinds,
                                     const AddBlockAction& addBlock, QWidget* parent)
    : QWidget(parent) {
  setObjectName("blockPaletteGroup");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* heading = new QLabel(title, this);
  QFont font = heading->font();
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  heading->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  column->addWidget(heading);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(kRowHeight);
  // The filter sits on the viewport because that is the widget which receives the wheel events.
  scroll->viewport()->installEventFilter(new SidewaysWheel(scroll));
  auto* strip = new QWidget;
  strip->setObjectName("blockPaletteRow");
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kChipGap);
  // The chips are created under the group because the strip has no parent yet through which they
  // could find the theme and messages; adding them to the row then moves them into the strip.
  for (const BlockKind& kind : kinds) row->addWidget(new BlockPaletteChip(kind, addBlock, this));
  scroll->setWidget(strip);
  // The strip keeps the width of its chips instead of shrinking to the viewport; the part that
  // does not fit is what can be scrolled.
  scroll->setWidgetResizable(false);
  strip->adjustSize();
  scroll->setStyleSheet(QStringLiteral("QScrollArea,#blockPaletteRow{background:transparent;}"));
  column->addWidget(scroll);
}

BlockPaletteView::BlockPaletteView(AddBlockAction addBlock, QWidget* parent) : QWidget(parent) {
  setObjectName("shapePalette");
  // The messages are dereferenced without a fallback, so the parent must already be able to supply
  // them.
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 10);
  column->setSpacing(0);
  column->addWidget(new BlockPaletteGroup(qs(texts.mbPaletteShapes()), blockShapeCatalogue(), addBlock, this));
  column->addSpacing(8);
  column->addWidget(new BlockPaletteGroup(qs(texts.mbPaletteTransform()), blockTransformCatalogue(), addBlock, this));
}

void BlockPaletteView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.fillRect(rect(), colors.background);
  // A one pixel line along the top edge, drawn after the background so that it stays visible.
  painter.fillRect(QRect(0, 0, width(), 1), colors.border);
}

}  // namespace orvane::user_data
