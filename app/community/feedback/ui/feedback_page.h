#pragma once

#include "community/feedback/ui/submissions_list.h"

#include <QWidget>
#include <memory>

#include "community/feedback/feedback_composer_state.h"
#include "community/feedback/ui/attachment_source_sheet.h"

namespace orvane::community {
class ChatComposer;
}

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace orvane::community {

// The feedback page: a conversation with the application's makers (or a new
// one, whose timeline starts with the topic chooser, the camera details and,
// signed out, the sign-in card), the public-link bar of a public one, and the
// composer below it. Its own controls carry the ids "feedback-title",
// "feedback-timeline", "feedback-email-error"; the composer's are those of
// ChatComposer.
class FeedbackPage : public QWidget {
 public:
  explicit FeedbackPage(FeedbackFormPage page, QWidget* parent = nullptr);
  FeedbackComposerState& state() { return *state_; }

 private:
  void rebuild();
  QCoro::Task<> addAttachment();
  QCoro::Task<> addPicked(bool images);
  QCoro::Task<> attachPlan();
  QCoro::Task<> openSubmissionsSheet();
  SubmissionsListInputs listInputs(std::function<void(const FeedbackPost&)> onOpen) const;

  FeedbackComposerState* state_;
  void setPublic(bool on);

  // The per-post action of the bar, made again only for another post.
  void showPostAction(const std::optional<FeedbackPost>& post);

  QHBoxLayout* bar_;
  QHBoxLayout* titleHost_;
  QWidget* postAction_ = nullptr;
  std::string postActionId_;
  QPushButton* back_;
  QPushButton* myConversations_;
  QPushButton* newConversation_;
  QVBoxLayout* timeline_;
  ChatComposer* composer_;
  QLabel* emailError_;
  bool attaching_ = false;
};

}  // namespace orvane::community
