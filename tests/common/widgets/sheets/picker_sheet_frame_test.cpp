// The frame of the focal-length picker sheet: its header, note and body, the
// body's two arrangements on either side of 340, and the disabled dimmer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/sheets/picker_sheet_frame.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::common {
namespace {

class PickerSheetFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"), orvane::l10n::viviz::makeLocaleMessages("en"));
  }

  // An entry form and one row per focal length, counting taps.
  QWidget* form() {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    entry = new QLineEdit("35");
    layout->addWidget(entry);
    auto* done = new QPushButton("Done");
    QObject::connect(done, &QPushButton::clicked, [this] { ++formTaps; });
    layout->addWidget(done);
    formButton = done;
    return box;
  }
  std::vector<QWidget*> items() {
    std::vector<QWidget*> rows;
    for (const int mm : {14, 24, 35, 50, 85, 135, 200}) {
      auto* row = new QPushButton(QStringLiteral("%1 mm").arg(mm));
      row->setMinimumHeight(44);
      QObject::connect(row, &QPushButton::clicked, [this, mm] { tapped.push_back(mm); });
      rows.push_back(row);
    }
    return rows;
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QWidget window;
  QLineEdit* entry = nullptr;
  QPushButton* formButton = nullptr;
  int formTaps = 0;
  std::vector<int> tapped;
};

TEST_F(PickerSheetFrameTest, TheFormStaysAtTheTopOnlyAbove340AndScrollsWithTheItemsOtherwise) {
  auto* dimmer = new DisabledDimmer(false, form(), items(), &window);
  PickerSheetBody* body = dimmer->body();
  window.show();
  for (const auto& [height, fixed] : {std::pair{300, false}, {340, false}, {341, true}, {500, true}, {340, false}}) {
    dimmer->setGeometry(0, 0, 320, height);
    settle();
    EXPECT_EQ(body->formFixed(), fixed) << height;
    EXPECT_EQ(body->list()->isAncestorOf(body->form()), !fixed) << height;
    EXPECT_TRUE(body->form()->isVisible()) << height;
  }
  dimmer->setGeometry(0, 0, 320, 341);
  settle();
  EXPECT_EQ(body->form()->mapTo(body, QPoint(0, 0)).y(), 0) << "the form leads the fixed arrangement";
  EXPECT_GE(body->list()->y(), body->form()->height());
}

TEST_F(PickerSheetFrameTest, ADisabledBodyTakesNoTapAndIsDrawnAtFortyPercent) {
  for (const bool disabled : {true, false}) {
    formTaps = 0;
    tapped.clear();
    auto* dimmer = new DisabledDimmer(disabled, form(), items(), &window);
    dimmer->setGeometry(0, 0, 320, 400);
    window.show();
    settle();
    QTest::mouseClick(formButton, Qt::LeftButton);
    const QList<QPushButton*> rows = dimmer->body()->list()->findChildren<QPushButton*>();
    ASSERT_FALSE(rows.empty());
    QTest::mouseClick(rows.front(), Qt::LeftButton);
    QTest::keyClicks(entry, "0");
    EXPECT_EQ(formTaps, disabled ? 0 : 1) << disabled;
    EXPECT_EQ(tapped.size(), disabled ? 0u : 1u) << disabled;
    EXPECT_EQ(entry->text(), disabled ? "35" : "350") << disabled;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(dimmer->body()->graphicsEffect());
    if (disabled) {
      ASSERT_NE(effect, nullptr);
      EXPECT_DOUBLE_EQ(effect->opacity(), 0.4);
    } else {
      EXPECT_EQ(effect, nullptr) << "drawn unchanged";
    }
    delete dimmer;
  }
}

TEST_F(PickerSheetFrameTest, TheFrameStacksHeaderNoteAndBodyWithTheirGaps) {
  int closes = 0;
  auto* header = buildPickerSheetHeader([&] { ++closes; }, &window);
  auto* title = header->findChild<QLabel*>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Focal Length");
  EXPECT_EQ(title->font().pixelSize(), 20);
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(header->closeButton()->toolTip(), "Close");
  header->closeButton()->click();
  EXPECT_EQ(closes, 1);

  auto* note = new QLabel("The lens list is off while a zoom lens is chosen.");
  auto* frame = new PickerSheetFrame(header, note, new DisabledDimmer(false, form(), items()), &window);
  frame->setGeometry(0, 0, 360, 520);
  window.resize(360, 520);
  window.show();
  settle();
  auto* body = frame->findChild<QWidget*>("disabledDimmer");
  EXPECT_EQ(header->y(), 0);
  EXPECT_EQ(note->y(), header->geometry().bottom() + 1 + 8);
  EXPECT_EQ(body->y(), note->geometry().bottom() + 1 + 12);
  EXPECT_EQ(body->geometry().bottom(), frame->height() - 1) << "the body takes the remaining height";
  EXPECT_TRUE(frame->grab().save(testing::snapshotDir() + QStringLiteral("/picker_sheet_frame.png")));

  auto* bare = new PickerSheetFrame(buildPickerSheetHeader({}, &window), nullptr,
                                    new DisabledDimmer(true, form(), items()), &window);
  bare->setGeometry(0, 0, 360, 300);
  bare->show();
  settle();
  const auto* bareHeader = bare->findChild<QWidget*>("pickerSheetHeader");
  EXPECT_EQ(bare->findChild<QWidget*>("disabledDimmer")->y(), bareHeader->geometry().bottom() + 1 + 12) << "no note";
  frame->hide();
  EXPECT_TRUE(window.grab(bare->geometry()).save(testing::snapshotDir() + QStringLiteral("/picker_sheet_frame_disabled.png")));
}

}  // namespace
}  // namespace orvane::common
