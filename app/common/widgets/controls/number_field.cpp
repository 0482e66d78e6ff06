/*
 * Builds a numeric input that can be typed into or dragged sideways, and turns both into
 * callbacks. Mouse events on the stack, the input and its line edit all arrive in eventFilter(),
 * which feeds pointerDown(), pointerMove() and pointerUp(); these decide between a tap and a scrub
 * and drive beginScrub(), scrubUpdate() and endScrub(). Typing takes another path: typed() reports
 * while the user edits, and focusChanged() commits when focus leaves. The two paths share the
 * armed, scrubbing and editing flags, and updateInputState() must follow a change to them because
 * it derives the input's lock, the glow, the bar and the clear button from them. In value mode a
 * scrub only reports its number, so the owner has to answer through setValue() for the new text to
 * show.
 */
#include "common/widgets/controls/number_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/view_texts.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

constexpr int kHorizontalInset = 12;
constexpr int kClearButtonSize = 26;
// Right of the clear button when no suffix follows it.
constexpr int kClearRightSpacing = 12;

// The 26 x 26 close button that empties the field.
class FieldClearButton : public QWidget {
 public:
  FieldClearButton(std::function<void()> onPress, QWidget* parent) : QWidget(parent), onPress_(std::move(onPress)) {
    setFixedSize(kClearButtonSize, kClearButtonSize);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(QStringLiteral("numeric_input_clear"));
    setObjectName(QStringLiteral("numeric_input_clear"));
  }

 protected:
  // Looked up on show rather than in the constructor, because decorate() creates the button
  // without a parent and it joins the widget tree later.
  void showEvent(QShowEvent*) override { setToolTip(cardsText(this, "action_clear", QStringLiteral("Clear"))); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, rect(), "close", Theme::of(this).colors().text, 14);
  }
  // Accepting the press keeps it from propagating to the parent, where the stack's event filter
  // would take it for a press on the field and arm it.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that was pressed even if the pointer has left it, so
    // sliding off the button before letting go cancels the clear.
    if (rect().contains(event->position().toPoint())) onPress_();
  }

 private:
  std::function<void()> onPress_;
};

// A row of the given elements (the absent ones left out), taking ownership.
QWidget* elementRow(std::initializer_list<QWidget*> elements) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget* element : elements) {
    if (element != nullptr) layout->addWidget(element, 0, Qt::AlignVCenter);
  }
  return row;
}

void selectionTick() { platform::services::playHaptic(platform::services::HapticKind::light); }

}  // namespace

// What lies above the input: the scale strip. Pointers pass through it.
class NumberField::Overlay : public QWidget {
 public:
  Overlay(NumberField* field, QWidget* parent) : QWidget(parent), field_(field) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double barOpacity = field_->barFade_.value();
    if (barOpacity <= 0.0) return;
    QPainter painter(this);
    painter.setOpacity(barOpacity);
    // The box is in the stack's coordinates. They are also the overlay's, because eventFilter()
    // gives the overlay the stack's full rectangle on each resize.
    const QRectF box = field_->scaleStripBox();
    painter.translate(box.topLeft());
    field_->scaleStrip().paint(painter, box.size());
  }

 private:
  NumberField* field_;
};

