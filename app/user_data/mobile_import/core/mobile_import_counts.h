#pragma once

namespace orvane::user_data {

// What one data set holds: plan records without a parent (folders here),
// plan records with one (plans), marker records, markers with pictures, and
// of each kind how many are already stored (their sid is known, deleted
// items included). Every record counts, also those an import would skip.
struct MobileImportSummary {
  int folders = 0;
  int plans = 0;
  int markers = 0;
  int markersWithPictures = 0;
  int foldersPresent = 0;
  int plansPresent = 0;
  int markersPresent = 0;

  friend bool operator==(const MobileImportSummary&, const MobileImportSummary&) = default;
};

// What one import did.
struct MobileImportResult {
  int foldersImported = 0;
  int plansImported = 0;
  int markersImported = 0;
  int picturesCopied = 0;
  int picturesUnresolved = 0;
  int recordsSkipped = 0;  // no usable position
  int recordsPresent = 0;  // their sid was stored already

  friend bool operator==(const MobileImportResult&, const MobileImportResult&) = default;
};

// Which kinds an import brings across.
struct MobileImportOptions {
  bool importPlans = true;
  bool importMarkers = true;
  bool importPictures = true;
};

}  // namespace orvane::user_data
