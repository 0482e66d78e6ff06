// Fuzzes the readers of shared plan documents (".ruv" files from other
// people) and of embedded file texts (photos and textures inside marker JSON,
// also from the cloud sync): the document's shell and marker points, every
// marker's picture references and embedded photos and textures. Only the
// readers' own format errors may be thrown; a photo that reads has a safe
// name and writes back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/safe_file_name.h"
#include "support/finding.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/core/shared_plan_document.h"

namespace {

using orvane::fuzz::finding;
using namespace orvane::user_data;

void readEmbedded(const std::string& text) {
  try {
    if (const auto photo = parseEmbeddedPhoto(text)) {
      if (!orvane::base::isSafeFileName(photo->name)) finding("an embedded photo with an unsafe name");
      if (!photo->bytes.empty() && parseEmbeddedPhoto(embeddedFileText(photo->name, photo->bytes)) != photo) {
        finding("an embedded photo does not write back to itself");
      }
    }
  } catch (const EmbeddedFileFormatError&) {
    if (const auto name = embeddedEntryName(text); name && !orvane::base::isSafeFileName(*name)) {
      finding("an unreadable entry keeps an unsafe name");
    }
  }
  try {
    const EmbeddedTexture texture = parseEmbeddedTexture(text);
    if (texture.bytes.empty()) finding("a texture without bytes was read");
    if (!orvane::base::isSafeFileName(texture.name)) finding("a texture with an unsafe name");
  } catch (const EmbeddedFileFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readEmbedded(text);
  const nlohmann::ordered_json plan = orvane::base::parseJsonOrDiscarded<nlohmann::ordered_json>(text);
  const nlohmann::ordered_json document = sharedPlanDocumentShell(plan);
  if (!document.empty() && (!document["map"].is_object() || !document["tools"].is_object())) {
    finding("a document without object sections");
  }
  if (document.contains("tools")) {
    documentCameraPoint(document["tools"]);
    documentScenePoint(document["tools"]);
  }
  const nlohmann::ordered_json* markers = nullptr;
  if (plan.is_object() && plan.contains("map") && plan["map"].is_object() && plan["map"].contains("markers")) {
    markers = &plan["map"]["markers"];
  }
  if (markers && markers->is_array()) {
    for (const auto& entry : *markers) {
      if (!entry.is_object()) continue;
      if (const auto pictures = entry.find("pictures"); pictures != entry.end()) {
        for (const std::string& reference : pictureReferences(*pictures)) {
          if (reference.empty()) finding("an empty picture reference");
          readEmbedded(reference);
        }
      }
      if (const auto texture = entry.find("modelTextureData"); texture != entry.end() && texture->is_string()) {
        readEmbedded(texture->get<std::string>());
      }
      DocumentMarkerSource source;
      source.data = orvane::base::parseJson(entry.dump());
      documentMarkerFields(source);
    }
  }
  return 0;
}
