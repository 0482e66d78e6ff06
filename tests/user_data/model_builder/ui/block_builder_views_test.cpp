// The block builder's views in the running app: the palette's taps and
// drags, the block stack in block and source mode, the top bar, the
// parameter controls and form chooser, the source editor's chrome and the
// syntax reference. PNGs land in root_view_snapshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "common/widgets/controls/number_field.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/model_builder/ui/block_palette_view.h"
#include "user_data/model_builder/ui/block_parameter_controls.h"
#include "user_data/model_builder/ui/block_stack_view.h"
#include "user_data/model_builder/ui/builder_step_sheet.h"
#include "user_data/model_builder/ui/marker_model_source_editor.h"
#include "user_data/model_builder/ui/model_builder_fixture.h"
#include "user_data/model_builder/ui/model_syntax_page.h"

namespace orvane::user_data {
namespace {

using orvane::testing::ScopedPortFill;
using BlockBuilderViewsTest = ModelBuilderPageTest;

// A mouse event sent straight to a widget at a global point.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
  // The event carries both positions, with the local one worked out from the global one. A drag
  // keeps sending to the widget that was pressed even when the pointer is far outside it, as Qt
  // does while a button is held, so the local point may lie beyond its edges.
  QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, {});
  QApplication::sendEvent(widget, &event);
}

