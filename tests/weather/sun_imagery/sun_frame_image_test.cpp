// The frames the sources give load from their addresses: a GONG H-alpha frame
// through the tinted image, a Helioviewer screenshot through the card
// picture cache.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "sun_data_test_server.h"
#include "sun_image_folder_fixture.h"
#include "support/task_runner.h"
#include "weather/cards/cached_network_image.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/sun_frame_source.h"
#include "weather/sun_imagery/tinted_halpha_image.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// The base fixture points TMPDIR at the test's own folder and clears the picture cache before and
// after, so a picture kept by one test cannot answer the load of the next.
class SunFrameImageTest : public testing::SunImageFolderTest {
 protected:
  testing::SunDataTestServer sun_;
};

TEST_F(SunFrameImageTest, TheNearestGongFrameLoadsTinted) {
  const DateTime day = DateTime::utc(2024, 3, 3);
  const std::string folder = "/gong" + gongDayFolderPath(day);
  // One frame at 10:15 is listed, a quarter of an hour from the 10:00 asked for below; being alone
  // in the day's folder, it is the nearest.
  sun_.route(folder, Response{.body = "<a href=\"20240303101500Lh.jpg\">20240303101500Lh.jpg</a>"});
  QImage grey(32, 32, QImage::Format_RGBA8888);
  grey.fill(QColor(128, 128, 128));
  // The route must equal the folder plus the listed name, since the frame's address is put
  // together from those two.
  sun_.route(folder + "20240303101500Lh.jpg",
             Response{.headers = {{"Content-Type", "image/png"}}, .body = testing::pngOf(grey).toStdString()});

  SunImageryChannel colour;
  colour.label = "H-alpha (Colorized)";
  colour.isGongHalpha = true;
  colour.tinted = true;
  const auto frame = runTask(fetchSunFrameAt(colour, DateTime::utc(2024, 3, 3, 10)));
  ASSERT_TRUE(frame.ok()) << frame.error().text();
  const QImage image = runTask(TintedHalphaImage{.url = frame->value.url, .decodeWidth = 16}.load());
  EXPECT_EQ(image.size(), QSize(16, 16));
  // An untinted grey would keep three equal channels; 128 turned into 169, 68 and 38 shows that
  // the tint was applied.
  EXPECT_EQ(image.pixelColor(3, 3), QColor(169, 68, 38));
}

TEST_F(SunFrameImageTest, AHelioviewerFrameAsksForItsScreenshot) {
  QImage corona(16, 16, QImage::Format_RGB32);
  corona.fill(Qt::darkRed);
  sun_.route("/hv/v2/takeScreenshot/", Response{.body = testing::pngOf(corona).toStdString()});
  SunImageryChannel c2;
  c2.label = "LASCO C2";
  c2.helioviewerSourceId = 4;
  c2.helioviewerScale = 24;
  const DateTime moment = DateTime::utc(2024, 3, 3, 12, 34, 56);
  const auto frame = runTask(fetchSunFrameAt(c2, moment));
  ASSERT_TRUE(frame.ok());
  const QImage image = runTask(CachedNetworkImage{.url = frame->value.url}.load());
  EXPECT_EQ(image.size(), QSize(16, 16));
  // Finding the frame costs no request, as its address is computed, so the single one counted here
  // is the picture's load.
  EXPECT_EQ(sun_.requestCount("/hv/v2/takeScreenshot/"), 1u);
}

}  // namespace
}  // namespace orvane::weather
