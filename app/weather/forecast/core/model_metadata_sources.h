#pragma once

#include <map>
#include <string>

namespace orvane::weather {

// The forecast-service host that serves a model's metadata document.
enum class OmMetaHost { forecast, ensemble, marine };

// Where a forecast model's run times are filed: the metadata id of its
// "/data/<id>/static/meta.json" document and the host that serves it.
struct ModelMetadataSource {
  std::string metadataId;
  OmMetaHost host = OmMetaHost::forecast;
  friend bool operator==(const ModelMetadataSource&, const ModelMetadataSource&) = default;
};

// By model id: the 14 named models of the model table.
const std::map<std::string, ModelMetadataSource, std::less<>>& modelMetadataSources();

}  // namespace orvane::weather
