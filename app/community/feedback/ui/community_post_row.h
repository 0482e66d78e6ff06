#pragma once

#include <QWidget>
#include <functional>

#include "base/date_time.h"
#include "community/feedback/core/community_list.h"

class QLabel;

namespace orvane::community {

// The text of an unread badge: the count below 100, else "99+".
QString unreadBadgeText(int count);

// The meta line of a row: the kind, the author of another user's post, and
// the creation date ("MMMd" in the year of `now`, else "yMMMd"), joined by " · ".
QString communityMetaText(const QWidget* context, const CommunityListEntry& entry, const base::DateTime& now);

// One post of the community list: kind avatar, title, meta line with reply
// count and, for the user's own posts, the privacy badge; the unread badge
// at the end. Tapping it runs `onTap`.
class CommunityPostRow : public QWidget {
 public:
  CommunityPostRow(CommunityListEntry entry, int unread, std::function<void()> onTap, QWidget* parent = nullptr);

  const CommunityListEntry& entry() const { return entry_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CommunityListEntry entry_;
  std::function<void()> onTap_;
};

}  // namespace orvane::community
