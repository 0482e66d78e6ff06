/*
 * Builds the text keys that tell placed models and their prepared forms apart. The keys nest:
 * modelPreparationKey hashes the text of preparationKeyText, which takes in the geometry key and
 * the marker's fields along with the user, the camera and the ground. Two inputs share a key only
 * when the parts written into it agree, so a value that affects the result has to be among them.
 * The order and form of the parts belong to the key too: changing either makes keys built earlier
 * stop matching.
 */
#include "viewfinder/models/placed_model_keys.h"

#include <QCryptographicHash>
#include <nlohmann/json.hpp>

namespace orvane::viewfinder {
namespace {

// A number as the keys write it: the shortest text that reads back exactly,
// with a decimal point ("45.0").
std::string numberText(double value) { return nlohmann::json(value).dump(); }

std::string boolText(bool value) { return value ? "true" : "false"; }

// An empty text becomes JSON null here, and the bare word null in the plain-text helper below.
nlohmann::json textOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }

std::string textOrNullText(const std::string& text) { return text.empty() ? "null" : text; }

}  // namespace

std::string modelSourceName(ModelSourceKind source) { return source == ModelSourceKind::parse ? "parse" : "local"; }

std::string sourceScopedId(ModelSourceKind source, const std::string& id) { return modelSourceName(source) + ":" + id; }

// The source goes in front so that equal ids from two sources stay apart, as in "parse:7" and
// "local:7". A marker without a source or an id has no label key.
std::optional<std::string> sceneLabelKey(std::optional<ModelSourceKind> source, const std::string& markerId) {
  if (!source || markerId.empty()) return std::nullopt;
  return sourceScopedId(*source, markerId);
}

std::string markerFieldsKey(const common::OnlineModelMarker& m) {
  // The order is fixed and every field has its place even when empty, so a value cannot slide into
  // its neighbour's position.
  const std::string fields[] = {textOrNullText(m.id),
                                m.name,
                                numberText(m.latitude),
                                numberText(m.longitude),
                                numberText(m.bottomHeight),
                                boolText(m.fromSeaLevel),
                                boolText(m.modelImported),
                                numberText(m.modelRotation),
                                textOrNullText(m.modelId),
                                textOrNullText(m.modelDigest),
                                std::to_string(m.modelVersion),
                                textOrNullText(m.modelTexture),
                                numberText(m.width),
                                numberText(m.height),
                                boolText(m.sizeCorrected),
                                std::to_string(m.iconId),
                                boolText(m.showInScene),
                                boolText(m.showName),
                                m.updatedAt ? std::to_string(m.updatedAt->millisecondsSinceEpoch()) : "null"};
  std::string key;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) key += '|';
    key += fields[i];
  }
  return key;
}

std::optional<double> groundUnderMarker(const common::OnlineModelMarker& marker,
                                        const PlacedModelSurroundings& surroundings) {
  // Heights measured from sea level do not depend on the terrain, so no ground is looked up for
  // them.
  if (marker.fromSeaLevel || !surroundings.grid) return std::nullopt;
  return surroundings.grid->elevationAt(marker.latitude, marker.longitude);
}

std::string modelGeometryCacheKey(const std::string& modelKey, const common::OnlineModelMarker& marker,
                                  const PlacedModelSurroundings& surroundings) {
  // Versions fall into two groups: 0 writes "v1", while 1 and 5 both write "v2" and so share a key
  // if all else is equal.
  std::string key = "v2:" + modelKey + ":" + marker.modelDigest + ":" + (marker.modelVersion < 1 ? "v1" : "v2") + ":" +
                    numberText(marker.latitude) + ":" + numberText(marker.longitude) + ":" +
                    numberText(marker.modelRotation) + ":" + numberText(marker.bottomHeight) + ":" +
                    boolText(marker.fromSeaLevel) + ":dem:" + surroundings.demSource;
  // Ground joins the key only for heights measured from it, with the camera's elevation used where
  // the grid gives none: 431.5 adds ":ground:431.5". A marker measured from sea level keeps its
  // key when the camera's elevation changes.
  if (!marker.fromSeaLevel) {
    key += ":ground:" + numberText(groundUnderMarker(marker, surroundings).value_or(surroundings.cameraElevation));
  }
  // Without a digest nothing in the key would show that the model's content changed, so the time
  // of the last update is added.
  if (marker.modelDigest.empty()) {
    key += ":revision:" + (marker.updatedAt ? std::to_string(marker.updatedAt->millisecondsSinceEpoch()) : "null");
  }
  // Width and height count only when the size is corrected, so editing them otherwise leaves the
  // key as it was. A size of 4 by 2.5 adds ":size:4.0x2.5".
  if (marker.sizeCorrected) key += ":size:" + numberText(marker.width) + "x" + numberText(marker.height);
  return key;
}

std::string preparationKeyText(const common::OnlineModelMarker& marker, const std::string& modelKey,
                               ModelSourceKind source, const PlacedModelSurroundings& surroundings) {
  const std::optional<double> ground = groundUnderMarker(marker, surroundings);
  // Written as a JSON array, texts are quoted and escaped, so the borders between parts stay clear
  // whatever a name contains. A missing user or ground is null, which differs from 0.
  const nlohmann::json list = {1,
                               2,
                               surroundings.userId ? nlohmann::json(*surroundings.userId) : nlohmann::json(),
                               modelSourceName(source),
                               modelGeometryCacheKey(modelKey, marker, surroundings),
                               markerFieldsKey(marker),
                               surroundings.cameraLatitude,
                               surroundings.cameraLongitude,
                               surroundings.eyeAltitude,
                               surroundings.cameraElevation,
                               ground ? nlohmann::json(*ground) : nlohmann::json(),
                               textOrNull(marker.modelTexture)};
  return list.dump();
}

std::string modelPreparationKey(const common::OnlineModelMarker& marker, const std::string& modelKey,
                                ModelSourceKind source, const PlacedModelSurroundings& surroundings) {
  const std::string text = preparationKeyText(marker, modelKey, source, surroundings);
  // SHA-256 turns a text of any length into 64 hexadecimal characters, so the key's size does not
  // grow with the marker's name or ids.
  return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace orvane::viewfinder
