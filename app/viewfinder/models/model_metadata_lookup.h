#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"

namespace orvane::viewfinder {

// The cloud function that answers model metadata, and how many ids one call asks for.
inline constexpr const char* kModelMetadataFunction = "orvaneReadModelMetadata";
inline constexpr std::size_t kModelMetadataBatch = 40;
// The metadata keys asked of class "Model" where the backend lacks the function.
inline constexpr const char* kModelMetadataKeys =
    "objectId,md5,type,version,updatedAt,vertexCount,normalCount,textureCount,faceCount,lineCount";

// The metadata of the models by id ("objectId", "md5", "type", "version",
// "updatedAt" and the geometry counts, as the backend gives them): a map from
// model id to its metadata object; ids the backend does not answer are
// absent. The cleaned ids (cleanModelIds) are asked in batches of 40 through
// the function, each batch falling back to the class query when the backend
// does not know the function. Any other failure of a batch ends the lookup
// with that error (ModelGatewayError, HttpError).
QCoro::Task<common::BackendJson> readModelMetadata(common::BackendRestClient client, std::vector<std::string> ids);

// The metadata of the models whose text has this MD5: one query of class
// "Model" with {"md5": md5}, the keys of kModelMetadataKeys and at most 100
// results; a map from model id to metadata. The fallback of the model search
// where the backend lacks its function; fails as queryModelClass does.
QCoro::Task<common::BackendJson> fetchLegacyModelMetadataByMd5(common::BackendRestClient client, std::string md5);

}  // namespace orvane::viewfinder
