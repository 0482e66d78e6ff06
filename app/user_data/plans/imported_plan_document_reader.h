#pragma once

#include <istream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "user_data/plans/staged_photo_folder.h"

namespace orvane::user_data {

// A marker file or plan document as an import keeps it: its value, with the
// embedded photos of its marker items moved out to `photos` when it was read
// with a staging folder.
struct ImportedPlanDocument {
  nlohmann::ordered_json value;
  std::shared_ptr<StagedPhotoFolder> photos;  // holds the files the value's staged references name
};

// A stream that failed while the document was read from it.
class DocumentReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one JSON document from `input` as it comes (base::walkJson), never
// holding its whole text. With `staging`, each embedded photo with data in
// the "pictures" of a marker item (the document map, an element of a
// top-level list, of its "markers" or of its "map"'s "markers") is decoded as
// it is read, written to the staging folder and replaced by its
// stagedPhotoReference; a "pictures" text that held one becomes the list of
// its lines. Entries that do not read as a photo stay as they are, for the
// store to judge. Throws nlohmann::json::parse_error as base::parseJson does,
// DocumentReadError for a failing stream and what StagedPhotoFolder::add
// throws.
ImportedPlanDocument readImportedPlanDocument(std::istream& input, std::shared_ptr<StagedPhotoFolder> staging);

}  // namespace orvane::user_data
