#include "user_data/plans/marker_photo_codec.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/safe_file_name.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/embedded_photo_preparation.h"
#include "user_data/plans/embedded_photo_store.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;

Ordered markerObject(const std::string& data) {
  Ordered object = base::parseJsonOrDiscarded<Ordered>(data);
  if (!object.is_object()) throw EmbeddedFileFormatError("Marker data is not a JSON object");
  return object;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string joinedLines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += '\n';
    text += item;
  }
  return text;
}

// The shots' photo lists and covers after renamed photos.
void renameShotPictures(Ordered& marker, const std::map<std::string, std::string>& renamed) {
  const auto shots = marker.find("shots");
  if (shots == marker.end() || !shots->is_array()) return;
  for (Ordered& shot : *shots) {
    if (!shot.is_object()) continue;
    const auto pictures = shot.find("pictures");
    if (pictures == shot.end() || !pictures->is_array()) continue;
    Ordered names = Ordered::array();
    for (const Ordered& item : *pictures) {
      if (!item.is_string()) continue;
      const std::string& name = item.get_ref<const std::string&>();
      if (name.empty()) continue;
      const auto found = renamed.find(name);
      names.push_back(found == renamed.end() ? name : found->second);
    }
    *pictures = std::move(names);
    if (const auto cover = shot.find("cover"); cover != shot.end() && cover->is_string()) {
      if (const auto found = renamed.find(cover->get<std::string>()); found != renamed.end()) *cover = found->second;
    }
  }
}

}  // namespace

MarkerPhotoCodec::MarkerPhotoCodec(std::function<fs::path()> picturesFolder)
    : picturesFolder_(std::move(picturesFolder)) {}

fs::path MarkerPhotoCodec::folder() const { return picturesFolder_ ? picturesFolder_() : markerPicturesDirectory(); }

QCoro::Task<std::string> MarkerPhotoCodec::embedMarkerPhotos(OrvaneUserDataKind kind, std::string sid,
                                                             std::string data) const {
  if (kind != OrvaneUserDataKind::marker) co_return data;
  Ordered marker = markerObject(data);
  const auto pictures = marker.find("pictures");
  if (pictures == marker.end()) co_return data;
  std::vector<std::string> items = pictureReferences(*pictures);
  const fs::path pictureFolder = folder();
  for (std::string& item : items) {
    if (isEmbeddedFileText(item) || isRemotePictureReference(item) || !base::isSafeFileName(item)) continue;
    std::optional<std::string> bytes = readFile(pictureFolder / fs::u8path(item));
    if (!bytes) continue;
    auto preparing = platform::runInBackground([source = std::move(*bytes)] { return preparePhotoForEmbedding(source); });
    const std::optional<std::string> prepared = co_await std::move(preparing);
    if (prepared) {
      item = embeddedFileText(item, *prepared);
    } else {
      platform::logLine("[marker-photos] " + sid + ": photo " + item + " does not decode; it stays a name");
    }
  }
  marker["pictures"] = joinedLines(items);
  co_return marker.dump();
}

QCoro::Task<std::string> MarkerPhotoCodec::extractMarkerPhotos(OrvaneUserDataKind kind, std::string sid,
                                                               std::string data) const {
  if (kind != OrvaneUserDataKind::marker) co_return data;
  Ordered marker = markerObject(data);
  const auto pictures = marker.find("pictures");
  if (pictures == marker.end()) co_return data;
  const std::vector<std::string> items = pictureReferences(*pictures);
  const fs::path pictureFolder = folder();
  Ordered stored = Ordered::array();
  std::map<std::string, std::string> renamed;
  for (const std::string& item : items) {
    if (!isEmbeddedFileText(item)) {
      stored.push_back(item);
      continue;
    }
    std::optional<EmbeddedPhoto> photo;
    try {
      photo = parseEmbeddedPhoto(item);
    } catch (const EmbeddedFileFormatError& error) {
      const std::optional<std::string> name = embeddedEntryName(item);
      platform::logLine("[marker-photos] " + sid + ": " + error.what() + (name ? "; keeping the name " + *name : "; dropped"));
      if (name) stored.push_back(*name);
      continue;
    }
    if (photo->bytes.empty()) {
      stored.push_back(photo->name);
      continue;
    }
    try {
      auto storing = storeEmbeddedPhoto(pictureFolder, *photo);
      std::string name = co_await std::move(storing);
      renamed[photo->name] = name;
      stored.push_back(std::move(name));
    } catch (const EmbeddedFileFormatError& error) {
      platform::logLine("[marker-photos] " + sid + ": " + error.what() + "; keeping the name " + photo->name);
      stored.push_back(photo->name);
    }
  }
  marker["pictures"] = std::move(stored);
  renameShotPictures(marker, renamed);
  co_return marker.dump();
}

}  // namespace orvane::user_data
