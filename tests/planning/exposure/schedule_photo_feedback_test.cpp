/*
 * Checks how a photo preview steers the exposure stepper. Small grey JPEGs made in memory are
 * metered along with a planned exposure, and the stepper's status, text and counters are read
 * back. Further tests cover previews that are missing or cannot be decoded, frames that are left
 * unmetered, and the age limit on subject regions.
 */
#include "planning/exposure/schedule_photo_feedback.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace orvane::planning {
namespace {

using S = ScheduleAutoExposureStatus;

const CameraExposure kPlanned{100, 8.0, 1.0 / 125};

// Fills the whole frame with one grey, so the metered brightness depends on the level alone and
// not on where the meter looks.
QByteArray greyJpeg(int level) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(level, level, level));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes;
}

struct CapturedLog {
  std::vector<std::string> lines;
  platform::LogSink previous;
  // The sink captures this object, so it must stay in place until the destructor puts the previous
  // sink back.
  CapturedLog() {
    previous = platform::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~CapturedLog() { platform::setLogSink(previous); }
};

AdaptiveExposureStepper enabledStepper() {
  AdaptiveExposureStepper s;
  s.enabled = true;
  resetAdaptiveExposureStepper(s);
  return s;
}

TEST(SchedulePhotoFeedbackTest, AnUnderexposedPreviewStepsTowardsMoreLight) {
  AdaptiveExposureStepper s = enabledStepper();
  meterSchedulePhoto(s, greyJpeg(100), SchedulePhoto{kPlanned, 0, kPlanned}, ScheduleFeedbackPhase::preparation);
  EXPECT_EQ(s.status, S::adjustedFromPhoto);
  EXPECT_EQ(s.statusText, "step 1.000 stops");
  EXPECT_EQ(s.foreground.photos, 1);
  EXPECT_TRUE(s.stepPending);
}

TEST(SchedulePhotoFeedbackTest, MissingAndUnreadablePreviewsSayWhy) {
  CapturedLog log;
  AdaptiveExposureStepper s = enabledStepper();
  meterSchedulePhoto(s, std::nullopt, SchedulePhoto{kPlanned, 0, kPlanned}, ScheduleFeedbackPhase::running);
  EXPECT_EQ(s.status, S::feedbackUnavailable);
  EXPECT_EQ(s.statusText, "capture_feedback_missing_or_ambiguous");
  meterSchedulePhoto(s, QByteArray("garbage"), SchedulePhoto{kPlanned, 5, kPlanned}, ScheduleFeedbackPhase::running);
  EXPECT_EQ(s.status, S::unreadable);
  EXPECT_EQ(s.statusText, "hold (nothing in the frame to meter)");
  // The missing preview and the undecodable one both count as unreadable, yet the two together
  // write a single log line.
  EXPECT_EQ(s.unreadablePhotos, 2);
  ASSERT_EQ(log.lines.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test; the decoder's own
  // wording after it is left open.
  EXPECT_EQ(log.lines[0].rfind("schedule AE: camera preview: ", 0), 0u) << log.lines[0];
  // A frame whose exposure the schedule keeps fixed is not metered.
  meterSchedulePhoto(s, greyJpeg(100), SchedulePhoto{kPlanned, 10, std::nullopt}, ScheduleFeedbackPhase::running);
  // The JPEG was readable, but without an exposure to adjust neither counter moves.
  EXPECT_EQ(s.unreadablePhotos, 2);
  EXPECT_EQ(s.foreground.photos, 0);
}

TEST(SchedulePhotoFeedbackTest, SubjectRegionsExpireFifteenMinutesAfterFirstUse) {
  AdaptiveExposureStepper s = enabledStepper();
  s.subjectRegions[ProtectedSubject::moon] = SubjectRect{0, 0, 0.5, 0.5};
  // The first call stamps the moon region with 1000. At 1900 exactly 900 s have passed and the
  // region still counts; half a second later it is dropped, so the limit itself is included.
  EXPECT_EQ(subjectRegionsForPhoto(s, 1000).size(), 1u);
  EXPECT_DOUBLE_EQ(s.regionFirstUsedSeconds.at(ProtectedSubject::moon), 1000);
  EXPECT_EQ(subjectRegionsForPhoto(s, 1900).size(), 1u);
  EXPECT_TRUE(subjectRegionsForPhoto(s, 1900.5).empty());
  // A region added later gets its own clock. The moon, now 1000 s old, stays expired, so just the
  // new region comes back.
  s.subjectRegions[ProtectedSubject::user] = SubjectRect{0, 0.5, 1, 1};
  const auto regions = subjectRegionsForPhoto(s, 2000);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].first, ProtectedSubject::user);
}

}  // namespace
}  // namespace orvane::planning
