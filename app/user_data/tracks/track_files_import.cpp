#include "user_data/tracks/track_files_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/file_stem.h"
#include "base/imported_file_limit.h"
#include "common/archive/kml_from_kmz.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/tracks/track_file_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

// A file of the run as read: the name its tracks are stored under and its
// text.
struct ReadTrackFile {
  std::string name{};
  std::string text{};
};

std::string lowerExtensionOf(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

[[noreturn]] void throwTooLarge() {
  throw std::runtime_error("The file is larger than " + std::to_string(base::kMaxImportedFileBytes / (1024 * 1024)) +
                           " MB.");
}

// The file's bytes, up to the limit of every import: a larger file is refused
// by its size before it is read, one that grows while read as it passes.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("The file could not be opened.");
  constexpr auto limit = static_cast<std::size_t>(base::kMaxImportedFileBytes);
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > limit) throwTooLarge();
  std::string bytes;
  if (!sizeError) bytes.reserve(static_cast<std::size_t>(size));
  std::array<char, 1 << 16> chunk{};
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) throwTooLarge();
  }
  if (in.bad()) throw std::runtime_error("The file could not be read.");
  return bytes;
}

// Reads the file; a KMZ gives its KML document under the name with ".kml".
ReadTrackFile readTrackFileAt(const std::string& path) {
  ReadTrackFile file{std::filesystem::path(path).filename().string(), fileBytes(path)};
  if (lowerExtensionOf(file.name) == ".kmz") {
    std::optional<std::string> kml = common::kmlTextFromKmz(file.text, file.name);
    if (!kml) throw TrackImportError("That KMZ holds no KML document.");
    file.text = std::move(*kml);
    file.name = base::fileStemOf(file.name) + ".kml";
  }
  return file;
}

std::string failureLine(const std::string& name, const std::exception& error) {
  return name + ": " + error.what();
}

}  // namespace

QCoro::Task<TrackFilesImportResult> importTrackFilesInto(TrackIndex& index, std::vector<std::string> paths,
                                                         TrackFilesImportHooks hooks, std::int64_t importMs) {
  TrackFilesImportResult result;
  const auto mounted = [&hooks] { return !hooks.mounted || hooks.mounted(); };
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    std::string name = std::filesystem::path(path).filename().string();
    std::vector<ParsedTrack> tracks;
    try {
      auto reading = platform::runInBackground([path] { return readTrackFileAt(path); });
      ReadTrackFile file = co_await std::move(reading);
      name = file.name;
      if (!mounted()) break;
      if (hooks.openSpecially) {
        auto offering = hooks.openSpecially(name, file.text);
        if (co_await std::move(offering)) {
          result.handledElsewhere = true;
          continue;
        }
      }
      // Large files parse off the UI loop.
      auto parsing = platform::runInBackground([name, text = std::move(file.text)] { return importTrackFile(name, text); });
      tracks = co_await std::move(parsing);
    } catch (const std::exception& error) {
      platform::logLine("[tracks] import of " + name + " failed: " + error.what());
      result.errors.push_back(failureLine(name, error));
      continue;
    }
    try {
      if (!index.loaded()) {
        auto loading = index.load();
        co_await std::move(loading);
      }
      for (ParsedTrack& track : tracks) {
        if (index.hasSameTrack(track, name)) continue;
        auto adding = index.addTrack(std::move(track), importMs, name);
        co_await std::move(adding);
        ++result.added;
      }
    } catch (const std::exception& error) {
      platform::logLine("[tracks] storing the tracks of " + name + " failed: " + error.what());
      result.errors.push_back(failureLine(name, error));
    }
  }
  co_return result;
}

std::optional<TrackFilesImportMessage> trackFilesImportMessage(const TrackFilesImportResult& result) {
  if (!result.errors.empty()) {
    if (result.added < 1) return TrackFilesImportMessage{.plainText = result.errors.front()};
    return TrackFilesImportMessage{.key = "trk_import_partial",
                                   .arguments = {{"added", result.added},
                                                 {"failed", static_cast<std::int64_t>(result.errors.size())},
                                                 {"error", result.errors.front()}}};
  }
  if (result.added < 1) {
    if (result.handledElsewhere) return std::nullopt;
    return TrackFilesImportMessage{.key = "trk_import_many", .arguments = {{"count", std::int64_t{0}}}};
  }
  if (result.added == 1) return TrackFilesImportMessage{.key = "trk_import_one"};
  return TrackFilesImportMessage{.key = "trk_import_many", .arguments = {{"count", result.added}}};
}

}  // namespace orvane::user_data
