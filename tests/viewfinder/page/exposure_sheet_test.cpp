/*
 * Checks the exposure sheet's chips and readouts, and the veil that brightens or darkens the view.
 * The sheet holds no exposure of its own: a chip calls back into the fixture, which stores the
 * value, and the sheet then reads everything again through current. The aperture goes through the
 * shared, snapping setting, whereas shutter and ISO are plain fields here. The veil is painted
 * over a flat grey image and its middle pixel compared.
 */
#include "viewfinder/page/ui/exposure_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/ui/exposure_veil.h"

namespace orvane::viewfinder {
namespace {

class ExposureSheetTest : public ::testing::Test {
 protected:
  ExposureSheetTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    common::exposureSettings().resetForTesting();
  }
  // This body runs before the members are destroyed, so the shared aperture is reset while the
  // window and its sheet still exist.
  ~ExposureSheetTest() override { common::exposureSettings().resetForTesting(); }

  ExposureSheetParams params() {
    // Computed afresh on each call, so the sheet sees a chip's effect as soon as the callback has
    // stored it.
    return {.current = [this] { return computeExposurePreview(common::exposureAperture().value(), shutter, iso); },
            .onAperture = [](double f) { common::setExposureApertureSnapped(f); },
            .onShutter = [this](double s) { shutter = s; },
            .onIso = [this](int i) { iso = i; }};
  }

  // Returns all checked chips, so comparing with a list of one also proves that no second chip is
  // still selected.
  static std::vector<QString> selected(const std::vector<QAbstractButton*>& chips) {
    std::vector<QString> labels;
    for (const QAbstractButton* chip : chips) {
      if (chip->isChecked()) labels.push_back(chip->text());
    }
    return labels;
  }

  QWidget window;
  // 0.008 s is 1/125, which the sheet shows as a fraction.
  double shutter = 0.008;
  int iso = 100;
};

TEST_F(ExposureSheetTest, ChipsChooseAndTheSheetRebuilds) {
  auto* sheet = new ExposureSheet(params(), &window);
  window.resize(440, 560);
  window.show();
  ASSERT_EQ(sheet->apertureChips().size(), 10u);
  ASSERT_EQ(sheet->shutterChips().size(), 19u);
  ASSERT_EQ(sheet->isoChips().size(), 10u);
  EXPECT_EQ(selected(sheet->apertureChips()), std::vector<QString>{"f/8"});
  EXPECT_EQ(selected(sheet->shutterChips()), std::vector<QString>{"1/125"});
  EXPECT_EQ(selected(sheet->isoChips()), std::vector<QString>{"100"});
  // The fourth value is log2(8² / 0.008) = 12.97, shown as 13.0; this setting is also the
  // reference, hence 0 EV.
  EXPECT_EQ(sheet->readoutValues(), (std::vector<QString>{"f/8", "1/125", "100", "13.0", "0 EV"}));

  // f/1.2 is on the third-stop ladder, so its chip stays selected once the
  // shared aperture has snapped.
  QTest::mouseClick(sheet->apertureChips()[0], Qt::LeftButton);
  EXPECT_DOUBLE_EQ(common::exposureAperture().value(), 1.2);
  EXPECT_EQ(selected(sheet->apertureChips()), std::vector<QString>{"f/1.2"});

  // The chips are fetched anew for each click, because the sheet rebuilds them after a choice and
  // older pointers may be stale.
  QTest::mouseClick(sheet->shutterChips()[7], Qt::LeftButton);
  EXPECT_DOUBLE_EQ(shutter, 1.0 / 60);
  QTest::mouseClick(sheet->isoChips()[9], Qt::LeftButton);
  EXPECT_EQ(iso, 25600);
  EXPECT_EQ(selected(sheet->shutterChips()), std::vector<QString>{"1/60"});
  EXPECT_EQ(selected(sheet->isoChips()), std::vector<QString>{"25600"});
  // log2(1.2² × 60) − log2(25600 / 100) = 6.43 − 8 = −1.57. That is over fourteen stops brighter
  // than the reference, but the readout ends at +6.0.
  EXPECT_EQ(sheet->readoutValues(), (std::vector<QString>{"f/1.2", "1/60", "25600", "-1.6", "+6.0 EV"}));
  // Carries out pending deleteLater() calls now, so that replaced widgets do not show in the
  // snapshot.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  sheet->layout()->activate();
  // heightForWidth() is negative for a widget whose height does not depend on its width; the size
  // hint is used then.
  sheet->resize(440, sheet->heightForWidth(440) > 0 ? sheet->heightForWidth(440) : sheet->sizeHint().height());
  QPalette palette = sheet->palette();
  // The application theme gives the window its colours; the snapshot uses
  // the same ones.
  palette.setColor(QPalette::Window, platform::ui::Theme::of(sheet).colors().surface);
  palette.setColor(QPalette::WindowText, platform::ui::Theme::of(sheet).colors().text);
  sheet->setPalette(palette);
  // A child widget does not fill its own background by default, so the surface colour would be
  // missing from the grab.
  sheet->setAutoFillBackground(true);
  EXPECT_TRUE(sheet->grab().save(common::testing::snapshotDir() + "/exposure_sheet.png"));
}

TEST_F(ExposureSheetTest, VeilWhitensOrDarkensTheView) {
  const struct {
    const char* name;
    double relative;
    QRgb expected;
  } cases[] = {
      // Grey 128 under white at 0.36 · 0.82 and black at 0.72 · 0.82 (three
      // stops are past the strength's cap).
      {"at the reference", 0, qRgb(128, 128, 128)},
      {"+3 EV", 3, qRgb(166, 166, 166)},
      {"-3 EV", -3, qRgb(52, 52, 52)},
  };
  // Not filled beforehand: the three images of 100 × 80 px cover it completely.
  QImage strip(300, 80, QImage::Format_RGB32);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    {
      // The inner block ends the painter before the pixel is read and the image is drawn
      // elsewhere.
      QPainter painter(&image);
      paintExposureVeil(painter, QRectF(image.rect()), cases[i].relative);
    }
    const QColor got = image.pixelColor(50, 40);
    const QColor want(cases[i].expected);
    // For +3 EV, 128 + 127 × 0.295 = 165.5; for −3 EV, 128 × 0.41 = 52.4. The tolerance of 2
    // absorbs the rounding of the blend.
    EXPECT_NEAR(got.red(), want.red(), 2) << cases[i].name;
    EXPECT_NEAR(got.blue(), want.blue(), 2) << cases[i].name;
    QPainter(&strip).drawImage(static_cast<int>(i) * 100, 0, image);
  }
  EXPECT_TRUE(strip.save(common::testing::snapshotDir() + "/exposure_veil.png"));
}

}  // namespace
}  // namespace orvane::viewfinder
