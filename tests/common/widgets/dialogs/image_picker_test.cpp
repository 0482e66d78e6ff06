#include "common/widgets/dialogs/image_picker.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace orvane::common {
namespace {

std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes.toStdString();
}

QImage solid(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

QSize sizeOf(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  return QImageReader(&buffer).size();
}

TEST(FitPickedImage, ScalesAPhotoAboveTheBoundIntoAJpegAndKeepsOneThatFits) {
  struct Case {
    const char* what;
    QSize size;
    std::string name;
    QSize expectedSize;
    std::string expectedName;
  };
  const Case cases[] = {
      {"wide above the bound", {3000, 1500}, "IMG_0042.PNG", {2400, 1200}, "IMG_0042.jpg"},
      {"tall above the bound", {1000, 4800}, "scan", {500, 2400}, "scan.jpg"},
      {"exactly the bound", {2400, 2400}, "square.png", {2400, 2400}, "square.png"},
      {"below the bound", {640, 480}, "small.png", {640, 480}, "small.png"},
  };
  for (const Case& c : cases) {
    const std::string bytes = encoded(solid(c.size.width(), c.size.height()), "PNG");
    const std::optional<PickedImageFile> fitted = fitPickedImage(c.name, bytes, 2400, 85);
    ASSERT_TRUE(fitted) << c.what;
    EXPECT_EQ(fitted->baseName, c.expectedName) << c.what;
    EXPECT_EQ(sizeOf(fitted->bytes), c.expectedSize) << c.what;
    if (c.expectedName == c.name) {
      EXPECT_EQ(fitted->bytes, bytes) << c.what << ": a fitting photo is kept as it is";
    }
  }
}

TEST(FitPickedImage, BytesThatAreNoImageGiveNone) {
  EXPECT_FALSE(fitPickedImage("notes.jpg", "this is not a picture", 2400, 85));
  EXPECT_FALSE(fitPickedImage("empty.jpg", "", 2400, 85));
}

}  // namespace
}  // namespace orvane::common
