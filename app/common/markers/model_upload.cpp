/*
 * Links a marker's 3D model to a stored backend object and puts its texture on the backend. The
 * readers, the MD5 search and the text measurer are functions looked up in markersUserDataPort at
 * each call, and an unset one throws. Searching, ensuring and uploading run in inner coroutines
 * whose public wrappers add withMarkerPublishErrors, while fetchModelRecord logs its failures and
 * answers none. A texture upload can change the model text and with it the MD5, so it has to come
 * before ensureModelObject if the stored object is to hold the final text.
 */
#include "common/markers/model_upload.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/model_text.h"
#include "common/markers/ports.h"
#include "base/text_trim.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline markers {
namespace {

using namespace std::chrono_literals;

// Applies to one search; ensureModel may run two in a row, so its searches can take up to 60 s
// together.
constexpr std::chrono::milliseconds kMd5SearchLimit = 30s;
constexpr std::chrono::milliseconds kModelRecordLimit = 30s;

// Changes only ASCII letters, so the bytes of multi-byte UTF-8 characters stay as they are.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return text;
}

// A missing field and one that is not a string both give an empty text, so callers need only test
// for empty.
std::string textOf(const BackendJson& record, const char* key) {
  const auto field = record.find(key);
  return field != record.end() && field->is_string() ? field->get<std::string>() : std::string();
}

// A model's "version": a number, or a text holding an integer; 0 otherwise.
double versionOf(const BackendJson& record) {
  const auto field = record.find("version");
  if (field == record.end()) return 0;
  if (field->is_number()) return field->get<double>();
  if (!field->is_string()) return 0;
  const std::string_view text = base::trimmedText(field->get_ref<const std::string&>());
  long long value = 0;
  // The whole trimmed text has to be consumed: " 2 " gives 2, while "2.5" and "2x" stop early and
  // give 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? static_cast<double>(value) : 0;
}

std::string_view modelType(const MarkerPublishSnapshot& snapshot) { return snapshot.modelImported ? "obj" : "obj-ex"; }

