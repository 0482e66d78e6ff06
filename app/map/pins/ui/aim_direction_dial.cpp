/*
 * Lets the user turn an azimuth on a compass tape or type it in a dialog. The dial owns the value
 * and the gesture state; the tape only draws the value it is handed and tells where its text lies.
 * Changes by the user go through set(), which wraps, redraws and reports to onChange, and end in
 * commit(), which reports to onCommit. A fling delays that commit until it runs out or is stopped,
 * and values from outside are ignored while the tape moves.
 */
#include "map/pins/ui/aim_direction_dial.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "map/pins/ui/overlay_dialog.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Sees a press before the gesture tracker takes it: a press stops a fling.
class PressWatcher : public QObject {
 public:
  PressWatcher(QObject* parent, std::function<void()> onPress) : QObject(parent), onPress_(std::move(onPress)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) onPress_();
    // False lets the event travel on, so the gesture tracker still gets the same press.
    return false;
  }

 private:
  std::function<void()> onPress_;
};

// The entry dialog's text as a number: digits with at most one point.
std::optional<double> parseDirectionText(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The entry dialog: title, the number field and Cancel / Done.
QWidget* buildDirectionEntry(const QWidget* context, double value, OverlayDialogClose close) {
  const auto viviz = common::appMessagesOf(context);
  const auto cards = common::appLocalizationsOf(context);
  auto* card = new QWidget;
  card->setObjectName("aimDirectionEntry");
  card->setAttribute(Qt::WA_StyledBackground, true);
  const auto& colors = platform::ui::Theme::of(context).colors();
  card->setStyleSheet(QString("#aimDirectionEntry { background: %1; border: 1px solid %2; border-radius: 16px; }")
                          .arg(colors.surface.name(), colors.border.name()));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 18, 20, 14);
  column->setSpacing(12);
  auto* title = new QLabel(qs(viviz->message("hmsel_direction")), card);
  title->setObjectName("aimDirectionEntryTitle");
  title->setFont(platform::ui::Theme::of(context).font(1.15, 600));
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, colors.text);
  title->setPalette(titlePalette);
  column->addWidget(title);

  // Dragging across the field changes the number in steps of 0.1.
  auto* field = new common::NumberField({.inputFormatters = common::numericInputFilters(false),
                                         .scrubbable = true,
                                         .clearable = false,
                                         .unit = QStringLiteral("\u00B0"),
                                         .value = value,
                                         .min = 0,
                                         .step = 0.1,
                                         .scrubRange = 100.0,
                                         .showFraction = false,
                                         .strictRange = false},
                                        card);
  field->setObjectName("aimDirectionEntryField");
  field->setFixedWidth(100);
  QLineEdit* input = field->input();
  // Shown with one decimal, and Done reads this text back: a value of 123.456 opens as 123.5 and
  // is kept as 123.5 if left alone. Set before the handler below is connected, so it is not taken
  // for an edit.
  input->setText(QString::number(value, 'f', 1));
  // Every edit is normalised (full-width digits, decimal commas) and then
  // keeps only digits and points; anything else typed is dropped.
  auto before = std::make_shared<common::TextEditValue>(common::TextEditValue{input->text(), input->cursorPosition()});
  QObject::connect(input, &QLineEdit::textChanged, input, [input, before](const QString& text) {
    const common::TextEditValue kept = common::applyInputFilters(common::numericInputFilters(false), *before,
                                                                 {text, input->cursorPosition()});
    *before = kept;
    // The setText below fires textChanged again; that inner call finds its text already filtered
    // and returns here, which ends the loop.
    if (kept.text == text) return;
    input->setText(kept.text);
    // setText moves the cursor to the end, so it is put back where the filters want it.
    input->setCursorPosition(kept.cursor);
  });
  column->addWidget(field, 0, Qt::AlignHCenter);

  auto typed = [field] {
    const auto number = parseDirectionText(field->input()->text());
    // Text that is no number closes the dialog with null, the same result as Cancel, so the dial
    // keeps its value.
    return number ? nlohmann::json(*number) : nlohmann::json(nullptr);
  };
  QObject::connect(field->input(), &QLineEdit::returnPressed, card, [close, typed] { close(typed()); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(qs(cards->message("action_cancel")), card);
  cancel->setObjectName("aimDirectionEntryCancel");
  auto* done = new QPushButton(qs(cards->message("action_done")), card);
  done->setObjectName("aimDirectionEntryDone");
  done->setDefault(true);
  QObject::connect(cancel, &QPushButton::clicked, card, [close] { close(nullptr); });
  QObject::connect(done, &QPushButton::clicked, card, [close, typed] { close(typed()); });
  buttons->addWidget(cancel);
  buttons->addWidget(done);
  column->addLayout(buttons);
  field->input()->setFocus();
  return card;
}

}  // namespace

