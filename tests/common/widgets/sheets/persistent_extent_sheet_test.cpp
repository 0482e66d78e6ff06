// A draggable sheet that opens again at the height it had when it closed.
#include "common/widgets/sheets/persistent_extent_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/widgets/cards/card_elements.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

constexpr const char* kKey = "persistent_extent_sheet_test_extent";

TEST(PersistentSheetExtentTest, AStoredExtentOpensTheSheetWithinItsLimits) {
  const struct {
    std::optional<double> stored;
    double opens;
  } cases[] = {
      {std::nullopt, 0.62}, {std::numeric_limits<double>::quiet_NaN(), 0.62},
      {std::numeric_limits<double>::infinity(), 0.62},
      {0.1, 0.32},          {0.32, 0.32},  {0.5, 0.5},  {0.92, 0.92},  {1.4, 0.92},  {-3.0, 0.32},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(persistentSheetExtent(c.stored), c.opens) << (c.stored ? *c.stored : -99.0);
  }
}

class PersistentExtentSheetTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().remove(kKey);
    openWindow({420, 1000});
  }
  void TearDown() override {
    testing::ViewTest::TearDown();
    platform::Preferences::instance().remove(kKey);
  }

  // Opens the sheet over the home page; `closed` turns true once it has gone.
  PersistentExtentSheet* open(bool& closed) {
    closed = false;
    platform::runDetached([](const QWidget* page, bool* done) -> QCoro::Task<> {
      co_await openPersistentExtentSheet(page, kKey, QStringLiteral("Composition"),
                                         [](QWidget*, DraggableSheet&) { return new QLabel(QStringLiteral("Body")); });
      *done = true;
    }(home, &closed));
    settle();
    auto* sheet = window->findChild<PersistentExtentSheet*>(QStringLiteral("persistentExtentSheet"));
    if (sheet != nullptr) {
      for (int i = 0; i < 3; ++i) {  // the route follows the sheet's size hint
        QCoreApplication::processEvents();
        settle();
      }
    }
    return sheet;
  }

  void closeWithButton(PersistentExtentSheet* sheet, const bool& closed) {
    auto* bar = sheet->findChild<SheetTitleBar*>(QStringLiteral("persistentExtentSheetTitle"));
    ASSERT_NE(bar, nullptr);
    click(bar->closeButton());
    settle();
    EXPECT_TRUE(closed);
  }

  static std::optional<double> stored() { return platform::Preferences::instance().getDouble(kKey); }
};

TEST_F(PersistentExtentSheetTest, FirstUseOpensAt62PercentAndTheNextOpeningWhereItWasClosed) {
  bool closed = false;
  PersistentExtentSheet* sheet = open(closed);
  ASSERT_NE(sheet, nullptr);
  EXPECT_DOUBLE_EQ(sheet->restoredExtent(), 0.62);
  EXPECT_DOUBLE_EQ(sheet->fraction(), 0.62);
  EXPECT_EQ(sheet->height(), 620) << "62 % of 1000";
  EXPECT_EQ(sheet->extent().min, 0.32);
  EXPECT_EQ(sheet->extent().max, 0.92);
  EXPECT_NE(sheet->findChild<QLabel*>(), nullptr);
  EXPECT_TRUE(window->grab().save(testing::snapshotDir() + "/persistent_extent_sheet.png"));

  sheet->dragBy(-180);  // up to 0.8
  EXPECT_NEAR(sheet->fraction(), 0.8, 1e-9);
  closeWithButton(sheet, closed);
  ASSERT_TRUE(stored().has_value());
  EXPECT_NEAR(*stored(), 0.8, 1e-9);

  sheet = open(closed);
  ASSERT_NE(sheet, nullptr);
  EXPECT_NEAR(sheet->restoredExtent(), 0.8, 1e-9);
  EXPECT_EQ(sheet->height(), 800);
  sheet->dragBy(-2000);  // no higher than 92 %
  EXPECT_NEAR(sheet->fraction(), 0.92, 1e-9);
  closeWithButton(sheet, closed);
  EXPECT_NEAR(*stored(), 0.92, 1e-9);
}

TEST_F(PersistentExtentSheetTest, DraggedToItsMinimumTheSheetClosesAndStores32Percent) {
  bool closed = false;
  PersistentExtentSheet* sheet = open(closed);
  ASSERT_NE(sheet, nullptr);
  const QPointer<PersistentExtentSheet> shown(sheet);
  sheet->dragBy(250);  // down to 0.37: still open
  settle();
  EXPECT_FALSE(closed);
  sheet->dragBy(2000);
  settle();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(shown.isNull());
  EXPECT_NEAR(*stored(), 0.32, 1e-9);
}

TEST_F(PersistentExtentSheetTest, ClosedWithoutADragTheSheetStoresTheExtentItOpenedAt) {
  bool closed = false;
  PersistentExtentSheet* sheet = open(closed);
  ASSERT_NE(sheet, nullptr);
  closeWithButton(sheet, closed);
  EXPECT_NEAR(*stored(), 0.62, 1e-9);
}

TEST_F(PersistentExtentSheetTest, ANonNumberOrAnOutOfRangeStoredValueIsReadSafely) {
  const struct {
    void (*store)();
    double opens;
  } cases[] = {
      {[] { platform::Preferences::instance().setString(kKey, "tall"); }, 0.62},
      {[] { platform::Preferences::instance().setDouble(kKey, 1.7); }, 0.92},
      {[] { platform::Preferences::instance().setDouble(kKey, 0.05); }, 0.32},
  };
  for (const auto& c : cases) {
    c.store();
    bool closed = false;
    PersistentExtentSheet* sheet = open(closed);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(sheet->fraction(), c.opens, 1e-9);
    closeWithButton(sheet, closed);
    EXPECT_NEAR(*stored(), c.opens, 1e-9) << "written back within the limits";
  }
}

}  // namespace
}  // namespace orvane::common
