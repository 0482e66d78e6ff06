#include "common/widgets/controls/tool_text_input.h"

#include <QVBoxLayout>

namespace orvane::common::inline widgets {

ToolTextInput::ToolTextInput(ToolTextInputParams params, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  NumberFieldParams field;
  field.textMode = true;
  field.look = NumberFieldLook::underlined;
  field.floatingLabel = params.label;
  field.hint = params.hint;
  field.initialText = params.initialText;
  field.scrubbable = params.numeric;
  field.clearWhenEmpty = params.hint.has_value();
  field.inputFormatters = std::move(params.inputFormatters);
  if (field.inputFormatters.empty() && !params.numeric) {
    // Plain text keeps every character (the field would otherwise allow only digits).
    field.inputFormatters.push_back([](const TextEditValue&, const TextEditValue& edited) { return edited; });
  }
  // Every change: typed, scrubbed or cleared.
  if (params.onChanged) field.onTextChanged = [onChanged = std::move(params.onChanged)](const QString&) { onChanged(); };
  field_ = new NumberField(std::move(field), this);
  column->addWidget(field_);
}

}  // namespace orvane::common::widgets
