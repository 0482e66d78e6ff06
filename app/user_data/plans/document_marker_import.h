#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/plans/plan_file_embedder.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {

class UserDataStore;

// What taking a document's markers in did: markers stored, and markers
// skipped because a stored marker or an earlier item of the same import is
// the same marker. Items without a position are neither.
struct MarkerImportCounts {
  int imported = 0;
  int skipped = 0;
  friend bool operator==(const MarkerImportCounts&, const MarkerImportCounts&) = default;
};

// The duplicate keys (markerImportKey of the stored form) of the live
// markers, up to 100000 rows; rows that do not read are passed over.
std::unordered_set<std::string> existingMarkerKeys(UserDataStore& store);

// A document's markers, decided but not yet stored: the new items to write
// (in item order) and the counts they give.
struct PreparedMarkerItems {
  std::vector<UserDataBatchEntry> entries;
  MarkerImportCounts counts;
};

// Readies marker maps for the store: each item's embedded files are stored
// (materializeMarkerEntry under the sid "external-" + its index), its legacy
// keys mapped, and it is read as a marker at its display "lat"/"lng" turned
// to WGS-84; an item without a position is passed over, one whose duplicate
// key is among `knownKeys` (which it then joins) is skipped. A file that
// cannot be stored or a number that is not finite fails with the item's
// position in the message; nothing is stored then.
QCoro::Task<PreparedMarkerItems> prepareMarkerItems(std::vector<nlohmann::ordered_json> items,
                                                    std::unordered_set<std::string> knownKeys,
                                                    PlanFileEmbedder embedder = PlanFileEmbedder());

// Tells the marker listeners that markers were just written (once, with the last sid).
void announceImportedMarkers(const std::vector<std::string>& sids);

// Takes marker maps into the store as prepareMarkerItems decides, all new
// markers in one transaction (a failure stores none of them), and announces
// them.
QCoro::Task<MarkerImportCounts> importMarkerItems(std::vector<nlohmann::ordered_json> items,
                                                  PlanFileEmbedder embedder = PlanFileEmbedder());

}  // namespace orvane::user_data
