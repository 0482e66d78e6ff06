// Fuzzes what becomes of the item documents a user-data sync downloads: the
// decoding of the reply, the merge of each result into the store, and the
// readers that take the stored "data" texts up later: the plan list, the plan
// document reader, a plan's parent, the marker data reader and the marker
// picture scan. A document arrives as a string inside the reply, so the
// reply's decoding never sees how deep it nests. The only failures allowed
// are SyncReplyError for the reply and, from the marker data reader,
// nlohmann::json::parse_error and MarkerDataFormatError.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/empty_user_data_store.h"
#include "support/finding.h"
#include "user_data/markers/core/marker_record_fields.h"
#include "user_data/markers/marker_picture_scan.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_records.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/sync_reply_decoding.h"

namespace {

using namespace orvane::user_data;
using orvane::fuzz::finding;

void readPlans(UserDataStore& store) {
  const std::vector<UserDataItem> items = queryUserDataItems(store, OrvaneUserDataKind::plan, 1000, "");
  for (const PlanSummary& summary : planSummaries(items)) {
    if (summary.title.empty()) finding("a listed plan without a title");
    if (summary.priority < 0 || summary.priority > 3) finding("a plan priority outside 0..3");
  }
  for (const UserDataItem& item : items) {
    const PlanDocument plan = readPlanDocumentText(item.data);
    if (!plan.map.is_object() || !plan.tools.is_object() || !plan.ephemeris.is_object()) {
      finding("a plan section is not an object");
    }
    planParentSid(item);
  }
}

void readMarkers(UserDataStore& store) {
  // The folder stays empty, so no existence check can fail.
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane_fuzz_no_pictures";
  std::vector<std::string> needingWork;
  scanMarkerPictureCandidates(store, folder, "", needingWork, 1000);
  for (const UserDataItem& item : queryUserDataItems(store, OrvaneUserDataKind::marker, 1000, "")) {
    try {
      parseMarkerDataObject(item.data);
    } catch (const nlohmann::json::parse_error&) {
    } catch (const MarkerDataFormatError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  UserDataStore& store = orvane::fuzz::emptyUserDataStore();
  try {
    const nlohmann::json reply = decodeSyncReply(body, "fuzz");
    for (const nlohmann::json& object : replyResults(reply, "fuzz")) applyServerItem(store, "user", false, object);
  } catch (const SyncReplyError&) {
    return 0;
  }
  readPlans(store);
  readMarkers(store);
  return 0;
}
