/*
 * Builds the community list from own posts, public pages and pinned objects. Both merges collect
 * entries in a map keyed by object id, so an id is listed once, and pass it to sorted() for the
 * display order. The result of one merge is the input of the next, which carries nextSkip forward
 * from page to page. Filtering by kind and owner comes last and returns copies, so changing a
 * filter needs no new merge and leaves the paging alone.
 */
#include "community/feedback/core/community_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace orvane::community {
namespace {

std::string objectIdOf(const nlohmann::json& object) {
  const auto found = object.find("objectId");
  // An absent member is passed on as a null pointer; a result of none becomes the empty text,
  // which both merges skip.
  return feedbackValueText(found == object.end() ? nullptr : &*found).value_or("");
}

// A public object as an entry; `countMessages` says what an absent
// "replyCount" gives (the first page counts the messages, later pages 0).
CommunityListEntry publicEntry(const nlohmann::json& object, bool countMessages) {
  nlohmann::json copy = object;
  // Set before the post is read, so that readFeedbackPost sees "public" whatever the received
  // object said.
  copy["visibility"] = "public";
  CommunityListEntry entry{.post = readFeedbackPost(copy)};
  const auto author = object.find("authorName");
  entry.authorName = feedbackValueText(author == object.end() ? nullptr : &*author).value_or("");
  const auto replies = object.find("replyCount");
  if (replies != object.end() && replies->is_number()) {
    const double count = replies->get<double>();
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined. 4.7 becomes 4, 3e9 becomes 2000000000, and an infinite or NaN count becomes 0.
    // Negative counts are kept.
    entry.replyCount = std::isfinite(count) ? static_cast<int>(std::clamp(std::trunc(count), -2e9, 2e9)) : 0;
  } else if (countMessages) {
    entry.replyCount = static_cast<int>(postMessages(entry.post).size());
  }
  return entry;
}

std::vector<CommunityListEntry> sorted(std::map<std::string, CommunityListEntry> table) {
  std::vector<CommunityListEntry> entries;
  entries.reserve(table.size());
  for (auto& [id, entry] : table) entries.push_back(std::move(entry));
  // Entries that compare equal keep the map's order, ascending by object id, so ties do not depend
  // on the order in which posts arrived.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return compareCommunityEntries(a, b) < 0; });
  return entries;
}

}  // namespace

bool isPinnedIdea(std::string_view objectId) {
  return std::find(kPinnedIdeaIds.begin(), kPinnedIdeaIds.end(), objectId) != kPinnedIdeaIds.end();
}

int compareCommunityEntries(const CommunityListEntry& a, const CommunityListEntry& b) {
  const bool pinnedA = isPinnedIdea(a.post.objectId);
  const bool pinnedB = isPinnedIdea(b.post.objectId);
  // Two pinned posts fall through to the time comparison; their place in kPinnedIdeaIds does not
  // matter.
  if (pinnedA != pinnedB) return pinnedA ? -1 : 1;
  const std::int64_t timeA = a.post.createdAt ? a.post.createdAt->microsecondsSinceEpoch() : 0;
  const std::int64_t timeB = b.post.createdAt ? b.post.createdAt->microsecondsSinceEpoch() : 0;
  // Each comparison counts as 0 or 1: times 100 and 200 give 1 - 0 = 1, so b comes first.
  // Returning the difference of the times could overflow an int.
  return (timeB > timeA) - (timeB < timeA);
}

CommunityListResult mergeCommunityFirstPage(const std::vector<FeedbackPost>& ownPosts,
                                            const std::vector<nlohmann::json>& publicItems, bool publicHasMore,
                                            const std::vector<nlohmann::json>& pinnedItems) {
  std::map<std::string, CommunityListEntry> table;
  std::set<std::string> ownIds;
  for (const FeedbackPost& post : ownPosts) {
    // Remembered so that the public copy of an own post cannot replace this entry and lose its
    // mine flag.
    ownIds.insert(post.objectId);
    table[post.objectId] = {.post = post, .mine = true, .replyCount = static_cast<int>(postMessages(post).size())};
  }
  const auto merge = [&](const nlohmann::json& object) {
    const std::string id = objectIdOf(object);
    if (id.empty() || ownIds.contains(id)) return;
    table[id] = publicEntry(object, true);
  };
  for (const nlohmann::json& object : publicItems) merge(object);
  for (const nlohmann::json& object : pinnedItems) merge(object);
  // The skip counts what the public page delivered, not what is listed: 20 public objects, 3 of
  // them own posts, plus 2 pinned ones give 20.
  return {.entries = sorted(std::move(table)),
          .nextSkip = static_cast<int>(publicItems.size()),
          .hasMore = publicHasMore};
}

CommunityListResult mergeCommunityNextPage(const CommunityListResult& current,
                                           const std::vector<nlohmann::json>& items, bool hasMore) {
  std::map<std::string, CommunityListEntry> table;
  std::set<std::string> ownIds;
  for (const CommunityListEntry& entry : current.entries) {
    table[entry.post.objectId] = entry;
    if (entry.mine) ownIds.insert(entry.post.objectId);
  }
  for (const nlohmann::json& object : items) {
    const std::string id = objectIdOf(object);
    // Unlike on the first page, the entry already listed wins. A later copy without "replyCount"
    // would otherwise reset a counted number of replies to 0.
    if (id.empty() || table.contains(id) || ownIds.contains(id)) continue;
    table[id] = publicEntry(object, false);
  }
  return {.entries = sorted(std::move(table)),
          .nextSkip = current.nextSkip + static_cast<int>(items.size()),
          .hasMore = hasMore};
}

std::vector<CommunityListEntry> visibleCommunityEntries(const CommunityListResult& result, FeedbackType kind,
                                                        bool onlyMine) {
  // Only the requested kind is mapped to an offered one. A post's own type is compared as it is,
  // so a post with a code outside the three offered kinds is never shown.
  const std::string_view code = feedbackTypeCode(communityKindOf(kind));
  std::vector<CommunityListEntry> visible;
  for (const CommunityListEntry& entry : result.entries) {
    if (entry.post.type != code) continue;
    if (onlyMine && !entry.mine) continue;
    visible.push_back(entry);
  }
  return visible;
}

FeedbackType communityKindOf(FeedbackType kind) {
  return kind == FeedbackType::bugReport || kind == FeedbackType::featureSuggestion ? kind
                                                                                    : FeedbackType::generalFeedback;
}

}  // namespace orvane::community
