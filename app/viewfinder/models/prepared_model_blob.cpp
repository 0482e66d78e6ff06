/*
 * Turns a model instance into one self-contained run of bytes and back. Encoding writes the tag, a
 * JSON header with the single values, then nine length-prefixed arrays; decoding reads them in the
 * same order, so a change to the order or an item type on one side needs the same change on the
 * other. Reading an array checks only that its length is possible, and a second step compares its
 * item count with the header's triangle count. The instance is handed out only after every check
 * has passed.
 */
#include "viewfinder/models/prepared_model_blob.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "viewfinder/models/core/blob_bytes.h"

namespace orvane::viewfinder {
namespace {

// Indexed by the numeric value of the cull mode in both directions, so the order has to follow the
// enumerators. The blob itself stores the name, not the number.
constexpr const char* kCullNames[] = {"none", "backFaces", "largeFaces"};

// NaN and infinity have no JSON form, so they are written as null like a missing value.
nlohmann::json optionalNumber(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? nlohmann::json(*value) : nlohmann::json();
}

// A null pointer writes length −1 and an empty vector writes 0, which the reader keeps apart.
// `put` has to write exactly sizeof(T) bytes per item, or the length would not match the data.
template <typename T, typename Put>
void writeArray(BlobWriter& out, const std::vector<T>* values, Put put) {
  if (!values) {
    out.int32(-1);
    return;
  }
  out.int32(static_cast<std::int32_t>(values->size() * sizeof(T)));
  for (const T& value : *values) (out.*put)(value);
}

// An array read back: none for length −1; a failed read for any other
// negative length, a length that is no whole number of items or one past
// the end.
template <typename T>
struct ReadArray {
  // Tells a failed read from an absent array, since `values` is empty in both cases.
  bool ok = true;
  std::optional<std::vector<T>> values;
};

template <typename T>
ReadArray<T> readArray(BlobReader& in) {
  const std::optional<std::int32_t> length = in.int32();
  if (!length || *length < -1) return {.ok = false};
  if (*length == -1) return {};
  // For float64 items a length of 20 fails, as 20 % 8 is 4, while 24 gives three items. The
  // comparison with the remaining bytes comes before the allocation, so a corrupt length cannot
  // ask for more memory than the blob's own size.
  if (*length % static_cast<std::int32_t>(sizeof(T)) != 0 || static_cast<std::size_t>(*length) > in.remaining()) {
    return {.ok = false};
  }
  std::vector<T> values(static_cast<std::size_t>(*length) / sizeof(T));
  in.fill(std::span(values));
  return {.values = std::move(values)};
}

// The array, which must hold `count` items; an absent one is empty when it
// may be absent.
template <typename T>
bool takeArray(ReadArray<T>& read, std::size_t count, bool optional, std::vector<T>& into) {
  if (!read.ok) return false;
  if (!read.values) return optional;
  if (read.values->size() != count) return false;
  into = std::move(*read.values);
  return true;
}

// The field itself is required: at() throws when it is missing, and only an explicit null gives
// none.
std::optional<double> numberOrNull(const nlohmann::json& header, const char* name) {
  const auto& value = header.at(name);
  if (value.is_null()) return std::nullopt;
  return value.get<double>();
}

std::shared_ptr<ModelInstance> decode(std::span<const std::byte> bytes, const std::optional<QImage>& texture) {
  BlobReader in(bytes);
  // An empty optional also differs from the tag, so a blob too short to hold one is rejected here
  // as well.
  if (in.int32() != kPreparedModelBlobTag) return nullptr;
  const std::optional<std::int32_t> headerLength = in.int32();
  if (!headerLength || *headerLength < 0) return nullptr;
  const auto headerBytes = in.take(static_cast<std::size_t>(*headerLength));
  if (!headerBytes) return nullptr;
  const nlohmann::json header = base::parseJsonOrDiscarded(
      std::string_view(reinterpret_cast<const char*>(headerBytes->data()), headerBytes->size()));
  if (!header.is_object()) return nullptr;

  auto model = std::make_shared<ModelInstance>();
  const std::int64_t triangles = header.at("triangles").get<std::int64_t>();
  // Tested before the cast, which would turn −1 into a huge count.
  if (triangles < 0) return nullptr;
  const auto count = static_cast<std::size_t>(triangles);
  model->distance = header.at("distance").get<double>();
  model->name = header.at("name").get<std::string>();
  // Undoes the encoder's null for an unknown bearing, which the instance holds as NaN.
  model->bearing = numberOrNull(header, "bearing").value_or(std::numeric_limits<double>::quiet_NaN());
  model->anchorAltitude = numberOrNull(header, "base");
  model->selfShadowing = header.at("shadows").get<bool>();
  const auto& source = header.at("source");
  if (!source.is_null()) {
    const std::string name = source.get<std::string>();
    if (name != "local" && name != "parse") return nullptr;
    model->modelSource = name == "parse" ? ModelSourceKind::parse : ModelSourceKind::local;
  }
  const std::string kind = header.at("kind").get<std::string>();
  if (kind != "model" && kind != "osm") return nullptr;
  model->kind = kind == "osm" ? BuildingSource::osm : BuildingSource::model;
  model->markerId = header.at("id").get<std::string>();
  model->anchorLatitude = numberOrNull(header, "lat");
  model->anchorLongitude = numberOrNull(header, "lon");
  const std::string cull = header.at("cull").get<std::string>();
  // `cull` is a std::string, so the names are compared by their characters, not by pointer.
  const auto known = std::find(std::begin(kCullNames), std::end(kCullNames), cull);
  if (known == std::end(kCullNames)) return nullptr;
  model->cullMode = static_cast<BuildingBackfaceCullMode>(known - std::begin(kCullNames));
  model->opacity = header.at("opacity").get<double>();

  auto vertices = readArray<double>(in);
  auto base = readArray<std::uint32_t>(in);
  auto specular = readArray<std::uint32_t>(in);
  auto shininess = readArray<float>(in);
  auto refraction = readArray<float>(in);
  auto textureCoordinates = readArray<double>(in);
  auto linePositions = readArray<double>(in);
  auto lineColours = readArray<std::uint32_t>(in);
  auto eye = readArray<double>(in);
  // Checked once after all nine reads. Bytes left over mean that the blob and this layout
  // disagree.
  if (in.failed() || in.remaining() != 0) return nullptr;
  // A count too large for the bytes has already failed on its array.
  if (!takeArray(vertices, 9 * count, false, model->vertices) || !takeArray(base, count, false, model->baseColours) ||
      !takeArray(specular, count, true, model->specularColours) ||
      !takeArray(shininess, count, true, model->shininess) ||
      !takeArray(refraction, count, true, model->refractionIndices)) {
    return nullptr;
  }
  // The image is attached only along with coordinates; one given for a blob without them is
  // ignored. Two triangles need 6 * 2 = 12 numbers.
  if (textureCoordinates.values) {
    // Coordinates without their image would draw the drape in their place.
    if (!texture || texture->isNull()) return nullptr;
    if (!takeArray(textureCoordinates, 6 * count, false, model->textureCoordinates)) return nullptr;
    model->texture = texture;
  } else if (!textureCoordinates.ok) {
    // Without this branch a failed read would pass for a model that has no texture.
    return nullptr;
  }
  if (!linePositions.ok || !lineColours.ok) return nullptr;
  if (linePositions.values) model->linePositions = std::move(*linePositions.values);
  if (lineColours.values) model->lineColours = std::move(*lineColours.values);
  // Lines are independent of the triangle count, so they are checked against each other: 12
  // positions need 2 colours, and two absent arrays agree as 0 and 0.
  if (model->linePositions.size() % 6 != 0 || model->lineColours.size() != model->linePositions.size() / 6) {
    return nullptr;
  }
  std::vector<double> viewEye;
  if (!takeArray(eye, 3, false, viewEye)) return nullptr;
  model->viewEye = {viewEye[0], viewEye[1], viewEye[2]};
  // Comes last, when the fields and arrays read from the blob are in place.
  initModelInstance(*model);
  return model;
}

}  // namespace

// One triangle without lines, texture or shiny-surface arrays takes 136 bytes after the header:
// nine lengths (36), corners (72), one colour (4) and the eye (24).
std::string encodePreparedModelBlob(const ModelInstance& model) {
  const nlohmann::json header = {
      {"triangles", model.triangleCount()},
      {"distance", model.distance},
      {"name", model.name},
      {"bearing", optionalNumber(model.bearing)},
      {"base", optionalNumber(model.anchorAltitude)},
      {"shadows", model.selfShadowing},
      {"source", model.modelSource ? nlohmann::json(model.modelSource == ModelSourceKind::parse ? "parse" : "local")
                                   : nlohmann::json()},
      {"kind", model.kind == BuildingSource::osm ? "osm" : "model"},
      {"id", model.markerId},
      {"lat", optionalNumber(model.anchorLatitude)},
      {"lon", optionalNumber(model.anchorLongitude)},
      {"cull", kCullNames[static_cast<int>(model.cullMode)]},
      {"opacity", model.opacity},
  };
  // Replacement of invalid UTF-8 in a name, so the header always reads back.
  const std::string headerText = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  BlobWriter out;
  out.int32(kPreparedModelBlobTag);
  // Measured on the dumped text, since replacing invalid UTF-8 can change the number of bytes.
  out.int32(static_cast<std::int32_t>(headerText.size()));
  out.bytes(headerText);
  // Maps an empty vector to null and so to length −1. This matters because the decoder accepts a
  // missing shiny-surface array but not an empty one beside a non-zero triangle count.
  const auto optional = [](const auto& values) { return values.empty() ? nullptr : &values; };
  writeArray(out, &model.vertices, &BlobWriter::float64);
  writeArray(out, &model.baseColours, &BlobWriter::uint32);
  writeArray(out, optional(model.specularColours), &BlobWriter::uint32);
  writeArray(out, optional(model.shininess), &BlobWriter::float32);
  writeArray(out, optional(model.refractionIndices), &BlobWriter::float32);
  // hasOwnTexture() decides here, not whether coordinates exist, because the decoder refuses
  // coordinates that come without an image.
  writeArray(out, model.hasOwnTexture() ? &model.textureCoordinates : nullptr, &BlobWriter::float64);
  writeArray(out, &model.linePositions, &BlobWriter::float64);
  writeArray(out, &model.lineColours, &BlobWriter::uint32);
  const std::vector<double> eye = {model.viewEye.east, model.viewEye.north, model.viewEye.up};
  writeArray(out, &eye, &BlobWriter::float64);
  return std::move(out.result());
}

// `decode` reads header fields with at() and get() and leaves their exceptions to this wrapper, so
// it has to be called through here.
std::shared_ptr<ModelInstance> decodePreparedModelBlob(std::span<const std::byte> bytes,
                                                       const std::optional<QImage>& texture) {
  try {
    return decode(bytes, texture);
  } catch (const nlohmann::json::exception&) {
    // A header field missing or of another type.
    return nullptr;
  }
}

}  // namespace orvane::viewfinder
