/*
 * Builds small pictures in memory, encodes them as JPEG and hands the bytes to
 * analyseExposureFrame, so decoding is exercised along with the metering. A good picture must come
 * back with an analysis of the whole frame and of the subject rectangles passed in. Bytes that do
 * not decode must leave the analysis empty and fill the error text instead.
 */
#include "planning/exposure/exposure_frame_analysis.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace orvane::planning {
namespace {

QByteArray jpegOf(const QImage& image, int quality = 95) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", quality);
  return bytes;
}

// A grey frame with a white disc in the top-left quarter, as a moon in a dusk sky.
QImage moonFrame() {
  QImage image(320, 240, QImage::Format_RGB32);
  image.fill(QColor(90, 90, 90));
  QPainter p(&image);
  // Antialiasing stays off so the disc has a hard edge and no intermediate greys before the JPEG
  // step.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPoint(60, 50), 20, 20);
  return image;
}

TEST(ExposureFrameAnalysisTest, MetersTheDecodedPreviewAndItsSubjects) {
  const ExposureFrameReading reading =
      analyseExposureFrame(jpegOf(moonFrame()), {{ProtectedSubject::moon, SubjectRect{0, 0, 0.5, 0.5}},
                                                 {ProtectedSubject::user, SubjectRect{0.5, 0.5, 1, 1}}});
  ASSERT_TRUE(reading.analysis) << reading.error;
  const FrameExposureAnalysis& a = *reading.analysis;
  EXPECT_EQ(a.width, 320);
  EXPECT_EQ(a.height, 240);
  EXPECT_EQ(a.frame.pixelCount, 320 * 240);
  EXPECT_EQ(a.confidence, ValueConfidence::high);
  const SubjectMetering& moon = a.subjects.at(ProtectedSubject::moon);
  // The rectangles are fractions of the frame: 0 to 0.5 of 320 × 240 gives 160 × 120 pixels. The
  // disc of radius 20 around (60, 50) lies inside and covers about π · 20² = 1257 pixels, so the
  // limit of 1000 leaves room for edge pixels that JPEG darkens.
  EXPECT_EQ(moon.metering.pixelCount, 160 * 120);
  EXPECT_TRUE(moon.metering.highlightsClipped);
  EXPECT_GT(moon.metering.clippedPixelCount, 1000);
  const SubjectMetering& ground = a.subjects.at(ProtectedSubject::user);
  EXPECT_FALSE(ground.metering.highlightsClipped);
  EXPECT_NEAR(ground.metering.percentileGreen, 90, 3);  // JPEG keeps a flat grey within a few levels
}

TEST(ExposureFrameAnalysisTest, GreyPreviewsAreMeteredToo) {
  QImage grey(64, 48, QImage::Format_Grayscale8);
  grey.fill(QColor(180, 180, 180));
  const ExposureFrameReading reading = analyseExposureFrame(jpegOf(grey), {});
  ASSERT_TRUE(reading.analysis) << reading.error;
  EXPECT_NEAR(reading.analysis->frame.percentileRed, 180, 2);
  EXPECT_EQ(reading.analysis->frame.percentileRed, reading.analysis->frame.percentileBlue);
}

TEST(ExposureFrameAnalysisTest, UnreadableBytesNameThePreviewAndTheFault) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture at all"),
                                  QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9")}) {
    const ExposureFrameReading reading = analyseExposureFrame(bytes, {});
    EXPECT_FALSE(reading.analysis);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(reading.error.rfind("camera preview: ", 0), 0u) << reading.error;
  }
}

}  // namespace
}  // namespace orvane::planning
