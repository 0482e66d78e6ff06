/*
 * Plays both ends of a marker exchange: a sender codec swaps local photo names for embedded file
 * texts, and a receiver codec writes those texts back to files and puts names in their place. The
 * tests cover how photos are prepared for sending, how name conflicts on the receiver are settled,
 * what bad entries turn into, and the file and texture storing underneath. The codecs share no
 * state but the JSON passed between them; each works on its own folder, taken from a callback.
 */
#include "user_data/plans/marker_photo_codec.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "base/base64_text.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/plans/embedded_photo_fixtures.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/embedded_photo_preparation.h"
#include "user_data/plans/embedded_photo_store.h"
#include "user_data/plans/plan_file_embedder.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orvane::testing::failureOf;
using orvane::testing::runTask;
using namespace user_data::testing;

// Two devices: the sender's pictures folder and the receiver's.
class MarkerPhotoCodecTest : public ::testing::Test {
 protected:
  // Both folders exist and are empty at the start, so the file counts in the tests cover just what
  // the test and the codec wrote.
  void SetUp() override {
    sender = orvane::testing::testHome() / "sender";
    receiver = orvane::testing::testHome() / "receiver";
    fs::create_directories(sender);
    fs::create_directories(receiver);
  }

  // The callback holds its own copy of the path. The codec is used as a temporary, which lasts
  // until the end of the full expression, so the task has to be run to its end within that same
  // expression.
  MarkerPhotoCodec senderCodec() const {
    return MarkerPhotoCodec([folder = sender] { return folder; });
  }
  MarkerPhotoCodec receiverCodec() const {
    return MarkerPhotoCodec([folder = receiver] { return folder; });
  }

  ordered_json embed(const ordered_json& marker) const {
    return ordered_json::parse(runTask(senderCodec().embedMarkerPhotos(OrvaneUserDataKind::marker, "m1", marker.dump())));
  }
  ordered_json extract(const ordered_json& marker) const {
    return ordered_json::parse(
        runTask(receiverCodec().extractMarkerPhotos(OrvaneUserDataKind::marker, "m1", marker.dump())));
  }

  fs::path sender;
  fs::path receiver;
};

// Dereferences without a check, so the text must parse as an embedded photo; a plain name must not
// be passed here.
std::string embeddedBytes(const std::string& text) { return parseEmbeddedPhoto(text)->bytes; }

TEST_F(MarkerPhotoCodecTest, EmbedsLocalPhotosAndKeepsOtherReferences) {
  writeBytes(sender / "p.jpg", encodedImage(40, 30, "jpeg"));
  // One text with four kinds of entry, a CRLF and a blank line. The local file gets embedded,
  // while the server reference, the entry without data and the name without a file pass through.
  // The result is again one text, joined by single line feeds with the blank dropped.
  const ordered_json marker = {{"title", "T"}, {"pictures", "p.jpg\r\nSERVER:x\n\nEMBED:q.jpg:\nmissing.jpg"}};
  const ordered_json embedded = embed(marker);
  EXPECT_EQ(embedded["title"], "T");
  const std::string expected =
      embeddedFileText("p.jpg", readBytes(sender / "p.jpg")) + "\nSERVER:x\nEMBED:q.jpg:\nmissing.jpg";
  EXPECT_EQ(embedded["pictures"], expected);
}

