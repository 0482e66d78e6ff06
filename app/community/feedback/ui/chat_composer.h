#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "community/feedback/core/feedback_submit_error.h"
#include "community/feedback/ui/feedback_form_config.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvane::community {

// What the composer shows and whom it tells; the page owns every value.
struct ChatComposerInputs {
  // Shown in the empty field: the reply hint in a conversation, else the message hint.
  QString hint;
  bool showPublicToggle = false;
  bool isPublic = false;
  std::function<void(bool)> onPublicChanged;
  std::vector<FeedbackPendingAttachment> attachments;
  // The first fixedCount attachments came with the page and cannot be removed.
  std::size_t fixedCount = 0;
  std::optional<QString> errorText;
  bool busy = false;     // a message is being sent
  bool picking = false;  // an attachment is being added
  // The add button; absent hides it.
  std::function<void()> onAdd;
  std::function<void(std::size_t index)> onRemove;
  std::function<void()> onSend;
};

// The side of every pending-attachment tile, in pixels: the tallest of a
// two-line "M\nM" and of each label (at most two lines in 72 px) in `small`,
// plus 60, and never below 84.
int pendingAttachmentTileSide(const QFont& small, const QStringList& labels);

// The bar at the bottom of a conversation: the public switch
// ("feedback-chat-public"), the strip of pending attachments, the input row
// with the add button ("feedback-chat-add"), the text field
// ("feedback-chat-input") and the send button ("feedback-chat-send"), then
// the error line ("feedback-chat-error"). It keeps the text field across
// setInputs, so typing and focus survive the page's rebuilds.
class ChatComposer : public QWidget {
 public:
  explicit ChatComposer(FeedbackFormConfig config, QWidget* parent = nullptr);

  void setInputs(ChatComposerInputs inputs);
  QPlainTextEdit* textField() const { return field_; }
  // Attachments or a trimmed text that is not empty: the send button's accent look.
  bool canSend() const;

 private:
  void refreshSendButton();
  void refreshToggle();
  void rebuildStrip();
  void fitFieldHeight();

  FeedbackFormConfig config_;
  ChatComposerInputs inputs_;
  QWidget* toggle_;
  QLabel* toggleIcon_;
  QLabel* toggleText_;
  QAbstractButton* toggleSwitch_;
  QWidget* strip_;
  QHBoxLayout* stripRow_;
  QStackedWidget* add_;
  QToolButton* addButton_;
  QPlainTextEdit* field_;
  QToolButton* clear_;
  QStackedWidget* send_;
  QToolButton* sendButton_;
  QLabel* error_;
};

}  // namespace orvane::community
