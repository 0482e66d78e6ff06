/*
 * Checks the binary form of a PlacedMesh from both sides. sampleMesh and handWrittenSample
 * describe the same mesh, once as fields and once as bytes placed by hand through putAt, so
 * encoder and decoder are each held against the written table and not merely against each other.
 * The later tests start from these two and drop sections, shift the view or overwrite single
 * counts. A change to the layout has to be made in handWrittenSample too, or the byte-for-byte
 * test fails.
 */
#include "viewfinder/models/core/mesh_transfer_buffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "viewfinder/models/core/blob_bytes.h"

namespace orvane::viewfinder {
namespace {

// Writes `value`'s bytes, least significant first, at `offset`: the layout
// table by hand, independent of the encoder.
template <typename T>
void putAt(std::string& bytes, std::size_t offset, T value) {
  using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
  // bit_cast needs equal sizes, so a double goes through 64 bits and the 32-bit integers and
  // floats through 32. Shifting the bits gives the same bytes whatever the host's byte order.
  const U bits = std::bit_cast<U>(value);
  // Grows only when the value reaches past the end, so the helper can both append fields and patch
  // a finished buffer without changing its length.
  if (bytes.size() < offset + sizeof(U)) bytes.resize(offset + sizeof(U));
  for (std::size_t i = 0; i < sizeof(U); ++i) bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Two vertices, one textured face, six texture values and one edge.
PlacedMesh sampleMesh() {
  PlacedMesh mesh;
  mesh.latitudes = {46.5, -33.25};
  mesh.longitudes = {7.125, -70.0625};
  mesh.altitudes = {1234.5f, 0.1f};
  mesh.faces = {MeshFace{.a = 0,
                         .b = 1,
                         .c = 1,
                         .colour = 0x80BEB9AEu,
                         .specularColour = 0xFF102030u,
                         .shininess = 12.5f,
                         .refractionIndex = 1.33f,
                         .uvIndex = 0}};
  mesh.uvs = std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0.125f};
  mesh.edges = {MeshEdge{.a = 1, .b = 0, .colour = 0xFF00FF00u}};
  mesh.anchorLatitude = 46.4;
  mesh.anchorLongitude = -7.1;
  mesh.baseAltitude = 1200.25;
  return mesh;
}

std::string handWrittenSample() {
  std::string b;
  // The header takes 44 bytes: tag 7, the counts of vertices, faces, texture values and edges,
  // then three doubles. The texture count is in single floats, hence 6.
  putAt<std::int32_t>(b, 0, 7);
  putAt<std::int32_t>(b, 4, 2);
  putAt<std::int32_t>(b, 8, 1);
  putAt<std::int32_t>(b, 12, 6);
  putAt<std::int32_t>(b, 16, 1);
  putAt(b, 20, 1200.25);
  putAt(b, 28, 46.4);
  putAt(b, 36, -7.1);
  // With n = 2 vertices the arrays follow one another: latitudes at 44, longitudes at 44 + 8 n =
  // 60, altitudes as floats at 44 + 16 n = 76.
  putAt(b, 44, 46.5);
  putAt(b, 52, -33.25);
  putAt(b, 60, 7.125);
  putAt(b, 68, -70.0625);
  putAt(b, 76, 1234.5f);
  putAt(b, 80, 0.1f);
  // Face record at 44 + 20 n = 84: uvIndex before specularColour.
  putAt<std::int32_t>(b, 84, 0);
  putAt<std::int32_t>(b, 88, 1);
  putAt<std::int32_t>(b, 92, 1);
  putAt<std::uint32_t>(b, 96, 0x80BEB9AEu);
  putAt<std::int32_t>(b, 100, 0);
  putAt<std::uint32_t>(b, 104, 0xFF102030u);
  putAt(b, 108, 12.5f);
  putAt(b, 112, 1.33f);
  // The texture floats start after the one 32-byte face record: 84 + 32 = 116.
  const float uvs[] = {0, 0.25f, 0.5f, 0.75f, 1, 0.125f};
  for (std::size_t i = 0; i < 6; ++i) putAt(b, 116 + 4 * i, uvs[i]);
  // Edge record at 116 + 4 u = 140.
  putAt<std::int32_t>(b, 140, 1);
  putAt<std::int32_t>(b, 144, 0);
  putAt<std::uint32_t>(b, 148, 0xFF00FF00u);
  return b;
}

void expectSameBits(const PlacedMesh& a, const PlacedMesh& b) {
  EXPECT_EQ(encodeMeshTransferBuffer(a), encodeMeshTransferBuffer(b));
  ASSERT_EQ(a.altitudes.size(), b.altitudes.size());
  for (std::size_t i = 0; i < a.altitudes.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.altitudes[i]), std::bit_cast<std::uint32_t>(b.altitudes[i]));
  }
  // The layout holds only a count of texture values, so equal bytes alone would not tell an absent
  // list from an empty one.
  EXPECT_EQ(a.uvs.has_value(), b.uvs.has_value());
}

TEST(MeshTransferBuffer, TheEncoderWritesTheLayoutByteForByte) {
  const std::string bytes = encodeMeshTransferBuffer(sampleMesh());
  EXPECT_EQ(bytes.size(), 44u + 20 * 2 + 32 * 1 + 4 * 6 + 12 * 1);
  EXPECT_EQ(bytes, handWrittenSample());
}

