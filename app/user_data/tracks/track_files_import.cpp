/*
 * Imports a batch of picked paths, one after another, into a TrackIndex and sums the run up in one
 * message. Each path is opened in the background, offered to the page's hooks, and parsed and
 * stored only when no hook takes it. Reading and storing have separate handlers inside the loop,
 * so a failing file leaves one error line and the next file still gets its turn.
 * trackFilesImportMessage then picks the message from the number of added tracks, the error lines
 * and whether a hook took a file.
 */
#include "user_data/tracks/track_files_import.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "base/imported_file_limit.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/tracks/track_file_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

// The dot is part of the result: "Trip.KMZ" gives ".kmz". A name that is only ".kmz" has no
// extension by the rules of std::filesystem and is opened as a plain file.
std::string lowerExtensionOf(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The file as a document; a KMZ gives its KML document under the name with
// ".kml". A file larger than the limit of every import is refused by its
// size before it is read, one that grows while read as it passes it.
common::ImportedDocument trackDocumentAt(const std::string& path) {
  if (lowerExtensionOf(path) == ".kmz") return common::ImportedDocument::kmzFile(path);
  return common::ImportedDocument::file(path);
}

// The user's words for a document that cannot be read.
std::string documentFailure(const common::ImportedDocumentError& error) {
  switch (error.kind()) {
    case common::ImportedDocumentErrorKind::cannotOpen: return "The file could not be opened.";
    case common::ImportedDocumentErrorKind::cannotRead: return "The file could not be read.";
    case common::ImportedDocumentErrorKind::tooLarge:
      // The integer division rounds down to whole units of 1024 * 1024 bytes.
      return "The file is larger than " + std::to_string(base::kMaxImportedFileBytes / (1024 * 1024)) + " MB.";
    case common::ImportedDocumentErrorKind::noKmlDocument: return "That KMZ holds no KML document.";
  }
  // Reached only for a value outside the listed kinds. With no default in the switch, compilers
  // can warn when a kind is added without words for it.
  return error.what();
}

std::string failureLine(const std::string& name, const std::exception& error) {
  return name + ": " + error.what();
}

}  // namespace

QCoro::Task<TrackFilesImportResult> importTrackFilesInto(TrackIndex& index, std::vector<std::string> paths,
                                                         TrackFilesImportHooks hooks, std::int64_t importMs) {
  TrackFilesImportResult result;
  // An empty hook counts as a page that is still shown. The reference stays good across the awaits
  // because `hooks` is a parameter kept in the coroutine's frame.
  const auto mounted = [&hooks] { return !hooks.mounted || hooks.mounted(); };
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    const std::string fileName = std::filesystem::path(path).filename().string();
    // Stands in until the document is open, so that a failure before then can still name the file;
    // afterwards the document's own name is used.
    std::string name = fileName;
    std::vector<ParsedTrack> tracks;
    try {
      auto opening = platform::runInBackground([path] { return trackDocumentAt(path); });
      const common::ImportedDocument document = co_await std::move(opening);
      name = document.name();
      // Ends the whole run, not just this file; what earlier files added stays in the result. It
      // is asked once a file, after the opening.
      if (!mounted()) break;
      bool taken = false;
      // Only one hook is asked. The whole text is read only for openSpecially, and off the UI
      // loop.
      if (hooks.openDocumentSpecially) {
        auto offering = hooks.openDocumentSpecially(document);
        taken = co_await std::move(offering);
      } else if (hooks.openSpecially) {
        auto reading = platform::runInBackground([document] { return document.wholeText(); });
        const std::shared_ptr<const std::string> text = co_await std::move(reading);
        auto offering = hooks.openSpecially(name, *text);
        taken = co_await std::move(offering);
      }
      if (taken) {
        // A taken file adds nothing to `added`; the flag lets the final message stay away when
        // nothing else happened.
        result.handledElsewhere = true;
        continue;
      }
      // Large files parse off the UI loop.
      auto parsing = platform::runInBackground([document] { return importTrackFile(document); });
      tracks = co_await std::move(parsing);
    } catch (const common::ImportedDocumentError& error) {
      // Said of the file as picked, whenever the reading fails.
      platform::logLine("[tracks] import of " + fileName + " failed: " + error.what());
      result.errors.push_back(fileName + ": " + documentFailure(error));
      continue;
    } catch (const std::exception& error) {
      platform::logLine("[tracks] import of " + name + " failed: " + error.what());
      result.errors.push_back(failureLine(name, error));
      continue;
    }
    try {
      // Done only once a file has been parsed, so a run in which every file fails or is taken does
      // not load the index here.
      if (!index.loaded()) {
        auto loading = index.load();
        co_await std::move(loading);
      }
      for (ParsedTrack& track : tracks) {
        // `name` is the document's name, the same one that addTrack stores as the source below;
        // the two must agree for a repeated import to be recognised.
        if (index.hasSameTrack(track, name)) continue;
        auto adding = index.addTrack(std::move(track), importMs, name);
        co_await std::move(adding);
        ++result.added;
      }
    } catch (const std::exception& error) {
      // Tracks stored before the failure stay and stay counted, so one file can both add tracks
      // and give an error line.
      platform::logLine("[tracks] storing the tracks of " + name + " failed: " + error.what());
      result.errors.push_back(failureLine(name, error));
    }
  }
  co_return result;
}

std::optional<TrackFilesImportMessage> trackFilesImportMessage(const TrackFilesImportResult& result) {
  // Errors come first. With 3 tracks added and 2 files failed the message is "trk_import_partial"
  // with 3, 2 and the first line; with none added the first line is shown alone, even if a hook
  // took another file.
  if (!result.errors.empty()) {
    if (result.added < 1) return TrackFilesImportMessage{.plainText = result.errors.front()};
    return TrackFilesImportMessage{.key = "trk_import_partial",
                                   .arguments = {{"added", result.added},
                                                 {"failed", static_cast<std::int64_t>(result.errors.size())},
                                                 {"error", result.errors.front()}}};
  }
  if (result.added < 1) {
    if (result.handledElsewhere) return std::nullopt;
    // Nothing failed and nothing was taken, yet nothing was added, for example because the index
    // already held each track: the user is told of a count of 0.
    return TrackFilesImportMessage{.key = "trk_import_many", .arguments = {{"count", std::int64_t{0}}}};
  }
  if (result.added == 1) return TrackFilesImportMessage{.key = "trk_import_one"};
  return TrackFilesImportMessage{.key = "trk_import_many", .arguments = {{"count", result.added}}};
}

}  // namespace orvane::user_data