TEST_F(MarkerPhotoCodecTest, PreparesPhotosBySizeAndFormat) {
  const std::string large = encodedImage(3000, 2000, "png");
  const std::string smallJpeg = encodedImage(800, 600, "jpeg");
  const std::string smallPng = encodedImage(800, 600, "png");
  writeBytes(sender / "large.png", large);
  writeBytes(sender / "small.jpg", smallJpeg);
  writeBytes(sender / "small.png", smallPng);
  writeBytes(sender / "broken.jpg", "not an image");
  const ordered_json embedded = embed({{"pictures", {"large.png", "small.jpg", "small.png", "broken.jpg"}}});
  const std::vector<std::string> items = pictureReferences(embedded["pictures"]);
  // Stops the test here on a wrong count, since the items are indexed below.
  ASSERT_EQ(items.size(), 4u);

  const std::string largeBytes = embeddedBytes(items[0]);
  const QImage largeImage = decodedImage(largeBytes);
  // The longer side shrinks from 3000 to 1024 and the other follows in proportion: 2000 * 1024 /
  // 3000 = 682.67, rounded to 683.
  EXPECT_EQ(largeImage.size(), QSize(1024, 683));
  // The cast matters: where char is signed, the byte 0xFF would compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(largeBytes[0]), 0xFF);  // JPEG
  EXPECT_EQ(static_cast<unsigned char>(largeBytes[1]), 0xD8);

  EXPECT_EQ(embeddedBytes(items[1]), smallJpeg);  // a small JPEG travels as it is

  const std::string pngBytes = embeddedBytes(items[2]);
  // Small enough to keep its size, but a PNG is still recoded as JPEG, so its bytes change while
  // 800 by 600 stays.
  EXPECT_NE(pngBytes, smallPng);
  EXPECT_EQ(static_cast<unsigned char>(pngBytes[0]), 0xFF);
  EXPECT_EQ(decodedImage(pngBytes).size(), QSize(800, 600));

  EXPECT_EQ(items[3], "broken.jpg");  // an undecodable photo stays a name
}

TEST_F(MarkerPhotoCodecTest, PassesOtherKindsAndMarkersWithoutPicturesUnchanged) {
  const std::string plan = R"({"b":1,"a":2})";
  // The whole text is compared, so the key order, b before a, must survive as well.
  EXPECT_EQ(runTask(senderCodec().embedMarkerPhotos(OrvaneUserDataKind::plan, "p", plan)), plan);
  // Text that is not JSON passes for a track, which shows that other kinds are handed back without
  // being parsed.
  EXPECT_EQ(runTask(senderCodec().extractMarkerPhotos(OrvaneUserDataKind::track, "t", "not json")), "not json");
  EXPECT_EQ(runTask(senderCodec().embedMarkerPhotos(OrvaneUserDataKind::marker, "m", plan)), plan);
  // The first text is valid JSON but no object, the second does not parse; both end in the same
  // error type.
  for (const char* bad : {"[1]", "not json"}) {
    const auto embedFailure =
        failureOf<EmbeddedFileFormatError>(senderCodec().embedMarkerPhotos(OrvaneUserDataKind::marker, "m", bad));
    ASSERT_TRUE(embedFailure);
    EXPECT_STREQ(embedFailure->what(), "Marker data is not a JSON object");
    EXPECT_TRUE(failureOf<EmbeddedFileFormatError>(receiverCodec().extractMarkerPhotos(OrvaneUserDataKind::marker, "m", bad)));
  }
}

TEST_F(MarkerPhotoCodecTest, ExtractsPhotosByteForByte) {
  const std::string jpeg = encodedImage(640, 480, "jpeg");
  const std::string png = encodedImage(64, 48, "png");
  writeBytes(sender / "a.jpg", jpeg);
  writeBytes(sender / "b.png", png);
  const ordered_json marker = {{"pictures", {"a.jpg", "b.png", "SERVER:z"}}};
  const ordered_json embedded = embed(marker);
  const ordered_json extracted = extract(embedded);
  EXPECT_EQ(extracted["pictures"], ordered_json({"a.jpg", "b.png", "SERVER:z"}));
  // A JPEG of 640 by 480 is sent without recoding, so the receiver ends up with the sender's exact
  // file.
  EXPECT_EQ(readBytes(receiver / "a.jpg"), jpeg);
  const std::vector<std::string> items = pictureReferences(embedded["pictures"]);
  // Compared with what was embedded and not with the sender's file, because preparation recodes a
  // PNG. The name keeps its .png ending regardless of the new bytes.
  EXPECT_EQ(readBytes(receiver / "b.png"), embeddedBytes(items[1]));  // the prepared copy
  // No temporary file from the atomic write may stay behind in the receiver's folder.
  for (const auto& entry : fs::directory_iterator(receiver)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp_"), std::string::npos) << entry.path();
  }

  // The same photos arriving again are stored once.
  EXPECT_EQ(extract(embedded)["pictures"], extracted["pictures"]);
  EXPECT_EQ(std::distance(fs::directory_iterator(receiver), fs::directory_iterator()), 2);
}