NumberField::NumberField(NumberFieldParams params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      barFade_({std::chrono::milliseconds(180), platform::ui::curves::linear}) {
  // Has to come first: the fade listener below uses overlay_, and applyLook() styles the caption,
  // both of which are made in build().
  build();
  barListener_ = barFade_.addListener([this] { overlay_->update(); });
  applyLook();
  Theme::repaintOnChange(this, [this] {
    applyLook();
    update();
  });
}

NumberField::~NumberField() {
  // The children go after this object's own parts: they must no longer reach
  // it (the input's focus-out on destruction would commit into a half-gone
  // field). A caller's focus node and controller outlive the field.
  focusListener_.remove();
  controllerListener_.remove();
  for (QWidget* w : std::initializer_list<QWidget*>{stack_, input_, input_->lineEdit()}) w->removeEventFilter(this);
}

void NumberField::applyLook() {
  if (caption_ == nullptr) return;
  const Theme& theme = Theme::of(this);
  QPalette palette = caption_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  caption_->setPalette(palette);
  caption_->setFont(theme.font(0.85, 500));
}

void NumberField::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // Value mode keeps its caption line even for an empty label, so fields in a row line up.
  if (!isTextMode()) {
    caption_ = new QLabel(params_.label, this);
    caption_->setObjectName(QStringLiteral("caption"));
    column->addWidget(caption_);
  }
  // The initial text is written only into a controller made here; one supplied by the caller keeps
  // the text it already has.
  controller_ = params_.controller ? params_.controller
                                   : std::make_shared<platform::ui::TextController>(
                                         isTextMode() ? params_.initialText : format(params_.value));
  focusNode_ = params_.focusNode ? params_.focusNode : std::make_shared<platform::ui::FocusNode>();

  stack_ = new QWidget(this);
  auto* stackLayout = new QVBoxLayout(stack_);
  stackLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(stack_);
  if (isTextMode()) {
    // The builder may call decorate before it returns, so clearButton_ or clearRoom_ can be set
    // while input_ is still null. The controller and focus node must exist by now, since the
    // context hands them over.
    input_ = params_.fieldBuilder(NumberFieldInputContext{
        .controller = controller_,
        .focusNode = focusNode_,
        .active = active_,
        .onTap = [this] { tap(); },
        .decorate = [this](InputDecoration decoration) { return decorate(std::move(decoration)); },
    });
  }
  // Reached in value mode, and also in text mode when the builder returns null. defaultInput_
  // limits the scrub highlight in updateInputState() to an input made here.
  if (input_ == nullptr) {
    input_ = buildDefaultInput();
    defaultInput_ = true;
  }
  input_->setParent(stack_);
  stackLayout->addWidget(input_);
  // Presses then land on the stack instead of the input, so pressOnInput_ stays false and the
  // release handler itself calls tap().
  if (params_.tapToArmOverlay) input_->setAttribute(Qt::WA_TransparentForMouseEvents);

  glow_ = new DragGlow(stack_);
  overlay_ = new Overlay(this, stack_);
  overlay_->raise();
  // With tapToArmOverlay the input and its children get no mouse events, so a button inside the
  // decoration could not be clicked. This one is a child of the stack and is raised above the
  // input.
  if (params_.tapToArmOverlay && params_.clearable && params_.scrubbable) {
    clearButton_ = new FieldClearButton([this] { clear(); }, stack_);
    clearButton_->raise();
  }
  if (params_.scrubbable) {
    setCursor(Qt::SizeHorCursor);
    input()->setCursor(Qt::SizeHorCursor);
  }
  // Installed after overlay_ and glow_ exist, because a resize of the stack makes eventFilter()
  // set the geometry of both.
  for (QWidget* w : {stack_, static_cast<QWidget*>(input_), static_cast<QWidget*>(input())}) observePointers(w);
  controllerListener_ = controller_->addListener([this] { controllerChanged(); });
  focusListener_ = focusNode_->addListener([this] { focusChanged(focusNode_->hasFocus()); });
  // A caller's node may already have focus; starting from its real state lets focusChanged() react
  // to transitions only.
  hadFocus_ = focusNode_->hasFocus();
  updateInputState();
}

DecoratedInput* NumberField::buildDefaultInput() {
  InputDecoration decoration{.hint = params_.hint, .suffixText = params_.unit};
  auto* input = new DecoratedInput(controller_, focusNode_, decorate(std::move(decoration)));
  input->setInputFilters(numericInputFilters(params_.min < 0));
  input->setOnChanged([this](const QString&) { typed(); });
  input->setTapAction([this] { tap(); });
  // Scrubbable: a first tap only arms, so the input opens for typing once the field is active.
  if (params_.scrubbable) input->lockUnless(active_);
  return input;
}

