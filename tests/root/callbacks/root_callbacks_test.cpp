/*
 * Tests callbacks that supply the features with the time of the next Sun event, the identity sent
 * with feedback, opened archives and stored icon pictures. They run against the real clock, the
 * shared device location and the file system, so expectations are bounds relative to now, checks
 * chosen by season, or files read back. Asynchronous results are run to their end by runTask(),
 * and expected failures are caught by failureOf().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/archive/model_archive.h"
#include "common/context/location_service.h"
#include "platform/services/package_info.h"
#include "root/callbacks/archive_opening.h"
#include "root/callbacks/custom_icon_images.h"
#include "root/callbacks/feedback_identity.h"
#include "root/callbacks/next_event_occurrence.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "viewfinder/models/model_textures_directory.h"

namespace orvane::root {
namespace {

using astro::sky::EventType;
using orvane::testing::failureOf;
using orvane::testing::runTask;

// The occurrence is computed for the process-wide device location, so each test places it first
// and TearDown() puts it back to 0, 0. The fixed zone settles which local days count as today and
// tomorrow.
class NextEventOccurrenceTest : public ::testing::Test {
 protected:
  void place(double latitude, double longitude) {
    auto& location = common::LocationService::instance();
    location.deviceLatitude = latitude;
    location.deviceLongitude = longitude;
  }
  void TearDown() override { place(0, 0); }

  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(NextEventOccurrenceTest, TheNextSunriseAndSunsetLieWithinTheNextTwoDays) {
  place(48.137, 11.575);
  const base::DateTime now = base::DateTime::now();
  for (const EventType kind : {EventType::Sunrise, EventType::Sunset}) {
    const base::DateTime next = runTask(nextEventOccurrence(kind));
    EXPECT_GT(next, now);
    // The search covers today and tomorrow, so a hit cannot be 48 hours away.
    EXPECT_LT(next.difference(now).inHours(), 48);
  }
}

TEST_F(NextEventOccurrenceTest, AnEventThatHappensNeitherTodayNorTomorrowFails) {
  place(48.137, 11.575);
  EXPECT_TRUE(failureOf<NoEventOccurrence>(nextEventOccurrence(EventType::None)));

  // Near the pole the Sun neither sets in summer nor rises in winter.
  place(89.5, 0);
  // March and September are left unchecked: around the equinoxes the Sun does rise or set once at
  // this latitude, so the result depends on the day.
  const int month = static_cast<int>(base::DateTime::now().month());
  if (month >= 4 && month <= 8) {
    EXPECT_TRUE(failureOf<NoEventOccurrence>(nextEventOccurrence(EventType::Sunset)));
  } else if (month >= 10 || month <= 2) {
    EXPECT_TRUE(failureOf<NoEventOccurrence>(nextEventOccurrence(EventType::Sunrise)));
  }
}

TEST(RootServices, FeedbackIdentityAndUpdateStatus) {
  const community::FeedbackIdentity identity = runTask(feedbackIdentity());
  const platform::services::PackageInfo& package = platform::services::appPackageInfo();
  EXPECT_EQ(identity.packageName, package.packageName);
  EXPECT_EQ(identity.versionName, package.versionName);
  EXPECT_EQ(identity.versionCode, package.buildNumber);
  EXPECT_EQ(identity.deviceModel, "");
  EXPECT_EQ(runTask(platformUpdateStatus()), PlatformUpdateStatus::notHandled);
}

TEST(RootServices, AnUnreadableArchiveFailsAsAnInvalidArchive) {
  // The end record of a ZIP archive without entries.
  const std::string emptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  // Four signature bytes and 18 zero bytes make the 22-byte end record. An archive without entries
  // opens as an empty result, not as an error.
  EXPECT_TRUE(openArchiveOrFail(emptyZip, {.format = common::ArchiveFormat::zip, .sourceName = "empty.zip"}).empty());
  try {
    openArchiveOrFail("not an archive", {.format = common::ArchiveFormat::zip, .sourceName = "model.zip"});
    FAIL() << "expected a model-import error";
  } catch (const common::ModelImportError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("Invalid archive: model.zip")) << message;
  }
}

// The stored name comes from the digest of the bytes; the given name only settles the extension,
// and in these cases anything but .png becomes .jpg.
TEST(RootServices, ACustomIconPictureIsStoredOnceUnderItsDigest) {
  const std::string bytes = "picture bytes";
  // MD5 of "picture bytes".
  const std::string expected = "37c13a379c47c97b9847a7882b175c5a";
  struct Case {
    const char* name;
    std::string stored;
  };
  const Case cases[] = {{"icon.png", expected + ".png"}, {"icon.jpeg", expected + ".jpg"},
                        {"icon.webp", expected + ".jpg"}, {"icon", expected + ".jpg"}};
  for (const Case& c : cases) {
    EXPECT_EQ(runTask(storeCustomIconImage({c.name, bytes})), c.stored) << c.name;
  }
  const auto file = viewfinder::modelTexturesDirectory() / (expected + ".png");
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);

  // The same picture again only answers its name.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type{});
  // The file time was set to the clock's epoch, so a second write would show as a different time.
  EXPECT_EQ(runTask(storeCustomIconImage({"again.png", bytes})), expected + ".png");
  EXPECT_EQ(std::filesystem::last_write_time(file), std::filesystem::file_time_type{});
}

}  // namespace
}  // namespace orvane::root