// Only the text is lowered, so the suffix must be passed in lower case.
bool endsWithIgnoringCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && lowerCase(text.substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

// The missing reader is reported by a throw inside the try block, so it ends like a time-out or a
// failed lookup: logged, with none as the answer.
QCoro::Task<std::optional<BackendJson>> fetchModelRecord(BackendRestClient client, std::string modelId) {
  try {
    const auto reader = markersUserDataPort.get().readModelMetadata;
    if (!reader) throw std::runtime_error("the model metadata reader is not available");
    // A copy, because modelId is needed again to find the entry in the answer.
    std::vector<std::string> ids(1, modelId);
    QCoro::Task<BackendJson> lookup = reader(std::move(client), std::move(ids));
    const BackendJson answer = co_await platform::withTimeout(std::move(lookup), kModelRecordLimit);
    const auto entry = answer.find(modelId);
    if (entry == answer.end() || !entry->is_object()) co_return std::nullopt;
    BackendJson record;
    record["objectId"] = modelId;
    // Runs after objectId is set, so an "objectId" field in the entry itself replaces the id asked
    // for.
    for (auto field = entry->begin(); field != entry->end(); ++field) record[field.key()] = field.value();
    co_return record;
  } catch (...) {
    platform::logLine("[backend] reading a model record failed: " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

bool modelMatchesSnapshot(const BackendJson& record, const MarkerPublishSnapshot& snapshot,
                          const std::string& modelText, bool acceptMissingType) {
  const std::string type = textOf(record, "type");
  // A missing type that is accepted does not end the check; a script's version is still compared
  // below.
  if (type.empty() ? !acceptMissingType : type != modelType(snapshot)) return false;
  if (snapshot.modelImported || isKmlGeometryText(modelText)) return true;
  const double version = versionOf(record);
  // A record without a version reads as 0 and fits a script that keeps its origin; the 2 that
  // ensureModel writes fits one that skips it. A value between, such as 0.5, fits neither.
  return snapshot.modelSkipOrigin ? version >= 1 : version <= 0;
}

std::optional<std::string> readModelTextureBytes(const std::string& fileName) {
  if (fileName.empty() || fileName.starts_with("https://")) return std::nullopt;
  const auto reader = markersUserDataPort.get().readModelTexture;
  // Thrown outside the try block, so an unset reader reaches the caller, unlike a failed read,
  // which is logged and gives none.
  if (!reader) throw std::runtime_error("reading model textures is not available");
  try {
    return reader(fileName);
  } catch (...) {
    platform::logLine("[models] reading a texture failed: " + platform::describeError(std::current_exception()));
  }
  return std::nullopt;
}

namespace {

QCoro::Task<std::optional<BackendJson>> findByMd5(BackendRestClient client, std::string md5,
                                                  MarkerPublishSnapshot snapshot, std::string modelText) {
  const auto search = markersUserDataPort.get().searchModelsByMd5;
  if (!search) throw std::runtime_error("the model search by MD5 is not available");
  QCoro::Task<BackendJson> rowsTask = search(client, std::move(md5));
  const BackendJson rows = co_await platform::withTimeout(std::move(rowsTask), kMd5SearchLimit);
  if (!rows.is_array()) co_return std::nullopt;
  for (const auto& row : rows) {
    // Only a row naming its object can be linked.
    if (!row.is_object() || textOf(row, "objectId").empty()) continue;
    if (modelMatchesSnapshot(row, snapshot, modelText, false)) co_return row;
  }
  co_return std::nullopt;
}

// Goes from the cheapest answer to the dearest: the record already at hand, then a search for each
// MD5, then a new object. The flag in the result is true for a reused object and false for a
// created one.
QCoro::Task<PublishedModelRef> ensureModel(BackendRestClient client, MarkerPublishSnapshot snapshot,
                                           std::string modelText, std::optional<BackendJson> existing) {
  // A text saved with or without a final line break is the same model.
  const std::vector<std::string> candidates = {modelTextMd5(modelText), modelTextMd5(modelText + "\n")};

  bool existingHashMatches = false;
  if (existing && existing->is_object() && !textOf(*existing, "objectId").empty()) {
    // modelTextMd5 gives lower-case digits, so the stored value is lowered before comparing; a
    // record without an MD5 gives an empty text and matches neither candidate.
    const std::string storedMd5 = lowerCase(textOf(*existing, "md5"));
    // Stays true even if the kind then turns out not to fit, and is passed on, inverted, to the
    // measurer below.
    existingHashMatches = std::find(candidates.begin(), candidates.end(), storedMd5) != candidates.end();
    if (existingHashMatches && modelMatchesSnapshot(*existing, snapshot, modelText, true)) {
      co_return PublishedModelRef{textOf(*existing, "objectId"), true};
    }
  }

  // The exact text is searched first. A search that throws ends the whole call, so a new object is
  // created only after both searches have answered without a fit.
  for (const auto& md5 : candidates) {
    const std::optional<BackendJson> found = co_await findByMd5(client, md5, snapshot, modelText);
    if (found) co_return PublishedModelRef{textOf(*found, "objectId"), true};
  }

  const auto measurer = markersUserDataPort.get().measureModelText;
  if (!measurer) throw std::runtime_error("measuring model texts is not available");
  const ModelTextMeasure measure = measurer(modelText, !existingHashMatches);

  BackendJson model;
  // The front candidate is the hash of the text exactly as stored in "model", without the added
  // line break.
  model["md5"] = candidates.front();
  model["model"] = modelText;
  model["type"] = modelType(snapshot);
  model["vertexCount"] = measure.vertexCount;
  model["normalCount"] = 0;
  model["textureCount"] = 0;
  model["faceCount"] = measure.faceCount;
  model["lineCount"] = 0;
  // Written only for scripts that skip their origin; for other scripts the absent field reads as 0
  // in versionOf, which is what modelMatchesSnapshot expects of them.
  if (!snapshot.modelImported && snapshot.modelSkipOrigin) model["version"] = 2;
  const std::string objectId = co_await client.createBackendObject(std::string("Model"), std::move(model));
  co_return PublishedModelRef{objectId, false};
}

QCoro::Task<std::string> uploadTextureIfNeeded(BackendRestClient client, MarkerPublishSnapshot snapshot,
                                               std::string modelText) {
  if (!snapshot.modelImported || modelText.empty()) co_return modelText;
  if (findTextureUrlInModel(modelText) || !mentionsTexture(modelText)) co_return modelText;
  // A snapshot without a texture name gives an empty name, for which no bytes are read, so the
  // text comes back unchanged.
  const std::string fileName = snapshot.modelTexture.value_or("");
  const std::optional<std::string> bytes = readModelTextureBytes(fileName);
  if (!bytes) co_return modelText;

  // The ending decides both the upload name and the content type, in any letter case: "roof.PNG"
  // goes up as image/png.
  const bool png = endsWithIgnoringCase(fileName, ".png");
  std::string uploadName = png ? "model_texture.png" : "model_texture.jpg";
  std::string contentType = png ? "image/png" : "image/jpeg";
  const BackendJson file = co_await client.uploadBackendFile(std::move(uploadName), *bytes, std::move(contentType));
  const auto url = file.find("url");
  // Checked before the text is touched, so a reply without a usable URL never gets written into
  // the model.
  if (url == file.end() || !url->is_string() || !isBackendFileUrl(url->get<std::string>())) {
    throw MarkerPublishError(MarkerPublishErrorKind::serverNoObjectId, "File");
  }
  co_return injectTextureUrl(modelText, url->get<std::string>());
}

}  // namespace

// Not a coroutine itself: it moves its arguments into the inner one, which takes them by value and
// so owns them while it is suspended. The two wrappers below work the same way.
QCoro::Task<std::optional<BackendJson>> findModelByMd5(BackendRestClient client, std::string md5,
                                                       MarkerPublishSnapshot snapshot, std::string modelText) {
  return withMarkerPublishErrors(
      findByMd5(std::move(client), std::move(md5), std::move(snapshot), std::move(modelText)));
}

QCoro::Task<PublishedModelRef> ensureModelObject(BackendRestClient client, MarkerPublishSnapshot snapshot,
                                                 std::string modelText, std::optional<BackendJson> existing) {
  return withMarkerPublishErrors(
      ensureModel(std::move(client), std::move(snapshot), std::move(modelText), std::move(existing)));
}

QCoro::Task<std::string> uploadModelTextureIfNeeded(BackendRestClient client, MarkerPublishSnapshot snapshot,
                                                    std::string modelText) {
  return withMarkerPublishErrors(uploadTextureIfNeeded(std::move(client), std::move(snapshot), std::move(modelText)));
}

}  // namespace orvane::common::markers
