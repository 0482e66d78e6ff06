#include <QFile>
#include <QNmeaPositionInfoSource>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/preferences.h"
#include "platform/services/qt_device_location.h"
#include "support/async_test_helpers.h"
#include "support/child_test_process.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using platform::services::LocationPermission;
using platform::services::QtDeviceLocation;

// Metres of user-equivalent range error: the source's accuracy (95 %) is
// 2 × HDOP × this.
constexpr double kRangeError = 5;
constexpr const char* kChildVariable = "ORVANE_RECORDING_CHILD_PREFERENCES";

std::string withChecksum(const std::string& body) {
  unsigned char sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail + "\r\n";
}

// Degrees as NMEA's ddmm.mmmm (or dddmm.mmmm) with the hemisphere letter.
std::string nmeaAngle(double degrees, int degreeDigits, char positive, char negative) {
  const double magnitude = std::abs(degrees);
  const int whole = static_cast<int>(magnitude);
  char text[32];
  std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degreeDigits, whole, (magnitude - whole) * 60,
                degrees >= 0 ? positive : negative);
  return text;
}

struct NmeaFix {
  double seconds;  // after 07:05:00 UTC
  double latitude;
  double longitude;
  double hdop;
  double altitude;
  double knots;
};

// One GGA and one RMC sentence per fix, as a receiver writes them.
std::string nmeaText(const std::vector<NmeaFix>& fixes) {
  std::string text;
  for (const auto& fix : fixes) {
    const int minutes = 5 + static_cast<int>(fix.seconds) / 60;
    char time[16];
    std::snprintf(time, sizeof time, "07%02d%05.2f", minutes, std::fmod(fix.seconds, 60));
    const std::string lat = nmeaAngle(fix.latitude, 2, 'N', 'S');
    const std::string lon = nmeaAngle(fix.longitude, 3, 'E', 'W');
    char gga[160];
    std::snprintf(gga, sizeof gga, "GPGGA,%s,%s,%s,1,08,%.1f,%.1f,M,47.0,M,,", time, lat.c_str(), lon.c_str(),
                  fix.hdop, fix.altitude);
    char rmc[160];
    std::snprintf(rmc, sizeof rmc, "GPRMC,%s,A,%s,%s,%.1f,0.0,030524,,", time, lat.c_str(), lon.c_str(), fix.knots);
    text += withChecksum(gga) + withChecksum(rmc);
  }
  return text;
}

std::filesystem::path writeNmeaFile(const std::string& name, const std::vector<NmeaFix>& fixes) {
  const auto path = orvane::testing::testHome() / name;
  std::ofstream(path, std::ios::binary) << nmeaText(fixes);
  return path;
}

// A device location over an NMEA file replayed at the pace of its times.
std::shared_ptr<QtDeviceLocation> nmeaLocation(const std::filesystem::path& file) {
  return std::make_shared<QtDeviceLocation>([file]() -> QGeoPositionInfoSource* {
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    auto* device = new QFile(QString::fromStdString(file.string()), source);
    device->open(QIODevice::ReadOnly);
    source->setDevice(device);
    source->setUserEquivalentRangeError(kRangeError);
    return source;
  });
}

// `count` fixes heading north from 47°N 8°E, `stepMetres` and `stepSeconds` apart.
std::vector<NmeaFix> northwardFixes(int count, double stepMetres, double stepSeconds) {
  std::vector<NmeaFix> fixes;
  for (int i = 0; i < count; ++i) {
    fixes.push_back({i * stepSeconds, 47 + i * stepMetres / 111195.0, 8, 1.2, 400.0 + i, 10});
  }
  return fixes;
}

TrackRecorder recorderOver(platform::services::DeviceLocation& location, TrackIndex& index,
                           platform::Preferences* preferences = nullptr) {
  TrackRecorderServices services;
  services.location = [&location]() -> platform::services::DeviceLocation& { return location; };
  services.index = [&index]() -> TrackIndex& { return index; };
  if (preferences) services.preferences = [preferences]() -> platform::Preferences& { return *preferences; };
  return TrackRecorder(std::move(services));
}

TEST(NmeaRecordingTest, RecordsTheReplayedFixesWithTheirAccuracyAndSpeed) {
  SettledTrackIndex index(userDataSyncService());
  runTask(index.load());
  // Four lead-in fixes too poor to keep (HDOP 20 is 200 m, worse than a
  // drive's 50 m) span the permission check; then six usable ones 100 m
  // apart, of which the third is poor again.
  std::vector<NmeaFix> fixes;
  for (int i = 0; i < 4; ++i) fixes.push_back({i * 0.7, 47, 8, 20, 390, 10});
  for (int j = 0; j < 6; ++j) {
    fixes.push_back({2.8 + j * 0.7, 47 + j * 100 / 111195.0, 8, j == 2 ? 20.0 : 1.2, 400.0 + j, 10});
  }
  auto location = nmeaLocation(writeNmeaFile("drive.nmea", fixes));
  TrackRecorder recorder = recorderOver(*location, index);
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::drive)));
  ASSERT_TRUE(runLoopUntil([&] { return recorder.snapshot()->sampleCount == 5; }, std::chrono::seconds(20)))
      << recorder.snapshot()->sampleCount;
  const auto samples = recorder.samplesSnapshot();
  EXPECT_NEAR(samples.front().latitude, 47, 1e-6);
  EXPECT_NEAR(samples.front().longitude, 8, 1e-6);
  EXPECT_NEAR(*samples.front().altitude, 400, 1e-6);
  EXPECT_NEAR(*samples.front().spd, 10 * 1.852, 1e-3);  // 10 knots in km/h
  EXPECT_NEAR(*recorder.snapshot()->lastAccuracyMeters, 2 * 1.2 * kRangeError, 1e-9);
  EXPECT_NEAR(recorder.snapshot()->distanceMeters, 500, 2);  // the dropped fix does not count
  const auto track = runTask(recorder.stopAndSave());
  ASSERT_TRUE(track);
  EXPECT_EQ(track->sampleCount, 5);
  runTask(index.deleteTrack(track->id));
}

