#include "viewfinder/overlays/ui/sky_drag_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "common/widgets/controls/loading_spinner.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::viewfinder {
namespace {

class SkyDragPromptsTest : public ::testing::Test {
 protected:
  SkyDragPromptsTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(520, 360);
  }
  QWidget window;
};

TEST_F(SkyDragPromptsTest, BannerShowsSearchingWarningAndCloses) {
  int closes = 0;
  SkyDragBanner searching({.title = "Finding a spot", .detail = "Too far", .warning = true, .searching = true,
                           .onClose = [&] { ++closes; }},
                          &window);
  SkyDragBanner idle({.title = "Drag the Moon", .detail = "Where it should stand"}, &window);
  SkyDragBanner bare({.title = "Drag the Sun"}, &window);
  EXPECT_NE(dynamic_cast<common::LoadingSpinner*>(searching.leading()), nullptr);
  EXPECT_EQ(dynamic_cast<common::LoadingSpinner*>(idle.leading()), nullptr);
  EXPECT_EQ(searching.detailLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFFFC46B));
  const QColor dim = idle.detailLabel()->palette().color(QPalette::WindowText);
  EXPECT_EQ(dim.rgb(), QColor(Qt::white).rgb());
  EXPECT_NEAR(dim.alphaF(), 0.7, 0.01);
  EXPECT_EQ(idle.titleLabel()->font().pixelSize(), 13);
  EXPECT_EQ(idle.detailLabel()->font().pixelSize(), 12);
  EXPECT_EQ(bare.detailLabel(), nullptr);
  EXPECT_EQ(searching.closeButton()->accessibleName(), "Close");
  EXPECT_EQ(searching.maximumWidth(), SkyDragBanner::kMaxWidth);
  window.show();
  QTest::mouseClick(searching.closeButton(), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
}

TEST_F(SkyDragPromptsTest, ConfirmDialogOffersThreeChoicesInOrder) {
  std::vector<SkyDragChoice> chosen;
  SkyDragConfirmDialog plain([&](SkyDragChoice c) { chosen.push_back(c); }, std::nullopt, &window);
  SkyDragConfirmDialog noted([&](SkyDragChoice c) { chosen.push_back(c); }, QString("The Moon sets at 21:40."),
                             &window);
  const QString body =
      "Done dragging? We will find a new camera location so that the sky objects will appear at the location you "
      "dragged to.";
  EXPECT_EQ(plain.titleLabel()->text(), "Move the Camera?");
  EXPECT_EQ(plain.bodyLabel()->text(), body);
  EXPECT_EQ(noted.bodyLabel()->text(), body + "\n\nThe Moon sets at 21:40.");
  const struct {
    SkyDragChoice choice;
    const char* label;
  } buttons[] = {{SkyDragChoice::cancel, "Cancel"},
                 {SkyDragChoice::keepAdjusting, "Keep Adjusting"},
                 {SkyDragChoice::findSpot, "Find Camera Spot"}};
  window.show();
  int previousX = -1;
  for (const auto& b : buttons) {
    QPushButton* button = plain.button(b.choice);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), b.label);
    EXPECT_GT(button->x(), previousX) << b.label << " stands after the one before";
    previousX = button->x();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  EXPECT_EQ(chosen, (std::vector<SkyDragChoice>{SkyDragChoice::cancel, SkyDragChoice::keepAdjusting,
                                                SkyDragChoice::findSpot}));
}

TEST_F(SkyDragPromptsTest, Picture) {
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(92, 128, 176));
  window.setPalette(palette);
  auto* banner = new SkyDragBanner({.title = "Drag the Moon to where it should stand",
                                    .detail = "No camera spot within 50 km", .warning = true},
                                   &window);
  auto* searching = new SkyDragBanner({.title = "Finding a camera spot", .searching = true}, &window);
  auto* dialog = new SkyDragConfirmDialog({}, QString("The Moon sets at 21:40."), &window);
  dialog->setAutoFillBackground(true);
  window.show();
  banner->setGeometry(12, 12, SkyDragBanner::kMaxWidth, banner->heightForWidth(SkyDragBanner::kMaxWidth));
  searching->setGeometry(12, banner->geometry().bottom() + 12, SkyDragBanner::kMaxWidth,
                         searching->heightForWidth(SkyDragBanner::kMaxWidth));
  dialog->setGeometry(12, searching->geometry().bottom() + 12, 496, dialog->heightForWidth(496));
  window.grab().save(common::testing::snapshotDir() + "/sky_drag_prompts.png");
  EXPECT_LE(banner->width(), SkyDragBanner::kMaxWidth);
}

}  // namespace
}  // namespace orvane::viewfinder
