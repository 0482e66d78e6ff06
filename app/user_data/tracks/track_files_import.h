#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/archive/imported_document.h"
#include "common/l10n/app_localizations.h"

namespace orvane::user_data {

class TrackIndex;

// What one import run of picked track files did.
struct TrackFilesImportResult {
  std::int64_t added = 0;            // tracks stored
  std::vector<std::string> errors{};  // "<file name>: <message>", one per failed file
  bool handledElsewhere = false;      // a file was taken by the special KML/GPX handling
};

// What an import run asks of the page that started it.
struct TrackFilesImportHooks {
  // Whether the page is still shown; once it is not, no further file is read.
  std::function<bool()> mounted{};
  // Offers a file (its name and KML or other text) to the special handling
  // of opened KML and GPX files; answers whether that took it. Empty: none.
  std::function<QCoro::Task<bool>(std::string name, std::string text)> openSpecially{};
  // The same for the document as it is, read as it comes rather than held
  // whole; when set it is asked instead of openSpecially.
  std::function<QCoro::Task<bool>(common::ImportedDocument document)> openDocumentSpecially{};
};

// Reads each file in turn as it comes (a ".kmz" through its KML document as
// it unpacks, under its name with ".kml"), offers it to the special
// handling, then stores each of its
// tracks that `index` does not already hold from a file of that name,
// imported at `importMs`. A file that cannot be read or parsed, or is larger
// than base::kMaxImportedFileBytes, gives its line and the run goes on; a
// failure while storing gives the file's line and skips the rest of its
// tracks.
QCoro::Task<TrackFilesImportResult> importTrackFilesInto(TrackIndex& index, std::vector<std::string> paths,
                                                         TrackFilesImportHooks hooks, std::int64_t importMs);

// The message that reports a finished run, or none when there is nothing to
// say (no errors, nothing added and a file taken by the special handling).
struct TrackFilesImportMessage {
  std::string key{};  // a message key, or empty for `plainText`
  common::MessageArguments arguments{};
  std::string plainText{};  // the first error line, shown as it is
};
std::optional<TrackFilesImportMessage> trackFilesImportMessage(const TrackFilesImportResult& result);

}  // namespace orvane::user_data