TEST(NmeaRecordingTest, PermissionIsDecidedByTheSource) {
  // Authorised with its first position.
  auto location = nmeaLocation(writeNmeaFile("one.nmea", northwardFixes(2, 10, 0.5)));
  EXPECT_EQ(runTask(location->permissionStatus()), LocationPermission::notDetermined);
  runTask(location->requestPermission());
  EXPECT_TRUE(runLoopUntil([&] { return runTask(location->permissionStatus()) == LocationPermission::authorised; }));

  // No positioning source: denied, and a recording does not start.
  SettledTrackIndex index(userDataSyncService());
  QtDeviceLocation none([]() -> QGeoPositionInfoSource* { return nullptr; });
  EXPECT_EQ(runTask(none.permissionStatus()), LocationPermission::denied);
  TrackRecorder refused = recorderOver(none, index);
  EXPECT_FALSE(runTask(refused.start(RecordActivity::walk)));
  EXPECT_FALSE(refused.isRecording());

  // A source that never gives a position leaves it undecided; the recorder gives up 30 s after asking.
  auto silent = nmeaLocation(writeNmeaFile("empty.nmea", {}));
  base::DateTime now = base::DateTime::utc(2024, 5, 3);
  TrackRecorderServices services;
  services.location = [&]() -> platform::services::DeviceLocation& { return *silent; };
  services.index = [&]() -> TrackIndex& { return index; };
  services.utcNow = [&] { return now; };
  services.wait = [&](base::Duration d) -> QCoro::Task<> {
    now = now + d;
    co_return;
  };
  TrackRecorder undecided(std::move(services));
  EXPECT_FALSE(runTask(undecided.start(RecordActivity::walk)));
  EXPECT_EQ(runTask(silent->permissionStatus()), LocationPermission::notDetermined);
  EXPECT_EQ(now, base::DateTime::utc(2024, 5, 3, 0, 0, 31));
}

// Run by the test below in a process of its own: records a walk from a long
// replay and reports each kept sample until it is killed.
TEST(NmeaRecordingTest, InterruptedChild) {
  const char* preferencesFile = std::getenv(kChildVariable);
  if (preferencesFile == nullptr) GTEST_SKIP() << "run as a child process only";
  platform::Preferences preferences{std::filesystem::path(preferencesFile)};
  SettledTrackIndex index(userDataSyncService());
  auto location = nmeaLocation(writeNmeaFile("walk.nmea", northwardFixes(200, 10, 1.1)));
  TrackRecorder recorder = recorderOver(*location, index, &preferences);
  ASSERT_TRUE(runTask(recorder.start(RecordActivity::walk)));
  auto reporting = recorder.addListener([&] {
    std::printf("samples %d\n", recorder.snapshot() ? recorder.snapshot()->sampleCount : 0);
    std::fflush(stdout);
  });
  runLoopUntil([] { return false; }, std::chrono::minutes(5));
  ADD_FAILURE() << "the child was not ended";
}

TEST(NmeaRecordingTest, ARecordingCutOffByTheEndOfItsProcessIsRecoveredInTheNext) {
  const auto preferencesFile = orvane::testing::testHome() / "shared_preferences.json";
  orvane::testing::ChildTestProcess child;
  ASSERT_TRUE(child.start("NmeaRecordingTest.InterruptedChild", {{kChildVariable, preferencesFile.string()}}));
  ASSERT_TRUE(child.waitForReport("samples", 3, std::chrono::seconds(60))) << child.errorOutput();
  ASSERT_TRUE(child.killHard());
  const long long kept = child.lastReported();

  platform::Preferences preferences{preferencesFile};
  SettledTrackIndex index(userDataSyncService());
  runTask(index.load());
  // This process's location is never used: recovering reads only the stored record.
  QtDeviceLocation none([]() -> QGeoPositionInfoSource* { return nullptr; });
  TrackRecorder recorder = recorderOver(none, index, &preferences);
  EXPECT_FALSE(recorder.isRecording());  // nothing resumes by itself
  const auto interrupted = runTask(recorder.peekInterruptedRecording());
  ASSERT_TRUE(interrupted);
  EXPECT_EQ(interrupted->activity, RecordActivity::walk);
  // The child may have kept one more sample after its last report reached us.
  EXPECT_GE(interrupted->sampleCount, kept);
  const auto track = runTask(recorder.recoverInterruptedRecording());
  ASSERT_TRUE(track);
  EXPECT_EQ(track->sampleCount, interrupted->sampleCount);
  EXPECT_EQ(track->subtitle, "Walk · recovered");
  EXPECT_EQ(track->source, "Recorded");
  EXPECT_FALSE(preferences.getString(kTrackRecordingInProgressKey));
  runTask(index.deleteTrack(track->id));
}

}  // namespace
}  // namespace orvane::user_data
