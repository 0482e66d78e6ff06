// Fuzzes the flattening of USDZ scenes into OBJ text (collectMeshes,
// readFaces, convertUsdz) over scene buffers built from the input: sources
// with any offset, stride, count and components, elements of any type,
// count, index width and data, shared materials of every kind and a node
// tree. Nothing may read outside a buffer; every face must name collected
// vertices; a conversion either gives OBJ text or fails as no mesh.
//
// Input (little-endian; reading past the end gives zeros), see
// make_usdz_scene_seeds.py:
//   u8 material count (% 5), each: u8 kind (% 6) then its contents
//     1 bytes: u16 length, bytes; 2 URL, 3 path: u8 length, text;
//     4 image: u8 width, u8 height, u16 length, pixel bytes;
//     5 colour: u8 components (% 6), f64 each; 0 nothing
//   u8 node count (% 8 + 1), each: u8 parent (node 0 is the root; % own index),
//     u8 flags (1: 12 f32 transform rows follow; 2: geometry; 4: share the last geometry)
//     geometry: u8 vertex sources (% 3), u8 texcoord sources (% 3),
//       u8 elements (% 5), u8 materials (% 4), then the sources:
//         u8 flags (1 float, 2 u64 offset, 4 u64 stride), u8 components,
//         u16|u64 offset, u16|u64 stride, u16 count, u16 length, bytes
//       the elements: u8 type (% 6), u16 primitive count, u8 bytes per index (% 9), u16 length, bytes
//       the materials: u8 (0 none, else material (v - 1) % count)
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/core/diffuse_contents.h"
#include "host/core/mesh_build.h"
#include "host/core/obj_text.h"
#include "host/core/usdz_conversion.h"
#include "support/finding.h"

namespace {

using namespace orvane::host;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T take() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_ - at_);
    std::memcpy(&value, data_ + at_, n);
    at_ += n;
    return value;
  }
  Bytes bytes(std::size_t length) {
    const std::size_t n = std::min(length, size_ - at_);
    Bytes out(data_ + at_, data_ + at_ + n);
    at_ += n;
    return out;
  }
  std::string text(std::size_t length) {
    const Bytes raw = bytes(length);
    return std::string(raw.begin(), raw.end());
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::shared_ptr<const Material> readMaterial(Input& in) {
  auto material = std::make_shared<Material>();
  switch (in.take<std::uint8_t>() % 6) {
    case 1: material->diffuse = in.bytes(in.take<std::uint16_t>()); break;
    case 2: material->diffuse = DiffuseUrl{in.text(in.take<std::uint8_t>())}; break;
    case 3: material->diffuse = DiffusePath{in.text(in.take<std::uint8_t>())}; break;
    case 4: {
      DiffuseImage image;
      image.width = in.take<std::uint8_t>();
      image.height = in.take<std::uint8_t>();
      image.rgba = in.bytes(in.take<std::uint16_t>());
      material->diffuse = std::move(image);
      break;
    }
    case 5: {
      DiffuseColor color;
      const int count = in.take<std::uint8_t>() % 6;
      for (int i = 0; i < count; ++i) color.components.push_back(in.take<double>());
      material->diffuse = std::move(color);
      break;
    }
    default: break;
  }
  return material;
}

GeometrySource readSource(Input& in) {
  GeometrySource source;
  const auto flags = in.take<std::uint8_t>();
  source.floatComponents = (flags & 1) != 0;
  source.componentsPerVector = in.take<std::uint8_t>();
  source.dataOffset = (flags & 2) != 0 ? in.take<std::uint64_t>() : in.take<std::uint16_t>();
  source.dataStride = (flags & 4) != 0 ? in.take<std::uint64_t>() : in.take<std::uint16_t>();
  source.vectorCount = in.take<std::uint16_t>();
  source.data = in.bytes(in.take<std::uint16_t>());
  return source;
}

GeometryElement readElement(Input& in) {
  GeometryElement element;
  // 5 stands for a primitive type the reader does not know.
  element.primitiveType = static_cast<PrimitiveType>(in.take<std::uint8_t>() % 6);
  element.primitiveCount = in.take<std::uint16_t>();
  element.bytesPerIndex = in.take<std::uint8_t>() % 9;
  element.data = in.bytes(in.take<std::uint16_t>());
  return element;
}

std::shared_ptr<const Geometry> readGeometry(Input& in, const std::vector<std::shared_ptr<const Material>>& pool) {
  auto geometry = std::make_shared<Geometry>();
  const int vertexSources = in.take<std::uint8_t>() % 3;
  const int texcoordSources = in.take<std::uint8_t>() % 3;
  const int elements = in.take<std::uint8_t>() % 5;
  const int materials = in.take<std::uint8_t>() % 4;
  for (int i = 0; i < vertexSources; ++i) geometry->vertexSources.push_back(readSource(in));
  for (int i = 0; i < texcoordSources; ++i) geometry->texcoordSources.push_back(readSource(in));
  for (int i = 0; i < elements; ++i) geometry->elements.push_back(readElement(in));
  for (int i = 0; i < materials; ++i) {
    const auto pick = in.take<std::uint8_t>();
    geometry->materials.push_back(pick == 0 || pool.empty() ? nullptr : pool[(pick - 1) % pool.size()]);
  }
  return geometry;
}

struct FlatNode {
  std::size_t parent = 0;
  SceneNode node;
};

SceneNode assemble(std::vector<FlatNode>& flat, std::size_t index) {
  SceneNode node = std::move(flat[index].node);
  for (std::size_t child = index + 1; child < flat.size(); ++child) {
    if (flat[child].parent == index) node.children.push_back(assemble(flat, child));
  }
  return node;
}

SceneNode readScene(Input& in) {
  std::vector<std::shared_ptr<const Material>> pool;
  const int materials = in.take<std::uint8_t>() % 5;
  for (int i = 0; i < materials; ++i) pool.push_back(readMaterial(in));
  std::vector<FlatNode> flat(in.take<std::uint8_t>() % 8 + 1);
  std::shared_ptr<const Geometry> last;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    const auto parent = in.take<std::uint8_t>();
    flat[i].parent = i == 0 ? 0 : parent % i;
    const auto flags = in.take<std::uint8_t>();
    if ((flags & 1) != 0) {
      for (auto& row : flat[i].node.worldTransform.rows) {
        for (double& value : row) value = in.take<float>();
      }
    }
    if ((flags & 2) != 0) last = readGeometry(in, pool);
    if ((flags & 6) != 0) flat[i].node.geometry = last;
  }
  return assemble(flat, 0);
}

