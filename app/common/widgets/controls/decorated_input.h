#pragma once

#include <QLineEdit>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/widgets/controls/number_input_normalizer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/focus_node.h"
#include "platform/ui/text_controller.h"

namespace orvane::common::inline widgets {

// How a DecoratedInput is drawn and what stands beside its text. The widgets
// given here become the input's own when it is built.
struct InputDecoration {
  enum class Border {
    outline,    // filled with surfaceAlt, a 1-pixel outline of radius 12
    underline,  // a line under the text, the label above it
  };
  Border border = Border::outline;
  // Underline border: the label floating above the text.
  QString label{};
  // Shown while the text is empty, in dimText at this opacity.
  std::optional<QString> hint{};
  double hintOpacity = 1.0;
  // A text right after the input's text (a unit), in dimText at 0.85 x base.
  std::optional<QString> suffixText{};
  // An element right after the input's text.
  QWidget* suffix = nullptr;
  // The element at the input's trailing end, outside the text's padding.
  QWidget* suffixIcon = nullptr;
  // The text's size (a multiple of the base size) and weight.
  double textScale = 1.15;
  int textWeight = 600;
};

// A one-line text input drawn as its decoration says, editing the text of a
// TextController and taking focus through a FocusNode (the input attaches the
// node to its line edit). Typed edits pass the input filters before they reach
// the controller; the change callback hears each typed edit, the tap action
// every tap. Submitting (Return) drops keyboard focus.
class DecoratedInput : public QWidget {
 public:
  DecoratedInput(std::shared_ptr<platform::ui::TextController> controller,
                 std::shared_ptr<platform::ui::FocusNode> focusNode, InputDecoration decoration,
                 QWidget* parent = nullptr);
  ~DecoratedInput() override;

  QLineEdit* lineEdit() const { return edit_; }
  const InputDecoration& decoration() const { return decoration_; }
  platform::ui::TextController& controller() const { return *controller_; }

  void setInputFilters(std::vector<TextInputFilter> filters) { filters_ = std::move(filters); }
  // Hears every edit the user types, after the filters.
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  // Runs on every tap on the input (a press and release that did not travel).
  void setTapAction(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  // Locked: read-only, no keyboard focus, no text selection by the pointer
  // (taps still reach the tap action).
  void setLocked(bool locked);
  bool isLocked() const { return locked_; }
  // Locked whenever `active` holds false, from now on.
  void lockUnless(platform::ValueNotifier<bool>& active);
  // Draws the border in accent as while focused.
  void setHighlighted(bool highlighted);
  // Draws the border in the error colour (statusBad), focused or not.
  void setErrorShown(bool shown);
  bool errorShown() const { return errorShown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void applyLook();
  void typed(const QString& text);
  void pointerPressed(QPointF globalPosition);
  void pointerReleased(QPointF globalPosition);

  std::shared_ptr<platform::ui::TextController> controller_;
  std::shared_ptr<platform::ui::FocusNode> focusNode_;
  InputDecoration decoration_;
  QLineEdit* edit_ = nullptr;
  std::vector<TextInputFilter> filters_;
  std::function<void(const QString&)> onChanged_;
  std::function<void()> onTap_;
  bool locked_ = false;
  bool highlighted_ = false;
  bool errorShown_ = false;
  std::optional<QPointF> pressedAt_;
  platform::ListenerHandle activeListener_;
};

}  // namespace orvane::common::widgets
