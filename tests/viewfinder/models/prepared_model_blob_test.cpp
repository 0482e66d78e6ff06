/*
 * Checks the binary form of a prepared model: a tag, the length of a JSON header, the header, then
 * nine arrays that each follow their own byte length. Integers are little-endian. The texture
 * image is not part of the blob; the caller hands it to the decoder, which needs it only if the
 * blob has texture coordinates. sampleInstance() feeds the tests, which look at the raw bytes, the
 * round trip, absent values and damaged input, where decoding has to give nothing.
 */
#include "viewfinder/models/prepared_model_blob.h"

#include <gtest/gtest.h>

#include <bit>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "viewfinder/models/core/blob_bytes.h"

namespace orvane::viewfinder {
namespace {

// Two triangles with shiny faces, an own texture and one line.
ModelInstance sampleInstance(const std::optional<QImage>& texture) {
  ModelInstance model;
  model.kind = BuildingSource::model;
  model.name = "Chapel";
  // Six corners of three coordinates, 18 values in all. The per-face arrays below hold two values
  // each, different for the two faces, so that swapped faces would show.
  model.vertices = {0, 0, 500, 4, 0, 500, 0, 4, 503, 4, 0, 500, 4, 4, 503, 0, 4, 503};
  model.baseColours = {0xFF884422u, 0x80BEB9AEu};
  model.specularColours = {0xFFFFFFFFu, 0};
  model.shininess = {20, 0};
  model.refractionIndices = {1.5f, 1.33f};
  if (texture) {
    model.texture = texture;
    // Two values for each of the six corners, set only along with an image.
    model.textureCoordinates = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
  }
  model.linePositions = {0, 0, 500, 4, 4, 503};
  model.lineColours = {0xFF000000u};
  // This and the other fractions in the header, such as 46.5 and 0.75, are exact in binary, so the
  // tests can compare them with equality.
  model.distance = 812.5;
  model.bearing = 1.25;
  model.anchorLatitude = 46.5;
  model.anchorLongitude = -7.25;
  model.anchorAltitude = 499.5;
  model.modelSource = ModelSourceKind::parse;
  model.markerId = "m42";
  model.selfShadowing = false;
  model.cullMode = BuildingBackfaceCullMode::largeFaces;
  model.opacity = 0.75;
  model.viewEye = {1, 2, 540};
  initModelInstance(model);
  return model;
}

QImage sampleTexture() {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return image;
}

// Puts four bytes together, lowest first: 0x90, 0, 0, 0 gives 144. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended. There is no range check, so the caller must know
// that offset + 4 lies within the string.
std::int32_t int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return static_cast<std::int32_t>(value);
}

TEST(PreparedModelBlob, TheLayoutIsTagHeaderAndNineSizedArrays) {
  const std::string blob = encodePreparedModelBlob(sampleInstance(sampleTexture()));
  EXPECT_EQ(int32At(blob, 0), 1);
  const auto headerLength = static_cast<std::size_t>(int32At(blob, 4));
  const nlohmann::json header = base::parseJson(std::string_view(blob).substr(8, headerLength));
  // Compared as parsed JSON, so the order of the members doesn't matter. "base" carries
  // anchorAltitude and "shadows" carries selfShadowing.
  EXPECT_EQ(header, nlohmann::json::parse(R"({"triangles":2,"distance":812.5,"name":"Chapel","bearing":1.25,
      "base":499.5,"shadows":false,"source":"parse","kind":"model","id":"m42","lat":46.5,"lon":-7.25,
      "cull":"largeFaces","opacity":0.75})"));
  // Byte lengths: 18 float64, 2 + 2 uint32, 2 + 2 float32, 12 float64, 6
  // float64, 1 uint32, 3 float64.
  const std::int32_t lengths[] = {144, 8, 8, 8, 8, 96, 48, 4, 24};
  std::size_t offset = 8 + headerLength;
  for (const std::int32_t length : lengths) {
    // Stops the test before int32At() would read past the end if an earlier length was wrong.
    ASSERT_LT(offset, blob.size());
    EXPECT_EQ(int32At(blob, offset), length) << offset;
    offset += 4 + static_cast<std::size_t>(length);
  }
  // The arrays must use up the blob exactly, with nothing after the ninth.
  EXPECT_EQ(offset, blob.size());
  // The first corner's east, as float64 bits after the first length.
  EXPECT_EQ(int32At(blob, 8 + headerLength + 4 + 16 + 4), std::bit_cast<std::uint64_t>(500.0) >> 32);
}

TEST(PreparedModelBlob, RoundTripsEveryKeptField) {
  const QImage texture = sampleTexture();
  const ModelInstance model = sampleInstance(texture);
  // The encoded string is a temporary that is gone after this statement, so the decoded instance
  // must own all the data compared below.
  const auto back = decodePreparedModelBlob(blobView(encodePreparedModelBlob(model)), texture);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, model.name);
  EXPECT_EQ(back->vertices, model.vertices);
  EXPECT_EQ(back->baseColours, model.baseColours);
  EXPECT_EQ(back->specularColours, model.specularColours);
  EXPECT_EQ(back->shininess, model.shininess);
  EXPECT_EQ(back->refractionIndices, model.refractionIndices);
  EXPECT_EQ(back->textureCoordinates, model.textureCoordinates);
  EXPECT_TRUE(back->hasOwnTexture());
  // Equal cache keys mean that the image passed in is shared, not rebuilt from pixels.
  EXPECT_EQ(back->texture->cacheKey(), texture.cacheKey());
  EXPECT_EQ(back->linePositions, model.linePositions);
  EXPECT_EQ(back->lineColours, model.lineColours);
  // Lit line colours are not in the blob; they start out equal to the plain ones.
  EXPECT_EQ(back->litLineColours, model.lineColours);
  EXPECT_EQ(back->distance, 812.5);
  EXPECT_EQ(back->bearing, 1.25);
  EXPECT_EQ(back->anchorLatitude, 46.5);
  EXPECT_EQ(back->anchorLongitude, -7.25);
  EXPECT_EQ(back->anchorAltitude, 499.5);
  EXPECT_EQ(back->modelSource, ModelSourceKind::parse);
  EXPECT_EQ(back->markerId, "m42");
  EXPECT_FALSE(back->selfShadowing);
  EXPECT_EQ(back->cullMode, BuildingBackfaceCullMode::largeFaces);
  EXPECT_EQ(back->opacity, 0.75);
  EXPECT_EQ(back->viewEye, model.viewEye);
  EXPECT_EQ(back->colours.size(), 6u);
  // The bounds are not in the blob either, so the decoder has to work them out again from the
  // corners.
  EXPECT_EQ(back->bounds.radius, model.bounds.radius);
  EXPECT_FALSE(back->litWith);
}