InputDecoration NumberField::decorate(InputDecoration decoration) {
  const bool clearing = params_.clearable && params_.scrubbable;
  // Past this point there is a clear button or a suffix, so the row built below is not empty.
  // elementRow() drops whichever of its parts is null.
  if (!clearing && params_.suffix == nullptr) return decoration;
  QWidget* trailing = nullptr;
  if (clearing) {
    const int rightSpacing = params_.suffix != nullptr ? 0 : kClearRightSpacing;
    if (!params_.tapToArmOverlay) {
      clearButton_ = new FieldClearButton([this] { clear(); }, nullptr);
      trailing = elementRow({clearButton_});
      trailing->layout()->setContentsMargins(0, 0, rightSpacing, 0);
    } else {
      // The overlay's clear button lies over this room.
      clearRoom_ = new QWidget;
      // The room is as wide as the button plus its right spacing: 26 + 12 = 38 pixels without a
      // suffix, 26 with one.
      clearRoom_->setFixedSize(kClearButtonSize + rightSpacing, kClearButtonSize);
      clearRoom_->installEventFilter(this);
      trailing = clearRoom_;
    }
  }
  if (params_.clearBesideSuffix && decoration.suffix != nullptr) {
    decoration.suffix = elementRow({decoration.suffix, trailing, params_.suffix});
  } else {
    decoration.suffixIcon = elementRow({decoration.suffixIcon, trailing, params_.suffix});
  }
  return decoration;
}

void NumberField::observePointers(QWidget* widget) { widget->installEventFilter(this); }

void NumberField::placeOverlayClear() {
  // decorate() creates the room while the input is being built, before build() creates the button,
  // so an early event on the room can find clearButton_ still null.
  if (clearRoom_ == nullptr || clearButton_ == nullptr || !clearRoom_->isVisible()) return;
  const QPoint topLeft = clearRoom_->mapTo(stack_, QPoint(0, 0));
  clearButton_->move(topLeft.x(), topLeft.y() + (clearRoom_->height() - clearButton_->height()) / 2);
}

void NumberField::setParams(NumberFieldParams params) {
  const double value = params.value;
  // The children are already wired to these four, so the incoming ones are discarded. Keeping the
  // builder also means that a field cannot switch between text and value mode during its life.
  params.fieldBuilder = params_.fieldBuilder;
  params.controller = params_.controller;
  params.focusNode = params_.focusNode;
  params.suffix = params_.suffix;
  params_ = std::move(params);
  if (!isTextMode()) setValue(value);
  updateInputState();
}

void NumberField::setValue(double value) {
  params_.value = value;
  // While the user is typing, only the stored number changes and the text is left alone.
  // focusChanged() later compares the typed number with this one to decide whether onChanged is
  // still due.
  if (!isTextMode() && !focusNode_->hasFocus()) controller_->setText(format(value));
  overlay_->update();
}

