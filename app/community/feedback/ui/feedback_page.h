#pragma once

#include "community/feedback/ui/submissions_list.h"

#include <QWidget>
#include <memory>

#include "community/feedback/feedback_composer_state.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QVBoxLayout;
class QHBoxLayout;

namespace orvane::community {

// The feedback page: a conversation with the application's makers (or a new
// one with its kind chooser), and the composer below it. Its controls carry
// the ids "feedback-title", "feedback-kind", "feedback-guide",
// "feedback-timeline", "feedback-attachment-<n>", "feedback-add-image",
// "feedback-add-file", "feedback-attach-plan", "feedback-public",
// "feedback-message", "feedback-message-error", "feedback-email-error",
// "feedback-send" and "feedback-sending".
class FeedbackPage : public QWidget {
 public:
  explicit FeedbackPage(FeedbackFormPage page, QWidget* parent = nullptr);
  FeedbackComposerState& state() { return *state_; }

 private:
  void rebuild();
  QCoro::Task<> addPicked(bool images);
  QCoro::Task<> attachPlan();
  QCoro::Task<> openSubmissionsSheet();
  SubmissionsListInputs listInputs(std::function<void(const FeedbackPost&)> onOpen) const;

  FeedbackComposerState* state_;
  QLabel* title_;
  QPushButton* back_;
  QPushButton* myConversations_;
  QPushButton* newConversation_;
  QComboBox* kinds_;
  QLabel* guide_;
  QLabel* signInHint_;
  QVBoxLayout* timeline_;
  QHBoxLayout* attachments_;
  QCheckBox* public_;
  QPlainTextEdit* message_;
  QLabel* messageError_;
  QLabel* emailError_;
  QPushButton* addImage_;
  QPushButton* addFile_;
  QPushButton* attachPlan_;
  QPushButton* send_;
  QWidget* sendingLabel_;
  bool attaching_ = false;
};

}  // namespace orvane::community
