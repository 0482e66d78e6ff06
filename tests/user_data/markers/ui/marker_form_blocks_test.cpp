/*
 * Checks the widgets that marker forms are put together from: the icon row, the keep/on/off row,
 * the text field, the icon section with its tiles and the section card. The tests build each
 * widget under one shared holder, drive it with clicks or keys where it takes input, and read back
 * its child widgets, its callbacks and the bulk field it edits. Icon names come through a port,
 * which one test fills for its own scope to tell an icon's name from the category fallback.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <vector>

#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"
#include "user_data/markers/marker_bulk_edit_state.h"
#include "user_data/markers/ports.h"
#include "user_data/markers/ui/form_section_card.h"
#include "user_data/markers/ui/labelled_text_field.h"
#include "user_data/markers/ui/marker_icon_category_section.h"
#include "user_data/markers/ui/marker_icon_row.h"
#include "user_data/markers/ui/marker_icon_tile.h"
#include "user_data/markers/ui/tri_state_row.h"

namespace orvane::user_data {
namespace {

using orvane::testing::ScopedPortFill;

// The form blocks built inside the running application, which gives them
// their messages.
class MarkerFormBlocksTest : public orvane::testing::AppStartTest {
 protected:
  // The base set-up runs first so that root is ready to be the holder's parent. Widgets created
  // with new under the holder need no delete, as Qt destroys children with their parent.
  void SetUp() override {
    orvane::testing::AppStartTest::SetUp();
    holder = new QWidget(root);
  }
  QWidget* holder = nullptr;
};

TEST_F(MarkerFormBlocksTest, IconRowLabelsByIdMixedStateAndCategory) {
  struct Case {
    std::optional<int> id;
    bool mixed;
    const char* label;
  };
  // The id is looked at first, then the mixed state, then the plain caption: {3, true} gives
  // General although the state is mixed, and the flag decides only between the two rows without an
  // id.
  const Case cases[] = {
      {std::nullopt, true, "<Multiple values>"},
      {std::nullopt, false, "Category"},
      {13, false, "General"},  // a general id without a name of its own
      {3, true, "General"},    // an id wins over the mixed state
      {150, false, "Terrain"},
      {201, false, "Camera"},
      {202, false, "Travel"},
      {310, false, "Building"},
      {405, false, "Nature"},
      {900, false, "Other"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(markerIconRowLabel(holder, c.id, c.mixed), QString::fromUtf8(c.label)) << c.id.value_or(-1);
  }
  // The table above ran before this fill, so id 3 read General there and reads Green here. A
  // nullopt from the port, as for 13, sends the label back to the category.
  ScopedPortFill<MarkerBulkEditPort> fill(markerBulkEditPort, [](MarkerBulkEditPort& port) {
    port.markerIconLabel = [](const QObject*, int id) -> std::optional<QString> {
      if (id == 3) return QStringLiteral("Green");
      return std::nullopt;
    };
  });
  EXPECT_EQ(markerIconRowLabel(holder, 3, false), QStringLiteral("Green")) << "the icon's own name first";
  EXPECT_EQ(markerIconRowLabel(holder, 13, false), QStringLiteral("General"));

  int taps = 0;
  auto* row = new MarkerIconRow(std::nullopt, true, [&taps] { ++taps; }, holder);
  row->resize(300, 46);
  EXPECT_EQ(row->labelView()->text(), QStringLiteral("<Multiple values>"));
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  EXPECT_EQ(taps, 1);
  // The filled port has no name for 202, so the category supplies Travel, and the id overrules the
  // mixed flag passed with it.
  row->setIcon(202, true);
  EXPECT_EQ(row->labelView()->text(), QStringLiteral("Travel"));
}

TEST_F(MarkerFormBlocksTest, TriStateRowMarksChangedOnlyForOnOrOff) {
  // No common value, differing markers, nothing changed yet. The row writes into this very object,
  // so each click's outcome is read from it.
  BulkField<bool> field{std::nullopt, true, false};
  int runs = 0;
  auto* row = new TriStateRow("terrain", QStringLiteral("Above sea level"), field, [&runs] { ++runs; }, holder);
  EXPECT_EQ(row->segment(TriStateRow::keep)->text(), QStringLiteral("<Multiple values>")) << "mixed";
  EXPECT_EQ(row->selected(), TriStateRow::keep);
  row->segment(TriStateRow::on)->click();
  EXPECT_EQ(field.value, true);
  EXPECT_TRUE(field.changed);
  row->segment(TriStateRow::off)->click();
  EXPECT_EQ(field.value, false);
  EXPECT_TRUE(field.changed);
  // Returning to keep has to clear both the value left by the off click and the changed flag.
  row->segment(TriStateRow::keep)->click();
  EXPECT_FALSE(field.value.has_value());
  EXPECT_FALSE(field.changed) << "the markers keep their values";
  EXPECT_TRUE(row->segment(TriStateRow::keep)->isChecked());
  EXPECT_FALSE(row->segment(TriStateRow::off)->isChecked());
  // One run for each of the three clicks, the return to keep included.
  EXPECT_EQ(runs, 3);

  BulkField<bool> common{true, false, false};
  auto* agreed = new TriStateRow("terrain", QStringLiteral("Shown"), common, {}, holder);
  EXPECT_EQ(agreed->segment(TriStateRow::keep)->text(), QStringLiteral("Keep"));
  EXPECT_EQ(agreed->selected(), TriStateRow::on) << "the markers' common value";
  // Showing the common value at construction is not an edit, so the flag stays down until a
  // segment is chosen.
  EXPECT_FALSE(common.changed);
}

TEST_F(MarkerFormBlocksTest, TextFieldsTakeTheirKeyboardFilterAndLines) {
  std::vector<QString> changes;
  LabelledTextField::Params one;
  one.text = QStringLiteral("12");
  one.label = QStringLiteral("Height (m)");
  one.hint = QStringLiteral("<Multiple values>");
  one.onChanged = [&changes](const QString& text) { changes.push_back(text); };
  one.keyboard = KeyboardKind::signedDecimal;
  // The hyphen stands first in the class, so it means a literal minus and not a range.
  one.allowedCharacters = QStringLiteral("[-0-9.]");
  auto* number = new LabelledTextField(std::move(one), holder);
  ASSERT_NE(number->lineEdit(), nullptr);
  EXPECT_EQ(number->textEdit(), nullptr);
  EXPECT_EQ(number->label()->text(), QStringLiteral("Height (m)"));
  EXPECT_EQ(number->lineEdit()->placeholderText(), QStringLiteral("<Multiple values>"));
  EXPECT_EQ(number->lineEdit()->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
  number->lineEdit()->setFocus();
  // The cursor goes to the end without a selection, so the typed keys are added to 12 and do not
  // replace it.
  number->lineEdit()->end(false);
  QTest::keyClicks(number->lineEdit(), QStringLiteral("x.5"));
  EXPECT_EQ(number->text(), QStringLiteral("12.5"));
  // The refused x reports nothing; the point and the 5 each report the whole text so far, which
  // makes two entries for three keys.
  EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("12."), QStringLiteral("12.5")})) << "every change";

  LabelledTextField::Params five;
  five.label = QStringLiteral("Notes");
  five.lines = 5;
  auto* notes = new LabelledTextField(std::move(five), holder);
  ASSERT_NE(notes->textEdit(), nullptr);
  EXPECT_EQ(notes->keyboard(), KeyboardKind::multiline);
  EXPECT_TRUE(notes->textEdit()->placeholderText().isEmpty()) << "no hint given";
  // A lower bound of four line heights leaves room for style-dependent margins while still ruling
  // out a one-line box.
  EXPECT_GT(notes->textEdit()->height(), 4 * notes->textEdit()->fontMetrics().lineSpacing());

  LabelledTextField::Params plain;
  auto* name = new LabelledTextField(std::move(plain), holder);
  EXPECT_EQ(name->keyboard(), KeyboardKind::text);
}

TEST_F(MarkerFormBlocksTest, IconTilesAreTintedByCategoryAndTheCurrentOneIsSelected) {
  // The tint does not follow the hundreds of the id: 202 differs from its neighbours 200 and 201,
  // while 218 shares their orange.
  EXPECT_EQ(markerIconQColor(200), QColor(0xFF, 0x98, 0x00));
  EXPECT_EQ(markerIconQColor(201), QColor(0xFF, 0x98, 0x00));
  EXPECT_EQ(markerIconQColor(202), QColor(0xC2, 0x18, 0x5B));
  EXPECT_EQ(markerIconQColor(218), QColor(0xFF, 0x98, 0x00));

  std::vector<int> picked;
  // The section lives on the stack although it has a parent. It goes out of scope before the
  // holder does and then takes itself off the parent's list of children, so it is not deleted
  // twice.
  MarkerIconCategorySection section({MarkerIconCategory::camera, {200, 201, 216}}, 201, [&picked](int id) { picked.push_back(id); },
                                    holder);
  section.resize(320, 120);
  EXPECT_EQ(section.titleLabel()->text(), QStringLiteral("Camera"));
  ASSERT_EQ(section.tiles().size(), 3u);
  EXPECT_FALSE(section.tiles()[0]->isSelected());
  EXPECT_TRUE(section.tiles()[1]->isSelected());
  EXPECT_FALSE(section.tiles()[0]->hasImage()) << "without images a dot stands for the icon";
  // The dot in the middle of a tile has the icon's colour.
  const QImage tile = section.tiles()[0]->grab().toImage();
  // The middle is taken from the grabbed image's own size, which can differ from the widget's on a
  // scaled display.
  EXPECT_EQ(QColor(tile.pixel(tile.width() / 2, tile.height() / 2)), QColor(0xFF, 0x98, 0x00));
  // The callback gets the icon's id, 216, and not the tile's index, 2.
  section.tiles()[2]->click();
  EXPECT_EQ(picked, std::vector<int>{216});

  MarkerIconCategorySection general({MarkerIconCategory::general, {0, 1}}, std::nullopt, {}, holder);
  EXPECT_EQ(general.titleLabel()->text(), QStringLiteral("General"));
  // Id 0 is a real icon here, so having no current icon must not be treated as 0.
  EXPECT_FALSE(general.tiles()[0]->isSelected());
}

TEST_F(MarkerFormBlocksTest, ASectionCardHoldsItsTitleAndFields) {
  // The label starts without a parent; the card becomes its parent and so its owner.
  auto* field = new QLabel(QStringLiteral("field"));
  FormSectionCard card(QStringLiteral("Identity"), {field}, holder);
  EXPECT_EQ(card.titleLabel()->text(), QStringLiteral("Identity"));
  // QFont counts any weight above Medium as bold, so a semi-bold title passes too.
  EXPECT_TRUE(card.titleLabel()->font().bold() || card.titleLabel()->font().weight() >= QFont::Bold);
  ASSERT_EQ(card.fields().size(), 1u);
  EXPECT_EQ(field->parentWidget(), &card);
}

}  // namespace
}  // namespace orvane::user_data
