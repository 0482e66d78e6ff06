// Feedback attachments: the shrinking of large images, the two pickers over
// the platform's picker and panels, and the opening of stored attachments.
#include "community/feedback/feedback_attachments.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/dialogs/image_picker.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using orvane::testing::runTask;

// A PNG of `width` × `height` pixels, noise of two colours (small as PNG,
// large as JPEG) or a soft gradient with transparency.
std::string pngImage(int width, int height, bool noise) {
  QImage image(width, height, QImage::Format_ARGB32);
  // The fixed seed gives the same noise on every run, so the encoded sizes the tests depend on
  // don't vary.
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, noise ? (random() & 1 ? 0xFF000000u : 0xFFFFFFFFu)
                                 : qRgba(x % 256, y % 256, 128, (x + y) % 256));
    }
  }
  // One bit per pixel keeps the noise compact: 1500 × 1500 pixels need about 281,000 bytes before
  // compression.
  if (noise) image = image.convertToFormat(QImage::Format_Mono);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// `png` grown to exactly `size` bytes: readers stop at the image's end.
std::string paddedTo(std::string png, std::size_t size) {
  // A PNG already longer than the target would be cut off by resize and no longer decode.
  EXPECT_LE(png.size(), size);
  png.resize(size, '\0');
  return png;
}

// The address stays empty, so comparing a result with this value also checks that no address was
// set.
ImageAttachment image(std::string name, std::string bytes, std::string type) {
  return {.name = std::move(name), .url = {}, .bytes = std::move(bytes), .mediaType = std::move(type)};
}

TEST(ShrinkFeedbackImage, OnlyLargeImagesOtherThanJpegAndGifAreReencodedWhenThatHelps) {
  const std::string small = pngImage(120, 80, false);
  // At the limit: unchanged.
  const ImageAttachment atLimit = image("shot.png", paddedTo(small, kFeedbackShrinkThreshold), "image/png");
  // The limit itself still counts as small; shrinking starts one byte above it.
  EXPECT_EQ(runTask(shrinkFeedbackImage(atLimit)), atLimit);

  // One byte more: a JPEG copy on white under the ".jpg" name.
  const ImageAttachment above = image("shot.final.png", paddedTo(small, kFeedbackShrinkThreshold + 1), "image/png");
  const ImageAttachment shrunk = runTask(shrinkFeedbackImage(above));
  // Only the last ending is replaced, so the inner ".final" survives.
  EXPECT_EQ(shrunk.name, "shot.final.jpg");
  EXPECT_EQ(shrunk.mediaType, "image/jpeg");
  ASSERT_TRUE(shrunk.bytes);
  // Nearly all of the input is zero padding, while the copy holds just the 120 × 80 pixels, so it
  // is bound to be smaller.
  EXPECT_LT(shrunk.bytes->size(), above.bytes->size());
  const QImage decoded = QImage::fromData(QByteArray::fromStdString(*shrunk.bytes), "JPEG");
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.size(), QSize(120, 80));
  EXPECT_FALSE(decoded.hasAlphaChannel());
  // The transparent corner (alpha 0) became white, not black.
  EXPECT_GT(qGray(decoded.pixel(0, 0)), 200);

  // JPEG, GIF and other types keep their bytes whatever their size.
  for (const char* type : {"image/jpeg", "image/gif", "application/pdf"}) {
    // The bytes are the same PNG that was shrunk above, so the declared media type alone makes the
    // difference here.
    const ImageAttachment other = image("big", paddedTo(small, kFeedbackShrinkThreshold + 1), type);
    EXPECT_EQ(runTask(shrinkFeedbackImage(other)), other) << type;
  }
  // Bytes that are no image stay as they are.
  const ImageAttachment garbage = image("x.png", std::string(kFeedbackShrinkThreshold + 1, 'x'), "image/png");
  // Failing to decode is no error for the caller: the attachment comes back as it was and can
  // still be sent.
  EXPECT_EQ(runTask(shrinkFeedbackImage(garbage)), garbage);
}

TEST(ShrinkFeedbackImage, AJpegCopyThatIsNotSmallerIsDropped) {
  // Two-colour noise: compact as a one-bit PNG, far larger as a JPEG.
  const std::string noise = pngImage(1500, 1500, true);
  const ImageAttachment original = image("noise.png", paddedTo(noise, kFeedbackShrinkThreshold + 1), "image/png");
  // The test makes its own JPEG to prove its premise. If that copy came out smaller than the
  // padded PNG, keeping the original would no longer be the expected result, so the test stops at
  // the assertion.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImage::fromData(QByteArray::fromStdString(noise)).save(&buffer, "JPEG", 85);
  ASSERT_GE(static_cast<std::size_t>(jpeg.size()), original.bytes->size()) << "the fixture's JPEG must not be smaller";
  EXPECT_EQ(runTask(shrinkFeedbackImage(original)), original);
}