TEST_F(MarkerPhotoCodecTest, RenamesAPhotoWhoseNameHoldsAnotherAndFollowsItInShots) {
  const std::string incoming = encodedImage(32, 32, "jpeg");
  // Another image already owns p.jpg on the receiver, so the incoming one cannot take that name.
  writeBytes(receiver / "p.jpg", encodedImage(20, 20, "jpeg"));
  const std::string digest = QCryptographicHash::hash(QByteArray::fromStdString(incoming), QCryptographicHash::Sha256)
                                 .toHex()
                                 .toStdString();
  const ordered_json marker = {
      {"pictures", {embeddedFileText("p.jpg", incoming)}},
      {"shots", {{{"id", "s1"}, {"pictures", {"p.jpg", "other.jpg", ""}}, {"cover", "p.jpg"}}, {{"id", "s2"}}}}};
  const ordered_json extracted = extract(marker);
  // The new name is the old stem, an underscore, the first 12 hex digits of the photo's SHA-256
  // and the old extension. Being derived from the content, it comes out the same for the same
  // photo.
  const std::string renamed = "p_" + digest.substr(0, 12) + ".jpg";
  EXPECT_EQ(extracted["pictures"], ordered_json({renamed}));
  EXPECT_EQ(readBytes(receiver / renamed), incoming);
  // The shot's p.jpg follows the rename, other.jpg stays because no photo of that name arrived,
  // and the empty entry is dropped.
  EXPECT_EQ(extracted["shots"][0]["pictures"], ordered_json({renamed, "other.jpg"}));
  EXPECT_EQ(extracted["shots"][0]["cover"], renamed);
  // A shot without photos gains no empty pictures or cover keys.
  EXPECT_EQ(extracted["shots"][1], ordered_json({{"id", "s2"}}));
}

TEST_F(MarkerPhotoCodecTest, TakesAPreparedCopyOfTheSameSourceForTheSamePhoto) {
  const std::string source = encodedImage(2048, 1024, "png");
  // The receiver has the full-size original under the name, while the sender's reduced copy
  // arrives. Their bytes differ, so a plain comparison would take them for two photos; the match
  // comes from the arriving bytes being what preparation makes of the stored file.
  writeBytes(receiver / "p.png", source);
  const std::string prepared = *preparePhotoForEmbedding(source);
  const ordered_json extracted = extract({{"pictures", {embeddedFileText("p.png", prepared)}}});
  EXPECT_EQ(extracted["pictures"], ordered_json({"p.png"}));
  // The larger original stays on disk and is not replaced by the reduced copy.
  EXPECT_EQ(readBytes(receiver / "p.png"), source);
}

TEST_F(MarkerPhotoCodecTest, RecoversFromBadEntriesOnePictureAtATime) {
  const ordered_json marker = {
      {"pictures",
       {"EMBED:a/b.jpg:" + base::encodeBase64(encodedImage(8, 8, "jpeg")),  // unsafe: dropped
        "EMBED:c.jpg:%%%%",                                                  // bad data: the name stays
        "EMBED:d.jpg:",                                                      // only the name
        embeddedFileText("e.jpg", "not an image"),                           // no image: the name stays
        "plain.jpg"}}};
  const ordered_json extracted = extract(marker);
  // Five entries give four names. The first is dropped although its data is a good image, because
  // its name contains a path; the others fall back to their names, and the order is kept.
  EXPECT_EQ(extracted["pictures"], ordered_json({"c.jpg", "d.jpg", "e.jpg", "plain.jpg"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(receiver), fs::directory_iterator()), 0);
}

TEST_F(MarkerPhotoCodecTest, FailsWhenEveryNameHoldsOtherPhotos) {
  const std::string incoming = encodedImage(16, 16, "jpeg");
  const std::string digest = QCryptographicHash::hash(QByteArray::fromStdString(incoming), QCryptographicHash::Sha256)
                                 .toHex()
                                 .toStdString();
  writeBytes(receiver / "p.jpg", "taken");
  // Occupies the fallback names too, made with 12, 20, 32 and 64 digits of the digest. A SHA-256
  // has 64 hex digits, so after the last one there is no longer name to try and extraction has to
  // fail.
  for (const std::size_t length : {12u, 20u, 32u, 64u}) writeBytes(receiver / ("p_" + digest.substr(0, length) + ".jpg"), "x");
  const auto failure = failureOf<MarkerPhotoFileError>(receiverCodec().extractMarkerPhotos(
      OrvaneUserDataKind::marker, "m", ordered_json({{"pictures", {embeddedFileText("p.jpg", incoming)}}}).dump()));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "Marker photo hash collision");
}

