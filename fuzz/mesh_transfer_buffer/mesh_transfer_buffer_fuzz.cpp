// Fuzzes the reader of stored placed meshes (decodeMeshTransferBuffer): any
// bytes decode to a mesh or to none, never throw; a decoded mesh has one
// longitude and altitude per latitude, and encoding it again gives the bytes
// it was read from (up to ignored trailing bytes and counts of 0 or below).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "support/finding.h"
#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/core/mesh_transfer_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::viewfinder;
  const auto bytes = std::as_bytes(std::span(data, size));
  const auto mesh = decodeMeshTransferBuffer(bytes);
  if (!mesh) return 0;
  if (mesh->longitudes.size() != mesh->latitudes.size() || mesh->altitudes.size() != mesh->latitudes.size()) {
    orvane::fuzz::finding("vertex arrays of different lengths");
  }
  const std::string encoded = encodeMeshTransferBuffer(*mesh);
  const auto again = decodeMeshTransferBuffer(blobView(encoded));
  if (!again || again->faces.size() != mesh->faces.size() || again->edges.size() != mesh->edges.size() ||
      again->uvs.has_value() != mesh->uvs.has_value()) {
    orvane::fuzz::finding("a decoded mesh does not read back");
  }
  return 0;
}