TEST(PreparedModelBlob, AbsentValuesStayAbsent) {
  ModelInstance model = sampleInstance(std::nullopt);
  model.specularColours.clear();
  model.shininess.clear();
  model.refractionIndices.clear();
  // JSON has no NaN, yet an unknown bearing must come back as NaN and not as 0 or a failed decode.
  model.bearing = std::numeric_limits<double>::quiet_NaN();
  // The longitude stays set: each anchor value is absent on its own.
  model.anchorLatitude.reset();
  model.anchorAltitude.reset();
  model.modelSource.reset();
  model.kind = BuildingSource::osm;
  const std::string blob = encodePreparedModelBlob(model);
  const auto back = decodePreparedModelBlob(blobView(blob), std::nullopt);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->specularColours.empty());
  EXPECT_TRUE(back->shininess.empty());
  EXPECT_TRUE(std::isnan(back->bearing));
  EXPECT_FALSE(back->anchorLatitude);
  EXPECT_FALSE(back->anchorAltitude);
  EXPECT_FALSE(back->modelSource);
  EXPECT_FALSE(back->texture);
  EXPECT_EQ(back->kind, BuildingSource::osm);
  // A blob without texture coordinates also decodes with an image, which it
  // then does not take.
  const auto withImage = decodePreparedModelBlob(blobView(blob), sampleTexture());
  ASSERT_TRUE(withImage);
  EXPECT_FALSE(withImage->texture);
}

