#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/tracks/core/track_stored_form.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::user_data {

class UserDataSyncService;

// The folder "track_samples" of the application-support directory, made with
// its parents when missing and remembered for the rest of the run.
const std::filesystem::path& trackSamplesDirectory();
// Forgets the remembered folder (tests point the support folder elsewhere).
void resetTrackSamplesDirectoryForTesting();

// The samples file of a track (the folder is made ready first).
std::filesystem::path trackSamplesFile(std::string_view trackId);

// Writes the track's samples file (to a temporary file, flushed, then renamed
// over the old one). Throws std::runtime_error naming the file when it
// cannot be written.
void writeTrackSamples(std::string_view trackId, const std::vector<KmlPoint>& samples,
                       const std::optional<std::string>& regionModel = std::nullopt);

// The payload text of a track and where it came from (the file's path or
// the preference's key): its file, else its older preference copy; none when
// neither exists or the file cannot be read (logged with its name).
struct TrackPayloadText {
  std::string text;
  std::string source;
};
std::optional<TrackPayloadText> readTrackPayloadText(std::string_view trackId, const platform::Preferences& preferences);

// The samples of the track's file, else of the older preference copy; none
// when neither exists or the text is not one of the two stored forms (the
// reason is logged with the file's name).
std::optional<StoredSamples> readTrackSamples(std::string_view trackId, const platform::Preferences& preferences);

// Deletes the track's samples file when it exists; a missing file is no error.
void deleteTrackSamplesFile(std::string_view trackId);

// Moves the older preference copies ("track_samples_" + id) into samples
// files, never over an existing file, then removes every such key. Answers
// how many copies were counted.
std::size_t moveLegacyTrackSamples(platform::Preferences& preferences);

// The lower-case hexadecimal MD5 of each text's UTF-8 bytes.
std::vector<std::string> md5HexDigests(const std::vector<std::string>& texts);

// Saves `data` as the user-data item of kind track with sid `trackId`.
QCoro::Task<> saveTrackUserData(UserDataSyncService& service, std::string data, std::string trackId);

}  // namespace orvane::user_data
