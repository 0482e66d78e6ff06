/*
 * Pins the byte layout that encodeClipBundle writes and the conditions under which
 * decodeClipBundle accepts it. Small triangle models go through the encoder, and the result is
 * compared with a bundle put together by hand in bundleOf, so a layout mistake made alike in
 * encoder and decoder still shows. The layout is a four-byte tag, three 32-bit lengths for base,
 * clipped and companion, then the blobs in that order, with -1 as the length of an absent one. The
 * malformed cases reuse bundleOf with altered lengths or bytes.
 */
#include "viewfinder/models/clip_bundle.h"

#include <gtest/gtest.h>

#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/prepared_model_blob.h"

namespace orvane::viewfinder {
namespace {

// The third corner stands 2 above the other two, so the triangle is tilted. A textured one gets
// one coordinate pair for each of its three corners.
ModelInstance triangleAt(double up, const std::string& name, bool textured = false) {
  ModelInstance model;
  model.name = name;
  model.vertices = {0, 0, up, 3, 0, up, 0, 3, up + 2};
  model.baseColours = {0xFF336699u};
  model.distance = 120;
  if (textured) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    model.texture = image;
    model.textureCoordinates = {0, 0, 1, 0, 0, 1};
  }
  initModelInstance(model);
  return model;
}

// Lengths by hand, then the blobs: the layout table, apart from the encoder.
std::string bundleOf(std::int32_t base, std::int32_t clipped, std::int32_t companion, const std::string& blobs) {
  BlobWriter out;
  out.bytes(std::string("1LCP"));
  out.int32(base);
  out.int32(clipped);
  out.int32(companion);
  out.bytes(blobs);
  return std::move(out.result());
}

TEST(ClipBundle, ABaseAloneIsItsLengthsAndItsBlob) {
  const std::string base = encodePreparedModelBlob(triangleAt(10, "base"));
  const std::string bundle = encodeClipBundle(triangleAt(10, "base"), nullptr);
  EXPECT_EQ(bundle.substr(0, 4), "1LCP");
  const auto n = static_cast<std::int32_t>(base.size());
  EXPECT_EQ(bundle, bundleOf(n, -1, -1, base));
  // 16 is the 4-byte tag plus three 4-byte lengths.
  EXPECT_EQ(bundle.size(), 16 + base.size());
  const auto decoded = decodeClipBundle(blobView(bundle), std::nullopt);
  ASSERT_TRUE(decoded);
  ASSERT_TRUE(decoded->base);
  EXPECT_EQ(decoded->base->name, "base");
  EXPECT_FALSE(decoded->clipped);
}

TEST(ClipBundle, TheClippedInstanceCarriesItsCompanion) {
  ModelInstance clipped = triangleAt(20, "clipped");
  // The companion has no argument of its own: the encoder reaches it through secondPart and writes
  // it as the third blob, and decoding hangs it on the clipped instance again.
  clipped.secondPart = std::make_shared<ModelInstance>(triangleAt(-5, "hidden"));
  const std::string bundle = encodeClipBundle(triangleAt(10, "base"), &clipped);
  const std::string blobs[] = {encodePreparedModelBlob(triangleAt(10, "base")), encodePreparedModelBlob(clipped),
                               encodePreparedModelBlob(*clipped.secondPart)};
  EXPECT_EQ(bundle, bundleOf(static_cast<std::int32_t>(blobs[0].size()), static_cast<std::int32_t>(blobs[1].size()),
                             static_cast<std::int32_t>(blobs[2].size()), blobs[0] + blobs[1] + blobs[2]));
  const auto decoded = decodeClipBundle(blobView(bundle), std::nullopt);
  ASSERT_TRUE(decoded && decoded->clipped && decoded->clipped->secondPart);
  EXPECT_EQ(decoded->base->name, "base");
  EXPECT_EQ(decoded->clipped->name, "clipped");
  EXPECT_EQ(decoded->clipped->secondPart->name, "hidden");
  EXPECT_EQ(decoded->clipped->secondPart->vertices, clipped.secondPart->vertices);

  ModelInstance alone = triangleAt(20, "clipped");
  // The temporary bundle lives until the end of this full statement, so the view into it stays
  // valid during the decode; a view kept in a variable of its own would dangle.
  const auto withoutCompanion = decodeClipBundle(blobView(encodeClipBundle(triangleAt(10, "base"), &alone)), {});
  ASSERT_TRUE(withoutCompanion && withoutCompanion->clipped);
  EXPECT_FALSE(withoutCompanion->clipped->secondPart);
}

TEST(ClipBundle, MalformedBundlesDecodeToNone) {
  const std::string base = encodePreparedModelBlob(triangleAt(10, "base"));
  const std::string other = encodePreparedModelBlob(triangleAt(20, "other"));
  const auto n = static_cast<std::int32_t>(base.size());
  const auto m = static_cast<std::int32_t>(other.size());
  // Length 0 is not the same as -1: it announces a blob that is present but empty. In the wrapping
  // case the lengths add up to n + 4294967294, which is n - 2 in 32 bits, so the sum has to be
  // taken in a wider type. The cut header needs its explicit size of 6 because it contains a zero
  // byte.
  const std::pair<const char*, std::string> cases[] = {
      {"a companion without a clipped instance", bundleOf(n, -1, m, base + other)},
      {"an empty companion without a clipped instance", bundleOf(n, -1, 0, base)},
      {"-2 as the base length", bundleOf(-2, -1, -1, base)},
      {"-1 as the base length", bundleOf(-1, -1, -1, base)},
      {"-2 as the clipped length", bundleOf(n, -2, -1, base)},
      {"-2 as the companion length", bundleOf(n, m, -2, base + other)},
      {"one byte longer than announced", bundleOf(n, -1, -1, base + "x")},
      {"one byte shorter than announced", bundleOf(n, -1, -1, base.substr(1))},
      {"lengths that wrap round 32 bits", bundleOf(n, 0x7FFFFFFF, 0x7FFFFFFF, base)},
      {"another tag", "2LCP" + bundleOf(n, -1, -1, base).substr(4)},
      {"the header cut", std::string("1LCP\x01\x00", 6)},
      {"a blob that does not decode", bundleOf(n, m, -1, base + std::string(other.size(), '\0'))},
      {"an empty base blob", bundleOf(0, -1, -1, "")},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(decodeClipBundle(blobView(bytes), std::nullopt)) << what;
  // The counterpart: the same two blobs with matching lengths do decode, so the failures above
  // come from what each case altered.
  EXPECT_TRUE(decodeClipBundle(blobView(bundleOf(n, m, -1, base + other)), std::nullopt));
}

TEST(ClipBundle, ABundleWithATextureDecodesOnlyWithAnImage) {
  const ModelInstance base = triangleAt(10, "base", true);
  const std::string bundle = encodeClipBundle(base, nullptr);
  // The image travels beside the bundle, not in it, so a base that was encoded with a texture is
  // refused when the caller has none to give.
  EXPECT_FALSE(decodeClipBundle(blobView(bundle), std::nullopt));
  const auto decoded = decodeClipBundle(blobView(bundle), *base.texture);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->base->hasOwnTexture());
}

TEST(ClipBundle, RespectsTheViewsOffsetIntoItsStorage) {
  // The prefix is 6 bytes long, matching subspan(6) below; read from the start of the storage, the
  // tag would be "pref".
  const std::string stored = "prefix" + encodeClipBundle(triangleAt(10, "base"), nullptr);
  EXPECT_TRUE(decodeClipBundle(blobView(stored).subspan(6), std::nullopt));
  EXPECT_FALSE(decodeClipBundle(blobView(stored), std::nullopt));
}

}  // namespace
}  // namespace orvane::viewfinder