TEST(PreparedModelBlob, ATexturedBlobNeedsItsImage) {
  const std::string blob = encodePreparedModelBlob(sampleInstance(sampleTexture()));
  EXPECT_FALSE(decodePreparedModelBlob(blobView(blob), std::nullopt));
  // A null image counts as no image, even though the optional holds one.
  EXPECT_FALSE(decodePreparedModelBlob(blobView(blob), QImage()));
  EXPECT_TRUE(decodePreparedModelBlob(blobView(blob), sampleTexture()));
}

TEST(PreparedModelBlob, MalformedBlobsDecodeToNone) {
  // Made without a texture, so the missing image can't be the reason why a case below fails.
  const std::string good = encodePreparedModelBlob(sampleInstance(std::nullopt));
  const std::size_t headerLength = static_cast<std::size_t>(int32At(good, 4));
  const std::size_t firstArray = 8 + headerLength;
  // Overwrites four bytes in place, lowest first, and leaves the size of the blob unchanged.
  const auto withInt = [&](std::size_t offset, std::int32_t value) {
    std::string b = good;
    for (std::size_t i = 0; i < 4; ++i)
      b[offset + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return b;
  };
  // Writes a length that fits the new header and keeps the tag and arrays, so only the content of
  // the header can be at fault.
  const auto withHeader = [&](const std::string& header) {
    std::string b = good.substr(0, 4);
    BlobWriter length;
    length.int32(static_cast<std::int32_t>(header.size()));
    return b + length.result() + header + good.substr(firstArray);
  };
  nlohmann::json header = base::parseJson(std::string_view(good).substr(8, headerLength));
  const auto headerWith = [&](const char* field, const nlohmann::json& value) {
    nlohmann::json changed = header;
    // A discarded value can't occur in a real header, so it serves as the order to remove the
    // field.
    if (value.is_discarded()) {
      changed.erase(field);
    } else {
      changed[field] = value;
    }
    return withHeader(changed.dump());
  };
  const nlohmann::json erase(nlohmann::json::value_t::discarded);
  // An array length of -1 means absent, which the corner positions may not be; -2 has no meaning.
  // 143 bytes don't divide into float64 values of 8.
  const std::pair<const char*, std::string> cases[] = {
      {"tag 2", withInt(0, 2)},
      {"empty", ""},
      {"a negative header length", withInt(4, -1)},
      {"a header length past the end", withInt(4, 1 << 30)},
      {"a header that is no JSON", withHeader("{\"triangles\":")},
      {"a header that is an array", withHeader("[1,2]")},
      {"no triangle count", headerWith("triangles", erase)},
      {"another triangle count", headerWith("triangles", 3)},
      {"a negative triangle count", headerWith("triangles", -1)},
      {"a name that is a number", headerWith("name", 5)},
      {"an unknown cull mode", headerWith("cull", "sometimes")},
      {"an unknown kind", headerWith("kind", "tree")},
      {"an unknown source", headerWith("source", "ftp")},
      {"no opacity", headerWith("opacity", erase)},
      {"corner positions absent", withInt(firstArray, -1)},
      {"an array length of -2", withInt(firstArray, -2)},
      {"an array length that is no whole number of items", withInt(firstArray, 143)},
      {"one byte more", good + "x"},
      {"one byte less", good.substr(0, good.size() - 1)},
      {"cut after the header", good.substr(0, firstArray)},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_FALSE(decodePreparedModelBlob(blobView(bytes), std::nullopt)) << what;
  }
  // The unchanged header, written out again by the same helper, still decodes, so the failures
  // above come from the changes and not from withHeader().
  EXPECT_TRUE(decodePreparedModelBlob(blobView(withHeader(header.dump())), std::nullopt));
}

}  // namespace
}  // namespace orvane::viewfinder