// The first child of the type (with the name, when one is given); the
// builder's views carry no meta-object, so they are told apart by their
// dynamic type.
template <typename T>
T* childOf(const QObject* parent, const char* name = nullptr) {
  // A null string matches children of any name, while a given name must match exactly.
  const QString wanted = name ? QString::fromLatin1(name) : QString();
  // The search goes through all descendants, not only the direct children, and the first one whose
  // dynamic type fits wins.
  for (QWidget* child : parent->findChildren<QWidget*>(wanted)) {
    if (auto* typed = dynamic_cast<T*>(child)) return typed;
  }
  return nullptr;
}
template <typename T>
std::vector<T*> childrenOf(const QObject* parent) {
  // Keeps the order in which Qt lists the children, which the palette test compares with the
  // catalogue.
  std::vector<T*> found;
  for (QWidget* child : parent->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// Returned in global coordinates, the form sendMouse and the drop lookup work with.
QPoint centreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

double opacityOf(const QWidget* widget) {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
  // A widget without an opacity effect is drawn fully opaque, so it counts as 1.
  return effect ? effect->opacity() : 1.0;
}

std::vector<std::string> commandsOf(const ModelBuilderState& state) {
  // Lists the commands from top to bottom, which lets a test compare the order of the blocks and
  // their number at once.
  std::vector<std::string> commands;
  for (const BuilderStep& step : state.steps()) commands.push_back(step.kind->command);
  return commands;
}

BlockPaletteChip* chipOf(QWidget* page, const char* command) {
  // Compares by command word, which stays the same in every language, unlike the label.
  for (auto* chip : childrenOf<BlockPaletteChip>(page)) {
    if (chip->kind().command == command) return chip;
  }
  return nullptr;
}

// Follows one chip from press to release in three ways: let go early, held and dropped on the
// stack, and held and dropped elsewhere. The time comes from the fixture's clock, so no real
// waiting is involved.
TEST_F(BlockBuilderViewsTest, ThePaletteAddsByTapAndByHeldDrag) {
  MarkerModelBuilderPage* page = open(nullptr);
  ASSERT_NE(page, nullptr);
  // Every shape, then every move and rotation, in catalogue order.
  std::vector<std::string> shown;
  for (auto* chip : childrenOf<BlockPaletteChip>(page)) shown.push_back(chip->kind().command);
  std::vector<std::string> expected;
  for (const auto catalogue : {blockShapeCatalogue(), blockTransformCatalogue()}) {
    for (const BlockKind& kind : catalogue) expected.push_back(kind.command);
  }
  // Comparing the full lists checks the order as well as the presence of each chip.
  EXPECT_EQ(shown, expected);
  snapshot("model_builder_palette");

  // A tap adds one block; a press shorter than the hold is a tap too.
  click(chipOf(page, "mx"));
  EXPECT_EQ(commandsOf(page->state()), (std::vector<std::string>{"mx"}));
  BlockPaletteChip* cuboid = chipOf(page, "cu");
  sendMouse(cuboid, QEvent::MouseButtonPress, centreOf(cuboid), Qt::LeftButton);
  // Stops 20 ms short of the hold time, so no drag has begun and the release counts as a tap.
  clock.advance(std::chrono::milliseconds(BlockPaletteChip::kHoldMilliseconds - 20));
  EXPECT_FALSE(cuboid->dragging());
  sendMouse(cuboid, QEvent::MouseButtonRelease, centreOf(cuboid), Qt::NoButton);
  settle();
  EXPECT_EQ(commandsOf(page->state()), (std::vector<std::string>{"mx", "cu"}));

  // Held for 500 ms: a drag; released over the stack it adds there.
  BlockPaletteChip* pyramid = chipOf(page, "py");
  sendMouse(pyramid, QEvent::MouseButtonPress, centreOf(pyramid), Qt::LeftButton);
  // Reaching the hold time exactly is enough to start the drag, without any movement of the
  // pointer.
  clock.advance(std::chrono::milliseconds(BlockPaletteChip::kHoldMilliseconds));
  ASSERT_TRUE(pyramid->dragging());
  // The chip in the palette fades while a separate copy follows the pointer, so there are two
  // widgets with opacities of their own.
  EXPECT_DOUBLE_EQ(opacityOf(pyramid), 0.4);
  ASSERT_NE(pyramid->dragCopy(), nullptr);
  auto* stack = childOf<BlockStackView>(page);
  ASSERT_NE(stack, nullptr);
  const QPoint overStack = centreOf(stack);
  // The move goes to the chip, since it holds the press. The stack gets no mouse event of its own
  // here and still has to show that a chip is above it.
  sendMouse(pyramid, QEvent::MouseMove, overStack, Qt::LeftButton);
  EXPECT_TRUE(stack->chipHovering());
  // The copy's top left corner sits 40 pixels left of and above the pointer.
  EXPECT_EQ(pyramid->dragCopy()->mapToGlobal(QPoint(0, 0)), overStack - QPoint(40, 40));
  EXPECT_DOUBLE_EQ(opacityOf(pyramid->dragCopy()), 0.9);
  snapshot("model_builder_palette_drag");
  sendMouse(pyramid, QEvent::MouseButtonRelease, overStack, Qt::NoButton);
  settle();
  EXPECT_EQ(commandsOf(page->state()), (std::vector<std::string>{"mx", "cu", "py"}));

  // A transform chip dragged elsewhere adds nothing and comes back whole.
  BlockPaletteChip* rotate = chipOf(page, "r");
  sendMouse(rotate, QEvent::MouseButtonPress, centreOf(rotate), Qt::LeftButton);
  clock.advance(std::chrono::milliseconds(BlockPaletteChip::kHoldMilliseconds));
  ASSERT_TRUE(rotate->dragging());
  // The page header lies outside the stack, so a release there has no drop target.
  const QPoint overTitle = centreOf(page->findChild<QWidget*>("modelBuilderHeader"));
  sendMouse(rotate, QEvent::MouseMove, overTitle, Qt::LeftButton);
  EXPECT_FALSE(childOf<BlockStackView>(page)->chipHovering());
  sendMouse(rotate, QEvent::MouseButtonRelease, overTitle, Qt::NoButton);
  settle();
  // The count is still three, from the tap, the short press and the drop before.
  EXPECT_EQ(page->state().steps().size(), 3u);
  EXPECT_FALSE(rotate->dragging());
  EXPECT_DOUBLE_EQ(opacityOf(rotate), 1.0);
  // The copy must be gone after a failed drop too, or it would stay floating over the page.
  EXPECT_EQ(rotate->dragCopy(), nullptr);
}

TEST_F(BlockBuilderViewsTest, TheStackListsReordersAndOpensBlocks) {
  // The script port is process-wide. The fill lasts for the scope of this test, so it has to be in
  // place before the page is opened.
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  MarkerModelBuilderPage* page = open(nullptr);
  ASSERT_NE(page, nullptr);
  auto* empty = page->findChild<QLabel*>("builderStepListEmpty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "Drag or tap a shape below to add it");
  // The lookup takes a global point and finds the stack even while it is empty, which is what lets
  // the first block be dropped at all.
  EXPECT_EQ(BlockStackView::dropTargetAt(centreOf(childOf<BlockStackView>(page))),
            childOf<BlockStackView>(page));
  // A chip dropped on the empty stack becomes the first block.
  childOf<BlockStackView>(page)->dropChip(*findBlockKind("cu"));
  settle();
  // Applying a text replaces the whole content: the cuboid dropped before is not kept, so four
  // tiles follow and not five.
  page->applySourceText("cu 20 60\nmz 20\npy 20\nr 45");
  settle();
  auto* stack = childOf<BlockStackView>(page);
  // Shapes, moves and rotations alone can all be shown as blocks, so the page stays in block mode.
  ASSERT_FALSE(stack->sourceMode());
  ASSERT_EQ(stack->tiles().size(), 4u);
  EXPECT_EQ(stack->tiles()[0]->findChild<QLabel*>("builderStepTileLine")->text(), "cu 20 60");
  EXPECT_EQ(stack->tiles()[3]->findChild<QLabel*>("builderStepTileLine")->text(), "r 45");
  for (const BlockTile* tile : stack->tiles()) EXPECT_NE(tile->dragHandle(), nullptr);

  // The first block dragged by its handle below the third.
  const int cuboidId = page->state().steps()[0].id;
  // The id is noted before the move, because the index of the block changes with it.
  QWidget* handle = stack->tiles()[0]->dragHandle();
  // Two pixels above the lower edge of the third tile, so the pointer is in its lower part and the
  // block lands after it, not before.
  const QPoint belowThird = stack->tiles()[2]->mapToGlobal(QPoint(10, stack->tiles()[2]->height() - 2));
  sendMouse(handle, QEvent::MouseButtonPress, centreOf(handle), Qt::LeftButton);
  sendMouse(handle, QEvent::MouseMove, belowThird, Qt::LeftButton);
  // The line that marks the landing place is checked between move and release, while the drag is
  // still going on.
  EXPECT_TRUE(stack->findChild<QWidget*>("builderStepDropLine")->isVisible());
  sendMouse(handle, QEvent::MouseButtonRelease, belowThird, Qt::NoButton);
  settle();
  // The cuboid goes from index 0 to index 2, the two blocks it passed move up by one, and the
  // rotation stays last.
  EXPECT_EQ(commandsOf(page->state()), (std::vector<std::string>{"mz", "py", "cu", "r"}));
  // Dropped on itself nothing moves.
  stack = childOf<BlockStackView>(page);
  // Stack and handle are looked up again after the reorder, so the test does not rely on the old
  // widgets having survived it.
  handle = stack->tiles()[1]->dragHandle();
  sendMouse(handle, QEvent::MouseButtonPress, centreOf(handle), Qt::LeftButton);
  // Press and release at the same point, with no move between them, must not change the order.
  sendMouse(handle, QEvent::MouseButtonRelease, centreOf(handle), Qt::NoButton);
  settle();
  EXPECT_EQ(commandsOf(page->state()), (std::vector<std::string>{"mz", "py", "cu", "r"}));

  // A tap highlights the block and opens its editor; the highlight stays
  // with the block after the editor closes.
  stack = childOf<BlockStackView>(page);
  click(stack->tiles()[2]);
  // The sheet is searched from the view and not from the page, because it opens through the
  // navigator above the page.
  ASSERT_NE(childOf<BuilderStepSheet>(view.get()), nullptr);
  // The cuboid now sits at index 2 but still has the id noted before the drag, so the selection is
  // tied to the block and not to its place.
  EXPECT_EQ(page->state().selectedId(), cuboidId);
  root->navigator().pop();
  settle();
  stack = childOf<BlockStackView>(page);
  EXPECT_EQ(page->state().selectedId(), cuboidId);
  // The highlight is read from the tiles as well as from the state, and exactly the tapped tile
  // has it.
  EXPECT_TRUE(stack->tiles()[2]->selected());
  EXPECT_FALSE(stack->tiles()[0]->selected());
  snapshot("model_builder_block_stack");

  // The top bar's buttons say what they do.
  EXPECT_EQ(named(page, "modelBuilderBack")->toolTip(), "Back");
  EXPECT_EQ(named(page, "modelBuilderEditSource")->toolTip(), "Edit source");
  EXPECT_EQ(named(page, "modelBuilderSave")->toolTip(), "Save");
}

TEST_F(BlockBuilderViewsTest, SourceModeShowsChipsThatToggleTheHighlight) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  // The material lines cannot be shown as blocks, so the page has to open this text in source
  // mode.
  MarkerModelBuilderPage* page = open("# file units = m\nnewmtl walls\nusemtl walls\ncu 20 20 60\npy 24 24 10");
  ASSERT_NE(page, nullptr);
  auto* stack = childOf<BlockStackView>(page);
  ASSERT_TRUE(stack->sourceMode());
  ASSERT_NE(stack->findChild<QWidget*>("sourceModeBanner"), nullptr);
  // In source mode there is no palette, and the panel with the edit button is there instead, since
  // blocks are not added by hand.
  EXPECT_EQ(childOf<BlockPaletteView>(page), nullptr);
  ASSERT_NE(named(page, "sourceModePanelEdit"), nullptr);
  // Only the two shapes become chips. The unit and material lines are part of the source but have
  // no tile.
  ASSERT_EQ(stack->tiles().size(), 2u);
  // Without handles and without a drop target the order can only be changed in the source text.
  for (const BlockTile* tile : stack->tiles()) EXPECT_EQ(tile->dragHandle(), nullptr);
  EXPECT_EQ(BlockStackView::dropTargetAt(centreOf(stack)), nullptr);
  // The chips share a row.
  EXPECT_EQ(stack->tiles()[0]->y(), stack->tiles()[1]->y());

  const int cuboid = page->state().steps()[0].id;
  const int pyramid = page->state().steps()[1].id;
  click(stack->tiles()[0]);
  EXPECT_EQ(page->state().selectedId(), cuboid);
  snapshot("model_builder_source_chips");
  click(childOf<BlockStackView>(page)->tiles()[1]);
  EXPECT_EQ(page->state().selectedId(), pyramid);
  // A first tap on another chip moves the highlight, and a second tap on the same chip clears it.
  click(childOf<BlockStackView>(page)->tiles()[1]);
  EXPECT_EQ(page->state().selectedId(), std::nullopt);
  // Tapping changes only the selection, so both blocks are still there.
  EXPECT_EQ(page->state().steps().size(), 2u);

  // Nothing the builder can show as blocks.
  page->applySourceText("newmtl a\nusemtl a\nv 0 0 0");
  settle();
  auto* empty = page->findChild<QLabel*>("builderStepListEmpty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "No editable shapes in this source");
}

TEST_F(BlockBuilderViewsTest, ParameterRowsFollowTheRangeRulesAndTheFormChooserSwitchesForms) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  // Two numbers after "cu" select the form with length and height, index 1. The angle of 400 is
  // chosen to lie outside the usual limits.
  MarkerModelBuilderPage* page = open("cu 20 60\nr 400");
  ASSERT_NE(page, nullptr);
  click(childOf<BlockStackView>(page)->tiles()[0]);
  auto* sheet = childOf<BuilderStepSheet>(view.get());
  ASSERT_NE(sheet, nullptr);
  // The control's name holds the form index and then the parameter index, so "stepValue:1:0" is
  // the first value of the second form.
  auto* length = childOf<BlockParameterSlider>(sheet, "stepValue:1:0");
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->range(), (BlockParameterRange{false, 30, 0.01, 1000000, 0.1}));
  EXPECT_EQ(length->field()->params().unit, QStringLiteral("m"));
  EXPECT_EQ(length->field()->params().label, QStringLiteral("Length"));
  // The field shows whole numbers without a decimal point and trims the rest.
  EXPECT_EQ(length->field()->format(20), QStringLiteral("20"));
  EXPECT_EQ(length->field()->format(2.5), QStringLiteral("2.5"));
  ASSERT_NE(childOf<BlockParameterSlider>(sheet, "stepValue:1:1"), nullptr);
  EXPECT_EQ(sheet->findChild<QLabel*>("stepFormName")->text(), "Length · Height");
  snapshot("model_builder_parameter_controls");

  click(sheet->findChild<QPushButton*>("stepFormChooser"));
  auto* chooser = childOf<BlockFormChooser>(view.get());
  ASSERT_NE(chooser, nullptr);
  const auto rows = chooser->findChildren<QPushButton*>("blockFormRow");
  // One row for each form of the cuboid. The index used below, 2, is the form with length, width
  // and height.
  ASSERT_EQ(rows.size(), 4);
  snapshot("model_builder_form_chooser");
  click(rows[2]);
  EXPECT_EQ(page->state().steps()[0].formIndex, 2);
  // The same sheet stays open and swaps its controls: the name now starts with the new form index
  // and there is a third value.
  EXPECT_NE(childOf<BlockParameterSlider>(sheet, "stepValue:2:2"), nullptr);
  // The length of 20 and the height of 60 survive the switch, and the width that is new in this
  // form is 60. The text also gains the unit header, and the second block is untouched.
  EXPECT_EQ(page->state().builderText(), "# file units = m\ncu 20 60 60\nr 400");
  root->navigator().pop();
  settle();

  // A rotation outside its limits widens the slider; a transform has no
  // form row.
  click(childOf<BlockStackView>(page)->tiles()[1]);
  sheet = childOf<BuilderStepSheet>(view.get());
  ASSERT_NE(sheet, nullptr);
  auto* degree = childOf<BlockParameterSlider>(sheet, "stepValue:0:0");
  ASSERT_NE(degree, nullptr);
  // The upper bound follows the value, 400, so the slider can show it without clamping, while the
  // lower one is -360.
  EXPECT_EQ(degree->range(), (BlockParameterRange{true, 60, -360, 400, 1}));
  // An angle carries no length unit, unlike the cuboid's length above.
  EXPECT_FALSE(degree->field()->params().unit.has_value());
  EXPECT_EQ(sheet->findChild<QPushButton*>("stepFormChooser"), nullptr);
}

TEST_F(BlockBuilderViewsTest, TheSourceEditorsStatusToolbarAndPaste) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  MarkerModelBuilderPage* page = open("cu 20 20 40");
  ASSERT_NE(page, nullptr);
  click(named(page, "modelBuilderEditSource"));
  // The editor is a page of its own on top of the builder, so it is taken from the navigator's
  // current page.
  auto* editor = dynamic_cast<MarkerModelSourceEditor*>(currentPage());
  ASSERT_NE(editor, nullptr);
  auto* status = editor->findChild<QLabel*>("sourceValidationLine");
  auto* clear = named(editor, "sourceEditorClear");
  EXPECT_EQ(named(editor, "sourceEditorClose")->toolTip(), "Cancel");
  EXPECT_EQ(status->text(), "Ready · 6 △");
  snapshot("model_source_editor_ready");

  // Paste into an editor that never had focus goes to the end.
  QGuiApplication::clipboard()->setText("\npy 5");
  // Pasting is a task, so it has to run to its end before the text can be compared.
  orvane::testing::runTask(editor->pasteIntoSource());
  EXPECT_EQ(editor->editor()->toPlainText(), "# file units = m\ncu 20 20 40\npy 5");
  // With a selection, paste replaces just that part and the caret follows it.
  QTextCursor cursor = editor->editor()->textCursor();
  // The header has 16 characters and a newline, so the second line starts at 17, and 17 to 19
  // covers just "cu". Setting the position first without an anchor mode puts both ends there.
  cursor.setPosition(17);
  cursor.setPosition(19, QTextCursor::KeepAnchor);
  editor->editor()->setTextCursor(cursor);
  QGuiApplication::clipboard()->setText("py");
  orvane::testing::runTask(editor->pasteIntoSource());
  EXPECT_EQ(editor->editor()->toPlainText(), "# file units = m\npy 20 20 40\npy 5");
  // The caret lands behind the two pasted characters, 17 + 2 = 19.
  EXPECT_EQ(editor->editor()->textCursor().position(), 19);
  // An empty clipboard changes nothing.
  QGuiApplication::clipboard()->clear();
  orvane::testing::runTask(editor->pasteIntoSource());
  EXPECT_EQ(editor->editor()->toPlainText(), "# file units = m\npy 20 20 40\npy 5");

  // Blanks: nothing to preview, but Clear stays enabled.
  editor->editor()->setPlainText("  \n \n");
  // Blanks count as nothing for the status but as text for the Clear button, so the two follow
  // different rules.
  EXPECT_EQ(status->text(), "Nothing to preview yet");
  EXPECT_TRUE(clear->isEnabled());
  // Only a truly empty editor disables Clear.
  editor->clearSource();
  EXPECT_FALSE(clear->isEnabled());
  snapshot("model_source_editor_empty");
  // Map geometry: ready with no faces even beside shapes.
  editor->editor()->setPlainText("cu 20\nkml_line 2 7.9,46.5,0 7.91,46.5,0");
  EXPECT_EQ(status->text(), "Ready · 0 △");
  // An unknown command is skipped, and with no geometry left the text counts as unreadable, which
  // is a different message from an empty one.
  editor->editor()->setPlainText("bogus 1");
  EXPECT_EQ(status->text(), "Couldn't build a model — check the syntax");
  snapshot("model_source_editor_invalid");
  // Asked directly, without the editor, the empty text and a valid shape differ in every field.
  EXPECT_EQ(modelSourceStatus(""), (ModelSourceStatus{true, 0, false}));
  EXPECT_EQ(modelSourceStatus("cu 5"), (ModelSourceStatus{false, 6, true}));

  // Closing discards the edits.
  click(named(editor, "sourceEditorClose"));
  EXPECT_EQ(currentPage(), page);
  // The page never saw the edits: they live in the editor's own text, and closing drops them.
  EXPECT_EQ(page->state().builderText(), "# file units = m\ncu 20 20 40");
}

