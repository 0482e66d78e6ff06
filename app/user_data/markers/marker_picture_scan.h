#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/plans/core/embedded_file_text.h"

namespace orvane::user_data {

class UserDataStore;

// The store side of the marker photo migration: which stored markers still
// embed photos, keep their list as lines of text, or name photo files that
// exist only in the local pictures folder, and the writing back of one
// marker once its references were rewritten.

// A failure of the picture scan or rewrite that names what it met.
class MarkerPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the marker needs the migration: its JSON does not read as an
// object, one of its references is embedded or names a file that exists in
// the folder, or its canonical JSON writing with the picture list as an
// array differs from `markerJson`. Throws MarkerPictureError when the
// system cannot tell whether a file exists.
bool markerNeedsPhotoMigration(std::string_view markerJson, const std::filesystem::path& picturesFolder);

// Reads one page of live markers (at most `pageSize`, in sid order after
// `cursorSid`) and appends the sids of those needing work to `result`.
// Answers the cursor of the next page, or none when this page was the last.
std::optional<std::string> scanMarkerPictureCandidates(UserDataStore& store,
                                                       const std::filesystem::path& picturesFolder,
                                                       const std::string& cursorSid, std::vector<std::string>& result,
                                                       std::int64_t pageSize);

// Every live marker needing work, by sid. A store with a file is scanned by
// a background job on a connection of its own (pages of 200); when that is
// not possible or fails, on the event loop in pages of 25 with a yield after
// each full page. `store` must outlive the task.
QCoro::Task<std::vector<std::string>> listMarkersNeedingPictureWork(UserDataStore& store,
                                                                     std::filesystem::path picturesFolder);

// The background job: a scan of the file's markers, closed at the end (also
// when a page fails).
std::vector<std::string> scanMarkerPicturesInWorker(const std::filesystem::path& path,
                                                    const std::filesystem::path& picturesFolder);

// Rewrites the references of one marker (MarkerPhotoLocalisationPort) and
// writes it back when its JSON changed or it has local photo files (which
// must reach the server: the row becomes dirty then). False when there is no
// live marker of that sid, when it has no "pictures" or nothing changed.
// A marker stored again while its photos were being worked on is read anew
// (never overwritten with the older data). Throws MarkerPictureError for data
// that is not a JSON object, when the localisation is not available and when
// the marker changed under each of three attempts; a parse error passes on.
QCoro::Task<bool> migrateMarkerItemPictures(UserDataStore& store, std::filesystem::path picturesFolder,
                                            std::string sid);

}  // namespace orvane::user_data