// Replaces the platform's image picker and file panels with fakes that answer from the fixture's
// lists and note what they were asked. A test fills images or paths, runs a pick, then reads the
// noted values.
class PickerFixture : public ::testing::Test {
 protected:
  class FakeImagePicker : public common::ImagePicker {
   public:
    explicit FakeImagePicker(PickerFixture& owner) : owner_(owner) {}
    QCoro::Task<std::vector<common::PickedImageFile>> pickImages(const QWidget*, int limit, int maxDimension,
                                                                 int quality) override {
      owner_.asked = {limit, maxDimension, quality};
      co_return owner_.images;
    }

   private:
    PickerFixture& owner_;
  };
  class FakePanels : public common::FilePanels {
   public:
    explicit FakePanels(PickerFixture& owner) : owner_(owner) {}
    QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                     std::vector<unsigned char>) override {
      // The pickers under test don't save files or open a single one, so both calls just answer
      // with no value.
      co_return std::nullopt;
    }
    QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
      co_return std::nullopt;
    }
    QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget*, std::vector<std::string> extensions,
                                                      bool multiple) override {
      // An empty list of extensions stands for no restriction on the file type.
      owner_.anyType = extensions.empty();
      owner_.several = multiple;
      co_return owner_.paths;
    }

   private:
    PickerFixture& owner_;
  };

  void SetUp() override {
    common::setImagePicker(std::make_unique<FakeImagePicker>(*this));
    common::setFilePanels(std::make_unique<FakePanels>(*this));
  }
  void TearDown() override {
    // The fakes hold a reference to this fixture, so they must be taken out before it is
    // destroyed.
    common::setImagePicker(nullptr);
    common::setFilePanels(nullptr);
  }
  // The file is closed when the function returns, so its bytes are on disk before a picker reads
  // the path. The folder is deleted together with the fixture.
  std::string write(const char* name, const std::string& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path.toStdString();
  }

  QTemporaryDir folder;
  std::vector<common::PickedImageFile> images;
  std::vector<std::string> paths;
  std::vector<int> asked;
  bool anyType = false;
  bool several = false;
};

TEST_F(PickerFixture, ImagesAreTakenInOrderUpToTheLimitTypedByName) {
  const std::string small = pngImage(40, 30, false);
  // The fake ignores the limit and returns three images, so the cut to two must happen in
  // pickFeedbackImages. "GIF89a" is only a file header, and the type still comes out right from
  // the name, in upper or lower case.
  images = {{"a.PNG", small}, {"b.gif", "GIF89a"}, {"c.webp", "RIFF"}};
  const std::vector<ImageAttachment> picked = runTask(pickFeedbackImages(nullptr, 2));
  EXPECT_EQ(asked, (std::vector<int>{2, 2000, 80}));
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0], image("a.PNG", small, "image/png"));
  EXPECT_EQ(picked[1], image("b.gif", "GIF89a", "image/gif"));

  images.clear();
  EXPECT_TRUE(runTask(pickFeedbackImages(nullptr, 5)).empty()) << "nothing picked";
}

TEST_F(PickerFixture, FilesOfAnyTypeAreReadWholeAndAnUnreadableOneEndsThePick) {
  // Here too the third path is beyond the limit. The NUL at the start of data.bin shows that
  // contents are read by length, not as text up to a terminator.
  paths = {write("notes.txt", "hello"), write("data.bin", std::string("\0\1\2", 3)), write("third.json", "{}")};
  const std::vector<ImageAttachment> picked = runTask(pickFeedbackFiles(nullptr, 2));
  EXPECT_TRUE(anyType);
  EXPECT_TRUE(several);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0], image("notes.txt", "hello", "text/plain"));
  EXPECT_EQ(picked[1], image("data.bin", std::string("\0\1\2", 3), "application/octet-stream"));

  // The readable file comes first, yet the pick throws and returns nothing: one bad file discards
  // the whole selection. The message carries the file name without its folder.
  paths = {write("ok.txt", "x"), folder.filePath(QStringLiteral("gone.pdf")).toStdString()};
  try {
    runTask(pickFeedbackFiles(nullptr, 5));
    FAIL() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Selected file has no readable data: gone.pdf");
  }
  paths.clear();
  EXPECT_TRUE(runTask(pickFeedbackFiles(nullptr, 5)).empty()) << "cancelled";
}

TEST(OpenFeedbackAttachment, AWebAddressOpensTrimmedAndAnythingElseIsIgnored) {
  testing::RecordingUrlLauncher launcher;
  // Four calls lead to one launch. Blank text, text without a web address and a malformed address
  // each end quietly, without an exception that would fail the test.
  runTask(openFeedbackAttachment({.name = "a.png", .url = "  https://files.example.org/a.png \n"}));
  runTask(openFeedbackAttachment({.name = "b.png", .url = "   "}));
  runTask(openFeedbackAttachment({.name = "c.png", .url = "no address at all"}));
  runTask(openFeedbackAttachment({.name = "d.png", .url = "http://[broken"}));
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://files.example.org/a.png");
}

}  // namespace
}  // namespace orvane::community
