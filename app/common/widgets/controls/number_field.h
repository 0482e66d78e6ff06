#pragma once

#include <QLineEdit>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "common/widgets/controls/number_input_normalizer.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// How the field's input looks: the boxed input of the tool pages (filled,
// rounded outline) or the underlined input of the side panels (label above).
enum class NumberFieldLook { boxed, underlined };

// The parameters of a NumberField. In value mode the field owns a number and
// reports numbers; in text mode it edits a text (the input's own text, read
// and written through NumberField::input()) and reports texts.
struct NumberFieldParams {
  bool textMode = false;
  // Text mode: every change made by the field (scrub, clear), and commits.
  std::function<void(const QString&)> onTextChanged{};
  std::function<void(const QString&)> onTextCommitted{};
  // Filters applied to typed text; in text mode also to the texts produced by
  // scrubbing. Empty: numericInputFilters(min < 0).
  std::vector<TextInputFilter> inputFormatters{};
  // Text mode: the first text.
  QString initialText{};
  // False: a plain input (no scrubbing, arming, position bar or clear button).
  bool scrubbable = true;
  bool clearable = true;
  // A widget shown after the clear button inside the input (owned by the field).
  QWidget* suffix = nullptr;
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
  NumberFieldLook look = NumberFieldLook::boxed;
  // Underlined look: the label floating above the text.
  QString floatingLabel{};
  // The input stays read-only (and takes no keyboard focus) until the field is
  // active: a first tap arms, a second opens it for typing.
  bool readOnlyUntilActive = true;
};

// The number input of the tool pages: an ordinary text input that can also be
// scrubbed. Dragging horizontally (past 18 pixels) changes the value in steps,
// with a position bar under the text and a glow under the pointer. A first tap
// only arms the field (the bar shows); a second tap within 1.5 s opens it for
// typing, so a drag that starts with a tap does not start editing.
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

  // Replaces the parameters (value mode: a new value shows unless the user is typing).
  void setParams(NumberFieldParams params);
  const NumberFieldParams& params() const { return params_; }
  // Value mode: shows `value` (the parent's answer to onChanged).
  void setValue(double value);

  // The text input (its text is the field's text).
  QLineEdit* input() const { return input_; }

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
  // Empties the text (the clear button's action).
  void clear();
  // Whether the clear button is showing.
  bool clearButtonVisible() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class InputBox;
  class Overlay;

  void build();
  void applyLook();
  void updateInputState();
  void pointerDown(QPointF position);
  void pointerMove(QPointF position);
  void pointerUp();
  void tap();
  void focusChanged(bool focused);
  void typed(const QString& text);
  void beginScrub(QPointF position);
  void scrubUpdate(double dx, QPointF position);
  void endScrub();
  void setScrubbedValue(double value);
  double fieldWidth() const;

  NumberFieldParams params_;
  QLineEdit* input_ = nullptr;
  InputBox* box_ = nullptr;
  Overlay* overlay_ = nullptr;
  QWidget* clearButton_ = nullptr;
  QWidget* unitLabel_ = nullptr;
  int labelHeight_ = 0;

  bool hadFocus_ = false;
  bool editingRequested_ = false;
  bool armed_ = false;
  bool scrubbing_ = false;
  bool pressed_ = false;
  QPointF start_;
  QPointF last_;
  bool scrubbedThisPress_ = false;
  bool abandonedThisPress_ = false;
  bool wasArmedAtPress_ = false;
  platform::ListenerHandle disarmTimer_;
  double markerX_ = 0.0;
  double scrubBase_ = 0.0;
  double scrubValue_ = 0.0;
  int decimals_ = 2;
  // The text before the latest edit, handed to the input filters.
  QString lastText_;

  platform::ui::Animation barFade_;
  platform::ui::Animation markerFade_;
  platform::ListenerHandle barListener_;
  platform::ListenerHandle markerListener_;
};

}  // namespace orvane::common::widgets
