/*
 * Checks the way from a loaded scene to OBJ text and texture files, first piece by piece and then
 * through convertUsdz(). That function gets the scene from a SceneLoader, gathers its nodes into
 * one mesh with numbered materials, sets the mesh on the ground and writes it out. Loading, file
 * reading and PNG encoding are passed in as functions, so the tests replace them and touch no
 * files. Broken index or vertex data reads as 0 or is dropped; only a scene without a usable mesh,
 * or a failing loader, ends in an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/diffuse_contents.h"
#include "host/core/geometry_reading.h"
#include "host/core/mesh_build.h"
#include "host/core/obj_text.h"
#include "host/core/usdz_conversion.h"
#include "host/usdz_scene_fixtures.h"

namespace orvane::host {
namespace {

using namespace orvane::host::testing;
using Faces = std::vector<std::vector<std::uint32_t>>;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Searching backwards from position 0 can match only at the start, which makes rfind() a "starts
// with" test.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : linesOf(text)) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

// The root is captured by value, so the loader stays valid after the caller's node is gone. The
// path is ignored.
SceneLoader loaderOf(SceneNode root) {
  return [root](const std::string&) { return root; };
}

// Readers that answer a fixed texture for every path and none otherwise.
ContentReaders fileReaders() {
  ContentReaders readers;
  // The bytes of a file are the letters of its path, so a test can see which file was read. The
  // URL reader and the encoder stay unset.
  readers.readFile = [](const std::string& path) -> std::optional<Bytes> {
    if (path == "missing.png") return std::nullopt;
    return Bytes(path.begin(), path.end());
  };
  return readers;
}

TEST(UsdzNumberTextTest, Table) {
  // Six decimals, with trailing zeros and a bare point cut off and no exponent: 0.1234567 gives
  // 0.123457. A zero of either sign is "0", but a tiny negative number that rounds to zero keeps
  // its sign and gives "-0".
  const std::vector<std::pair<double, std::string>> table = {
      {0.0, "0"}, {-0.0, "0"}, {1.5, "1.5"}, {2.0, "2"}, {-0.0000001, "-0"},
      {10.0, "10"}, {0.1234567, "0.123457"}, {-3.25, "-3.25"}, {1e6, "1000000"},
  };
  for (const auto& [value, text] : table) EXPECT_EQ(fmt(value), text) << value;
}

TEST(UsdzObjectNameTest, WhiteSpaceIsTrimmedAndRunsBecomeOneUnderscore) {
  // White space is cut at both ends and each inner run becomes one underscore; a name with nothing
  // left gets the default. The literal with the no-break space is split because "b" would
  // otherwise be read as another digit of the hex escape.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"garden  chair ", "garden_chair"},
      {"\t old \n barn\r\n", "old_barn"},
      {"tree", "tree"},
      {"a\xC2\xA0" "b", "a_b"},  // no-break space
      {"", "OrvaneVivizModel"},
      {" \n\t ", "OrvaneVivizModel"},
  };
  for (const auto& [name, cleaned] : table) EXPECT_EQ(cleanObjName(name), cleaned) << name;
}

TEST(UsdzIndexTest, WidthsAndShortData) {
  // The fields are type, primitive count, bytes per index and data. The value 200 checks that a
  // byte is read unsigned, and index 3, past the data, reads 0.
  const GeometryElement bytes{PrimitiveType::triangles, 1, 1, {7, 200, 9}};
  EXPECT_EQ(readIndex(bytes, 0), 7u);
  EXPECT_EQ(readIndex(bytes, 1), 200u);
  EXPECT_EQ(readIndex(bytes, 3), 0u);
  const GeometryElement shorts{PrimitiveType::triangles, 1, 2, bytesOf<std::uint16_t>({513, 65535})};
  // Read as signed, 65535 would turn negative and then into a huge index.
  EXPECT_EQ(readIndex(shorts, 1), 65535u);
  EXPECT_EQ(readIndex(shorts, 2), 0u);
  GeometryElement ints{PrimitiveType::triangles, 1, 4, bytesOf<std::uint32_t>({70000, 4000000000u})};
  EXPECT_EQ(readIndex(ints, 1), 4000000000u);
  // An index is read whole or not at all: the three bytes left would give a wrong number, so it
  // reads 0, while the index before it is untouched.
  ints.data.pop_back();  // the second index lacks its last byte
  EXPECT_EQ(readIndex(ints, 1), 0u);
  EXPECT_EQ(readIndex(ints, 0), 70000u);
  // Wider indices read their first 32 bits.
  const GeometryElement wide{PrimitiveType::triangles, 1, 8, bytesOf<std::uint64_t>({5, 6})};
  // The values are stored in the machine's byte order, so this relies on the low half of a 64-bit
  // value coming first.
  EXPECT_EQ(readIndex(wide, 1), 6u);
  EXPECT_EQ(readIndex(wide, 2), 0u);
  // A width of 3 reads 4 bytes: the last index, whose fourth byte is past
  // the data, reads 0.
  const GeometryElement three{PrimitiveType::triangles, 1, 3, {1, 0, 0, 0, 5, 0}};
  EXPECT_EQ(readIndex(three, 0), 1u);
  EXPECT_EQ(readIndex(three, 1), 0u);
  const GeometryElement none{PrimitiveType::triangles, 1, 0, {1, 2, 3, 4}};
  // With width 0 the answer is 0, although there are bytes to read.
  EXPECT_EQ(readIndex(none, 0), 0u);
  // The largest index times 4 overflows size_t. The wrapped offset must not be taken for one
  // inside the data.
  EXPECT_EQ(readIndex(ints, std::numeric_limits<std::size_t>::max()), 0u);
}

TEST(UsdzFacesTest, TrianglesAndStrips) {
  EXPECT_EQ(readFaces(triangles({0, 1, 2, 2, 1, 3})), (Faces{{0, 1, 2}, {2, 1, 3}}));
  // Short data reads as index 0.
  EXPECT_EQ(readFaces(element(PrimitiveType::triangles, 2, {4, 5, 6, 7})), (Faces{{4, 5, 6}, {7, 0, 0}}));

  // Five indices: three faces, every second with its first two corners swapped.
  EXPECT_EQ(readFaces(element(PrimitiveType::triangleStrip, 3, {10, 11, 12, 13, 14})),
            (Faces{{10, 11, 12}, {12, 11, 13}, {12, 13, 14}}));
  // The strip reads no further than its data, nor than its primitive count.
  EXPECT_EQ(readFaces(element(PrimitiveType::triangleStrip, 9, {1, 2, 3, 4})), (Faces{{1, 2, 3}, {3, 2, 4}}));
  // The data would allow two faces, but the count says one.
  EXPECT_EQ(readFaces(element(PrimitiveType::triangleStrip, 1, {1, 2, 3, 4})), (Faces{{1, 2, 3}}));
  // A strip of n faces needs n + 2 indices, so two indices give no face at all.
  EXPECT_TRUE(readFaces(element(PrimitiveType::triangleStrip, 5, {1, 2})).empty());
}

// A group is its corner count followed by that many indices, all in one list. A wrong count leaves
// no way to find the next group, so reading stops there: the triangle 9, 10, 11 after the count of
// 2 is not read, though it would be valid.
TEST(UsdzFacesTest, PolygonGroups) {
  // A quad and a triangle, then a count of 2 stops reading.
  EXPECT_EQ(readFaces(element(PrimitiveType::polygon, 3, {4, 0, 1, 2, 3, 3, 4, 5, 6, 2, 7, 8, 3, 9, 10, 11})),
            (Faces{{0, 1, 2, 3}, {4, 5, 6}}));
  // A group that would pass the end stops reading; the one before is kept.
  EXPECT_EQ(readFaces(element(PrimitiveType::polygon, 2, {3, 0, 1, 2, 4, 5, 6, 7})), (Faces{{0, 1, 2}}));
  // A group ending exactly at the end is whole.
  EXPECT_EQ(readFaces(element(PrimitiveType::polygon, 1, {3, 0, 1, 2})), (Faces{{0, 1, 2}}));
  // A count of 0 stops the reading at once, like the count of 2 above.
  EXPECT_TRUE(readFaces(element(PrimitiveType::polygon, 1, {0, 1, 2, 3})).empty());
  EXPECT_TRUE(readFaces(element(PrimitiveType::polygon, 1, {})).empty());
}

TEST(UsdzFacesTest, LinesPointsAndZeroWidthGiveNone) {
  EXPECT_TRUE(readFaces(element(PrimitiveType::line, 2, {0, 1, 2, 3})).empty());
  EXPECT_TRUE(readFaces(element(PrimitiveType::point, 3, {0, 1, 2})).empty());
  for (const auto type : {PrimitiveType::triangles, PrimitiveType::triangleStrip, PrimitiveType::polygon}) {
    // This data yields faces for each of the three types at its normal width, so the empty result
    // comes from the width alone.
    GeometryElement zero = element(type, 2, {3, 0, 1, 2, 3, 4});
    zero.bytesPerIndex = 0;
    EXPECT_TRUE(readFaces(zero).empty()) << static_cast<int>(type);
  }
}

TEST(UsdzSourceTest, VerticesFollowOffsetAndStrideAndDropShortVectors) {
  // Interleaved: position x y z, then one padding float; starts after 4 bytes.
  GeometrySource source = floatSource({99, 1, 2, 3, -1, 4, 5, 6, -1, 7, 8}, 3);
  // Vectors start at bytes 4, 20 and 36 of 44. The third needs bytes 36 to 47, so it is dropped
  // although its x and y are there.
  source.dataOffset = 4;
  source.dataStride = 16;
  source.vectorCount = 3;
  EXPECT_EQ(readVertices(source), (std::vector<SceneVector>{{1, 2, 3}, {4, 5, 6}}));

  GeometrySource notFloat = floatSource({1, 2, 3}, 3);
  notFloat.floatComponents = false;
  EXPECT_TRUE(readVertices(notFloat).empty());
  // A position needs three components, so a source with two gives no vertices.
  EXPECT_TRUE(readVertices(floatSource({1, 2, 3, 4}, 2)).empty());
  GeometrySource pastEnd = floatSource({1, 2, 3}, 3);
  pastEnd.dataOffset = 1000;
  EXPECT_TRUE(readVertices(pastEnd).empty());
  // With all three at their maximum, offset plus index times stride overflows; a wrapped sum must
  // not pass as a place inside the data.
  pastEnd.dataOffset = std::numeric_limits<std::size_t>::max();
  pastEnd.dataStride = std::numeric_limits<std::size_t>::max();
  pastEnd.vectorCount = std::numeric_limits<std::size_t>::max();
  EXPECT_TRUE(readVertices(pastEnd).empty());
}

// The v coordinate is passed on as stored, 0.75 and not 1 - 0.75. In the three-component source
// the second vector has its u and v but lacks the third float, so it is dropped whole.
TEST(UsdzSourceTest, TexcoordsAreNotFlipped) {
  EXPECT_EQ(readTexcoords(floatSource({0.25f, 0.75f, 1, 0}, 2)), (std::vector<Point2>{{0.25, 0.75}, {1, 0}}));
  // Three components per vector: the first two are u and v.
  EXPECT_EQ(readTexcoords(floatSource({0.5f, 0.5f, 9, 1, 1}, 3)), (std::vector<Point2>{{0.5, 0.5}}));
  EXPECT_TRUE(readTexcoords(floatSource({0.5f, 0.5f}, 1)).empty());
}

TEST(UsdzContentsTest, TextureBytesByKindOfContents) {
  ContentReaders readers;
  // Each reader notes its call here. The comparison at the end thus also proves which contents
  // reached no reader at all.
  std::vector<std::string> asked;
  readers.readFile = [&](const std::string& path) -> std::optional<Bytes> {
    asked.push_back("file " + path);
    return Bytes{1};
  };
  readers.readUrl = [&](const std::string& url) -> std::optional<Bytes> {
    asked.push_back("url " + url);
    return std::nullopt;
  };
  readers.encodePng = [&](const DiffuseImage& image) -> std::optional<Bytes> {
    asked.push_back("png " + std::to_string(image.width) + "x" + std::to_string(image.height));
    return Bytes{2};
  };
  // Contents that are already bytes are handed on as they are.
  EXPECT_EQ(pngData(Bytes{9, 8}, readers), (Bytes{9, 8}));
  EXPECT_EQ(pngData(DiffusePath{"/m/bark.jpg"}, readers), Bytes{1});
  EXPECT_EQ(pngData(DiffuseUrl{"file:///m/leaf.png"}, readers), std::nullopt);
  // Four bytes per pixel: 2 × 1 needs 8 and fits, whereas the 2 × 2 image below would need 16.
  EXPECT_EQ(pngData(DiffuseImage{2, 1, Bytes(8, 255)}, readers), Bytes{2});
  // An image whose pixels do not fill it never reaches the encoder.
  EXPECT_EQ(pngData(DiffuseImage{2, 2, Bytes(8, 255)}, readers), std::nullopt);
  // No pixels do fill an image of size 0 × 0, yet it is refused as well.
  EXPECT_EQ(pngData(DiffuseImage{0, 0, {}}, readers), std::nullopt);
  EXPECT_EQ(pngData(DiffuseColor{{1, 0, 0}}, readers), std::nullopt);
  EXPECT_EQ(pngData(std::monostate{}, readers), std::nullopt);
  EXPECT_EQ(asked, (std::vector<std::string>{"file /m/bark.jpg", "url file:///m/leaf.png", "png 2x1"}));
  // Without the service there is nothing.
  EXPECT_EQ(pngData(DiffusePath{"/m/bark.jpg"}, ContentReaders{}), std::nullopt);
}

TEST(UsdzContentsTest, ColourOfContents) {
  // A colour needs at least three components. A fourth is left out, and with two there is no
  // colour.
  EXPECT_EQ(rgb(DiffuseColor{{0.5, 0.25, 1}}), (Rgb{0.5, 0.25, 1}));
  EXPECT_EQ(rgb(DiffuseColor{{0.5, 0.25, 1, 0.3}}), (Rgb{0.5, 0.25, 1}));
  EXPECT_EQ(rgb(DiffuseColor{{0.5, 1}}), std::nullopt);
  EXPECT_EQ(rgb(Bytes{1, 2, 3}), std::nullopt);
  EXPECT_EQ(rgb(DiffusePath{"x.png"}), std::nullopt);
}

TEST(UsdzCollectTest, NodesInOrderWithTheirWorldTransforms) {
  SceneNode root;  // no geometry: adds nothing, its children are still visited
  // The transform given to a node here is already its world transform. The inner square ends up at
  // (1, 5, 1) for its third corner; multiplying by the parent's as well would give (11, 5, 1).
  root.children.push_back(nodeWith(square(0), Transform::translation(10, 0, 0)));
  root.children[0].children.push_back(nodeWith(square(0), Transform::translation(0, 5, 0)));
  auto noSource = std::make_shared<Geometry>();
  // Faces without a vertex source: the node adds neither vertices nor faces, so the next square
  // starts at vertex 8.
  noSource->elements.push_back(triangles({0, 1, 2}));
  root.children.push_back(nodeWith(noSource));
  root.children.push_back(nodeWith(square(1)));
  MeshBuild build;
  collectMeshes(root, build, {});
  ASSERT_EQ(build.vertices.size(), 12u);
  EXPECT_EQ(build.vertices[1], (SceneVector{11, 0, 0}));  // first child, before its own child
  EXPECT_EQ(build.vertices[6], (SceneVector{1, 5, 1}));
  EXPECT_EQ(build.vertices[8], (SceneVector{0, 1, 0}));
  // Each mesh's indices are raised by the number of vertices collected before it, here 0, 4 and 8.
  EXPECT_EQ(build.faces, (std::vector<std::vector<std::size_t>>{{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7},
                                                                 {8, 9, 10}, {8, 10, 11}}));
  // Material -1 stands for a face without a material.
  EXPECT_EQ(build.faceMaterials, std::vector<int>(6, -1));
  // One texture coordinate per vertex, so a single index serves both lists.
  EXPECT_EQ(build.texcoords.size(), build.vertices.size());
  EXPECT_EQ(build.texcoords[6], (Point2{1, 1}));
}

TEST(UsdzCollectTest, FacesOutsideTheirGeometryAreDropped) {
  auto geometry = square(0);
  // Index 4 lies past the square's vertices (it would name the next mesh's).
  geometry->elements = {triangles({0, 1, 4, 1, 2, 3})};
  SceneNode root = nodeWith(geometry);
  root.children.push_back(nodeWith(square(0)));
  MeshBuild build;
  collectMeshes(root, build, {});
  // The indices are checked against their own geometry before they are raised. Afterwards 4 would
  // be a valid vertex, the first of the child, and the face would join two meshes.
  EXPECT_EQ(build.faces, (std::vector<std::vector<std::size_t>>{{1, 2, 3}, {4, 5, 6}, {4, 6, 7}}));
  // Both lists are read side by side, so a dropped face must leave no entry in either.
  EXPECT_EQ(build.faceMaterials.size(), build.faces.size());
}

// Two coordinates for four vertices cannot be matched up, so the whole mesh gets zeros, as does
// one without a source. The list still has 4 + 4 = 8 entries, one per vertex.
TEST(UsdzCollectTest, TexcoordsOfAnotherCountBecomeZeros) {
  auto geometry = square(0);
  geometry->texcoordSources = {floatSource({0.5f, 0.5f, 1, 1}, 2)};
  auto bare = square(0);
  bare->texcoordSources.clear();
  SceneNode root = nodeWith(geometry);
  root.children.push_back(nodeWith(bare));
  MeshBuild build;
  collectMeshes(root, build, {});
  EXPECT_EQ(build.texcoords, std::vector<Point2>(8, Point2{0, 0}));
}

TEST(UsdzCollectTest, MaterialsNumberedInOrderOfFirstSight) {
  // Materials are shared pointers and are told apart by address: bark, used again in the second
  // node, keeps its number.
  const auto bark = material(DiffusePath{"bark.png"});
  const auto red = material(DiffuseColor{{1, 0, 0, 1}});
  const auto leaf = material(DiffusePath{"missing.png"});
  auto first = square(0, {red, bark});
  first->elements.push_back(triangles({1, 2, 3}));  // a third element takes the last material
  SceneNode root = nodeWith(first);
  root.children.push_back(nodeWith(square(0, {bark})));
  root.children.push_back(nodeWith(square(0, {leaf})));
  root.children.push_back(nodeWith(square(0, {nullptr})));
  MeshBuild build;
  collectMeshes(root, build, fileReaders());
  // The first mesh has three elements of one face: red is 0, bark 1, and the third element repeats
  // bark. The next two faces are bark again, then leaf is 2, and a null material gives -1 without
  // using up a number.
  EXPECT_EQ(build.faceMaterials, (std::vector<int>{0, 1, 1, 1, 1, 2, 2, -1, -1}));
  EXPECT_EQ(build.ids.at(red.get()), 0);
  EXPECT_EQ(build.ids.at(bark.get()), 1);
  EXPECT_EQ(build.ids.size(), 3u);
  // The leaf's file is missing: the material keeps its number but has no texture, so numbers and
  // textures need not run in step.
  EXPECT_EQ(build.textures.size(), 1u);
  EXPECT_EQ(build.textures.at(1), (Bytes{'b', 'a', 'r', 'k', '.', 'p', 'n', 'g'}));
  EXPECT_EQ(build.colors, (std::map<int, Rgb>{{0, Rgb{1, 0, 0}}}));
}

TEST(UsdzGroundTest, LowestVertexComesToZero) {
  std::vector<SceneVector> vertices{{0, -2.5, 0}, {1, 1, 0}};
  // The lowest y is -2.5, so every vertex rises by 2.5 and the other one goes from 1 to 3.5.
  dropToGround(vertices);
  EXPECT_EQ(vertices, (std::vector<SceneVector>{{0, 0, 0}, {1, 3.5, 0}}));
  std::vector<SceneVector> infinite{{0, -INFINITY, 0}, {1, 1, 0}};
  // Subtracting an infinite minimum would spoil every height, so vertices without a finite lowest
  // point are left where they are.
  dropToGround(infinite);
  EXPECT_EQ(infinite[1].y, 1);
}

TEST(UsdzConvertTest, LinesAndPointsAloneAreNoMesh) {
  auto geometry = square(0);
  // Lines and points yield no faces, and vertices without faces are not a mesh.
  geometry->elements = {element(PrimitiveType::line, 2, {0, 1, 2, 3}), element(PrimitiveType::point, 1, {0})};
  try {
    convertUsdz("/m/wire.usdz", loaderOf(nodeWith(geometry)), {});
    FAIL() << "converted";
  } catch (const UsdzConversionError& error) {
    EXPECT_STREQ(error.what(), "No renderable mesh found.");
    EXPECT_STREQ(error.domain(), "OrvaneModelImport");
    EXPECT_EQ(error.code(), 1);
  }
  // No vertices at all, faces notwithstanding.
  auto empty = std::make_shared<Geometry>(*square(0));
  // The geometry keeps its elements, but all their indices now point at nothing.
  empty->vertexSources[0].data.clear();
  EXPECT_THROW(convertUsdz("/m/x.usdz", loaderOf(nodeWith(empty)), {}), UsdzConversionError);
}

TEST(UsdzConvertTest, LoadFailurePassesOnUnchanged) {
  // A type known only to this test: the catch below works only if the very exception of the loader
  // comes through, neither wrapped nor turned into a UsdzConversionError.
  struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  const SceneLoader failing = [](const std::string& path) -> SceneNode { throw Unreadable("cannot read " + path); };
  try {
    convertUsdz("/m/bad.usdz", failing, {});
    FAIL() << "converted";
  } catch (const Unreadable& error) {
    EXPECT_STREQ(error.what(), "cannot read /m/bad.usdz");
  }
}

TEST(UsdzConvertTest, UntexturedModelOnTheGround) {
  // A coloured square at y = -2.5 and a plain one at y = 0 above it.
  SceneNode root = nodeWith(square(-2.5f, {material(DiffuseColor{{0.2, 0.4, 0.6}})}));
  root.children.push_back(nodeWith(square(0)));
  // The object name comes from the file name without folder and extension, then goes through the
  // cleaning tested above.
  const ConvertedModel model = convertUsdz("/models/garden  chair .usdz", loaderOf(root), fileReaders());
  EXPECT_TRUE(model.textures.empty());
  // The written axes are x, -z, y, which turns height into the third number. Corner (1, -2.5, 1)
  // is raised by 2.5 to (1, 0, 1) and written "v 1 -1 0"; the upper square ends at 2.5. Faces
  // count from 1. Without any texture there are no "vt" lines and no materials, so the colour of
  // the lower square is not written.
  EXPECT_EQ(model.obj,
            "# OrvaneViviz imported model\n"
            "o garden_chair\n"
            "v 0 0 0\n"
            "v 1 0 0\n"
            "v 1 -1 0\n"
            "v 0 -1 0\n"
            "v 0 0 2.5\n"
            "v 1 0 2.5\n"
            "v 1 -1 2.5\n"
            "v 0 -1 2.5\n"
            "f 1 2 3\n"
            "f 1 3 4\n"
            "f 5 6 7\n"
            "f 5 7 8\n");
}

TEST(UsdzConvertTest, TexturedModelWithMaterialBlocks) {
  const auto bark = material(DiffusePath{"bark.png"});
  const auto red = material(DiffuseColor{{1, 0, 0}});
  // One null material for three elements: all three faces belong to m_none.
  auto first = square(1, {nullptr});
  first->elements.push_back(triangles({1, 2, 3}));
  auto second = square(1, {bark, red});
  SceneNode root = nodeWith(first);
  root.children.push_back(nodeWith(second, Transform::translation(0, 0, 2)));
  const ConvertedModel model = convertUsdz("/m/shed.usdz", loaderOf(root), fileReaders());
  const Bytes barkFile{'b', 'a', 'r', 'k', '.', 'p', 'n', 'g'};
  EXPECT_EQ(model.textures, (std::map<std::string, Bytes>{{"texture0.png", barkFile}}));
  // One texture is enough to switch on "vt" lines and material blocks for the whole model,
  // including the plain colour m1 and the faces without a material. Textured m0 gets a white Kd. A
  // shift of 2 along z appears as -2 in the second number. Each corner names its vertex and its
  // coordinate by the same number, since there is one coordinate per vertex.
  EXPECT_EQ(model.obj,
            "# OrvaneViviz imported model\n"
            "o shed\n"
            "newmtl m_none\n"
            "Kd 1 1 1\n"
            "newmtl m0\n"
            "Kd 1 1 1\n"
            "map_Kd texture0.png\n"
            "newmtl m1\n"
            "Kd 1 0 0\n"
            "v 0 0 0\n"
            "v 1 0 0\n"
            "v 1 -1 0\n"
            "v 0 -1 0\n"
            "v 0 -2 0\n"
            "v 1 -2 0\n"
            "v 1 -3 0\n"
            "v 0 -3 0\n"
            "vt 0 0\n"
            "vt 1 0\n"
            "vt 1 1\n"
            "vt 0 1\n"
            "vt 0 0\n"
            "vt 1 0\n"
            "vt 1 1\n"
            "vt 0 1\n"
            "usemtl m_none\n"
            "f 1/1 2/2 3/3\n"
            "f 1/1 3/3 4/4\n"
            "f 2/2 3/3 4/4\n"
            "usemtl m0\n"
            "f 5/5 6/6 7/7\n"
            "usemtl m1\n"
            "f 5/5 7/7 8/8\n");
}

TEST(UsdzConvertTest, TexturesNamedByMaterialNumber) {
  const auto plain = material(DiffuseColor{{0, 1, 0}});
  const auto wood = material(Bytes{1, 2});
  const auto leaf = material(DiffusePath{"leaf.png"});
  // A square has two elements, so the third material needs the element added below to be seen at
  // all.
  const auto geometry = square(0, {plain, wood, leaf});
  geometry->elements.push_back(triangles({0, 1, 3}));
  const ConvertedModel model = convertUsdz("tree.usdz", loaderOf(nodeWith(geometry)), fileReaders());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : model.textures) names.push_back(name);
  // The number in the name is the material's, not a running count of textures: the plain colour is
  // 0, so the names begin at 1. The map lists them sorted by name.
  EXPECT_EQ(names, (std::vector<std::string>{"texture1.png", "texture2.png"}));
  EXPECT_EQ(linesStarting(model.obj, "map_Kd"),
            (std::vector<std::string>{"map_Kd texture1.png", "map_Kd texture2.png"}));
  // The untextured material has a block of its own too.
  EXPECT_EQ(linesStarting(model.obj, "usemtl").size(), 3u);
}

}  // namespace
}  // namespace orvane::host
