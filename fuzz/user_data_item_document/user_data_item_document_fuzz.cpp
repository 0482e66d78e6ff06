// Fuzzes the readers of item documents and downloaded records of the
// user-data store: the index fields taken from an item's JSON (any kind), the
// merge of a server record, the position of a stored item, the re-alignment
// of markers saved without the Chinese map offset, and the conversions of items
// into list rows, scene markers, tracks and settings snapshots. The documents
// come from other devices through the backend, so any bytes may arrive. None
// of them may throw, and an item is always stored with its text unchanged.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "base/json_parse.h"
#include "common/settings/settings_payload.h"
#include "support/empty_user_data_store.h"
#include "support/finding.h"
#include "user_data/items/track_from_item.h"
#include "user_data/items/user_data_items.h"
#include "user_data/markers/china_marker_realignment.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/item_index_fields.h"
#include "user_data/store/item_position.h"
#include "user_data/store/server_item_writes.h"
#include "user_data/store/user_data_writes.h"

namespace {

using namespace orvane::user_data;
using orvane::fuzz::finding;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  UserDataStore& store = orvane::fuzz::emptyUserDataStore();

  for (const OrvaneUserDataKind kind : kAllUserDataKinds) extractItemIndexFields(kind, text);

  const UserDataItem stored = writeUserDataItem(store, text, OrvaneUserDataKind::marker, "fuzz", 1000);
  if (stored.data != text) finding("a stored item's text changed");

  const UserDataRowBuilder texts;
  for (const OrvaneUserDataKind kind : kAllUserDataKinds) {
    UserDataItem item = stored;
    item.kind = kind;
    const UserDataListRow row = listRowFromItem(item, texts);
    if (row.priority < 0 || row.priority > 3) finding("a list row's priority left 0..3");
  }
  sceneMarkerFromItem(stored, {"a"});
  decodeTrackDocument("fuzz", text);
  orvane::common::readSettingsPayload(text);
  const nlohmann::json record = orvane::base::parseJsonOrDiscarded(text);
  if (const auto realigned = realignedMarkerJson(record, stored.lat, stored.lng)) {
    if (realignedMarkerJson(*realigned, stored.lat, stored.lng)) finding("a re-aligned marker needs another re-alignment");
  }
  readItemPosition(stored, record);
  if (!record.is_discarded()) {
    applyServerItem(store, "user", false, record);
    applyServerItem(store, "user", true, record);
  }
  return 0;
}
