#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "map/regions/core/file_track.h"

namespace orvane::user_data {
class UserDataSyncService;
}

namespace orvane::map {

// The user's stored tracks by what they carry, so that a file imported again
// shows its tracks once more instead of storing them twice.
class ImportedTrackIndex {
 public:
  // Reads every stored track (up to 100000) from the user's store.
  static QCoro::Task<ImportedTrackIndex> load(user_data::UserDataSyncService& service);

  // The id of the stored track that carries the same points or area, or none.
  std::optional<std::string> existingTrack(const FileTrack& track) const;

  // Stores the track, stamped `nowMs`, and answers its id.
  QCoro::Task<std::string> addTrack(const FileTrack& track, std::int64_t nowMs);

  // Shows a stored track on the map; a track already shown is left as it is.
  QCoro::Task<> setTrackVisible(std::string id);

  struct Written {
    std::string id{};
    bool added = false;  // a new track, not one stored before
  };
  // Stores the track unless it is stored already, and shows it.
  QCoro::Task<Written> writeTrack(const FileTrack& track, std::int64_t nowMs);

 private:
  explicit ImportedTrackIndex(user_data::UserDataSyncService& service) : service_(&service) {}

  user_data::UserDataSyncService* service_;
  std::map<std::string, std::string> idByPayload_;           // payload key -> id
  std::map<std::string, nlohmann::json> documentById_;       // id -> stored document
};

}  // namespace orvane::map
