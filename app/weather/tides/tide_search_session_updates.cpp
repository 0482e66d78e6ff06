/*
 * Applies changes to the shared session and finishes each with one notification and one write. A
 * new result list also carries the old selection over by time, because an index into the old list
 * means nothing in the new one.
 */
#include "weather/tides/tide_search_session_updates.h"

#include <optional>

namespace orvane::weather {

void updateTideSearchSession(const std::function<void(TideSearchSession&)>& mutation) {
  TideSearchSession& session = tideSearchSession();
  if (mutation) mutation(session);
  session.notifyChanged();
  session.persistSession();
}

void setTideSearchResults(std::vector<TideSearchHit> hits) {
  TideSearchSession& session = tideSearchSession();
  // Copied before the hits are replaced: if index 2 was selected at 10:00 and the new list has
  // 10:00 first, the selection becomes 0.
  std::optional<base::DateTime> selectedTime;
  if (session.selectedIndex && *session.selectedIndex >= 0 &&
      *session.selectedIndex < static_cast<int>(session.hits.size())) {
    selectedTime = session.hits[static_cast<std::size_t>(*session.selectedIndex)].time;
  }
  session.hits = std::move(hits);
  session.searched = true;
  session.selectedIndex.reset();
  if (selectedTime) {
    for (std::size_t i = 0; i < session.hits.size(); ++i) {
      if (session.hits[i].time.millisecondsSinceEpoch() == selectedTime->millisecondsSinceEpoch()) {
        session.selectedIndex = static_cast<int>(i);
        break;
      }
    }
  }
  session.notifyChanged();
  session.persistSession();
}

}  // namespace orvane::weather
