/*
 * Converts the pictures of marker JSON between local file names and photos carried inside the
 * text. Embedding reads local files, has them prepared in workers and writes the list back as one
 * text. Extracting checks carried or staged photos in workers, stores them in the pictures folder
 * and writes a list of names, which the shots' own lists then follow. The text methods parse, call
 * the matching method on the JSON object and dump the result; the free functions at the end go
 * through codecs that use the default folder.
 */
#include "user_data/plans/marker_photo_codec.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/safe_file_name.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/core/staged_photo_reference.h"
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
  // Each name is looked up once in the map of original names, so a renamed result is not renamed
  // again; non-text and empty entries are left out of the rebuilt list.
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
  // Answering data itself keeps the text byte for byte; dumping the parsed object could change its
  // spacing.
  if (!marker.contains("pictures")) co_return data;
  // marker lives in this coroutine's frame, so the reference handed over stays valid until the
  // awaited task ends.
  auto embedding = embedPhotosIn(marker, sid);
  co_await std::move(embedding);
  co_return marker.dump();
}

QCoro::Task<> MarkerPhotoCodec::embedPhotosIn(Ordered& marker, std::string sid) const {
  const auto pictures = marker.find("pictures");
  if (pictures == marker.end()) co_return;
  std::vector<std::string> items = pictureReferences(*pictures);
  const fs::path pictureFolder = folder();
  // One worker per photo, all started before the first is awaited.
  std::vector<std::pair<std::size_t, QCoro::Task<std::optional<std::string>>>> preparing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    // The name check comes before the path is built, so an entry that fails it is not looked up on
    // disk and stays as it is.
    if (isEmbeddedFileText(item) || isRemotePictureReference(item) || !base::isSafeFileName(item)) continue;
    std::optional<std::string> bytes = readFile(pictureFolder / fs::u8path(item));
    if (!bytes) continue;
    // The index is kept because skipped entries make the task list shorter than items: with a
    // remote reference first and a local photo second, the only task carries index 1.
    preparing.emplace_back(
        i, platform::runInBackground([source = std::move(*bytes)] { return preparePhotoForEmbedding(source); }));
  }
  for (auto& [index, task] : preparing) {
    const std::optional<std::string> prepared = co_await std::move(task);
    std::string& item = items[index];
    if (prepared) {
      item = embeddedFileText(item, *prepared);
    } else {
      platform::logLine("[marker-photos] " + sid + ": photo " + item + " does not decode; it stays a name");
    }
  }
  marker["pictures"] = joinedLines(items);
}

QCoro::Task<std::string> MarkerPhotoCodec::extractMarkerPhotos(OrvaneUserDataKind kind, std::string sid,
                                                               std::string data) const {
  if (kind != OrvaneUserDataKind::marker) co_return data;
  Ordered marker = markerObject(data);
  if (!marker.contains("pictures")) co_return data;
  auto extracting = extractPhotosIn(marker, sid);
  co_await std::move(extracting);
  co_return marker.dump();
}

