/*
 * Turns a post into the rows of a chat view. messagesOfPost flattens the opening text and the
 * thread into one list, and layOutTimeline walks such a list once, comparing each message with its
 * neighbours to place date chips, spaces and run borders. The items refer to messages by index, so
 * they fit only the list they were made from. Messages are taken in the order given; nothing here
 * sorts them.
 */
#include "community/feedback/core/chat_timeline.h"

#include <cstdlib>


namespace orvane::community {
namespace {

constexpr std::int64_t kGroupGapMicroseconds = 1'800'000'000;  // 30 minutes

bool sameLocalDay(const base::DateTime& a, const base::DateTime& b) {
  // Both times are converted first because two moments on one UTC day can fall on different local
  // days.
  const base::DateTime la = a.toLocal();
  const base::DateTime lb = b.toLocal();
  return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

bool startsNewDay(const ChatTimelineMessage* previous, const ChatTimelineMessage& message) {
  if (!message.time) return false;
  // A dated message after an undated one gets a chip even when the same day was already announced
  // further up.
  if (!previous || !previous->time) return true;
  return !sameLocalDay(*previous->time, *message.time);
}

}  // namespace

std::vector<ChatTimelineMessage> messagesOfPost(const FeedbackPost& post) {
  std::vector<ChatTimelineMessage> messages;
  if (!post.idea.empty() || !post.attachments.empty()) {
    messages.push_back({.staff = false,
                        .text = post.idea,
                        .time = post.createdAt,
                        .attachments = post.attachments,
                        .opening = true,
                        .editable = post.mine,
                        .edited = post.ideaEditedAt.has_value(),
                        .own = true});
  }
  for (const FeedbackMessage& m : postMessages(post)) {
    const bool fromTeam = m.author == "admin";
    // A message without an id is not editable, even when it is marked as the viewer's.
    messages.push_back({.staff = fromTeam,
                        .text = m.text,
                        .time = m.time,
                        .attachments = m.attachments,
                        .messageId = m.id,
                        .editable = m.mine && !m.id.empty(),
                        .edited = m.editTime.has_value(),
                        .own = !fromTeam});
  }
  return messages;
}

bool groupBreak(const ChatTimelineMessage& a, const ChatTimelineMessage& b) {
  if (a.staff != b.staff || a.own != b.own) return true;
  if (a.authorName != b.authorName) return true;
  if (!a.time || !b.time) return false;
  if (!sameLocalDay(*a.time, *b.time)) return true;
  // Exactly 30 minutes still belongs to the run: 10:00 and 10:30 stay together, one microsecond
  // more splits them. The absolute value makes this hold for times out of order too.
  return std::llabs(a.time->microsecondsSinceEpoch() - b.time->microsecondsSinceEpoch()) > kGroupGapMicroseconds;
}

std::vector<ChatTimelineItem> layOutTimeline(const std::vector<ChatTimelineMessage>& messages) {
  std::vector<ChatTimelineItem> items;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const ChatTimelineMessage* previous = i > 0 ? &messages[i - 1] : nullptr;
    const ChatTimelineMessage* next = i + 1 < messages.size() ? &messages[i + 1] : nullptr;
    const bool newDay = startsNewDay(previous, messages[i]);
    if (newDay) items.push_back({.kind = ChatTimelineItem::Kind::dateChip, .index = i});
    // The chip opens a run even where groupBreak finds no break, as when the previous message has
    // no time.
    const bool first = !previous || newDay || groupBreak(*previous, messages[i]);
    if (!newDay) {
      // A date chip takes the place of the space. An undated first message has no chip and so gets
      // a groupSpace above it.
      items.push_back({.kind = first ? ChatTimelineItem::Kind::groupSpace : ChatTimelineItem::Kind::space});
    }
    const bool last = !next || groupBreak(messages[i], *next);
    items.push_back(
        {.kind = ChatTimelineItem::Kind::message, .index = i, .isFirstInGroup = first, .isLastInGroup = last});
  }
  return items;
}

std::string messageMetaLine(std::optional<std::string> clock, bool edited, std::string_view editedText) {
  std::string line = clock.value_or(std::string());
  if (edited) {
    // The separator needs text on both sides: without a clock the line is the edited text alone.
    if (!line.empty()) line += " \u00B7 ";
    line += editedText;
  }
  return line;
}

}  // namespace orvane::community
