#pragma once

#include <QScrollArea>
#include <array>
#include <optional>
#include <vector>

#include "community/feedback/core/chat_timeline.h"
#include "community/feedback/ui/feedback_form_config.h"
#include "community/feedback/ui/message_actions.h"

class QVBoxLayout;

namespace orvane::community {

// The bubble of one message: rounded (one tight corner on the sender's
// side), tinted with the accent colour for own messages; its text linkified,
// its images as thumbnails that open the gallery and its files as chips. A
// press and hold (or the context menu) runs the message actions of an
// editable message, or copies the text of another.
class ChatBubble : public QWidget {
 public:
  ChatBubble(const FeedbackFormConfig& config, ChatTimelineMessage message, bool isFirstInGroup, bool isLastInGroup,
             std::optional<ConversationMessageActions> actions, QWidget* parent = nullptr);
  // Top-left, top-right, bottom-left, bottom-right.
  std::array<int, 4> cornerRadii() const { return radii_; }
  // What a long press does now.
  void longPress();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  FeedbackFormConfig config_;
  ChatTimelineMessage message_;
  std::optional<ConversationMessageActions> actions_;
  std::array<int, 4> radii_{};
  qint64 pressedAt_ = -1;
};

// The scrolling conversation ("feedback-chat-timeline"): date chips between
// local days, runs of one author with one avatar and the time under the last
// message; with no messages, the welcome message of the team and the given
// start content below it.
class ChatTimeline : public QScrollArea {
 public:
  ChatTimeline(const FeedbackFormConfig& config, std::vector<ChatTimelineMessage> messages,
               std::optional<ConversationMessageActions> actions, std::vector<QWidget*> welcome = {},
               QWidget* parent = nullptr);
};

// The local date of a date chip: without the year in the current year.
QString chatDateText(const base::DateTime& time);
// The local clock time of a meta line.
QString chatClockText(const base::DateTime& time);

}  // namespace orvane::community
