/*
 * Finds the stored markers whose photos still need work and rewrites them one at a time. Listing
 * and rewriting are separate steps: listMarkersNeedingPictureWork gathers sids, either on a
 * background job or page by page on the event loop, and both ways drive
 * scanMarkerPictureCandidates with a sid cursor until it answers none. migrateMarkerItemPictures
 * then takes one sid, hands the parsed marker to the localisation port and stores the outcome.
 * Since time passes between the two, it reads the row itself and relies on nothing from the scan
 * but the sid.
 */
#include "user_data/markers/marker_picture_scan.h"

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "base/json_parse.h"
#include "common/format/file_names.h"
#include "platform/core/async.h"
#include "user_data/markers/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

// The worker can take large pages because it holds up no interface; on the event loop a page runs
// without a break, so it is kept small.
constexpr std::int64_t kWorkerPageSize = 200;
constexpr std::int64_t kLoopPageSize = 25;

bool isEmbedded(std::string_view reference) { return reference.starts_with(kEmbeddedFilePrefix); }

// A reference that may name a file of the pictures folder.
bool isLocalFileName(const std::string& reference) {
  // Embedded and remote references are ruled out first, so only a plain, accepted name is ever
  // joined to the pictures folder.
  return !isEmbedded(reference) && !isRemotePictureReference(reference) &&
         common::isSafeFileName(QString::fromStdString(reference));
}

bool pictureFileExists(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path file = folder / name;
  // With an error code, a missing file is simply false and sets no error. An error means the
  // system could not tell, and throwing then keeps the marker from passing as one without a local
  // file.
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (error) throw MarkerPictureError("Cannot check existence of file " + file.string() + ": " + error.message());
  return exists;
}