TEST_F(MarkerPhotoCodecTest, WritesAtomicallyAndRefusesAChangedTarget) {
  const fs::path target = receiver / "t.bin";
  writeFileAtomically(target, "one");
  EXPECT_EQ(readBytes(target), "one");
  // Writing equal bytes again counts as success, which lets a repeated import pass. Different
  // bytes under the name are refused, as below.
  writeFileAtomically(target, "one");  // the same bytes are already there
  try {
    writeFileAtomically(target, "two");
    ADD_FAILURE() << "a changed target was overwritten";
  } catch (const MarkerPhotoFileError& error) {
    EXPECT_STREQ(error.what(), "Marker photo target changed");
  }
  EXPECT_EQ(readBytes(target), "one");
  // Just the target remains, so neither the repeated write nor the refused one leaves a temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(receiver), fs::directory_iterator()), 1);
}

TEST_F(MarkerPhotoCodecTest, StoresTexturesUnderTheirDigest) {
  const std::string png = encodedImage(16, 16, "png");
  const std::string jpeg = encodedImage(16, 16, "jpeg");
  // Textures are named by MD5 of their bytes, unlike renamed photos, which use SHA-256.
  const auto md5 = [](const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex().toStdString();
  };
  // The extension comes from the content and not from the name sent along: PNG bytes called
  // whatever.jpg are stored as .png, and JPEG bytes called texture.png as .jpg.
  EXPECT_EQ(storeEmbeddedTexture(receiver, {"whatever.jpg", png}), md5(png) + ".png");
  EXPECT_EQ(storeEmbeddedTexture(receiver, {"texture.png", jpeg}), md5(jpeg) + ".jpg");
  EXPECT_EQ(readBytes(receiver / (md5(png) + ".png")), png);
  // The same bytes under another name lead to the file already stored, and no error comes of it.
  EXPECT_EQ(storeEmbeddedTexture(receiver, {"again.png", png}), md5(png) + ".png");
}

TEST_F(MarkerPhotoCodecTest, MaterializesAnEntryWithItsTexture) {
  const fs::path textures = orvane::testing::testHome() / "textures";
  fs::create_directories(textures);
  const PlanFileEmbedder embedder(receiverCodec(), [textures] { return textures; });
  const std::string png = encodedImage(16, 16, "png");
  ordered_json entry = {{"title", "T"}, {"modelTexture", "sent.png"},
                        {"modelTextureData", embeddedFileText("sent.png", png)}};
  const ordered_json materialized = runTask(embedder.materializeMarkerEntry(entry, "external-0"));
  // The entry now names the stored file, while the embedded data beside it is left in place.
  const std::string stored = materialized["modelTexture"];
  EXPECT_NE(stored, "sent.png");
  EXPECT_EQ(readBytes(textures / stored), png);
  EXPECT_EQ(materialized["modelTextureData"], entry["modelTextureData"]);

  // Three failures with their own messages: data that decodes but is no image, an entry without
  // data, and a file name that would point to the parent folder. The same entry is reused with its
  // texture data replaced in each round.
  for (const auto& [data, message] : std::vector<std::pair<std::string, std::string>>{
           {embeddedFileText("t.png", "no image"), "Embedded model texture is not an image"},
           {"EMBED:t.png:", "Malformed embedded model texture"},
           {"EMBED:..:Zm9v", "Unsafe embedded model texture filename"}}) {
    entry["modelTextureData"] = data;
    const auto failure = failureOf<EmbeddedFileFormatError>(embedder.materializeMarkerEntry(entry, "external-1"));
    ASSERT_TRUE(failure) << data;
    EXPECT_EQ(failure->what(), message);
  }
}

}  // namespace
}  // namespace orvane::user_data
