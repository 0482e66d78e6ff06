/*
 * Orders the markers found under a map tap and works out which local markers to hide because their
 * shared copy is loaded.
 */
#include "user_data/markers/core/map_tap_candidates.h"

#include <algorithm>

namespace orvane::user_data {

bool compareTapCandidates(const MapTapCandidate& a, const MapTapCandidate& b) {
  const std::size_t positions = std::max(a.summary.ratings.size(), b.summary.ratings.size());
  for (std::size_t i = 0; i < positions; ++i) {
    // The shorter list is padded with zeros, so {3} and {3, 0} tie while {3, 1} comes before {3}.
    const int ra = i < a.summary.ratings.size() ? a.summary.ratings[i] : 0;
    const int rb = i < b.summary.ratings.size() ? b.summary.ratings[i] : 0;
    if (ra != rb) return ra > rb;
  }
  if (a.summary.size.has_value() != b.summary.size.has_value()) return a.summary.size.has_value();
  // Both sizes are present or both absent here, since the line before settled the mixed case.
  if (a.summary.size && *a.summary.size != *b.summary.size) return *a.summary.size > *b.summary.size;
  if (a.source != b.source) return a.source == MapTapSource::local;
  if (a.latitude != b.latitude) return a.latitude < b.latitude;
  if (a.longitude != b.longitude) return a.longitude < b.longitude;
  return a.id < b.id;
}

std::set<std::string> publishedLocalMarkerSids(const std::vector<PublishedLocalMarker>& locals,
                                               const std::set<std::string>& loadedSharedIds, bool showBothCopies) {
  std::set<std::string> hidden;
  if (showBothCopies) return hidden;
  for (const PublishedLocalMarker& local : locals) {
    // An empty uploadedServer means the marker was not published, so it never matches a shared id.
    if (!local.uploadedServer.empty() && loadedSharedIds.count(local.uploadedServer)) hidden.insert(local.sid);
  }
  return hidden;
}

}  // namespace orvane::user_data