QString NumberField::format(double value) const {
  if (params_.blankValue && value == *params_.blankValue) return {};
  if (params_.formatter) return params_.formatter(value);
  // Below 1e15 a whole number fits a long long exactly, so 50.0 becomes "50". Larger, fractional
  // and non-finite values take the shortest form below, for example "0.1" or "1e+15".
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<long long>(value));
  }
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> NumberField::typedValue() const {
  const QString text = controller_->text().trimmed();
  // An empty text without a blankValue also gives nullopt, so callers treat it like unreadable
  // text and usually fall back to params_.value.
  if (text.isEmpty()) return params_.blankValue;
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

double NumberField::currentValue() const {
  if (!isTextMode()) return params_.value;
  bool ok = false;
  // A decimal comma is accepted here: "1,5" reads as 1.5.
  const double v = controller_->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0.0;
}

int NumberField::decimalsForStep(double step) {
  // The divisor is ln 10, which makes this a base-10 logarithm. Step 0.01 gives 2 digits; step 5
  // gives about -0.7, which ends up as 0. Step 0 gives positive infinity and so 15 digits, while a
  // negative step gives NaN and so 0.
  const double digits = std::ceil(-std::log(step) / 2.302585092994046);
  if (!std::isfinite(digits)) return digits > 0 ? 15 : 0;
  return static_cast<int>(std::clamp(digits, 0.0, 15.0));
}

// editingRequested_ covers the time between the request to edit and the arrival of focus, so that
// the input is already unlocked when focus comes.
bool NumberField::isActive() const { return focusNode_->hasFocus() || editingRequested_; }

bool NumberField::clearButtonVisible() const {
  return params_.scrubbable && params_.clearable && (!controller_->text().isEmpty() || params_.clearWhenEmpty);
}

void NumberField::controllerChanged() {
  if (clearButton_ != nullptr) clearButton_->setVisible(clearButtonVisible());
  overlay_->update();
}

void NumberField::updateInputState() {
  active_.setValue(isActive());
  // The default input's outline also lights up while scrubbing.
  if (defaultInput_) input_->setHighlighted(scrubbing_);
  if (clearButton_ != nullptr) clearButton_->setVisible(clearButtonVisible());
  const bool barShown = params_.scrubbable && (armed_ || scrubbing_ || isActive());
  // This method runs on many small state changes; checking the status keeps a fade that is running
  // or finished in the wanted direction from being started again.
  if (barShown && barFade_.status() != platform::ui::AnimationStatus::completed &&
      barFade_.status() != platform::ui::AnimationStatus::forward) {
    barFade_.forward();
  } else if (!barShown && barFade_.status() != platform::ui::AnimationStatus::dismissed &&
             barFade_.status() != platform::ui::AnimationStatus::reverse) {
    barFade_.reverse();
  }
  glow_->setVisibleGlow(scrubbing_);
  overlay_->update();
}

void NumberField::clear() {
  if (!params_.scrubbable) return;
  if (!isTextMode()) {
    // Editing is opened before the text is emptied, because setValue() leaves the text alone while
    // the field has focus and so does not refill it.
    editingRequested_ = true;
    updateInputState();
    focusNode_->requestFocus();
  }
  controller_->clear();
  if (!isTextMode()) {
    // Without a blankValue nothing is reported here, and if the text is still empty when focus
    // leaves, focusChanged() puts params_.value back.
    if (params_.blankValue && params_.onChanged) params_.onChanged(*params_.blankValue);
  } else if (params_.onTextChanged) {
    params_.onTextChanged(QString());
  }
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  // The geometry branches come before the scrubbable test because the overlay and the glow must
  // follow the stack in a plain field too.
  if (watched == stack_ && event->type() == QEvent::Resize) {
    overlay_->setGeometry(stack_->rect());
    glow_->setGeometry(stack_->rect());
    placeOverlayClear();
    return false;
  }
  if (watched == clearRoom_) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
      placeOverlayClear();
    }
    return false;
  }
  if (!params_.scrubbable) return false;
  if (watched == input() && focusNode_->hasFocus()) {
    // While typing, Up and Down (and the mouse wheel) step the number.
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        stepBy(key == Qt::Key_Up ? 1 : -1);
        return true;
      }
    } else if (event->type() == QEvent::Wheel) {
      const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
      const int notch = delta.y() != 0 ? delta.y() : delta.x();
      // One event is one step whatever the size of its delta, and a horizontal delta counts when
      // there is no vertical one. The event is consumed in either case, so a scroll area around
      // the field does not move as well.
      if (notch != 0) stepBy(notch > 0 ? 1 : -1);
      return true;
    }
  }
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a quick pair as a double click instead of a press. Without
    // this case a fast second tap would not open the field.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // Positions from all three watched widgets are mapped to the stack, so that start_, last_
      // and the glow share one coordinate system.
      pointerDown(widget->mapTo(stack_, mouse->position()));
      pressOnInput_ = widget != stack_;
      return false;
    }
    case QEvent::MouseMove: {
      if (!pressed_) return false;
      pointerMove(widget->mapTo(stack_, static_cast<QMouseEvent*>(event)->position()));
      // A scrub is no text selection.
      return scrubbing_;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressed_) return false;
      const bool wasTap = !scrubbedThisPress_ && !pressOnInput_;
      pointerUp();
      // A press on the input reaches its tap action; one elsewhere is the field's.
      if (wasTap) tap();
      return false;
    }
    default:
      return false;
  }
}

void NumberField::pointerDown(QPointF position) {
  pressed_ = true;
  start_ = position;
  last_ = position;
  scrubbedThisPress_ = false;
  abandonedThisPress_ = false;
  // Must be recorded before armed_ is set below, since tap() uses it to tell a second tap from a
  // first. A press 1 s after the last release finds the field armed and can open it; after 2 s the
  // timer has disarmed it, and the press only arms it again.
  wasArmedAtPress_ = armed_;
  disarmTimer_.remove();
  if (!armed_) {
    armed_ = true;
    updateInputState();
  }
}