TEST_F(BlockBuilderViewsTest, TheSyntaxPageShowsTheHighlightedReference) {
  MarkerModelBuilderPage* page = open("cu 20 20 40");
  ASSERT_NE(page, nullptr);
  click(named(page, "modelBuilderEditSource"));
  // The reference is reached from the source editor, so the editor has to be opened first.
  click(named(currentPage(), "view-objex-grammar"));
  auto* syntax = dynamic_cast<ModelSyntaxPage*>(currentPage());
  ASSERT_NE(syntax, nullptr);
  auto* text = syntax->findChild<QWidget*>("objex-grammar-reference-text");
  ASSERT_NE(text, nullptr);
  // One label per non-empty line.
  const auto labels = text->findChildren<QLabel*>();
  EXPECT_GT(labels.size(), 80);
  bool sawHighlightedForm = false;
  for (const QLabel* label : labels) {
    // The labels hold rich text, so the angle brackets of a placeholder are found in escaped form.
    // The bold weight in the same label shows that the line was styled and not just printed.
    if (label->text().contains("&lt;bottomRadius&gt;") && label->text().contains("font-weight:800")) {
      sawHighlightedForm = true;
      // Command lines run left to right whatever the language, or their words would appear in the
      // wrong order.
      EXPECT_EQ(label->layoutDirection(), Qt::LeftToRight);
    }
  }
  // Without this flag the loop would pass even if no label matched.
  EXPECT_TRUE(sawHighlightedForm);
  EXPECT_EQ(named(syntax, "grammarReferenceClose")->toolTip(), "Close");
  snapshot("model_syntax_reference");
  // Scrolled to the conical frustum's forms.
  auto* scroll = syntax->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  for (QLabel* label : labels) {
    // The tag brackets around the name make it match the whole heading text and not a sentence
    // that mentions it.
    if (label->text().contains(">Conical frustum<")) {
      // The label's position is mapped to the scrolled content, which is the scale the scroll bar
      // works in.
      scroll->verticalScrollBar()->setValue(label->mapTo(scroll->widget(), QPoint(0, 0)).y());
    }
  }
  settle();
  snapshot("model_syntax_reference_shapes");
  // Emptied first, so the check below can only pass through the copy button.
  QGuiApplication::clipboard()->clear();
  click(named(syntax, "grammarReferenceCopy"));
  // What is copied is the plain reference with its line breaks, not the markup of the labels.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Orvane OBJ-EX v2\n"));
  snapshot("model_syntax_reference_copied");
}

