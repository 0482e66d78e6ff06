/*
 * Tests the composition of a captured photo with its information card, from photo bytes in to JPEG
 * bytes out. Synthetic photos, red on the left and blue on the right, let single pixels tell how
 * the photo was turned and what covers it. The layout classes measure the card in a unit u, 1/400
 * of the photo's shorter side, and their geometry places the parts. Without a date text the card
 * gives way to a QR badge on the photo itself. The QR drawing and the cached logo are tested on
 * their own.
 */
#include "map/surface/capture_photo_card.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <stdexcept>

#include "map/surface/capture_card_layout.h"
#include "support/log_capture.h"

namespace orvane::map {
namespace {

// A JPEG of w × h: the left half red, the right half blue.
std::string photoOf(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, w / 2, h, QColor(220, 30, 30));
  painter.fillRect(w / 2, 0, w - w / 2, h, QColor(30, 30, 220));
  // The painter has to finish before the image is encoded.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 95);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage decoded(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

// JPEG is lossy, so colours are matched by wide limits: the painted red (220, 30, 30) may drift a
// good deal and still pass.
bool reddish(QRgb pixel) { return qRed(pixel) > 150 && qBlue(pixel) < 100; }
bool bluish(QRgb pixel) { return qBlue(pixel) > 150 && qRed(pixel) < 100; }
bool whitish(QRgb pixel) { return qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235; }

// Keeps a picture beside the test binary for viewing by eye; the check covers the writing, not the
// content.
void saveSnapshot(const QImage& image, const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/map_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

const CaptureCardContent kContent{
    .dateTimeText = "2026-03-14 19:42:05",
    .lensText = "26 mm",
    .coordinatesText = "35.36061° N, 138.72740° E",
    .aimText = "Aim 242° · 3.5° up",
    .rows = {{"Aim", "242°", "3.5° up", 0xFF65F14A},
             {"Sun", "258°", "−12.4°", 0xFFFFB300},
             {"Moon", "231°", "8.1°", 0xFFB0BEC5},
             {"MW core", "135°", "−20.3°", 0xFFCE93D8}},
};

// A QR builder that records the sizes it was asked for.
struct QrRecorder {
  std::vector<double> sizes;
  bool answers = true;
  CaptureQrBuilder builder() {
    // The builder captures this, so the recorder has to outlive the compose call that uses it.
    return [this](double size) -> std::optional<QImage> {
      sizes.push_back(size);
      if (!answers) return std::nullopt;
      return renderQrCodeImage("https://orvane.app", std::nullopt, size);
    };
  }
};

TEST(CapturePhotoCard, PicksTheCardByTheTurnedPhotosShape) {
  struct Case {
    int w, h, turns;
    bool rowCard;
  };
  // Turns are quarter turns, and an odd count swaps the sides: 800 x 600 turned once counts as
  // portrait. A photo wider than tall gets the row card, while a square one falls to the stacked
  // card.
  const std::vector<Case> cases = {
      {800, 600, 0, true}, {600, 800, 0, false}, {800, 600, 1, false}, {800, 600, 3, false},
      {800, 600, 2, true}, {700, 700, 0, false},
  };
  for (const Case& c : cases) {
    QrRecorder qr;
    const QImage out = decoded(composeCapturePhotoWithCard(photoOf(c.w, c.h), kContent, qr.builder(), std::nullopt,
                                                           std::nullopt, c.turns));
    ASSERT_FALSE(out.isNull());
    const double w = c.turns % 2 ? c.h : c.w;
    const double h = c.turns % 2 ? c.w : c.h;
    // For 800 x 600, u is 600 / 400 = 1.5. The output is 800 + 30 = 830 wide, a margin of 10u on
    // either side, and 600 + 15 high before the footer is added.
    const double u = std::min(w, h) / 400;
    const double footer = c.rowCard ? CaptureCardRowLayout(kContent, u, w + 20 * u).footerHeight
                                    : CaptureCardStackedLayout(kContent, u, w + 20 * u).footerHeight;
    EXPECT_EQ(out.width(), std::lround(w + 20 * u)) << c.w << "x" << c.h << " turns " << c.turns;
    EXPECT_EQ(out.height(), std::lround(h + 10 * u + footer)) << c.w << "x" << c.h << " turns " << c.turns;
    ASSERT_EQ(qr.sizes.size(), 1u);
    // The row card asks for a code of 60u, 90 pixels at u = 1.5; the stacked layout works out its
    // own size.
    EXPECT_DOUBLE_EQ(qr.sizes[0], c.rowCard ? 60 * u : CaptureCardStackedLayout(kContent, u, w + 20 * u).qrSize);
    // The margin and the card are white; the photo sits inside the margin.
    EXPECT_TRUE(whitish(out.pixel(2, 2)));
    EXPECT_TRUE(whitish(out.pixel(out.width() - 3, out.height() - 3)));
  }
}

TEST(CapturePhotoCard, TurnsThePhotoClockwise) {
  const QImage out = decoded(composeCapturePhotoWithCard(photoOf(400, 200), kContent, {}, std::nullopt, std::nullopt, 1));
  // 200 × 400 standing: u = 0.5, the photo at (5, 5); its left (red) half is now on top.
  EXPECT_TRUE(reddish(out.pixel(105, 105)));
  EXPECT_TRUE(bluish(out.pixel(105, 305)));
  // Unturned, u is 0.5 again and the photo covers (5, 5) to (405, 205), so the two colours meet at
  // x = 205.
  const QImage straight = decoded(composeCapturePhotoWithCard(photoOf(400, 200), kContent, {}, std::nullopt,
                                                              std::nullopt, 0));
  EXPECT_TRUE(reddish(straight.pixel(100, 100)));
  EXPECT_TRUE(bluish(straight.pixel(300, 100)));
  saveSnapshot(straight, "capture_card_row");
}

TEST(CapturePhotoCard, MeasuresTheCardOfALargeLandscapePhotoInUnits) {
  const double u = 3000.0 / 400;
  EXPECT_DOUBLE_EQ(u, 7.5);
  // The width is that of a 4000 x 3000 photo plus two margins of 75, which makes 4150.
  const CaptureCardRowLayout layout(kContent, u, 4000 + 20 * u);
  EXPECT_DOUBLE_EQ(layout.cardWidth, 4150);
  EXPECT_DOUBLE_EQ(layout.qrSize, 450);
  EXPECT_DOUBLE_EQ(layout.dividerWidth, 7.5);
  // The tallest of text, rows and code sets the content height. The footer adds 26u: 12u above the
  // content, as the plate's centre shows below, and 14u beneath it.
  EXPECT_DOUBLE_EQ(layout.contentHeight,
                   std::max({layout.textBlockHeight, layout.maxRowHeight, layout.qrSize}));
  EXPECT_DOUBLE_EQ(layout.footerHeight, 26 * u + layout.contentHeight);
  // The 22u are the logo's 15u and a gap of 7u, which puts the title at 13u + 22u = 35u.
  EXPECT_GE(layout.leftBlockWidth, 22 * u + layout.title.width());
  EXPECT_EQ(layout.title.plainText(), "2026-03-14 19:42:05 · 26 mm");

  // The second argument is the y at which the footer starts: 75 of margin plus 3000 of photo.
  const CaptureCardGeometry g = layout.geometry(true, 3075);
  EXPECT_EQ(g.logoBox.width(), 15 * u);
  EXPECT_DOUBLE_EQ(g.logoBox.left(), 13 * u);
  EXPECT_DOUBLE_EQ(g.titleAt.x(), 35 * u);
  ASSERT_TRUE(g.qrPlate);
  // The plate ends at the right margin of 13u, so it starts at 4150 - 97.5 - 450 = 3602.5.
  EXPECT_DOUBLE_EQ(g.qrPlate->left(), 4150 - 13 * u - 450);
  EXPECT_DOUBLE_EQ(g.qrPlate->center().y(), 3075 + 12 * u + layout.contentHeight / 2);
  ASSERT_EQ(g.dividers.size(), 2u);
  // A gap of 14u stands on both sides of a divider, here between the left block and the rows.
  EXPECT_DOUBLE_EQ(g.dividers[0].left(), 13 * u + layout.leftBlockWidth + 14 * u);
  EXPECT_DOUBLE_EQ(g.dividers[1].right(), g.qrPlate->left() - 14 * u);
  ASSERT_EQ(g.rowLines.size(), 4u);
  // Equal columns between the dividers, each row's lines centred on its column.
  const double areaLeft = g.dividers[0].right() + 14 * u;
  const double column = (g.dividers[1].left() - 14 * u - areaLeft) / 4;
  for (std::size_t i = 0; i < 4; ++i) {
    const double centre = areaLeft + column * (i + 0.5);
    EXPECT_NEAR(g.rowLines[i][1].x() + layout.rows[i][1].width() / 2, centre, 1e-9) << i;
    EXPECT_DOUBLE_EQ(g.rowLines[i][1].y(), g.rowLines[i][0].y() + layout.rows[i][0].height() + 4 * u);
  }

  // Without a QR code the rows reach to the card's right margin.
  const CaptureCardGeometry bare = layout.geometry(false, 3075);
  EXPECT_FALSE(bare.qrPlate);
  EXPECT_EQ(bare.dividers.size(), 1u);
  // With the plate and its divider gone the columns are wider, so the last row moves to the right.
  EXPECT_GT(bare.rowLines[3][0].x(), g.rowLines[3][0].x());
}

TEST(CapturePhotoCard, SpreadsTheRowsOfAStackedCardAcrossItsWidth) {
  const double u = 1.5;
  const CaptureCardStackedLayout layout(kContent, u, 840);
  // The code's side is at least 58u, 87 here, and the header is exactly as tall as the code.
  EXPECT_GE(layout.qrSize, 58 * u);
  EXPECT_DOUBLE_EQ(layout.headerHeight, layout.qrSize);
  const CaptureCardGeometry g = layout.geometry(true, 1000);
  ASSERT_EQ(g.rowLines.size(), 4u);
  EXPECT_DOUBLE_EQ(g.rowLines[0][0].x(), 13 * u);
  // The last row ends at the right margin, so the spare width goes between the rows. The position
  // is a sum of measured widths, hence the small tolerance.
  EXPECT_NEAR(g.rowLines[3][0].x() + layout.rows[3].width(), 840 - 13 * u, 1e-9);
  ASSERT_EQ(g.dividers.size(), 1u);
  // From the top of the card: 11u, the header, 9u, the divider, 8u, then the rows.
  EXPECT_DOUBLE_EQ(g.dividers[0].top(), 1000 + 11 * u + layout.headerHeight + 9 * u);
  EXPECT_DOUBLE_EQ(g.rowLines[0][0].y(), g.dividers[0].bottom() + 8 * u);
  ASSERT_TRUE(g.qrPlate);
  EXPECT_DOUBLE_EQ(g.qrPlate->right(), 840 - 13 * u);
  ASSERT_TRUE(g.aimAt);
  EXPECT_DOUBLE_EQ(g.aimAt->y(), g.subtitleAt->y() + layout.subtitle->height() + 4 * u);

  // One row leaves no gap to share the spare width, so it has to stay at the left margin. Without
  // coordinates there is no subtitle, and the aim line moves up to 6u below the title.
  CaptureCardContent one = kContent;
  one.rows.resize(1);
  one.coordinatesText.reset();
  const CaptureCardStackedLayout single(one, u, 840);
  const CaptureCardGeometry s = single.geometry(false, 0);
  EXPECT_DOUBLE_EQ(s.rowLines[0][0].x(), 13 * u);
  EXPECT_FALSE(s.subtitleAt);
  EXPECT_DOUBLE_EQ(s.aimAt->y(), 11 * u + single.title.height() + 6 * u);

  CaptureCardContent none = kContent;
  none.rows.clear();
  const CaptureCardStackedLayout empty(none, u, 840);
  // With no rows the divider and the gaps around it go too, which leaves the header between 11u
  // and 12u.
  EXPECT_DOUBLE_EQ(empty.footerHeight, 11 * u + empty.headerHeight + 12 * u);
  EXPECT_TRUE(empty.geometry(true, 0).dividers.empty());
}

TEST(CapturePhotoCard, WithoutADateThePhotoGetsTheQrBadgeOnly) {
  struct Case {
    int w, h;
    double badge;
  };
  // The badge does not grow in step with the photo: four times the width, from 600 to 2400, takes
  // it from 220 to 460.
  for (const Case& c : std::vector<Case>{{600, 400, 220}, {2400, 1600, 460}, {1000, 800, 260}}) {
    EXPECT_DOUBLE_EQ(captureQrBadgeSize(c.w), c.badge) << c.w;
    QrRecorder qr;
    CaptureCardContent content = kContent;
    // The empty date text alone switches the card off; the other fields stay filled.
    content.dateTimeText.clear();
    const QImage out = decoded(composeCapturePhotoWithCard(photoOf(c.w, c.h), content, qr.builder(), std::nullopt,
                                                           std::nullopt, 0));
    EXPECT_EQ(out.size(), QSize(c.w, c.h));
    ASSERT_EQ(qr.sizes.size(), 1u);
    EXPECT_DOUBLE_EQ(qr.sizes[0], c.badge);
    // The plate's white shows inside its corner square, the photo beside it.
    const double m = 0.035 * c.w;
    // The plate keeps 3.5% of the width free at the right and bottom. In the 1000 x 800 photo it
    // spans x from 705 to 965: the first sample, at 954, hits the free rim around the code, and
    // the second, at 695, the blue half of the photo.
    EXPECT_TRUE(whitish(out.pixel(static_cast<int>(c.w - m - c.badge * 0.04), static_cast<int>(c.h - m - c.badge / 2))));
    EXPECT_TRUE(bluish(out.pixel(static_cast<int>(c.w - m - c.badge - 10), static_cast<int>(c.h - m - c.badge / 2))));
    if (c.w == 1000) saveSnapshot(out, "capture_qr_badge");
  }
}

TEST(CapturePhotoCard, ABuilderWithoutCodeLeavesThePlateOut) {
  QrRecorder qr;
  qr.answers = false;
  CaptureCardContent content = kContent;
  content.dateTimeText.clear();
  const QImage badge = decoded(composeCapturePhotoWithCard(photoOf(600, 400), content, qr.builder(), std::nullopt,
                                                           std::nullopt, 0));
  // (570, 370) would lie on a plate spanning x from 359 to 579, so blue there shows that none was
  // drawn.
  EXPECT_TRUE(bluish(badge.pixel(600 - 30, 400 - 30)));
  const QImage card = decoded(composeCapturePhotoWithCard(photoOf(800, 600), kContent, qr.builder(), std::nullopt,
                                                          std::nullopt, 0));
  EXPECT_FALSE(card.isNull());
}

TEST(CapturePhotoCard, WritesTheMetadataAndRefusesWhatIsNoPhoto) {
  common::PhotoExifInfo info;
  info.time = base::DateTime::utc(2026, 3, 14, 19, 42, 5);
  info.latitude = 35.36;
  info.longitude = 138.73;
  const std::string jpeg = composeCapturePhotoWithCard(photoOf(400, 300), kContent, {}, std::nullopt, info, 0);
  // The metadata is looked for in the raw bytes. EXIF keeps times as ASCII text with colons in the
  // date as well, hence 2026:03:14.
  EXPECT_NE(jpeg.find("Exif"), std::string::npos);
  EXPECT_NE(jpeg.find("2026:03:14 19:42:05"), std::string::npos);
  EXPECT_FALSE(decoded(jpeg).isNull());
  EXPECT_THROW(composeCapturePhotoWithCard("not a photo", kContent, {}, std::nullopt, std::nullopt, 0),
               std::runtime_error);
  // An empty image gives an empty result here, whereas bytes that cannot be decoded make the
  // composition throw.
  EXPECT_FALSE(encodeCaptureJpeg(QImage(), std::nullopt));
}

TEST(QrCodeImage, DrawsTheCodeInsetWithTheLogoInItsCentre) {
  const double size = 300;
  const QImage plain = renderQrCodeImage("https://orvane.app", std::nullopt, size);
  ASSERT_EQ(plain.size(), QSize(300, 300));
  EXPECT_TRUE(whitish(plain.pixel(5, 5))) << "0.06 of the side stays free";
  // The free rim is 0.06 x 300 = 18 pixels wide, so both samples lie two pixels inside the code,
  // on the dark outer ring of a corner pattern.
  EXPECT_EQ(plain.pixel(20, 20), QColor(kCaptureCardInk).rgb()) << "the top-left finder pattern";
  EXPECT_EQ(plain.pixel(280, 20), QColor(kCaptureCardInk).rgb()) << "the top-right finder pattern";

  QImage logo(64, 64, QImage::Format_ARGB32);
  logo.fill(QColor(0x37, 0x8A, 0xDD));
  const QImage marked = renderQrCodeImage("https://orvane.app", logo, size);
  const QColor centre = marked.pixelColor(150, 150);
  EXPECT_EQ(centre.rgb(), QColor(0x37, 0x8A, 0xDD).rgb());
  // Inside the disc but outside the logo's circle: white.
  const double r = 0.12 * 0.88 * size;
  EXPECT_TRUE(whitish(marked.pixel(static_cast<int>(150 + 0.9 * r * 0.7071), static_cast<int>(150 + 0.9 * r * 0.7071))));
  saveSnapshot(marked, "capture_qr_code");
}

TEST(QrLogo, LoadsOnceAndRetriesAfterAFailure) {
  resetQrLogoForTesting();
  CapturePhotoCardSettings& settings = capturePhotoCardSettings();
  // The settings are shared by the process, so a copy is kept to undo each change of the asset.
  const CapturePhotoCardSettings saved = settings;
  {
    orvane::testing::LogCapture log;
    settings.logoAsset = ":/images/no_such_logo.png";
    EXPECT_FALSE(loadQrLogo());
    EXPECT_TRUE(log.contains("capture QR logo load failed: :/images/no_such_logo.png"));
  }
  settings = saved;
  // No reset comes before this call: the failed load must not have been remembered.
  const std::optional<QImage> logo = loadQrLogo();
  ASSERT_TRUE(logo);
  EXPECT_FALSE(logo->isNull());
  // The asset names a missing file again, so a logo returned now can only be the one loaded
  // before.
  settings.logoAsset = ":/images/no_such_logo.png";
  EXPECT_TRUE(loadQrLogo()) << "kept for the process";
  settings = saved;
  const QImage card = decoded(composeCapturePhotoWithCard(photoOf(600, 800), kContent, productPageQrBuilder(logo),
                                                          logo, std::nullopt, 0));
  saveSnapshot(card, "capture_card_stacked");
  resetQrLogoForTesting();
}

}  // namespace
}  // namespace orvane::map
