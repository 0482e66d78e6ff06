#include "common/widgets/sheets/sectioned_sheet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/sheets/sectioned_sheet_header.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runLoopUntil;

class SectionedSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                               orvane::l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(520, 760);
    navigator.show();
  }

  platform::ui::Navigator navigator;
};

std::vector<SectionSheetCategory> sheetCategories(int backgroundItems) {
  std::vector<SectionSheetCategory> categories{{.id = "Background", .label = "Background"},
                                               {.id = "Grid", .label = "Grid"},
                                               {.id = "Labels", .label = "Labels"}};
  for (int i = 0; i < backgroundItems; ++i) categories[0].items.push_back(new QLabel(QString("Terrain %1").arg(i)));
  for (int i = 0; i < 12; ++i) categories[1].items.push_back(new QLabel(QString("Grid line %1").arg(i)));
  return categories;
}

TEST_F(SectionedSheetTest, TheSheetFiltersByCategoryAndAStaleChoiceShowsAll) {
  SelectedSheetCategory selected(std::string("Labels"));  // a category without items
  SectionedSheet sheet({.title = "VR options", .categories = sheetCategories(3), .selectedCategory = &selected},
                       &navigator);
  sheet.resize(420, 500);
  sheet.show();
  EXPECT_EQ(sheet.shownCategory(), std::nullopt);
  ASSERT_NE(sheet.chipRow(), nullptr);
  ASSERT_EQ(sheet.chipRow()->chips().size(), 3u);  // All, Background, Grid
  EXPECT_TRUE(sheet.chipRow()->chips()[0]->isSelected());
  sheet.grab().save("sectioned_sheet.png");

  sheet.scrollArea()->verticalScrollBar()->setValue(200);
  sheet.chipRow()->chips()[2]->click();
  EXPECT_EQ(selected.value(), std::string("Grid"));
  EXPECT_TRUE(runLoopUntil([&] { return sheet.shownCategory() == std::string("Grid"); }));
  EXPECT_EQ(sheet.scrollArea()->verticalScrollBar()->value(), 0);
  ASSERT_NE(sheet.chipRow(), nullptr);
  EXPECT_TRUE(sheet.chipRow()->chips()[2]->isSelected());
  EXPECT_EQ(sheet.scrollArea()->widget()->findChildren<QWidget*>("sheetGroupHeader").size(), 0);

  SelectedSheetCategory none;
  SectionedSheet lone({.title = "AR options", .categories = sheetCategories(0), .selectedCategory = &none}, &navigator);
  EXPECT_EQ(lone.chipRow(), nullptr);  // only Grid has items
}

TEST_F(SectionedSheetTest, TheHeaderResizesTheSheetAndAFastFlingNearTheBottomClosesIt) {
  SelectedSheetCategory selected;
  int closes = 0;
  auto* host = new QWidget(&navigator);
  host->resize(500, 1000);
  auto* sheetView = new SectionedSheet({.title = "Compass options", .categories = sheetCategories(2),
                                        .onClose = [&] { ++closes; }, .selectedCategory = &selected},
                                       host);
  SheetHeaderDragArea* header = sheetView->headerArea();
  header->dragUpdate(100);
  header->dragEnd(5000);  // not attached yet: nothing
  EXPECT_EQ(closes, 0);

  auto* resizable = new DraggableSheet(sheetView, {.initial = 0.5, .min = 0.3, .max = 0.92}, {}, host);
  sheetView->setSheet(resizable);
  const double h = resizable->screenHeight();
  header->dragUpdate(-0.1 * h);
  EXPECT_NEAR(resizable->fraction(), 0.6, 1e-9);
  header->dragUpdate(-h);
  EXPECT_NEAR(resizable->fraction(), 0.92, 1e-9);
  header->dragUpdate(0.42 * h);
  EXPECT_NEAR(resizable->fraction(), 0.5, 1e-9);
  header->dragEnd(900);
  EXPECT_EQ(closes, 0);  // at half height a fling does not close
  header->dragUpdate(h);
  EXPECT_NEAR(resizable->fraction(), 0.3, 1e-9);
  header->dragEnd(600);
  EXPECT_EQ(closes, 0);
  header->dragEnd(900);
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace orvane::common