ContentReaders fuzzReaders() {
  ContentReaders readers;
  readers.readFile = [](const std::string& path) -> std::optional<Bytes> {
    if (path.empty()) return std::nullopt;
    return Bytes(path.begin(), path.end());
  };
  readers.readUrl = readers.readFile;
  readers.encodePng = [](const DiffuseImage& image) -> std::optional<Bytes> {
    if (!wholeImage(image)) orvane::fuzz::finding("an image whose pixels do not fill it reached the encoder");
    return Bytes(image.rgba.begin(), image.rgba.begin() + 4);
  };
  return readers;
}

std::size_t countLines(const std::string& text, const std::string& prefix) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, prefix.size(), prefix) == 0) ++count;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const SceneNode root = readScene(in);
  const ContentReaders readers = fuzzReaders();

  MeshBuild build;
  collectMeshes(root, build, readers);
  if (build.faces.size() != build.faceMaterials.size()) orvane::fuzz::finding("faces without their materials");
  if (build.texcoords.size() != build.vertices.size()) orvane::fuzz::finding("vertices without texcoords");
  for (const auto& face : build.faces) {
    if (face.size() < 3) orvane::fuzz::finding("a face of fewer than 3 corners");
    for (const std::size_t index : face) {
      if (index >= build.vertices.size()) orvane::fuzz::finding("a face naming no collected vertex");
    }
  }

  try {
    const ConvertedModel model = convertUsdz("fuzz scene.usdz", [&](const std::string&) { return root; }, readers);
    if (model.obj.rfind(std::string(kObjHeader) + "\n", 0) != 0) orvane::fuzz::finding("OBJ text without header");
    if (countLines(model.obj, "f ") != build.faces.size()) orvane::fuzz::finding("a face lost in the OBJ text");
    if (countLines(model.obj, "v ") != build.vertices.size()) orvane::fuzz::finding("a vertex lost in the OBJ text");
    if (model.textures.size() != build.textures.size()) orvane::fuzz::finding("a texture lost");
  } catch (const UsdzConversionError& error) {
    if (error.code() != UsdzConversionError::kNoRenderableMesh) orvane::fuzz::finding("an unknown failure");
    if (!build.vertices.empty() && !build.faces.empty()) orvane::fuzz::finding("a mesh reported as none");
  }
  return 0;
}
