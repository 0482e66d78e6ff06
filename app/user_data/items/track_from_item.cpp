/*
 * Decodes a compact JSON track document into a StoredTrack. Small typed readers take the pointer
 * that present() returns and throw WrongType on a mismatch, which decodeTrackDocument turns into
 * an empty result. The asynchronous entry runs this same decoding in the background on strings it
 * owns.
 */
#include "user_data/items/track_from_item.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/json_parse.h"
#include "common/markers/model_text.h"
#include "platform/core/async.h"
#include "user_data/store/document_values.h"
#include "user_data/tracks/core/track_compact_samples.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

// A value of the wrong type somewhere in the document: the whole track is dropped.
struct WrongType {};

// Absent and null both give a null pointer, so the readers treat them alike. The pointer refers
// into `object` and is valid only as long as that lives.
const Json* present(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<double> realAt(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_number()) throw WrongType{};
  const double real = value->get<double>();
  if (!std::isfinite(real)) throw WrongType{};
  return real;
}

std::optional<std::int64_t> integerAt(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_number()) throw WrongType{};
  // A number that documentInteger does not take as an integer drops the track just like a text
  // would.
  const auto integer = documentInteger(*value);
  if (!integer) throw WrongType{};
  return integer;
}

std::optional<std::string> textAt(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw WrongType{};
  return value->get<std::string>();
}

// Never throws, unlike the other readers: 1 or "true" simply reads as false.
bool isTrue(const Json* value) { return value && value->is_boolean() && value->get<bool>(); }

// `count` is the number of enumerators, counted from 0. With 3, an index of 2 is cast while 3 or
// -1 gives the fallback; a value that is no number still throws.
template <typename Enum>
Enum enumAt(const Json* value, Enum fallback, int count) {
  const auto index = integerAt(value);
  if (!index || *index < 0 || *index >= count) return fallback;
  return static_cast<Enum>(*index);
}

StoredTrack readTrack(std::string_view sid, const Json& document) {
  StoredTrack stored;
  Track& track = stored.track;
  track.id = std::string(sid);
  // A missing list leaves the track without samples and is no error.
  if (const Json* samples = present(document, "s")) {
    if (!samples->is_array()) throw WrongType{};
    for (const auto& sample : *samples) {
      if (auto point = decodeTrackSample(sample)) track.samples.push_back(*point);
    }
  }
  const auto start = integerAt(present(document, "os"));
  const auto end = integerAt(present(document, "oe"));
  if (!start || !end) throw WrongType{};
  track.recordedStart = *start;
  track.recordedEnd = *end;
  track.title = textAt(present(document, "t")).value_or("Track");
  track.subtitle = textAt(present(document, "sub"));
  track.kind = enumAt(present(document, "k"), TrackKind::flight, 3);
  track.stage = integerAt(present(document, "g"));
  track.separationSeconds = realAt(present(document, "sep"));
  track.timeMode = enumAt(present(document, "tm"), TrackTimeMode::absolute, 3);
  track.overrideStart = integerAt(present(document, "so"));
  track.durationMicroseconds = integerAt(present(document, "du"));
  track.type = textAt(present(document, "a"));
  track.length = realAt(present(document, "l"));
  track.visible = isTrue(present(document, "vis"));
  // The document's own count wins and may differ from the samples held. Without it, a list of 5
  // with 2 skipped gives 3.
  track.sampleCount = integerAt(present(document, "n")).value_or(static_cast<std::int64_t>(track.samples.size()));
  track.importedAt = integerAt(present(document, "ia")).value_or(track.recordedStart);
  track.source = textAt(present(document, "src"));
  track.readOnly = isTrue(present(document, "ro"));
  // A region model of another type is ignored instead of dropping the track. Model text, digest
  // and region flag are set together and must stay in step.
  if (const Json* region = present(document, "regionModel"); region && region->is_string()) {
    stored.regionModel = region->get<std::string>();
    track.regionDigest = common::modelTextMd5(*stored.regionModel);
    track.isRegion = true;
  }
  track.regionFillColor = integerAt(present(document, "regionFillColor"));
  return stored;
}

}  // namespace

std::optional<StoredTrack> decodeTrackDocument(std::string_view sid, std::string_view data) {
  const Json document = base::parseJsonOrDiscarded<Json>(data);
  // Text that does not parse arrives as a discarded value, which is no object either.
  if (!document.is_object()) return std::nullopt;
  try {
    return readTrack(sid, document);
  } catch (const WrongType&) {
    return std::nullopt;
  }
}

QCoro::Task<std::optional<StoredTrack>> trackFromItem(UserDataItem item) {
  // The closure owns both strings, so the views passed to decodeTrackDocument stay valid for the
  // whole background call.
  auto decode = [sid = std::move(item.sid), data = std::move(item.data)] { return decodeTrackDocument(sid, data); };
  co_return co_await platform::runInBackground(std::move(decode));
}

}  // namespace orvane::user_data
