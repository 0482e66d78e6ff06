#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "community/feedback/core/feedback_post.h"
#include "community/feedback/core/feedback_type.h"

namespace orvane::community {

// One row of the community list.
struct CommunityListEntry {
  FeedbackPost post;
  bool mine = false;       // from the user's own submissions
  std::string authorName;  // as the public list gives it; empty for own posts
  int replyCount = 0;
  friend bool operator==(const CommunityListEntry&, const CommunityListEntry&) = default;
};

// What one load of the list produced.
struct CommunityListResult {
  std::vector<CommunityListEntry> entries;  // in compareCommunityEntries order
  int nextSkip = 0;                         // public posts received so far
  bool hasMore = false;                     // the last public page said so
};

// The announcement posts of the official account, pinned to the top.
inline constexpr std::array<std::string_view, 3> kPinnedIdeaIds{"kQ2vN8rT4a", "Lm7xW3pZ9c", "Hd5sJ1yB6e"};
bool isPinnedIdea(std::string_view objectId);

// Negative when `a` comes first: a pinned post before others, then the later
// creation first (none counts as the epoch); 0 when neither decides.
int compareCommunityEntries(const CommunityListEntry& a, const CommunityListEntry& b);

// The first page of the list: the own posts (mine), then the public page's
// objects and the pinned objects merged by object id (empty ids and own ids
// skipped, a later object replacing an earlier one), sorted; nextSkip is the
// public page's size.
CommunityListResult mergeCommunityFirstPage(const std::vector<FeedbackPost>& ownPosts,
                                            const std::vector<nlohmann::json>& publicItems, bool publicHasMore,
                                            const std::vector<nlohmann::json>& pinnedItems);

// `current` with a further public page: objects already listed or of own
// posts are skipped; nextSkip grows by the page's size, duplicates included.
CommunityListResult mergeCommunityNextPage(const CommunityListResult& current,
                                           const std::vector<nlohmann::json>& items, bool hasMore);

// The entries of kind `kind` (only general feedback, bug reports and feature
// suggestions are ever listed), only the user's own when `onlyMine`.
std::vector<CommunityListEntry> visibleCommunityEntries(const CommunityListResult& result, FeedbackType kind,
                                                        bool onlyMine);

// The kinds the list offers: bug reports and feature suggestions as they
// are, any other kind as general feedback.
FeedbackType communityKindOf(FeedbackType kind);

}  // namespace orvane::community
