#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "user_data/store/core/user_data_kind.h"

namespace orvane::user_data {

// The embedded-photo form of marker data: local photos carried inside the
// marker JSON as embedded file texts, for shared plan documents and the cloud
// sync, and written back to the pictures folder on arrival. Data of other
// kinds, and marker data without "pictures", pass unchanged. Marker data that
// is not a JSON object fails with EmbeddedFileFormatError "Marker data is not
// a JSON object".
class MarkerPhotoCodec {
 public:
  // The pictures folder is looked up on every use (markerPicturesDirectory by
  // default).
  explicit MarkerPhotoCodec(std::function<std::filesystem::path()> picturesFolder = {});

  // The data with every local photo of "pictures" that exists in the folder
  // replaced by its embedded file text (the photo prepared in a worker; a photo
  // that does not decode stays a name), embedded and remote references kept,
  // "pictures" written as one text joined by "\n".
  QCoro::Task<std::string> embedMarkerPhotos(OrvaneUserDataKind kind, std::string sid, std::string data) const;

  // The data with every embedded photo of "pictures" stored in the folder and
  // replaced by its stored name ("pictures" written as a list), a staged
  // photo (stagedPhotoReference) moved in from its file; an entry whose
  // data is unreadable keeps its name when that is safe and is dropped
  // otherwise; the shots' "pictures" and "cover" follow renamed photos. Throws
  // MarkerPhotoFileError when a photo cannot be stored.
  QCoro::Task<std::string> extractMarkerPhotos(OrvaneUserDataKind kind, std::string sid, std::string data) const;

  // The same two on a marker object in place (which must outlive the task),
  // for callers that hold the JSON already; a marker without "pictures" is
  // left as it is. `sid` names the marker in log lines.
  QCoro::Task<> embedPhotosIn(nlohmann::ordered_json& marker, std::string sid) const;
  QCoro::Task<> extractPhotosIn(nlohmann::ordered_json& marker, std::string sid) const;

 private:
  std::filesystem::path folder() const;

  std::function<std::filesystem::path()> picturesFolder_;
};

// The two picture hooks of the user-data sync, on a codec over the marker
// pictures folder: a record's JSON text before it is uploaded (local photos
// embedded) and after it was downloaded (embedded photos written back).
QCoro::Task<std::string> embedMarkerPicturesForUpload(OrvaneUserDataKind kind, std::string sid, std::string data);
QCoro::Task<std::string> restoreMarkerPicturesAfterDownload(OrvaneUserDataKind kind, std::string sid,
                                                            std::string data);

}  // namespace orvane::user_data
