/*
 * Carries marker photos and model textures between files on disk and the text of a shared plan
 * document. On the way out, documentMarkerEntry builds the fields, lets the codec embed the photos
 * and passes the entry to embedModelTexture. On the way in, materializeMarkerEntry has the codec
 * extract the photos and then stores the texture through storeEmbeddedTexture. In both directions
 * texture bytes must decode as an image, which is checked in the background, before they are used.
 * An unusable texture is left out of an outgoing entry but makes an incoming one fail.
 */
#include "user_data/plans/plan_file_embedder.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/json_parse.h"
#include "base/safe_file_name.h"
#include "base/text_trim.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/plans/core/shared_plan_document.h"
#include "user_data/plans/embedded_photo_preparation.h"
#include "user_data/plans/embedded_photo_store.h"
#include "user_data/plans/plan_export.h"
#include "user_data/plans/ports.h"
#include "user_data/store/item_position.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using Ordered = nlohmann::ordered_json;

constexpr unsigned char kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Binary mode keeps the bytes unchanged on every platform. An empty file gives an empty string,
// not nullopt, so callers must test for both.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The length test comes first so that the loop cannot read past a short text. The cast matters
// where char is signed: byte 137 would otherwise read as -119 and never match.
bool startsWithPngSignature(const std::string& bytes) {
  if (bytes.size() < 8) return false;
  for (std::size_t i = 0; i < 8; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != kPngSignature[i]) return false;
  }
  return true;
}

}  // namespace

PlanFileEmbedder::PlanFileEmbedder(MarkerPhotoCodec codec, std::function<fs::path()> texturesFolder)
    : codec_(std::move(codec)), texturesFolder_(std::move(texturesFolder)) {}

// Asked anew on each use, so a port filled after construction still counts. Nullopt means no
// folder is known, and each caller decides what that means for it.
std::optional<fs::path> PlanFileEmbedder::texturesFolder() const {
  if (texturesFolder_) return texturesFolder_();
  const auto folder = sharedPlanFilesPort.get().modelTexturesDirectory;
  if (!folder) return std::nullopt;
  return folder();
}

QCoro::Task<Ordered> PlanFileEmbedder::documentMarkerEntry(UserDataItem row) const {
  nlohmann::json data = base::parseJsonOrDiscarded(row.data);
  // A row whose data is not a JSON object still yields an entry, made from its title, icon and
  // position.
  if (!data.is_object()) data = nlohmann::json::object();
  DocumentMarkerSource source{.data = data, .rowTitle = row.title};
  if (row.iconId) source.rowIcon = static_cast<int>(*row.iconId);
  if (const auto position = readItemPosition(row, data)) source.position = *position;
  const Ordered fields = documentMarkerFields(source);
  auto embedding = codec_.embedMarkerPhotos(OrvaneUserDataKind::marker, row.sid, fields.dump());
  const std::string embedded = co_await std::move(embedding);
  Ordered entry = base::parseJsonOrDiscarded<Ordered>(embedded);
  const std::optional<fs::path> folder = texturesFolder();
  if (!folder) {
    // The entry keeps its "modelTexture" name and only lacks the bytes. Entries that name no
    // texture are not worth a log line.
    if (entry.contains("modelTexture")) platform::logLine("[plan-document] model textures are not available; " + row.sid + " goes without its texture");
    co_return entry;
  }
  auto texturing = embedModelTexture(std::move(entry), *folder);
  co_return co_await std::move(texturing);
}

QCoro::Task<Ordered> PlanFileEmbedder::materializeMarkerEntry(Ordered entry, std::string sid) const {
  auto extracting = codec_.extractMarkerPhotos(OrvaneUserDataKind::marker, sid, entry.dump());
  const std::string extracted = co_await std::move(extracting);
  Ordered result = base::parseJsonOrDiscarded<Ordered>(extracted);
  if (!result.is_object()) throw EmbeddedFileFormatError("Marker data is not a JSON object");
  const auto data = result.find("modelTextureData");
  // Without an embedded texture the entry is complete here, and any "modelTexture" it came with
  // stays as it is.
  if (data == result.end() || !data->is_string() || !isEmbeddedFileText(data->get_ref<const std::string&>())) {
    co_return result;
  }
  const EmbeddedTexture texture = parseEmbeddedTexture(data->get_ref<const std::string&>());
  // The worker gets its own copy of the bytes, so it does not depend on this coroutine's frame.
  auto checking = platform::runInBackground([bytes = texture.bytes] { return isDecodableImage(bytes); });
  const bool image = co_await std::move(checking);
  if (!image) throw EmbeddedFileFormatError("Embedded model texture is not an image");
  const std::optional<fs::path> folder = texturesFolder();
  // Unlike the outgoing direction this throws: the bytes have nowhere to go, and the entry would
  // name a texture that was not stored.
  if (!folder) throw PlanExportUnavailable("Storing model textures");
  // Replaces the received name with the one the file has here. ordered_json keeps its members in a
  // vector, so adding a key may invalidate `data`, which must not be used after this.
  result["modelTexture"] = storeEmbeddedTexture(*folder, texture);
  co_return result;
}

QCoro::Task<Ordered> embedModelTexture(Ordered entry, fs::path folder) {
  const auto field = entry.find("modelTexture");
  if (field == entry.end() || !field->is_string()) co_return entry;
  const std::string name = field->get<std::string>();
  // The name comes from the entry and is joined to the folder below; with std::filesystem an
  // absolute path on the right would replace the folder entirely.
  if (!base::isSafeFileName(name)) co_return entry;
  std::optional<std::string> bytes = readFile(folder / fs::u8path(name));
  // A missing, unreadable or empty file is passed over without a log line.
  if (!bytes || bytes->empty()) co_return entry;
  auto checking = platform::runInBackground([copy = *bytes] { return isDecodableImage(copy); });
  const bool image = co_await std::move(checking);
  if (!image) {
    platform::logLine("[plan-document] texture " + name + " is not an image; left out");
    co_return entry;
  }
  entry["modelTextureData"] = embeddedFileText(name, *bytes);
  co_return entry;
}

// The name depends only on the bytes, so the same texture arriving twice is written once and
// shared. A PNG's name is 32 hex digits plus ".png", 36 characters in all.
std::string storeEmbeddedTexture(const fs::path& folder, const EmbeddedTexture& texture) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArray::fromRawData(texture.bytes.data(), static_cast<qsizetype>(texture.bytes.size())),
      QCryptographicHash::Md5);
  const std::string name = digest.toHex().toStdString() + (startsWithPngSignature(texture.bytes) ? ".png" : ".jpg");
  const fs::path target = folder / name;
  std::error_code error;
  // With an error_code the check does not throw; if it fails it answers false, and the write is
  // tried anyway.
  if (fs::exists(target, error)) return name;
  // Through a temporary file: a half-written file would stand for these bytes by its name.
  writeFileAtomically(target, texture.bytes);
  return name;
}

}  // namespace orvane::user_data
