/*
 * Builds a one-line text input from a line edit, optional labels and extra widgets, and paints the
 * frame around them itself. A typed edit goes from the line edit's textEdited signal through the
 * input filters into the controller, and then to the change callback. Mouse events reach the tap
 * detection by two roads, the event filter on the line edit and the widget's own handlers for the
 * space around it, and both share one stored press position. Focus, highlight and error are not
 * drawn by the children; they pick the line's colour and width in paintEvent.
 */
#include "common/widgets/controls/decorated_input.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/controls/box_decoration.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr double kCornerRadius = 12.0;
constexpr int kHorizontalInset = 12;
constexpr int kVerticalInset = 10;

}  // namespace

DecoratedInput::DecoratedInput(std::shared_ptr<platform::ui::TextController> controller,
                               std::shared_ptr<platform::ui::FocusNode> focusNode, InputDecoration decoration,
                               QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      focusNode_(std::move(focusNode)),
      decoration_(std::move(decoration)) {
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  const bool outline = decoration_.border == InputDecoration::Border::outline;
  if (outline) {
    // With a suffixIcon the right margin drops from 12 to 0, so the icon itself can reach the edge
    // of the box.
    column->setContentsMargins(kHorizontalInset, kVerticalInset, decoration_.suffixIcon ? 0 : kHorizontalInset,
                               kVerticalInset);
  } else {
    column->setContentsMargins(0, 4, 0, 6);
  }
  if (!outline && !decoration_.label.isEmpty()) {
    auto* label = new QLabel(decoration_.label, this);
    // applyLook finds the labels by their object names, "caption" and "unit"; a renamed label
    // would no longer follow the theme.
    label->setObjectName(QStringLiteral("caption"));
    column->addWidget(label);
  }
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  column->addLayout(row);
  edit_ = new QLineEdit(this);
  edit_->setFrame(false);
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  if (decoration_.hint) edit_->setPlaceholderText(*decoration_.hint);
  // Stretch 1 hands the row's spare width to the line edit, while the widgets added after it have
  // stretch 0.
  row->addWidget(edit_, 1);
  if (decoration_.suffixText) {
    auto* unit = new QLabel(*decoration_.suffixText, this);
    unit->setObjectName(QStringLiteral("unit"));
    row->addWidget(unit);
  }
  for (QWidget* element : {decoration_.suffix, decoration_.suffixIcon}) {
    if (element == nullptr) continue;
    element->setParent(this);
    row->addWidget(element, 0, Qt::AlignVCenter);
  }

  platform::ui::bindTextController(edit_, controller_);
  focusNode_->attach(edit_);
  // The line edit takes the mouse events over the text, so without this filter a tap there would
  // not reach pointerPressed and pointerReleased.
  edit_->installEventFilter(this);
  // Unlike textChanged, textEdited is not emitted by setText, so the correction made in typed()
  // does not call typed() again.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
  connect(edit_, &QLineEdit::returnPressed, this, [this] { edit_->clearFocus(); });
  // The border lights up with focus.
  const auto repaint = [this] { update(); };
  // The signal fires for focus moves anywhere in the application; with `this` as its context the
  // connection ends together with the input.
  connect(qApp, &QApplication::focusChanged, this, repaint);
  applyLook();
  Theme::repaintOnChange(this, [this] {
    applyLook();
    update();
  });
}

DecoratedInput::~DecoratedInput() {
  // The line edit goes after this object's own parts; its last events must
  // not reach them.
  edit_->removeEventFilter(this);
  // The node is shared and may have been attached to another line edit since, so only an
  // attachment to this one is undone.
  if (focusNode_->widget() == edit_) focusNode_->attach(nullptr);
}

void DecoratedInput::applyLook() {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, colors.text);
  // paintEvent fills the outlined box behind the line edit; an opaque base would cover that fill.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::PlaceholderText, withOpacity(colors.dimText, decoration_.hintOpacity));
  palette.setColor(QPalette::Highlight, withOpacity(colors.accent, 0.35));
  palette.setColor(QPalette::HighlightedText, colors.text);
  edit_->setPalette(palette);
  edit_->setFont(theme.font(decoration_.textScale, decoration_.textWeight));
  // The search stops at direct children so that labels inside a suffix widget keep their own look;
  // a suffix that is itself a label is passed over by the name check.
  for (auto* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    const bool unit = label->objectName() == QLatin1String("unit");
    if (!unit && label->objectName() != QLatin1String("caption")) continue;
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, colors.dimText);
    label->setPalette(lp);
    label->setFont(theme.font(0.85, unit ? 400 : 500));
  }
}