void NumberField::pointerMove(QPointF position) {
  if (abandonedThisPress_) return;
  const QPointF d = position - start_;
  if (!scrubbing_) {
    // The larger axis decides once it passes the slop of 18. A travel of (19, 5) starts a scrub
    // and (5, 19) gives the press up, while an even (20, 20) decides nothing yet and waits for the
    // next move.
    if (std::abs(d.y()) > kScrubSlop && std::abs(d.y()) > std::abs(d.x())) {
      abandonedThisPress_ = true;
      return;
    }
    if (d.x() == 0.0 || std::abs(d.x()) <= kScrubSlop || std::abs(d.x()) <= std::abs(d.y())) return;
    scrubbedThisPress_ = true;
    beginScrub(start_);
    // The first update therefore covers the whole travel since the press, slop included, so the
    // value stays in line with the pointer.
    last_ = start_;
  }
  const double dx = position.x() - last_.x();
  last_ = position;
  scrubUpdate(dx, position);
}

void NumberField::pointerUp() {
  pressed_ = false;
  if (scrubbing_) endScrub();
  disarmTimer_ = platform::ui::AnimationClock::current().callAfter(kDisarmDelay, [this] {
    armed_ = false;
    updateInputState();
  });
}

void NumberField::tap() {
  if (!params_.scrubbable || scrubbedThisPress_) return;
  if (!focusNode_->hasFocus() && !wasArmedAtPress_) return;  // this tap only armed the field
  // The input is unlocked first and focused second. When focus arrives, focusChanged() clears the
  // request again, because focus alone then keeps isActive() true.
  editingRequested_ = true;
  updateInputState();
  focusNode_->requestFocus(Qt::MouseFocusReason);
}

void NumberField::focusChanged(bool focused) {
  if (focused == hadFocus_) return;
  hadFocus_ = focused;
  editingRequested_ = false;
  if (focused) {
    if (!isTextMode() || params_.tapToArmOverlay) controller_->selectAll();
  } else if (!isTextMode()) {
    // Unreadable text falls back to the last stored value. With strictRange and a range of 1 to
    // 2000, a typed "5000" was not reported by typed(); here it becomes 2000, is written back and
    // goes to both callbacks. If the owner has already echoed the typed number through setValue(),
    // only onCommitted runs.
    double v = typedValue().value_or(params_.value);
    if (params_.strictRange) v = std::clamp(v, params_.min, params_.max);
    controller_->setText(format(v));
    const bool changed = v != params_.value;
    // Stored before the callbacks, so that a setValue() made from inside one of them is not
    // overwritten afterwards.
    params_.value = v;
    if (changed && params_.onChanged) params_.onChanged(v);
    if (params_.onCommitted) params_.onCommitted(v);
  }
  updateInputState();
}

void NumberField::typed() {
  const auto v = typedValue();
  // Half-typed text such as "-" is not a number yet, so nothing is reported until it becomes one.
  if (!v) return;
  if (params_.strictRange && (*v < params_.min || *v > params_.max)) return;
  if (params_.onChanged) params_.onChanged(*v);
}

QRectF NumberField::scaleStripBox() const {
  return QRectF(kHorizontalInset, stack_->height() - 3.0 - 5.0, stack_->width() - 2.0 * kHorizontalInset, 5.0);
}

ScaleStripPainter NumberField::scaleStrip() const {
  const auto& colors = Theme::of(this).colors();
  std::optional<double> fraction;
  if (params_.showFraction) {
    fraction = params_.max > params_.min
                   ? std::clamp((currentValue() - params_.min) / (params_.max - params_.min), 0.0, 1.0)
                   : 0.0;
    // With both bounds infinite, as they are by default, the division gives NaN, which passes
    // through std::clamp unchanged; the marker then sits at the start.
    if (!std::isfinite(*fraction)) fraction = 0.0;
  }
  return {fraction, withAlpha(colors.dimText, 0.28), withAlpha(colors.accent, scrubbing_ ? 0.95 : 0.6)};
}

