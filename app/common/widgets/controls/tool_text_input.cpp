#include "common/widgets/controls/tool_text_input.h"

#include <QVBoxLayout>

namespace orvane::common::inline widgets {

ToolTextInput::ToolTextInput(ToolTextInputParams params, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  NumberFieldParams field;
  std::vector<TextInputFilter> filters = std::move(params.inputFormatters);
  if (filters.empty() && params.numeric) filters = numericInputFilters(true);
  const bool numeric = params.numeric;
  InputDecoration decoration{.border = InputDecoration::Border::underline,
                             .label = params.label,
                             .hint = params.hint,
                             .hintOpacity = 0.72,
                             .textScale = 1.0,
                             .textWeight = 400};
  std::function<void()> onChanged = params.onChanged;
  field.fieldBuilder = [decoration, filters, numeric, onChanged](const NumberFieldInputContext& context) {
    auto* input = new DecoratedInput(context.controller, context.focusNode, context.decorate(decoration));
    input->setInputFilters(filters);
    if (onChanged) input->setOnChanged([onChanged](const QString&) { onChanged(); });
    input->setTapAction(context.onTap);
    // A numeric input opens for typing as a number field does; plain text is an ordinary input.
    if (numeric) input->lockUnless(context.active);
    return input;
  };
  field.initialText = params.initialText;
  field.scrubbable = numeric;
  field.clearWhenEmpty = params.hint.has_value();
  field.inputFormatters = filters;
  // The field's own changes: scrubbed or cleared.
  if (onChanged) field.onTextChanged = [onChanged](const QString&) { onChanged(); };
  field_ = new NumberField(std::move(field), this);
  column->addWidget(field_);
}

}  // namespace orvane::common::widgets
