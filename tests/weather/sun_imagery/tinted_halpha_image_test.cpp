/*
 * Checks the loading of grey H-alpha frames that are tinted orange, with a local HTTP server in
 * place of the real source. A load fetches the bytes into a folder on disk, decodes them, scales
 * them when a decode width is given, and tints the pixels; tintHalphaImage() is also tested alone.
 * The failure tests tell a bad status from bytes that do not decode. The rest covers shared
 * requests and the folder being deleted and made again.
 */
#include "weather/sun_imagery/tinted_halpha_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <filesystem>
#include <optional>

#include "platform/core/http_error.h"
#include "sun_image_folder_fixture.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/cards/image_bytes_cache.h"

namespace orvane::weather {
namespace {

using orvane::testing::runTask;
using testing::pngOf;
using testing::SunImageFolderTest;
using Response = orvane::testing::LocalHttpServer::Response;

using TintedHalphaImageTest = SunImageFolderTest;

TEST_F(TintedHalphaImageTest, GreyFramesBecomeOrangeAtTheDecodeWidth) {
  QImage grey(64, 32, QImage::Format_RGBA8888);
  grey.fill(QColor(128, 128, 128, 255));
  // One white pixel in the corner shows that the tint follows the brightness: 128 becomes 169, 68,
  // 38, while 255 stays white.
  grey.setPixelColor(0, 0, QColor(255, 255, 255, 255));
  server_.route("GET", "/frame.png", Response{.headers = {{"Content-Type", "image/png"}}, .body = pngOf(grey).toStdString()});

  const QImage full = runTask(TintedHalphaImage{.url = server_.url("/frame.png")}.load());
  ASSERT_EQ(full.size(), QSize(64, 32));
  EXPECT_EQ(full.pixelColor(10, 10), QColor(169, 68, 38, 255));
  EXPECT_EQ(full.pixelColor(0, 0), QColor(255, 255, 255, 255)) << "white stays white";

  const QImage small =
      runTask(TintedHalphaImage{.url = server_.url("/frame.png"), .reloadCounter = 1, .decodeWidth = 16}.load());
  // The height follows from the width: 64 by 32 at a width of 16 gives 16 by 8. The pixel checked
  // next lies in the middle, away from the corner where scaling blends in the white one.
  EXPECT_EQ(small.size(), QSize(16, 8));
  EXPECT_EQ(small.pixelColor(8, 4), QColor(169, 68, 38, 255));
}

TEST_F(TintedHalphaImageTest, AlphaIsLeftAloneAndUnreadablePixelsStayUntinted) {
  QImage image(2, 1, QImage::Format_ARGB32);
  // ARGB32 does not premultiply, so the pixel keeps its grey of 128 beside an alpha of 40.
  image.setPixelColor(0, 0, QColor(128, 128, 128, 40));
  image.setPixelColor(1, 0, QColor(0, 0, 0, 255));
  const QImage tinted = tintHalphaImage(image);
  EXPECT_EQ(tinted.pixelColor(0, 0).alpha(), 40);
  EXPECT_EQ(tinted.pixelColor(1, 0), QColor(0, 0, 0, 255));
  EXPECT_TRUE(tintHalphaImage(QImage()).isNull());
}

TEST_F(TintedHalphaImageTest, BytesThatDoNotDecodeAreFetchedOnceMoreThenFail) {
  // The bytes start like a JPEG and then break off into text. The letter after the last escape
  // must not be a hex digit, or the compiler would read it as part of the escape.
  server_.route("GET", "/broken.jpg",
                Response{.headers = {{"Content-Type", "image/jpeg"}}, .body = std::string("\xFF\xD8\xFF\xE0not a jpeg")});
  const TintedHalphaImage image{.url = server_.url("/broken.jpg")};
  const auto failure = orvane::testing::failureOf<platform::HttpError>(image.load());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), platform::HttpErrorKind::badData);
  EXPECT_EQ(server_.requestCount("/broken.jpg"), 2u) << "the cached file was deleted and fetched again";
  EXPECT_EQ(image.diagnosticText(), "Colorized H-alpha image: " + server_.url("/broken.jpg"));
}

TEST_F(TintedHalphaImageTest, AMissingFrameFailsWithNotFound) {
  // The answer has a body that is no image either, but the status decides: the failure is notFound
  // and not badData.
  server_.route("GET", "/gone.jpg", Response{.status = 404, .body = "<html>gone</html>"});
  const auto failure = orvane::testing::failureOf<platform::HttpError>(
      TintedHalphaImage{.url = server_.url("/gone.jpg")}.load());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), platform::HttpErrorKind::notFound);
}

TEST_F(TintedHalphaImageTest, TwoViewsAskingAtOnceShareOneRequest) {
  QImage grey(8, 8, QImage::Format_RGBA8888);
  grey.fill(QColor(128, 128, 128));
  server_.route("GET", "/shared.png",
                Response{.body = pngOf(grey).toStdString(), .delay = std::chrono::milliseconds(100)});
  const TintedHalphaImage image{.url = server_.url("/shared.png")};
  // Both loads are made before either result is waited for, and the server holds its answer back
  // for 100 ms. The count of one request shows that the second load sent none of its own.
  auto first = image.load();
  auto second = image.load();
  EXPECT_EQ(runTask(std::move(first)).pixelColor(1, 1), QColor(169, 68, 38));
  EXPECT_EQ(runTask(std::move(second)).pixelColor(1, 1), QColor(169, 68, 38));
  EXPECT_EQ(server_.requestCount("/shared.png"), 1u);
}

using SunImageFolder = SunImageFolderTest;

TEST_F(SunImageFolder, ClearingTwiceIsHarmlessAndTheNextDownloadMakesItAgain) {
  // Asserted so that the test stops here if the image folder is not the fixture's own: the
  // clearing below deletes a whole folder.
  ASSERT_EQ(cardImageFolder(), folder());
  EXPECT_TRUE(std::filesystem::is_directory(folder()));
  QImage grey(4, 4, QImage::Format_RGBA8888);
  grey.fill(Qt::gray);
  server_.route("GET", "/a.png", Response{.body = pngOf(grey).toStdString()});
  runTask(TintedHalphaImage{.url = server_.url("/a.png")}.load());
  EXPECT_TRUE(std::filesystem::exists(folder() / cachedImageFileName(server_.url("/a.png"))));

  clearSunImageCache();
  EXPECT_FALSE(std::filesystem::exists(folder()));
  clearSunImageCache();
  EXPECT_FALSE(std::filesystem::exists(folder()));

  // The file has the same name as before although the reload counter differs, so the name depends
  // on the address alone.
  runTask(TintedHalphaImage{.url = server_.url("/a.png"), .reloadCounter = 1}.load());
  EXPECT_EQ(server_.requestCount("/a.png"), 2u) << "the deleted copy is fetched again";
  EXPECT_TRUE(std::filesystem::exists(folder() / cachedImageFileName(server_.url("/a.png"))));
}

}  // namespace
}  // namespace orvane::weather