AimDirectionDial::AimDirectionDial(double value, std::function<void(double)> onChange,
                                   std::function<void(double)> onCommit, QWidget* parent)
    : QWidget(parent), value_(wrapAngle360(value)), onChange_(std::move(onChange)), onCommit_(std::move(onCommit)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  title_ = new QLabel(this);
  title_->setObjectName("aimDirectionTitle");
  tape_ = new AimDirectionTape(this);
  // Hands over the wrapped value directly rather than through set(), so building a dial calls
  // neither callback.
  tape_->setValue(value_);
  column->addWidget(title_);
  column->addWidget(tape_);
  // The label holds copies of the theme's size and colour, so they are set again on a change. The
  // tape reads the theme as it paints and only needs a repaint.
  platform::ui::Theme::repaintOnChange(this, [this] {
    const auto& colors = platform::ui::Theme::of(this).colors();
    QFont font = title_->font();
    font.setPixelSize(static_cast<int>(platform::ui::Theme::of(this).textSize(0.85)));
    title_->setFont(font);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, colors.dimText);
    title_->setPalette(palette);
    tape_->update();
  });

  // Attached to the tape, not the dial, so positions arrive in tape coordinates, as tapUp()
  // expects.
  gestures_ = new platform::ui::GestureTracker(tape_);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onTap([this](QPointF at) { tapUp(at.x()); });
  gestures_->onDragStart([this](const platform::ui::DragDetails&) { dragStart(); });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) { dragUpdate(d.delta.x()); });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) { dragEnd(d.velocity.x()); });
  // Installed after the tracker, so it sees the press first.
  tape_->installEventFilter(new PressWatcher(tape_, [this] { tapDown(); }));
}

void AimDirectionDial::showEvent(QShowEvent* event) {
  // The title comes from the messages above the dial once it is placed.
  if (title_->text().isEmpty()) title_->setText(qs(common::appMessagesOf(this)->message("hmsel_direction")));
  QWidget::showEvent(event);
}

AimDirectionDial::~AimDirectionDial() {
  // At rest there is nothing left to report: the gesture or fling that last moved the tape has
  // already committed.
  if (!dragging_ && !flingTicker_.active()) return;
  flingTicker_.remove();
  // The value reached is kept once more after the current frame, when the
  // view tree has settled.
  auto& frames = platform::FrameScheduler::instance();
  // Captures copies, as the dial no longer exists when this runs.
  frames.addPostFrameCallback([commit = onCommit_, value = value_] {
    if (commit) commit(value);
  });
  // Asks for a frame, so the callback need not wait for some other change to bring one.
  frames.scheduleFrame();
}

void AimDirectionDial::setExternalValue(double value) {
  // The outside value is dropped, not kept for later; the caller has to send it again once the
  // tape rests.
  if (dragging_ || flingTicker_.active()) return;
  value_ = wrapAngle360(value);
  tape_->setValue(value_);
}

// Changes and reports the value without committing it, so a drag or fling can call this many times
// before its single commit.
void AimDirectionDial::set(double value) {
  value_ = wrapAngle360(value);
  tape_->setValue(value_);
  if (onChange_) onChange_(value_);
}

void AimDirectionDial::commit() {
  if (onCommit_) onCommit_(value_);
}

void AimDirectionDial::stopFling() {
  // Without a running fling nothing is committed, so callers may call this at any time without
  // causing an extra onCommit.
  if (!flingTicker_.active()) return;
  flingTicker_.remove();
  fling_.reset();
  commit();
}

void AimDirectionDial::startFling(double degreesPerSecond) {
  auto& clock = platform::ui::AnimationClock::current();
  fling_.emplace(kAimTapeFlingDrag, value_, degreesPerSecond);
  flingStart_ = clock.now();
  flingTicker_ = clock.addTicker([this, &clock] {
    // Time is measured from the start of the fling and the position worked out from it afresh, so
    // late or uneven ticks do not change where the tape ends up.
    const double seconds = std::chrono::duration<double>(clock.now() - flingStart_).count();
    set(fling_->position(seconds));
    // Checked after the value was set, so the commit reports the final position. The ticker goes
    // first, so isFlinging() is already false when onCommit hears it.
    if (fling_->isDone(seconds)) {
      flingTicker_.remove();
      fling_.reset();
      commit();
    }
  });
}

// A press catches the moving tape and commits the value reached; the same press may then go on as
// a tap or drag from there.
void AimDirectionDial::tapDown() { stopFling(); }

void AimDirectionDial::tapUp(double x) {
  // The text rectangle is centred vertically, so testing at half the height makes only x matter.
  if (tape_->valueTextRect().contains(QPointF(x, tape_->height() / 2.0))) {
    openDirectionEntry();
    return;
  }
  // The offset is counted from the centre: on a tape 320 wide, a tap at x 200 passes 40 and one at
  // 120 passes -40. No value back means the tap opens the dialog instead.
  const auto turned = aimTapeTapValue(value_, x - tape_->width() / 2.0);
  if (!turned) {
    openDirectionEntry();
    return;
  }
  set(*turned);
  commit();
}