// Read-only alone would still let the pointer focus the line edit and select text. The focus
// policy stops the first, and eventFilter stops the second by swallowing mouse events while
// locked_ is set.
void DecoratedInput::setLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  edit_->setReadOnly(locked);
  edit_->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
  if (locked) edit_->deselect();
}

// Applies the present value first, since the listener is there for later changes. The listener
// keeps a reference to `active`, which must still exist whenever it runs.
void DecoratedInput::lockUnless(platform::ValueNotifier<bool>& active) {
  setLocked(!active.value());
  activeListener_ = active.addListener([this, &active] { setLocked(!active.value()); });
}

void DecoratedInput::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  update();
}

void DecoratedInput::setErrorShown(bool shown) {
  if (shown == errorShown_) return;
  errorShown_ = shown;
  update();
}

void DecoratedInput::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  const bool lit = edit_->hasFocus() || highlighted_;
  // An error outranks focus: the border stays in the error colour.
  const QColor line = errorShown_ ? colors.statusBad : lit ? colors.accent : colors.border;
  if (decoration_.border == InputDecoration::Border::outline) {
    paintBorderedBox(painter, rect(), colors.surfaceAlt, line, kCornerRadius);
  } else {
    // With an error and no focus the underline is 2 pixels wide in statusBad; with no state set it
    // is 1 pixel wide in the border colour.
    painter.setPen(QPen(line, lit || errorShown_ ? 2.0 : 1.0));
    // At height() - 0.5 a 1-pixel pen covers exactly the last pixel row, which keeps the line
    // sharp under antialiasing.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
  }
}

// The press and release are recorded before the result is returned, so taps count even when
// locked. Returning true then keeps the event from the line edit, which could otherwise start a
// selection; unlocked, it goes on and places the cursor.
bool DecoratedInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) pointerPressed(mouse->globalPosition());
      return locked_;
    }
    case QEvent::MouseMove:
      return locked_;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) pointerReleased(mouse->globalPosition());
      return locked_;
    }
    default:
      return false;
  }
}

void DecoratedInput::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointerPressed(event->globalPosition());
}

void DecoratedInput::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointerReleased(event->globalPosition());
}

void DecoratedInput::pointerPressed(QPointF globalPosition) { pressedAt_ = globalPosition; }

// A release 3 pixels right and 2 down of the press has travelled 5, a tap if kMouseSlop is at
// least 5. The press is cleared before the callback runs, so one press gives at most one tap.
void DecoratedInput::pointerReleased(QPointF globalPosition) {
  const bool tap = pressedAt_ && (globalPosition - *pressedAt_).manhattanLength() <= platform::ui::kMouseSlop;
  pressedAt_.reset();
  if (tap && onTap_) onTap_();
}

void DecoratedInput::typed(const QString& text) {
  const auto& before = controller_->value();
  const TextEditValue kept =
      applyInputFilters(filters_, {before.text, before.cursor()}, {text, edit_->cursorPosition()});
  // setText moves the cursor to the end and drops the undo history, so it runs only when the
  // filters changed the text, and the cursor is put back after it.
  if (kept.text != text) {
    edit_->setText(kept.text);
    edit_->setCursorPosition(kept.cursor);
  }
  // The controller holds the edit before anyone hears of it.
  controller_->setValue({kept.text, kept.cursor, kept.cursor});
  if (onChanged_) onChanged_(kept.text);
}

}  // namespace orvane::common::widgets
