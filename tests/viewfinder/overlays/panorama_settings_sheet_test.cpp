#include "viewfinder/overlays/ui/panorama_settings_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {
namespace {

// The planner's views stand in as labels that say what they were made from.
class PanoramaSettingsSheetTest : public ::testing::Test {
 protected:
  PanoramaSettingsSheetTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(420, 600);
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    overlaysPanoramaViewsPort.fill({
        .settingsPanel = [](QWidget* parent) -> QWidget* { return new QLabel("settings", parent); },
        .planSummary = [this](QWidget* parent, const common::CameraSensor& camera) -> QWidget* {
          ++summaries;
          return new QLabel(QString("plan at %1 mm on %2")
                                .arg(common::lensFocalLengthMm().value())
                                .arg(QString::fromStdString(camera.name)),
                            parent);
        },
    });
  }
  ~PanoramaSettingsSheetTest() override {
    overlaysPanoramaViewsPort.clear();
    common::lensFocalLengthMm().setValue(focalBefore);
  }
  static QString textOf(const QWidget* view) { return static_cast<const QLabel*>(view)->text(); }

  QWidget window;
  int summaries = 0;
  const double focalBefore = common::lensFocalLengthMm().value();
};

TEST_F(PanoramaSettingsSheetTest, TitlePanelAndSummaryOfTheCurrentPlan) {
  common::lensFocalLengthMm().setValue(24);
  common::CameraSensor body;
  body.name = "Test body";
  auto* sheet = new PanoramaSettingsSheet([&] { return body; }, &window);
  window.layout()->addWidget(sheet);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(sheet->title()->text(), "Panorama Settings");
  EXPECT_EQ(sheet->title()->font().weight(), QFont::Bold);
  EXPECT_EQ(sheet->title()->font().pixelSize(), qRound(platform::ui::Theme::of(sheet).textSize(1.3)));
  ASSERT_NE(sheet->settingsPanel(), nullptr);
  ASSERT_NE(sheet->planSummary(), nullptr);
  EXPECT_EQ(textOf(sheet->planSummary()), "plan at 24 mm on Test body");
  EXPECT_EQ(sheet->settingsPanel()->y() - sheet->title()->geometry().bottom() - 1, PanoramaSettingsSheet::kTitleGap);
  EXPECT_EQ(sheet->planSummary()->y() - sheet->settingsPanel()->geometry().bottom() - 1,
            PanoramaSettingsSheet::kSummaryGap);
  EXPECT_EQ(sheet->title()->x(), PanoramaSettingsSheet::kInset);
  EXPECT_TRUE(sheet->grab().save(common::testing::snapshotDir() + "/panorama_settings_sheet.png"));

  // A new lens or camera body gives a new summary in the same place.
  body.name = "Other body";
  common::lensFocalLengthMm().setValue(35);
  QApplication::processEvents();
  EXPECT_EQ(textOf(sheet->planSummary()), "plan at 35 mm on Other body");
  const int made = summaries;
  common::selectedCameraNotifier().notifyListeners();
  EXPECT_EQ(summaries, made + 1);
  QApplication::processEvents();
  EXPECT_EQ(sheet->planSummary()->y() - sheet->settingsPanel()->geometry().bottom() - 1,
            PanoramaSettingsSheet::kSummaryGap);
  delete sheet;  // before `body`, which its camera callback reads
}

TEST_F(PanoramaSettingsSheetTest, WithoutThePlannersViewsOnlyTheTitleShows) {
  overlaysPanoramaViewsPort.clear();
  PanoramaSettingsSheet sheet({}, &window);
  EXPECT_EQ(sheet.title()->text(), "Panorama Settings");
  EXPECT_EQ(sheet.settingsPanel(), nullptr);
  EXPECT_EQ(sheet.planSummary(), nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
