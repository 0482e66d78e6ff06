/*
 * Lays out an explanation over one narrow height field and reports the end of an edit through a
 * callback. The typed text stays in the controller handed in, so the callback carries no value and
 * its owner reads the text from that controller.
 */
#include "planning/alignment/ui/subject_height_prompt_body.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/focus_node.h"

namespace orvane::planning {

namespace {
constexpr int kFieldWidth = 100;
}

SubjectHeightPromptBody::SubjectHeightPromptBody(std::shared_ptr<platform::ui::TextController> controller,
                                                 const QString& unitSuffix, std::function<void()> onSubmit,
                                                 QWidget* parent, const QWidget* messagesFrom)
    : QWidget(parent) {
  // Settled before the first text lookup, since both the explanation and the field's label are
  // looked up through this widget.
  if (messagesFrom == nullptr) messagesFrom = parent;
  setObjectName(QStringLiteral("subjectHeightPromptBody"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* body = new QLabel(alignText(messagesFrom, "align_height_prompt_body"), this);
  body->setWordWrap(true);
  column->addWidget(body);
  common::InputDecoration decoration;
  decoration.border = common::InputDecoration::Border::underline;
  decoration.label = alignText(messagesFrom, "measure_subject_height");
  decoration.suffixText = unitSuffix;
  input_ = new common::DecoratedInput(std::move(controller), std::make_shared<platform::ui::FocusNode>(),
                                      std::move(decoration), this);
  // Only digits and the point: a decimal comma is refused, not read as a point.
  input_->setInputFilters({common::allowCharactersFilter(QStringLiteral("[0-9.]"))});
  // The hint only shapes an on-screen keyboard; the filter above is what keeps out other
  // characters, such as a minus sign.
  input_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  input_->setFixedWidth(kFieldWidth);
  // Qt emits editingFinished on Return or Enter and also when the field loses focus, so the
  // callback can run without a key press, more than once, and over a text that is no height.
  connect(input_->lineEdit(), &QLineEdit::editingFinished, this, [onSubmit = std::move(onSubmit)] {
    if (onSubmit) onSubmit();
  });
  column->addWidget(input_, 0, Qt::AlignLeft);
}

}  // namespace orvane::planning
