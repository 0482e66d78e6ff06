#include "user_data/store/core/server_item_merge.h"

namespace orvane::user_data {

ServerItemMerge mergeServerItem(const std::optional<UserDataItem>& stored, std::string_view serverData,
                                std::int64_t serverTimestamp, bool force) {
  if (!force && stored) {
    const bool pending = stored->dirty || stored->deleted || stored->conflict;
    if (pending && stored->serverTimestamp >= serverTimestamp) {
      return {.action = ServerItemMerge::Action::ignore};
    }
    // A local edit made after the server version was written wins; a
    // deletion counts as an edit even when the data is unchanged.
    if (pending && (stored->deleted || stored->data != serverData) && stored->localUpdatedAt >= serverTimestamp) {
      return {.action = ServerItemMerge::Action::keepLocal, .clearConflict = stored->conflict};
    }
  }
  const bool changed = !stored || stored->deleted || stored->data != serverData;
  const bool deletionOutweighed = !force && stored && stored->deleted;
  return {.action = ServerItemMerge::Action::writeServer, .kindChanged = changed, .markConflict = deletionOutweighed};
}

}  // namespace orvane::user_data
