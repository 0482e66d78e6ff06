/*
 * Gives each phase of an offline download its fixed text name; a value outside the enum falls back
 * to "maps".
 */
#include "map/engines/core/offline_download_job.h"

namespace orvane::map {

std::string_view offlineDownloadPhaseName(OfflineDownloadPhase phase) {
  switch (phase) {
    case OfflineDownloadPhase::maps: return "maps";
    case OfflineDownloadPhase::elevation: return "elevation";
    case OfflineDownloadPhase::lightPollution: return "lightPollution";
    case OfflineDownloadPhase::markers: return "markers";
  }
  return "maps";
}

}  // namespace orvane::map