QCoro::Task<> MarkerPhotoCodec::extractPhotosIn(Ordered& marker, std::string sid) const {
  const auto pictures = marker.find("pictures");
  if (pictures == marker.end()) co_return;
  // The entries as they stand, a photo an import staged as its file.
  std::vector<std::variant<std::string, StagedPhoto>> items;
  if (pictures->is_array()) {
    for (const Ordered& item : *pictures) {
      if (std::optional<StagedPhoto> staged = stagedPhotoOf(item)) {
        items.emplace_back(std::move(*staged));
      } else if (std::optional<std::string> text = pictureReferenceOf(item)) {
        items.emplace_back(std::move(*text));
      }
    }
  } else {
    for (std::string& text : pictureReferences(*pictures)) items.emplace_back(std::move(text));
  }
  const fs::path pictureFolder = folder();
  // First every entry is read and its image check started in a worker of its
  // own; then the photos are stored one after another, in the list's order.
  struct Entry {
    std::optional<std::string> kept;  // the text that stays in the list, if any
    std::optional<EmbeddedPhoto> photo;
    std::optional<StagedPhoto> staged;
    // Set exactly when photo or staged is set, so the storing loop can dereference it for those
    // entries.
    std::optional<QCoro::Task<bool>> check;
  };
  std::vector<Entry> entries;
  entries.reserve(items.size());
  for (auto& source : items) {
    Entry entry;
    if (auto* staged = std::get_if<StagedPhoto>(&source)) {
      // The path is copied for the worker because the staged photo is moved into the entry next. A
      // file that cannot be read counts as no image, so its name stays in the list.
      entry.check = platform::runInBackground([file = staged->file] {
        const std::optional<std::string> bytes = readFile(file);
        return bytes && isDecodableImage(*bytes);
      });
      entry.staged = std::move(*staged);
      entries.push_back(std::move(entry));
      continue;
    }
    const std::string& item = std::get<std::string>(source);
    if (!isEmbeddedFileText(item)) {
      entry.kept = item;
    } else {
      try {
        entry.photo = parseEmbeddedPhoto(item);
      } catch (const EmbeddedFileFormatError& error) {
        // When this answers no name, the entry adds nothing to the list.
        entry.kept = embeddedEntryName(item);
        platform::logLine("[marker-photos] " + sid + ": " + error.what() +
                          (entry.kept ? "; keeping the name " + *entry.kept : "; dropped"));
      }
      // An embedded text without data carries only a name, so it is kept as an ordinary entry and
      // not checked as an image.
      if (entry.photo && entry.photo->bytes.empty()) {
        entry.kept = entry.photo->name;
        entry.photo.reset();
      }
      if (entry.photo) {
        entry.check = platform::runInBackground([bytes = entry.photo->bytes] { return isDecodableImage(bytes); });
      }
    }
    entries.push_back(std::move(entry));
  }
  Ordered stored = Ordered::array();
  std::map<std::string, std::string> renamed;
  std::exception_ptr failure;
  // Storing one at a time lets a second photo of the same name see the first one's file: the same
  // photo shares it, another gets a digest name.
  for (Entry& entry : entries) {
    if (!entry.photo && !entry.staged) {
      if (entry.kept) stored.push_back(*entry.kept);
      continue;
    }
    const bool image = co_await std::move(*entry.check);
    entry.check.reset();
    if (failure) continue;  // only the workers still running are awaited
    const std::string& name = entry.photo ? entry.photo->name : entry.staged->name;
    if (!image) {
      platform::logLine("[marker-photos] " + sid + ": Embedded marker photo is not a valid image; keeping the name " +
                        name);
      stored.push_back(name);
      continue;
    }
    try {
      // The photo is passed as a copy because name refers into the entry and is needed again after
      // the await.
      auto storing = entry.photo ? storeCheckedEmbeddedPhoto(pictureFolder, *entry.photo)
                                 : storeStagedPhoto(pictureFolder, *entry.staged);
      std::string storedName = co_await std::move(storing);
      // If a.jpg was taken and the photo went to a_0123456789ab.jpg, shots naming a.jpg are
      // pointed there; for a repeated name the last one stored counts.
      renamed[name] = storedName;
      stored.push_back(std::move(storedName));
    } catch (...) {
      // Held instead of thrown at once, since leaving the loop would abandon checks still running;
      // later photos are awaited but not stored.
      failure = std::current_exception();
    }
  }
  // A photo that cannot be stored fails the marker, once no worker is left running.
  if (failure) std::rethrow_exception(failure);
  // The marker is changed only after the whole loop succeeded, so on failure it keeps its old
  // pictures, though files already stored stay in the folder.
  marker["pictures"] = std::move(stored);
  renameShotPictures(marker, renamed);
}

QCoro::Task<std::string> embedMarkerPicturesForUpload(OrvaneUserDataKind kind, std::string sid, std::string data) {
  // One shared codec is enough because it looks the folder up on each call and keeps nothing
  // between calls; being static, it also outlives the task that uses it.
  static const MarkerPhotoCodec codec;
  co_return co_await codec.embedMarkerPhotos(kind, std::move(sid), std::move(data));
}

QCoro::Task<std::string> restoreMarkerPicturesAfterDownload(OrvaneUserDataKind kind, std::string sid,
                                                            std::string data) {
  static const MarkerPhotoCodec codec;
  co_return co_await codec.extractMarkerPhotos(kind, std::move(sid), std::move(data));
}

}  // namespace orvane::user_data