TEST(ModelSyntaxColours, TurnedFromTheAccent) {
  // The hue of 160 degrees makes the turns easy to follow: placeholders go 75 degrees on to 235,
  // and alternatives go 150 back to 10.
  const QColor accent = QColor::fromHslF(160 / 360.0f, 0.4f, 0.5f);
  struct Case {
    QColor colour;
    double hue, saturation, lightness;
  };
  // A saturation of 0.4 is raised to the minimum, 0.58 for placeholders and 0.62 for alternatives.
  // Lightness depends on the brightness of the theme and not on the accent, so the text stays
  // readable for any accent.
  const std::vector<Case> cases = {
      {syntaxPlaceholderColour(accent, platform::ui::Brightness::dark), 235, 0.58, 0.72},
      {syntaxPlaceholderColour(accent, platform::ui::Brightness::light), 235, 0.58, 0.36},
      {syntaxAlternativeColour(accent, platform::ui::Brightness::dark), 10, 0.62, 0.72},
      {syntaxAlternativeColour(accent, platform::ui::Brightness::light), 10, 0.62, 0.38},
      // A saturation above the minimum is kept.
      {syntaxPlaceholderColour(QColor::fromHslF(0, 0.9f, 0.5f), platform::ui::Brightness::dark), 75, 0.9, 0.72},
  };
  for (const auto& c : cases) {
    const QColor hsl = c.colour.toHsl();
    // Qt gives the hue as a share of the full circle, hence the factor 360. The tolerances leave
    // room for rounding in the colour conversion.
    EXPECT_NEAR(hsl.hslHueF() * 360, c.hue, 1.0);
    EXPECT_NEAR(hsl.hslSaturationF(), c.saturation, 0.01);
    EXPECT_NEAR(hsl.lightnessF(), c.lightness, 0.01);
  }
}

}  // namespace
}  // namespace orvane::user_data
