#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/state/background_work_centre.h"
#include "platform/core/preferences.h"
#include "root/startup/weather_to_viewfinder.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "viewfinder/sky/offered_sun_image_sources.h"
#include "viewfinder/sky/ports.h"
#include "weather/sun_imagery/sun_imagery_services.h"
#include "weather/sun_imagery/viewfinder_sun_image.h"

namespace orvane::root {
namespace {

// The sky names its Sun channel by the Sun image type's code: the two GONG
// H-alpha channels and the SDO channels load, the coronagraphs and unknown
// codes have no image.
TEST(ViewfinderSunImageInstallTest, TheSkyAsksByChannelCode) {
  orvane::testing::LocalHttpServer server;  // answers 404 to everything
  auto& preferences = platform::Preferences::instance();
  preferences.setString(weather::kGongHostKey, server.url("/gong") + "/");
  preferences.setString(weather::kSdoHostKey, server.url("/sdo"));
  connectWeatherToViewfinder();
  const viewfinder::SkySunImagePort& port = viewfinder::skySunImagePort.get();
  ASSERT_TRUE(port.sunImage && port.sunImageRevision);
  EXPECT_EQ(port.sunImageRevision(), &weather::viewfinderSunImageRevision());

  const base::DateTime at = base::DateTime::utc(2024, 3, 3, 10);
  const struct {
    std::string code;
    bool loads;
  } cases[] = {{"GONGHA", true}, {"GONGHACOLOR", true}, {"0171", true}, {"HMIBC", true}, {"c2", false}, {"", false},
               {"nonsense", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string title = "Sun image " + c.code;
    EXPECT_FALSE(port.sunImage(c.code, at, title));
    const common::BackgroundWorkEntry* entry =
        common::BackgroundWorkCentre::instance().entryOf("viewfinder:sun_image");
    EXPECT_EQ(entry != nullptr && entry->title == title, c.loads);
    const std::string key = weather::viewfinderSunSlotKey(c.code, at);
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !weather::ViewfinderSunImages::instance().isLoading(key); }));
  }
}

// The viewfinder offers the Sun imagery's coded channels under their plain
// labels, the GONG H-alpha pair after Sunspots; no coronagraph.
TEST(ViewfinderSunImageInstallTest, TheViewfinderOffersTheCodedChannels) {
  connectWeatherToViewfinder();
  std::vector<std::string> offered;
  for (const viewfinder::SunImageSource& source : viewfinder::offeredSunImageSources()) {
    offered.push_back(source.code.value_or("-") + " " + source.label);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"HMIIC Sunspots", "GONGHA H-alpha", "GONGHACOLOR H-alpha (Colorized)",
                                               "0304 AIA 304", "0193 AIA 193", "0171 AIA 171", "0211 AIA 211",
                                               "HMIIF Intensitygram", "HMIBC Magnetogram"}));
}

}  // namespace
}  // namespace orvane::root
