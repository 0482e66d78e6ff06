#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {

class TrackIndex;

// What importing a picked file did: the titles of the tracks it added, or
// the import error's message for the user.
struct TrackFileIntake {
  std::vector<std::string> addedTitles{};
  std::optional<std::string> error{};
};

// Reads the file's tracks (importTrackFile) and adds each one the index does
// not already hold from that file, imported at `nowMs`; a file that cannot
// be used gives its message. `fileName` is the file's shown name.
QCoro::Task<TrackFileIntake> importPickedTrackFile(TrackIndex& index, std::string fileName, std::string text,
                                                   std::int64_t nowMs);

}  // namespace orvane::user_data
