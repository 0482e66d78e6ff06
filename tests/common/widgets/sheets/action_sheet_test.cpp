// The item action sheet: its title block, the strip of action tiles and the
// value a chosen tile closes the sheet with.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/action_sheet.h"
#include "common/widgets/sheets/action_tile_strip.h"
#include "common/widgets/sheets/sheet_title_block.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"

namespace orvane::common {
namespace {

using testing::ViewTest;

std::vector<ActionSheetEntry> entries(int count) {
  const std::vector<ActionSheetEntry> all = {{"Rename", "edit", "rename"},
                                             {"Share", "share", "share"},
                                             {"Show on the map", "map", "show"},
                                             {"Copy the coordinates of the camera place", "content_copy", "copy"},
                                             {"Export", "file_upload", "export"},
                                             {"Delete", "delete", "delete", true}};
  return {all.begin(), all.begin() + count};
}

void pumpEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class ActionSheetTest : public ViewTest {};

TEST_F(ActionSheetTest, TilesShareA400WideSheetAndFromFiveOnTheRowScrolls) {
  for (const auto& [count, tileWidth, scrolls] : {std::tuple{4, 94, false}, {6, 86, true}}) {
    ActionTileStrip strip(entries(count), {});
    strip.resize(400, strip.height());
    strip.show();
    pumpEvents();
    ASSERT_EQ(strip.tiles().size(), static_cast<std::size_t>(count));
    int tallest = 0;
    for (const ActionTile* tile : strip.tiles()) {
      EXPECT_EQ(tile->width(), tileWidth) << count;
      tallest = std::max(tallest, tile->heightForWidth(tileWidth));
    }
    for (const ActionTile* tile : strip.tiles()) EXPECT_EQ(tile->height(), tallest) << "as tall as the tallest";
    EXPECT_EQ(strip.tiles()[1]->x() - strip.tiles()[0]->geometry().right() - 1, 8);
    EXPECT_EQ(strip.list()->horizontalScrollBar()->maximum() > 0, scrolls) << count;
  }
}

TEST_F(ActionSheetTest, TheTitleBlockCutsLongTextsAndATileClosesTheSheetWithItsValue) {
  const QString longTitle = QString("A very long plan name that goes on ").repeated(8);
  SheetTitleBlock block(longTitle, "Saved 3 days ago");
  block.resize(300, 400);
  block.show();
  pumpEvents();
  EXPECT_EQ(block.title()->shownLines().size(), 4);
  EXPECT_TRUE(block.title()->shownLines().last().endsWith(QString::fromUtf8("…")));
  ASSERT_NE(block.subtitle(), nullptr);
  EXPECT_EQ(SheetTitleBlock("Only a title").subtitle(), nullptr);

  std::optional<std::string> chosen;
  bool done = false;
  // Kept alive while the sheet is open: the coroutine reads its captures.
  const auto open = [&]() -> QCoro::Task<> {
    chosen = co_await showActionSheet(home, "Evening flight", "12 km · 2 h", entries(6));
    done = true;
  };
  platform::runDetached(open());
  pumpEvents();
  settle();
  ActionSheet* sheet = nullptr;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<ActionSheet*>(child)) sheet = found;
  }
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->rowCount(), 6u);
  EXPECT_EQ(sheet->row(5)->accessibleName(), "Delete");
  EXPECT_TRUE(sheet->grab().save(testing::snapshotDir() + QStringLiteral("/action_sheet_tiles.png")));
  QTest::mouseClick(sheet->row(2), Qt::LeftButton);
  settle();
  ASSERT_TRUE(done);
  EXPECT_EQ(chosen, "show");
}

}  // namespace
}  // namespace orvane::common
