/*
 * Gathers what a shared marker entry needs. Stored rows are loaded by sid, each row is turned into
 * a share source, and a finished entry can then have its photos and model texture written into it
 * as Base64 text. The steps share no state, and a missing row, unreadable file or malformed data
 * shortens the result instead of raising an error here.
 */
#include "map/selection/marker_share_sources.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include "base/json_parse.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/store/item_position.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

// The file's bytes as Base64; none when the name is not a plain file name of
// the folder or the file cannot be read.
std::optional<std::string> base64Of(const std::filesystem::path& folder, const std::string& name) {
  // Checked before the join, because an absolute name would replace the folder in the path's
  // operator/ and ".." would climb out of it.
  if (!user_data::isSafeMarkerPictureName(name)) return std::nullopt;
  QFile file(QString::fromStdString((folder / name).string()));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // An empty file gives an empty text, not none, so its entry ends right after the last colon.
  return file.readAll().toBase64().toStdString();
}

}  // namespace

MarkerShareSource markerShareSourceOf(const user_data::UserDataItem& item) {
  nlohmann::json data = base::parseJsonOrDiscarded(item.data);
  // Data that does not parse, or parses to an array or a scalar, counts as an object without
  // values.
  if (!data.is_object()) data = nlohmann::json::object();
  int iconId = 0;
  // The row's own icon wins over the one in its data; with neither, or with a non-integer such as
  // "5" in the data, the icon is 0.
  if (item.iconId) {
    iconId = static_cast<int>(*item.iconId);
  } else if (const auto icon = data.find("icon"); icon != data.end() && icon->is_number_integer()) {
    iconId = icon->get<int>();
  }
  return {item.title.value_or(""), data, user_data::readItemPosition(item, data), iconId};
}

// The sids are taken by value so that they live in the coroutine's frame while it waits for the
// store. A sid given twice gives its row twice.
QCoro::Task<std::vector<user_data::UserDataItem>> loadMarkerShareItems(std::vector<std::string> sids) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  std::vector<user_data::UserDataItem> items;
  for (const std::string& sid : sids) {
    std::optional<user_data::UserDataItem> item =
        user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::marker, sid);
    if (item && !item->deleted) items.push_back(std::move(*item));
  }
  co_return items;
}

nlohmann::ordered_json embedMarkerFiles(nlohmann::ordered_json entry, const std::filesystem::path& picturesFolder,
                                        const std::optional<std::filesystem::path>& texturesFolder) {
  if (const auto pictures = entry.find("pictures"); pictures != entry.end() && pictures->is_array()) {
    for (nlohmann::ordered_json& picture : *pictures) {
      if (!picture.is_string()) continue;
      const std::string name = picture.get<std::string>();
      // Already embedded, so embedding an entry a second time does not wrap its pictures again.
      if (name.rfind("EMBED:", 0) == 0) continue;
      // A file "a.jpg" holding the bytes abc becomes "EMBED:a.jpg:YWJj".
      if (const auto data = base64Of(picturesFolder, name)) picture = "EMBED:" + name + ":" + *data;
    }
  }
  if (const auto texture = entry.find("modelTexture"); texturesFolder && texture != entry.end() && texture->is_string()) {
    // Copied out first: adding a key to an ordered_json can move its members and invalidate the
    // iterator.
    const std::string name = texture->get<std::string>();
    if (const auto data = base64Of(*texturesFolder, name)) entry["modelTextureData"] = "EMBED:" + name + ":" + *data;
  }
  return entry;
}

}  // namespace orvane::map
