#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/painters/scale_strip_painter.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"
#include "platform/ui/focus_node.h"
#include "platform/ui/text_controller.h"

namespace orvane::common::inline widgets {

class NumberField;

// What a NumberField hands the builder of its input.
struct NumberFieldInputContext {
  std::shared_ptr<platform::ui::TextController> controller;
  std::shared_ptr<platform::ui::FocusNode> focusNode;
  // Whether typing is open, to read and listen to (never to set); lives as long as the field.
  platform::ValueNotifier<bool>& active;
  // The field's tap rule, for the input's tap action.
  std::function<void()> onTap;
  // Adds the field's clear button and suffix to a decoration.
  std::function<InputDecoration(InputDecoration)> decorate;
};

// Builds the input of a NumberField in text mode; null: the default input.
using NumberFieldBuilder = std::function<DecoratedInput*(const NumberFieldInputContext&)>;

// The parameters of a NumberField. In value mode the field owns a number and
// reports numbers; in text mode (a fieldBuilder is given) it wraps the input
// the builder makes and reports texts.
struct NumberFieldParams {
  // Builds the input (text mode); the input makes the controller's text
  // editable, attaches the focus node, follows `active` (the application's
  // inputs are read-only until then), runs onTap on every tap and passes its
  // decoration through decorate.
  NumberFieldBuilder fieldBuilder{};
  // The text; none: the field makes its own.
  std::shared_ptr<platform::ui::TextController> controller{};
  // The keyboard focus of the input; none: the field makes its own.
  std::shared_ptr<platform::ui::FocusNode> focusNode{};
  // Text mode: the field's own changes of the text (scrub, clear), and commits.
  std::function<void(const QString&)> onTextChanged{};
  std::function<void(const QString&)> onTextCommitted{};
  // Filters applied in order to the texts produced by scrubbing (text mode).
  std::vector<TextInputFilter> inputFormatters{};
  // Text mode: the first text of a controller the field makes.
  QString initialText{};
  // False: a plain input (no scrubbing, arming, position bar or clear button).
  bool scrubbable = true;
  bool clearable = true;
  // A widget shown after the clear button inside the input (owned by the field).
  QWidget* suffix = nullptr;
  // When the decoration has a suffix element, the clear button (and suffix) join it.
  bool clearBesideSuffix = false;
  // Shows the clear button also while the text is empty.
  bool clearWhenEmpty = false;
  // The input gets no pointer input: taps and the clear button go to the field above it.
  bool tapToArmOverlay = false;
  // Value mode: the caption above the input.
  QString label{};
  // Suffix text (a unit) and the text shown while the input is empty.
  std::optional<QString> unit{};
  std::optional<QString> hint{};
  double value = 0.0;
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  // The scrub step; also sets the decimals of scrubbed values.
  double step = 0.01;
  // Value change for a drag across the whole width; none: (max - min) / 2.
  std::optional<double> scrubRange = 100.0;
  // A value shown as the empty text, and that an empty text stands for.
  std::optional<double> blankValue{};
  std::function<QString(double)> formatter{};
  // The position bar shows where value lies between min and max.
  bool showFraction = false;
  // Typed values outside min..max are not reported and are clamped on commit.
  bool strictRange = false;
  std::function<void(double)> onChanged{};
  std::function<void(double)> onCommitted{};
};

// The number input of the tool pages: an ordinary text input that can also be
// scrubbed. Dragging horizontally (past 18 pixels) changes the value in steps,
// with a position bar under the text and a glow under the pointer. A first tap
// only arms the field (the bar shows); a second tap within 1.5 s opens it for
// typing, so a drag that starts with a tap does not start editing. Each
// step of a scrub gives a selection tick of haptic feedback.
//
//   auto* field = new NumberField({.label = "Focal length", .unit = "mm", .value = 50,
//                                  .min = 1, .max = 2000, .step = 1,
//                                  .onChanged = [&](double v) { focal = v; }});
//
// Timers and fades run on the animation clock.
class NumberField : public QWidget {
 public:
  // Hold time of the armed state after the last release.
  static constexpr std::chrono::milliseconds kDisarmDelay{1500};
  // Horizontal travel that starts a scrub, and vertical travel that abandons it, logical pixels.
  static constexpr double kScrubSlop = 18.0;

  explicit NumberField(NumberFieldParams params, QWidget* parent = nullptr);
  ~NumberField() override;

  // Replaces the parameters (value mode: a new value shows unless the user is
  // typing). The builder, controller, focus node and suffix stay those the
  // field was made with.
  void setParams(NumberFieldParams params);
  const NumberFieldParams& params() const { return params_; }
  // Value mode: shows `value` (the parent's answer to onChanged).
  void setValue(double value);

