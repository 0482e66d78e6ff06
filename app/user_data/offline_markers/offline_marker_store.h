#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/markers/online_marker.h"
#include "common/markers/online_model_marker.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace orvane::user_data {

// The local copy of the backend's shared markers, for use without a network:
// the SQLite file "markers.db" in user_data/offline, filled by the offline
// region downloads and never pruned, 0600 in a private folder. Sizes are
// metres, positions WGS-84.
//
// One connection is opened on first use and kept; a failure to open or to set
// up the schema reaches the caller and the next call tries again. Used on the
// UI loop only.

// Readers' row limits: the map layer and the region summary, the 3D scene,
// and the name search.
inline constexpr int kOfflineMarkerMapLimit = 2000;
inline constexpr int kOfflineModelMarkerLimit = 3000;
inline constexpr int kOfflineNameSearchLimit = 8;

class OfflineMarkerStore {
 public:
  // The application's store, on the file in the support directory.
  static OfflineMarkerStore& instance();
  // Closes the application's store; the next instance() opens the file in
  // the support directory of then (tests give each test a folder of its own).
  static void forgetInstanceForTesting();

  // A store on the given file; the folder is made when missing.
  explicit OfflineMarkerStore(std::filesystem::path file);
  ~OfflineMarkerStore();
  OfflineMarkerStore(const OfflineMarkerStore&) = delete;
  OfflineMarkerStore& operator=(const OfflineMarkerStore&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // The kept connection; else opens the file and sets up its table, columns
  // and indexes. SQLite errors propagate.
  SQLite::Database& openOfflineMarkerDatabase();

  // At most `limit` markers with south <= lat <= north and west <= lng <=
  // east, in the table's own order. A box crossing longitude 180 (west >
  // east) matches nothing.
  std::vector<common::OnlineMarker> queryOfflineMarkersInBox(const common::GeoBox& box, int limit);

  // At most 8 markers whose name holds the trimmed query (case ignored, "%"
  // and "_" removed); none for fewer than 2 characters, without opening the file.
  std::vector<common::OnlineMarker> searchOfflineMarkersByName(const std::string& query);

  // Writes the markers in one transaction, replacing stored rows of the same
  // objectId field by field; markers without objectId are skipped. Answers
  // the rows written; when a row or the commit fails the batch is rolled back
  // and the count reached before the failure is answered. An empty list
  // answers 0 without opening the file.
  int upsertOfflineMarkers(const std::vector<common::OnlineMarker>& markers);

  // The stored markers of the box that stand in the 3D scene: those with a
  // model or a size, without the travel icons 200..299; sizes in millimetres.
  std::vector<common::OnlineModelMarker> loadOfflineModelMarkers(const common::GeoBox& box);

 private:
  std::filesystem::path file_;
  std::unique_ptr<SQLite::Database> connection_;
};

// The record of a row read by "SELECT * FROM markers".
common::OnlineMarker offlineMarkerFromRow(SQLite::Statement& row);

}  // namespace orvane::user_data