void NumberField::stepBy(int steps) {
  // Written as a negated comparison so that a NaN step is rejected along with zero and negative
  // ones.
  if (!params_.scrubbable || steps == 0 || !(params_.step > 0)) return;
  double base = isTextMode() ? currentValue() : typedValue().value_or(params_.value);
  if (!std::isfinite(base)) base = 0.0;
  const int decimals = decimalsForStep(params_.step);
  // The base is snapped to the nearest multiple before stepping: with step 5, 52 counts as 10
  // steps, so one step up gives 55 and one down gives 45.
  const double q = std::round(base / params_.step) + steps;
  // The round trip through text removes binary noise: 3 × 0.1 is 0.30000000000000004, and one
  // decimal turns it back into 0.3.
  double v = QString::number(q * params_.step, 'f', decimals).toDouble();
  if (v == 0.0) v = 0.0;  // no negative zero
  v = std::clamp(v, params_.min, params_.max);
  if (isTextMode()) {
    // setScrubbedValue() formats with decimals_, which otherwise still holds the digits of the
    // last scrub.
    decimals_ = decimals;
    setScrubbedValue(v);
    return;
  }
  const QString text = format(v);
  if (text == controller_->text()) return;
  // Written here because the field has focus during key and wheel steps, when setValue() does not
  // touch the text. At a limit the text does not change, so the return above skips both the tick
  // and the report.
  controller_->setText(text);
  selectionTick();
  if (params_.onChanged) params_.onChanged(v);
}

// Never zero, since scrubUpdate() divides by it.
double NumberField::fieldWidth() const { return stack_->width() > 0 ? stack_->width() : 1.0; }

void NumberField::beginScrub(QPointF position) {
  glow_->setX(position.x());
  double base = currentValue();
  if (!std::isfinite(base)) base = 0.0;
  if (focusNode_->hasFocus()) {
    // Read before unfocus(), whose focus change commits and rewrites the typed text. The owner
    // thus gets the typed number committed before the scrub reports its own values.
    base = std::clamp(typedValue().value_or(currentValue()), params_.min, params_.max);
    focusNode_->unfocus();
  }
  scrubBase_ = base;
  scrubValue_ = base;
  decimals_ = decimalsForStep(params_.step);
  scrubbing_ = true;
  updateInputState();
  selectionTick();
}

void NumberField::scrubUpdate(double dx, QPointF position) {
  glow_->setX(std::clamp(position.x(), 0.0, fieldWidth()));
  const double range = params_.scrubRange.value_or((params_.max - params_.min) / 2.0);
  const double w = std::max(fieldWidth(), 1.0);
  // scrubBase_ keeps the unrounded position, so that slow drags add up. In a field 400 pixels wide
  // with a range of 100 and step 1, a pixel is worth 0.25: from 50, one pixel gives 50.25, which
  // still rounds to 50, and three give 50.75, which rounds to 51. Clamping the base itself
  // discards travel beyond a limit, so dragging back takes effect at once.
  scrubBase_ = std::clamp(scrubBase_ + dx / w * range, params_.min, params_.max);
  double q = scrubBase_ / params_.step;
  // A step of 0 makes the quotient infinite or NaN; the value then stays as it is.
  if (!std::isfinite(q)) return;
  q = std::round(q);
  double v = QString::number(q * params_.step, 'f', decimals_).toDouble();
  if (v == 0.0) v = 0.0;  // no negative zero
  v = std::clamp(v, params_.min, params_.max);
  // Many moves land on the same step; only a new one gives a tick and a report.
  if (v == scrubValue_) return;
  scrubValue_ = v;
  selectionTick();
  setScrubbedValue(v);
}

void NumberField::setScrubbedValue(double v) {
  if (!isTextMode()) {
    // Neither params_.value nor the text changes here. The owner's setValue() updates both, which
    // works during a scrub because beginScrub() has given up focus.
    if (params_.onChanged) params_.onChanged(v);
    return;
  }
  const QString text = params_.formatter ? params_.formatter(v) : QString::number(v, 'f', decimals_);
  const auto& current = controller_->value();
  // The new text goes through the caller's filters as if it replaced the current one. They may
  // alter it or keep the old text, and in that case nothing is reported.
  const TextEditValue kept = applyInputFilters(params_.inputFormatters, {current.text, current.cursor()},
                                               TextEditValue{text, static_cast<int>(text.size())});
  if (kept.text == controller_->text()) return;
  controller_->setValue({kept.text, kept.cursor, kept.cursor});
  if (params_.onTextChanged) params_.onTextChanged(kept.text);
}

void NumberField::endScrub() {
  scrubbing_ = false;
  updateInputState();
  // Reports the last step reached, or the starting value if the drag never reached a new one. In
  // text mode the number and the text are both committed.
  if (params_.onCommitted) params_.onCommitted(scrubValue_);
  if (isTextMode() && params_.onTextCommitted) params_.onTextCommitted(controller_->text());
}

}  // namespace orvane::common::widgets