  // Text mode: whether the field wraps a builder's input.
  bool isTextMode() const { return static_cast<bool>(params_.fieldBuilder); }
  // The input (the builder's or the default one) and its line edit.
  DecoratedInput* decoratedInput() const { return input_; }
  QLineEdit* input() const { return input_->lineEdit(); }
  // The field's text and keyboard focus (the caller's or the field's own).
  platform::ui::TextController& controller() const { return *controller_; }
  platform::ui::FocusNode& focusNode() const { return *focusNode_; }

  // `decoration` with the clear button (or, with tapToArmOverlay, the room
  // the overlay's button covers) and the suffix added: beside the
  // decoration's suffix element with clearBesideSuffix, else in a row after
  // its suffix icon. Unchanged when there is neither a clear button nor a suffix.
  InputDecoration decorate(InputDecoration decoration);

  // The field's display text of a value: "" for blankValue, the formatter's
  // text, integer digits, or the shortest decimal form.
  QString format(double value) const;
  // The typed text as a number: none when not a number; blankValue when empty.
  std::optional<double> typedValue() const;
  // The value the field stands for now (text mode: the text read as a number, 0 when it is none).
  double currentValue() const;
  // Digits after the point of scrubbed values for `step`: ceil(-log10(step)) in 0..15.
  static int decimalsForStep(double step);

  // Typing is open: the input has focus or a second tap asked for editing.
  bool isActive() const;
  bool isArmed() const { return armed_; }
  bool isScrubbing() const { return scrubbing_; }
  // The light under the pointer while scrubbing.
  DragGlow* dragGlow() const { return glow_; }
  // The scale strip as it is drawn now (its marker fraction and colours).
  ScaleStripPainter scaleStrip() const;
  // The strip's box in the input's stack: 5 high, 12 in from the sides, 3 above the bottom.
  QRectF scaleStripBox() const;
  // Empties the text (the clear button's action).
  void clear();
  // Steps the typed value by `steps` × step, rounded to the step and kept
  // within min..max: what the Up and Down keys and the mouse wheel do while
  // the field is open for typing.
  void stepBy(int steps);
  // Whether the clear button should show (scrubbable, clearable, and a text or clearWhenEmpty).
  bool clearButtonVisible() const;
  // The clear button in the input, or the overlay's with tapToArmOverlay; null without one.
  QWidget* clearButton() const { return clearButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Overlay;

  void build();
  void applyLook();
  DecoratedInput* buildDefaultInput();
  void observePointers(QWidget* widget);
  void placeOverlayClear();
  void updateInputState();
  void controllerChanged();
  void pointerDown(QPointF position);
  void pointerMove(QPointF position);
  void pointerUp();
  void tap();
  void focusChanged(bool focused);
  void typed();
  void beginScrub(QPointF position);
  void scrubUpdate(double dx, QPointF position);
  void endScrub();
  void setScrubbedValue(double value);
  double fieldWidth() const;

  NumberFieldParams params_;
  std::shared_ptr<platform::ui::TextController> controller_;
  std::shared_ptr<platform::ui::FocusNode> focusNode_;
  platform::ValueNotifier<bool> active_{false};
  QLabel* caption_ = nullptr;
  QWidget* stack_ = nullptr;
  DecoratedInput* input_ = nullptr;
  bool defaultInput_ = false;
  Overlay* overlay_ = nullptr;
  DragGlow* glow_ = nullptr;
  QWidget* clearButton_ = nullptr;
  // With tapToArmOverlay: the room in the input that the overlay's clear button covers.
  QWidget* clearRoom_ = nullptr;

  bool hadFocus_ = false;
  bool editingRequested_ = false;
  bool armed_ = false;
  bool scrubbing_ = false;
  bool pressed_ = false;
  // The press fell on the input, whose own tap action reports the tap.
  bool pressOnInput_ = false;
  QPointF start_;
  QPointF last_;
  bool scrubbedThisPress_ = false;
  bool abandonedThisPress_ = false;
  bool wasArmedAtPress_ = false;
  platform::ListenerHandle disarmTimer_;
  double scrubBase_ = 0.0;
  double scrubValue_ = 0.0;
  int decimals_ = 2;

  platform::ui::Animation barFade_;
  platform::ListenerHandle barListener_;
  platform::ListenerHandle controllerListener_;
  platform::ListenerHandle focusListener_;
};

}  // namespace orvane::common::widgets
