#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/text_controller.h"

class QPushButton;

namespace orvane::planning {

class SubjectHeightPromptBody;

// What the subject-height prompt answers: the subject's height above its
// ground in metres, or 0 to search the terrain itself.
struct SubjectHeightAnswer {
  double metres = 0;
};

// The dialog that asks for the subject's height: "Subject Height" over the
// prompt body (in feet under US units, else metres), with Cancel, "Search as
// Terrain" (answers 0) and Set, which is enabled only while the text reads as
// a finite number above 0 and answers it in metres. Submitting the field does
// what Set does when Set is enabled, and nothing otherwise.
class SubjectHeightPrompt : public QWidget {
 public:
  explicit SubjectHeightPrompt(const QWidget* messagesFrom, QWidget* parent = nullptr);
  ~SubjectHeightPrompt() override;

  platform::ui::TextController& controller() const { return *controller_; }
  // The typed value in the display unit, none while the text does not read.
  std::optional<double> value() const { return value_; }
  bool valueIsValid() const;
  // The answer Set gives now, metres.
  std::optional<SubjectHeightAnswer> setAnswer() const;
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* terrainButton() const { return terrain_; }
  QPushButton* setButton() const { return set_; }
  SubjectHeightPromptBody* body() const { return body_; }

 private:
  void answer(std::optional<SubjectHeightAnswer> result);
  void submit();

  std::shared_ptr<platform::ui::TextController> controller_;
  platform::ListenerHandle textListener_;
  std::optional<double> value_;
  bool feet_ = false;
  SubjectHeightPromptBody* body_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* terrain_ = nullptr;
  QPushButton* set_ = nullptr;
};

// Shows the prompt as the application's dialog; none when cancelled or dismissed.
QCoro::Task<std::optional<SubjectHeightAnswer>> promptSubjectHeight(const QWidget* context);

}  // namespace orvane::planning
