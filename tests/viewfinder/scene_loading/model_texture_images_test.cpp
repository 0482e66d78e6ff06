/*
 * Checks how a model's texture reference turns into a file name and then into a decoded image.
 * Each test has its own temporary folder, set as the texture folder beforehand and reset
 * afterwards. Loads are run to their end on the event loop, so a test can write or delete a file
 * between two loads and see which results are kept.
 */
#include "viewfinder/scene_loading/model_texture_images.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include "platform/core/async.h"
#include "support/async_test_helpers.h"

namespace orvane::viewfinder {
namespace {

std::optional<QImage> loadNow(const std::string& reference) {
  std::optional<QImage> image;
  bool done = false;
  // The lambda is a temporary that is gone when this statement ends, while its coroutine may still
  // be suspended. It therefore captures nothing: the reference is copied into the coroutine, and
  // the two outputs refer to locals of this function.
  platform::runDetached([](std::string ref, std::optional<QImage>& out, bool& flag) -> QCoro::Task<> {
    out = co_await loadModelTexture(ref);
    flag = true;
  }(reference, image, done));
  EXPECT_TRUE(testing::runLoopUntil([&] { return done; }));
  return image;
}

class ModelTextureImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetModelTexturesForTesting(dir.path().toStdString()); }
  void TearDown() override { resetModelTexturesForTesting(); }
  void writePng(const std::string& name) {
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(image.save(QString::fromStdString(dir.path().toStdString() + "/" + name), "PNG"));
  }
  QTemporaryDir dir;
};

TEST_F(ModelTextureImagesTest, FileNamesOfDownloadsFollowTheAddress) {
  // MD5 of the address's UTF-8 bytes, lower-case hexadecimal.
  EXPECT_EQ(textureFileName("https://files.example.org/t/a.png"), "remote_64d0c54d9a0d9ed93600b9a9ee0b46b3.png");
  struct Case {
    std::string url;
    std::string extension;
  };
  // The extension is matched without regard to case and comes from the path alone, so the fragment
  // in a.jpg#p.png does not make it a .png. The cases that are not .png, such as webp or no
  // extension, end in .jpg.
  for (const Case& c : std::vector<Case>{{"https://h/t/A.PNG", ".png"},
                                         {"https://h/t/a.webp", ".jpg"},
                                         {"https://h/t/a.png?x=1", ".png"},
                                         {"https://h/t/a.jpg#p.png", ".jpg"},
                                         {"https://h/png", ".jpg"}}) {
    const std::string name = textureFileName(c.url);
    EXPECT_TRUE(name.starts_with("remote_")) << c.url;
    EXPECT_TRUE(name.ends_with(c.extension)) << c.url << " " << name;
    // The prefix has 7 characters and an MD5 digest 32 hexadecimal digits, so with a
    // four-character extension the name has 43.
    EXPECT_EQ(name.size(), 7 + 32 + c.extension.size());
  }
  EXPECT_EQ(textureFileName("brick.jpg"), "brick.jpg");
  EXPECT_EQ(textureFileName("http://h/a.png"), "http://h/a.png") << "only https is downloaded";
}

TEST_F(ModelTextureImagesTest, DownloadSizesFromOneByteTo24Million) {
  EXPECT_FALSE(textureDownloadSizeAccepted(0));
  EXPECT_TRUE(textureDownloadSizeAccepted(1));
  EXPECT_TRUE(textureDownloadSizeAccepted(24000000));
  EXPECT_FALSE(textureDownloadSizeAccepted(24000001));
}

TEST_F(ModelTextureImagesTest, TexturesOfTheFolderAreDecodedOnceAndKept) {
  EXPECT_FALSE(loadNow(""));
  writePng("wall.png");
  const std::optional<QImage> wall = loadNow("wall.png");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->size(), QSize(4, 2));
  // Decoded images are found under the reference as it was given, not under a full path.
  EXPECT_TRUE(decodedTextures().contains("wall.png"));
  // Kept in memory: the file is no longer read.
  std::filesystem::remove(dir.path().toStdString() + "/wall.png");
  EXPECT_TRUE(loadNow("wall.png"));
}

TEST_F(ModelTextureImagesTest, MissingUnreadableAndOutsideReferencesGiveNone) {
  std::ofstream(dir.path().toStdString() + "/broken.png") << "not a picture";
  EXPECT_FALSE(loadNow("broken.png"));
  EXPECT_FALSE(loadNow("absent.jpg"));
  EXPECT_FALSE(loadNow("http://h/a.png")) << "an http address is no file of the folder";
  // A reference never leads out of the folder.
  QTemporaryDir outside;
  QImage(2, 2, QImage::Format_ARGB32).save(outside.path() + "/x.png", "PNG");
  EXPECT_FALSE(loadNow("../" + QDir(dir.path()).relativeFilePath(outside.path() + "/x.png").toStdString()));
  EXPECT_FALSE(loadNow(".."));
  // A failure is not remembered: the file, once there, loads.
  writePng("absent.jpg");
  // writePng stores PNG data even under a .jpg name, so the load has to go by the content and not
  // the extension.
  EXPECT_TRUE(loadNow("absent.jpg"));
}

TEST_F(ModelTextureImagesTest, ARefusedHostIsNotAsked) {
  // Names under .invalid are reserved and never resolve, so the result does not hang on the
  // network.
  EXPECT_FALSE(loadNow("https://elsewhere.invalid/t.png"));
  EXPECT_FALSE(decodedTextures().contains("https://elsewhere.invalid/t.png"));
}

}  // namespace
}  // namespace orvane::viewfinder