// The JSON text as the application writes it: compact, members in their order.
std::string canonicalText(const nlohmann::ordered_json& value) {
  // With the replace handler, text that is not valid UTF-8 is written with replacement characters
  // instead of making dump throw.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

bool markerNeedsPhotoMigration(std::string_view markerJson, const std::filesystem::path& picturesFolder) {
  nlohmann::ordered_json marker = base::parseJsonOrDiscarded<nlohmann::ordered_json>(markerJson);
  // Unreadable data counts as needing work on purpose: migrateMarkerItemPictures then throws for
  // that sid, so the damage is reported instead of skipped.
  if (marker.is_discarded() || !marker.is_object()) return true;
  const auto pictures = marker.find("pictures");
  if (pictures == marker.end()) return false;
  const std::vector<std::string> list = pictureReferences(*pictures);
  for (const std::string& reference : list) {
    if (isEmbedded(reference)) return true;
    // The disk is asked only for references that can be local names, and the first hit ends the
    // search.
    if (isLocalFileName(reference) && pictureFileExists(picturesFolder, reference)) return true;
  }
  *pictures = list;
  // Compares whole texts, so mere formatting counts too: {"pictures": []} with a space is written
  // back as {"pictures":[]} and answers true. Key order must survive the parsing, hence
  // ordered_json; sorted keys would make unchanged markers look different.
  return canonicalText(marker) != markerJson;
}

std::optional<std::string> scanMarkerPictureCandidates(UserDataStore& store,
                                                       const std::filesystem::path& picturesFolder,
                                                       const std::string& cursorSid, std::vector<std::string>& result,
                                                       std::int64_t pageSize) {
  // Needs a page size above 0, because back() below relies on a full page holding at least one
  // item.
  const std::vector<UserDataItem> page =
      queryUserDataItems(store, OrvaneUserDataKind::marker, pageSize, cursorSid);
  for (const UserDataItem& item : page) {
    if (markerNeedsPhotoMigration(item.data, picturesFolder)) result.push_back(item.sid);
  }
  // A short page is the last one. With pages of 25, 60 markers are read as 25, 25 and 10; 50
  // markers take a third, empty page to find the end. The cursor is the last sid read, not the
  // last one that matched, so a page without matches still moves the scan on.
  if (static_cast<std::int64_t>(page.size()) < pageSize) return std::nullopt;
  return page.back().sid;
}

std::vector<std::string> scanMarkerPicturesInWorker(const std::filesystem::path& path,
                                                    const std::filesystem::path& picturesFolder) {
  // The store closes its connection when it goes, also when a page fails.
  UserDataStore store = openWorkerUserDataStore(path);
  std::vector<std::string> sids;
  // The empty string starts before the first sid; only nullopt ends the loop.
  std::optional<std::string> cursor = std::string();
  while (cursor) cursor = scanMarkerPictureCandidates(store, picturesFolder, *cursor, sids, kWorkerPageSize);
  closeUserDataStore(store);
  return sids;
}

QCoro::Task<std::vector<std::string>> listMarkersNeedingPictureWork(UserDataStore& store,
                                                                     std::filesystem::path picturesFolder) {
  if (store.path()) {
    std::optional<std::vector<std::string>> scanned;
    // The job owns copies of both paths and never touches `store`, which belongs to the calling
    // side.
    auto job = [path = *store.path(), picturesFolder] { return scanMarkerPicturesInWorker(path, picturesFolder); };
    auto scanning = platform::runInBackground(std::move(job));
    // A co_await is not allowed inside a catch handler, so the handler only leaves `scanned` empty
    // and the second scan runs after it. A worker that fails halfway hands over none of its sids,
    // so the fresh start below adds no duplicates.
    try {
      scanned = co_await std::move(scanning);
    } catch (const std::exception&) {
      // Whatever stopped the background scan (its own connection included),
      // the scan on the event loop below finds the same markers.
    }
    if (scanned) co_return std::move(*scanned);
  }
  std::vector<std::string> sids;
  std::optional<std::string> cursor = std::string();
  while (true) {
    cursor = scanMarkerPictureCandidates(store, picturesFolder, *cursor, sids, kLoopPageSize);
    if (!cursor) break;
    // Markers may embed large photos: let the interface run between pages.
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  co_return sids;
}

QCoro::Task<bool> migrateMarkerItemPictures(UserDataStore& store, std::filesystem::path picturesFolder,
                                            std::string sid) {
  // The work below waits for workers, and meanwhile the datum migration, the
  // sync or the user may store the marker again: a result made from older data
  // is thrown away and the marker read anew, so that no change is overwritten.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Each attempt starts from a new read, and this item is the reference the later comparison is
    // made against.
    const std::optional<UserDataItem> item = readStoredItem(store, OrvaneUserDataKind::marker, sid);
    if (!item || item->deleted) co_return false;
    // Members keep their order, so an unchanged marker writes the same text.
    nlohmann::ordered_json marker = base::parseJson<nlohmann::ordered_json>(item->data);
    if (!marker.is_object()) throw MarkerPictureError("Marker data is not a JSON object");
    const auto pictures = marker.find("pictures");
    if (pictures == marker.end()) co_return false;

    std::vector<std::filesystem::path> localFiles;
    // Collected before the localisation rewrites `marker`, so hasLocalFile speaks of the
    // references as they were stored.
    for (const std::string& reference : pictureReferences(*pictures)) {
      if (isLocalFileName(reference)) localFiles.push_back(picturesFolder / reference);
    }
    // The file checks may block, so they run in the background on a copy of the list.
    auto checking = platform::runInBackground([localFiles] {
      for (const std::filesystem::path& file : localFiles) {
        if (pictureFileExists(file.parent_path(), file.filename().string())) return true;
      }
      return false;
    });
    const bool hasLocalFile = co_await std::move(checking);

    // The port is copied, so its function stays alive while the coroutine is suspended in it.
    const MarkerPhotoLocalisationPort port = markerPhotoLocalisationPort.get();
    if (!port.localiseMarkerPictures) {
      throw MarkerPictureError("Marker " + sid + ": the photo localisation is not available");
    }
    auto localising = port.localiseMarkerPictures(marker, picturesFolder);
    co_await std::move(localising);

    // From this read to the update there is no co_await, so no other work of this thread can slip
    // in between the comparison and the write. Keep it that way when adding steps here.
    const std::optional<UserDataItem> current = readStoredItem(store, OrvaneUserDataKind::marker, sid);
    if (!current || current->deleted) co_return false;
    if (current->data != item->data) continue;
    const std::string text = canonicalText(marker);
    // Unchanged text is still written when a local file exists, because that write marks the row
    // for upload. Changed text without a local file is written with the flag off.
    if (text == item->data && !hasLocalFile) co_return false;
    updateMarkerItemData(store, text, hasLocalFile, sid);
    co_return true;
  }
  // Reached only when each attempt ended in `continue`; every other outcome returns or throws
  // inside the loop.
  throw MarkerPictureError("Marker " + sid + " changed during each of " + std::to_string(kAttempts) +
                           " photo migration attempts");
}

}  // namespace orvane::user_data