TEST(MeshTransferBuffer, DecodingTheLayoutGivesBackEveryField) {
  // The temporary string lives only until the end of this statement, so the decoded mesh must not
  // refer back to its bytes.
  const auto mesh = decodeMeshTransferBuffer(blobView(handWrittenSample()));
  ASSERT_TRUE(mesh);
  const PlacedMesh want = sampleMesh();
  EXPECT_EQ(mesh->latitudes, want.latitudes);
  EXPECT_EQ(mesh->longitudes, want.longitudes);
  EXPECT_EQ(mesh->altitudes, want.altitudes);
  ASSERT_EQ(mesh->faces.size(), 1u);
  EXPECT_EQ(mesh->faces[0].colour, 0x80BEB9AEu);
  EXPECT_EQ(mesh->faces[0].specularColour, 0xFF102030u);
  EXPECT_EQ(mesh->faces[0].uvIndex, 0);
  EXPECT_EQ(mesh->faces[0].shininess, 12.5f);
  EXPECT_EQ(mesh->faces[0].refractionIndex, 1.33f);
  EXPECT_EQ(mesh->uvs, want.uvs);
  ASSERT_EQ(mesh->edges.size(), 1u);
  EXPECT_EQ(mesh->edges[0].a, 1);
  EXPECT_EQ(mesh->edges[0].colour, 0xFF00FF00u);
  EXPECT_EQ(mesh->anchorLatitude, 46.4);
  EXPECT_EQ(mesh->anchorLongitude, -7.1);
  EXPECT_EQ(mesh->baseAltitude, 1200.25);
  // Also covers what is not compared above, such as the corner indices of the face and the second
  // end of the edge.
  expectSameBits(*mesh, want);
}

TEST(MeshTransferBuffer, ABareMeshIsItsHeaderAndVertices) {
  PlacedMesh mesh = sampleMesh();
  mesh.faces.clear();
  mesh.uvs.reset();
  mesh.edges.clear();
  const std::string bytes = encodeMeshTransferBuffer(mesh);
  EXPECT_EQ(bytes.size(), 44u + 20 * 2);
  const auto back = decodeMeshTransferBuffer(blobView(bytes));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->faces.empty());
  EXPECT_TRUE(back->edges.empty());
  // A texture count of 0 comes back as no list at all, not as an empty one.
  EXPECT_FALSE(back->uvs);
  EXPECT_EQ(back->latitudes, mesh.latitudes);
}

TEST(MeshTransferBuffer, RespectsTheViewsOffsetIntoItsStorage) {
  // Three leading bytes shift every field, so a decoder that counted from the start of the
  // storage, or relied on aligned numbers, would fail here.
  const std::string stored = "xyz" + handWrittenSample();
  const auto back = decodeMeshTransferBuffer(blobView(stored).subspan(3));
  ASSERT_TRUE(back);
  expectSameBits(*back, sampleMesh());
}

TEST(MeshTransferBuffer, CorruptBuffersDecodeAsExpected) {
  const std::string good = handWrittenSample();
  struct Case {
    const char* what;
    std::string bytes;
    bool decodes;
    std::size_t faces;
  };
  const auto with = [&](std::size_t offset, std::int32_t value) {
    std::string b = good;
    putAt(b, offset, value);
    return b;
  };
  // The sample has 152 bytes. A negative vertex count is refused, while a negative face count
  // means none: with -5 faces the texture values take bytes 84 to 108 and the edge 108 to 120,
  // leaving 32 unread. Two edges would need 164 bytes. The huge counts also test the size
  // arithmetic: 20 · 2^30 wrapped to 32 bits is 0 and would seem to fit.
  const Case cases[] = {
      {"the sample", good, true, 1},
      {"tag 8", with(0, 8), false, 0},
      {"tag 7 in the wrong byte order", with(0, 0x07000000), false, 0},
      {"empty", std::string(), false, 0},
      {"the header alone, cut in its anchor", good.substr(0, 40), false, 0},
      {"one byte short of the last edge record", good.substr(0, good.size() - 1), false, 0},
      {"trailing bytes", good + "extra", true, 1},
      {"a negative vertex count", with(4, -1), false, 0},
      {"a vertex count past the end", with(4, 1 << 30), false, 0},
      // Without faces the texture values and the edge are read from the face
      // bytes, and what is left over is ignored.
      {"a negative face count", with(8, -5), true, 0},
      {"a face count past the end", with(8, 0x7FFFFFFF), false, 0},
      {"an edge count past the end", with(16, 2), false, 0},
      {"a texture count past the end", with(12, 0x7FFFFFFF), false, 0},
  };
  for (const Case& c : cases) {
    const auto mesh = decodeMeshTransferBuffer(blobView(c.bytes));
    EXPECT_EQ(mesh.has_value(), c.decodes) << c.what;
    if (mesh) EXPECT_EQ(mesh->faces.size(), c.faces) << c.what;
  }
}

TEST(MeshTransferBuffer, ANegativeOrZeroCountGivesNoItems) {
  PlacedMesh mesh = sampleMesh();
  mesh.faces.clear();
  mesh.uvs.reset();
  mesh.edges.clear();
  for (const std::int32_t count : {0, -1, -100}) {
    std::string bytes = encodeMeshTransferBuffer(mesh);
    // Offsets 8, 12 and 16 are the face, texture and edge counts; the vertex count at 4 stays 2,
    // so the buffer still has exactly the length it needs.
    putAt(bytes, 8, count);
    putAt(bytes, 12, count);
    putAt(bytes, 16, count);
    const auto back = decodeMeshTransferBuffer(blobView(bytes));
    ASSERT_TRUE(back) << count;
    EXPECT_TRUE(back->faces.empty());
    EXPECT_FALSE(back->uvs);
    EXPECT_TRUE(back->edges.empty());
  }
}

}  // namespace
}  // namespace orvane::viewfinder
