#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/archive/imported_document.h"
#include "common/l10n/app_localizations.h"

class QWidget;

namespace orvane::user_data {

class TrackIndex;

// What importing a picked file did: the titles of the tracks it added and
// how many of them still need a start time, or the import error's message
// for the user.
struct TrackFileIntake {
  std::vector<std::string> addedTitles{};
  std::size_t needingStartTime = 0;
  std::optional<std::string> error{};
};

// Reads the file's tracks (importTrackFile) and adds each one the index does
// not already hold from that file, imported at `nowMs`; a file that cannot
// be used gives its message. `fileName` is the file's shown name. Failures of
// the store pass through.
QCoro::Task<TrackFileIntake> importPickedTrackFile(TrackIndex& index, std::string fileName, std::string text,
                                                   std::int64_t nowMs);
// As above for a document, named by its name and read as it comes (see
// importTrackFile); a failing read passes its ImportedDocumentError through.
QCoro::Task<TrackFileIntake> importPickedTrackFile(TrackIndex& index, common::ImportedDocument document,
                                                   std::int64_t nowMs);

// The message that reports an import that added tracks: "efi_tracks_imported"
// with the count (also for none), "efi_track_imported" or
// "efi_track_imported_set_time" with the title of a single one, and
// "efi_tracks_imported_set_time" with the count when any of several needs a
// start time.
struct TrackImportReport {
  const char* key;
  common::MessageArguments arguments;
};
TrackImportReport trackImportReport(const TrackFileIntake& intake);

// Imports a ".json" file, or a CSV file the user chose to import as a track,
// into the application's tracks, imported now, and reports it on `context`
// while it is shown: the report above, the file's name and the reader's
// message for a file it cannot use, or "efi_track_import_failed" with the error of any other
// failure (logged).
QCoro::Task<> importTrackFile(QWidget* context, std::string fileName, std::string text);
// As above for a document read as it comes.
QCoro::Task<> importTrackFile(QWidget* context, common::ImportedDocument document);

}  // namespace orvane::user_data