void AimDirectionDial::dragStart() {
  // Comes before the flag is set, so a fling's value is committed before the new drag counts as
  // begun.
  stopFling();
  dragging_ = true;
}

// dx is the step since the last update, so it is added to the current value and not to the one at
// the start of the drag.
void AimDirectionDial::dragUpdate(double dx) { set(aimTapeDragValue(value_, dx)); }

void AimDirectionDial::dragEnd(double velocity) {
  dragging_ = false;
  // A release quick enough to fling leaves the commit to the fling; otherwise it follows at once.
  // Either way the gesture commits its end value once.
  if (const auto speed = aimTapeFlingSpeed(velocity)) {
    startFling(*speed);
    return;
  }
  commit();
}

// Keeps and commits the value reached instead of going back to where the drag began. Does nothing
// without a drag.
void AimDirectionDial::dragCancel() {
  if (!dragging_) return;
  dragging_ = false;
  commit();
}

void AimDirectionDial::openDirectionEntry() {
  // Stopped first, so the dialog starts from a settled value and the tape does not run on behind
  // it.
  stopFling();
  platform::runDetached(runDirectionEntry(this, value_));
}

// Static, with a guarded pointer in place of `this`, because the dial may be destroyed while the
// dialog is awaited.
QCoro::Task<> AimDirectionDial::runDirectionEntry(QPointer<AimDirectionDial> dial, double start) {
  std::function<QWidget*(OverlayDialogClose)> build = [context = dial.data(), start](OverlayDialogClose close) {
    return buildDirectionEntry(context, start, std::move(close));
  };
  const nlohmann::json result = co_await showOverlayDialog(dial.data(), std::move(build));
  // A result for a dial that went away is dropped.
  if (!dial || !result.is_number()) co_return;
  // The typed number takes the same path as a gesture: it is wrapped, reported to onChange and
  // then committed.
  dial->set(result.get<double>());
  dial->commit();
}

AimDirectionTape::AimDirectionTape(AimDirectionDial* dial) : QWidget(dial) {
  setFixedHeight(AimDirectionDial::kTapeHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::SizeHorCursor);
}

void AimDirectionTape::setValue(double value) {
  // An unchanged value costs no repaint.
  if (value == value_) return;
  value_ = value;
  update();
}

QSize AimDirectionTape::sizeHint() const { return {320, AimDirectionDial::kTapeHeight}; }
QSize AimDirectionTape::minimumSizeHint() const { return {160, AimDirectionDial::kTapeHeight}; }

QFont AimDirectionTape::valueFont() const {
  const auto& theme = platform::ui::Theme::of(this);
  QFont font = theme.font(1.85);
  font.setWeight(QFont::ExtraBold);
  return font;
}

// Used both to paint the value and to decide whether a tap opens the dialog, so the two stay in
// step. The 12 px added leave 6 on each side: a text 80 wide on a tape 320 wide spans x 114 to
// 206.
QRectF AimDirectionTape::valueTextRect() const {
  const QFontMetricsF metrics(valueFont());
  const QString text = qs(formatBearing(value_));
  const double w = metrics.horizontalAdvance(text) + 12;
  const double h = metrics.height();
  return {width() / 2.0 - w / 2.0, height() / 2.0 - h / 2.0, w, h};
}

HeadingTapePainter AimDirectionTape::headingTape() const {
  return {value_, static_cast<double>(width()), static_cast<int>(kAimTapePixelsPerDegree)};
}

// Painted from back to front: edge lines, tape, centre mark, then the backing and the value, which
// must come last to stay readable.
void AimDirectionTape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  QColor line = colors.border;
  line.setAlphaF(0.35);
  painter.fillRect(QRectF(0, 0, width(), 1), line);
  // One pixel up from the height, so the lower line falls inside the widget.
  painter.fillRect(QRectF(0, height() - 1, width(), 1), line);
  headingTape().paint(painter, QSizeF(size()));
  // The centre: where the value stands.
  QColor centreColour = colors.text;
  centreColour.setAlphaF(0.9);
  painter.setPen(QPen(centreColour, 2));
  painter.drawLine(QPointF(width() / 2.0, 2), QPointF(width() / 2.0, 10));

  // The value on a backing of the surface, so the marks pass under it.
  const QRectF textRect = valueTextRect();
  QColor backing = colors.surface;
  backing.setAlphaF(0.85);
  painter.setPen(Qt::NoPen);
  painter.setBrush(backing);
  painter.drawRoundedRect(textRect, 8, 8);
  painter.setFont(valueFont());
  painter.setPen(colors.accent);
  painter.drawText(textRect, Qt::AlignCenter, qs(formatBearing(value_)));
}

}  // namespace orvane::map
