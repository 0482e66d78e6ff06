#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/text_controller.h"

namespace orvane::common::inline widgets {
class DecoratedInput;
}

namespace orvane::planning {

// The body of the subject-height prompt: the explanation and, 16 below it,
// the height field (label "measure_subject_height", the unit suffix given,
// 100 wide, digits and the point only). Finishing the edit runs the submit
// callback, the prompt's confirm step. The text lives in the prompt's
// controller. The texts come from the messages above `messagesFrom`, else
// above `parent`.
class SubjectHeightPromptBody : public QWidget {
 public:
  SubjectHeightPromptBody(std::shared_ptr<platform::ui::TextController> controller, const QString& unitSuffix,
                          std::function<void()> onSubmit, QWidget* parent = nullptr,
                          const QWidget* messagesFrom = nullptr);
  common::DecoratedInput* input() const { return input_; }

 private:
  common::DecoratedInput* input_ = nullptr;
};

}  // namespace orvane::planning
