/*
 * Writes a placed mesh as a flat byte string and reads it back, both sides walking the same
 * sequence of header, vertex arrays, face records, texture values and edge records. The layout has
 * no offsets or separators: each section is found only by the counts in the header, so a change of
 * order or width in one function must be made in the other. The decoder tests counts against the
 * bytes before it allocates, and gives out a mesh only once every read has succeeded.
 */
#include "viewfinder/models/core/mesh_transfer_buffer.h"

#include "viewfinder/models/core/blob_bytes.h"

namespace orvane::viewfinder {
namespace {

// Eight 4-byte fields per face and three per edge; these sizes must follow the fields written in
// the loops of the encoder.
constexpr std::size_t kFaceRecordBytes = 32;
constexpr std::size_t kEdgeRecordBytes = 12;

std::int32_t count32(std::size_t count) { return static_cast<std::int32_t>(count); }

// A count read from the buffer as a number of items; 0 for 0 or below.
std::size_t itemCount(std::int32_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

}  // namespace

std::string encodeMeshTransferBuffer(const PlacedMesh& mesh) {
  // The latitudes alone define the vertex count; surplus longitudes or altitudes are not written.
  const std::size_t n = mesh.latitudes.size();
  // A present but empty `uvs` also writes 0, so it comes back from the decoder as none.
  const std::size_t u = mesh.uvs ? mesh.uvs->size() : 0;
  BlobWriter out;
  // The 44 header bytes are five 4-byte integers and three 8-byte doubles; the 20 bytes per vertex
  // are two doubles and one float.
  out.result().reserve(44 + 20 * n + kFaceRecordBytes * mesh.faces.size() + 4 * u +
                       kEdgeRecordBytes * mesh.edges.size());
  out.int32(kMeshTransferBufferTag);
  out.int32(count32(n));
  out.int32(count32(mesh.faces.size()));
  out.int32(count32(u));
  out.int32(count32(mesh.edges.size()));
  out.float64(mesh.baseAltitude);
  out.float64(mesh.anchorLatitude);
  out.float64(mesh.anchorLongitude);
  // The three vertex arrays have one value per vertex; a shorter one is
  // padded so that the counts written always describe the bytes.
  for (std::size_t i = 0; i < n; ++i) out.float64(mesh.latitudes[i]);
  for (std::size_t i = 0; i < n; ++i) out.float64(i < mesh.longitudes.size() ? mesh.longitudes[i] : 0.0);
  for (std::size_t i = 0; i < n; ++i) out.float32(i < mesh.altitudes.size() ? mesh.altitudes[i] : 0.0f);
  for (const MeshFace& face : mesh.faces) {
    out.int32(face.a);
    out.int32(face.b);
    out.int32(face.c);
    out.uint32(face.colour);
    out.int32(face.uvIndex);
    out.uint32(face.specularColour);
    out.float32(face.shininess);
    out.float32(face.refractionIndex);
  }
  if (mesh.uvs) {
    for (const float value : *mesh.uvs) out.float32(value);
  }
  for (const MeshEdge& edge : mesh.edges) {
    out.int32(edge.a);
    out.int32(edge.b);
    out.uint32(edge.colour);
  }
  return std::move(out.result());
}

std::optional<PlacedMesh> decodeMeshTransferBuffer(std::span<const std::byte> bytes) {
  BlobReader in(bytes);
  // A failed read yields an empty optional, which compares unequal to the tag, so an empty buffer
  // leaves here as well.
  if (in.int32() != kMeshTransferBufferTag) return std::nullopt;
  const auto n = in.int32();
  const auto f = in.int32();
  const auto u = in.int32();
  const auto s = in.int32();
  PlacedMesh mesh;
  mesh.baseAltitude = in.float64().value_or(0);
  mesh.anchorLatitude = in.float64().value_or(0);
  mesh.anchorLongitude = in.float64().value_or(0);
  // The counts may only be dereferenced after failed() has ruled out a short header, so the order
  // of the two conditions matters. The zeros from value_or never reach a caller, because a failed
  // read ends here.
  if (in.failed() || *n < 0) return std::nullopt;
  const std::size_t vertices = itemCount(*n);
  const std::size_t faces = itemCount(*f);
  const std::size_t values = itemCount(*u);
  const std::size_t edges = itemCount(*s);
  // Checked before reserving, so that a count a corrupt buffer claims never
  // allocates more than the bytes could hold.
  if (!in.fits(vertices, 20) || !in.fits(faces, kFaceRecordBytes)) return std::nullopt;
  mesh.latitudes.resize(vertices);
  mesh.longitudes.resize(vertices);
  mesh.altitudes.resize(vertices);
  in.fill(std::span(mesh.latitudes));
  in.fill(std::span(mesh.longitudes));
  in.fill(std::span(mesh.altitudes));
  mesh.faces.resize(faces);
  // Fields are read in two blocks, integers and then floats, and so must stay in the order the
  // encoder writes them.
  for (MeshFace& face : mesh.faces) {
    // The record's order: a, b, c, colour, uvIndex, specularColour, then
    // the two floats.
    std::int32_t ints[6];
    float floats[2];
    in.fill(std::span(ints));
    in.fill(std::span(floats));
    face.a = ints[0];
    face.b = ints[1];
    face.c = ints[2];
    // The colour was read as signed; the cast restores the same 32 bits, so -1 becomes 0xFFFFFFFF.
    face.colour = static_cast<std::uint32_t>(ints[3]);
    face.uvIndex = ints[4];
    face.specularColour = static_cast<std::uint32_t>(ints[5]);
    face.shininess = floats[0];
    face.refractionIndex = floats[1];
  }
  if (values > 0) {
    // Texture values and edges are tested only here, once the sections before them have been
    // consumed.
    if (!in.fits(values, 4)) return std::nullopt;
    mesh.uvs.emplace(values);
    in.fill(std::span(*mesh.uvs));
  }
  if (!in.fits(edges, kEdgeRecordBytes)) return std::nullopt;
  mesh.edges.resize(edges);
  for (MeshEdge& edge : mesh.edges) {
    std::int32_t ints[3];
    in.fill(std::span(ints));
    edge.a = ints[0];
    edge.b = ints[1];
    edge.colour = static_cast<std::uint32_t>(ints[2]);
  }
  // The fills above are not checked one by one; this test catches a read past the end in any of
  // them. Vertices and faces may each fit on their own and still be too long together.
  if (in.failed()) return std::nullopt;
  return mesh;
}

}  // namespace orvane::viewfinder
