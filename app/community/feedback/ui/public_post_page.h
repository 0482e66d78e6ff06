#pragma once

#include <QWidget>

#include "community/feedback/public_post_page_state.h"

class QHBoxLayout;
class QVBoxLayout;

namespace orvane::community {

class ChatComposer;

// One public community post with its thread, and below it the reply field of
// a signed-in viewer, the sign-in notice of a signed-out one, or the closed
// notice of a locked post. Ids: "feedback-post-title", "feedback-post-row-<n>",
// "feedback-post-locked", "feedback-post-sign-in"; the reply composer's are
// those of ChatComposer (text only).
class PublicPostPage : public QWidget {
 public:
  PublicPostPage(FeedbackPost post, FeedbackFormConfig config, QWidget* parent = nullptr);
  PublicPostPageState& state() { return *state_; }

 private:
  void rebuild();

  PublicPostPageState* state_;
  QHBoxLayout* title_;
  QVBoxLayout* rows_;
  QWidget* locked_;
  QWidget* signIn_;
  ChatComposer* composer_;
};

}  // namespace orvane::community
