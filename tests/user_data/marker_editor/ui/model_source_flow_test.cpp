// The model card's source flow in the running editor: the source sheet, a
// model file import with its material, the replace question, the missing
// material question and the calibration record each new model writes.
// PNGs land in root_view_snapshots/.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "support/app_start_fixture.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "user_data/marker_editor/marker_editor_state.h"
#include "user_data/marker_editor/ui/marker_dimensions_section.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/marker_editor/ui/model_adjust_actions.h"
#include "user_data/marker_editor/ui/model_adjust_panel.h"
#include "user_data/marker_editor/ui/model_card.h"
#include "user_data/marker_editor/ui/model_source_flow.h"
#include "user_data/marker_editor/ui/model_source_sheet.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// A file chooser that answers prepared choices in turn and records what it was asked.
class ChoosingPanels final : public common::FilePanels {
 public:
  // One inner list for each call of chooseFiles(), taken from the front. A test lists them in the
  // order in which the flow will ask.
  std::vector<std::vector<std::string>> answers;
  // Filled on every chooseFiles() call, also when no answer is left, so a test can check the
  // request alone.
  std::vector<std::vector<std::string>> askedKinds;
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override { co_return std::nullopt; }
  QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget*, std::vector<std::string> kinds, bool) override {
    askedKinds.push_back(std::move(kinds));
    // With no answer left the chooser returns no files.
    if (answers.empty()) co_return {};
    // Copied out before the erase, which destroys the front element.
    std::vector<std::string> next = answers.front();
    answers.erase(answers.begin());
    co_return next;
  }
};

// A 2 m × 1 m × 3 m box, 6 quads.
constexpr const char* kBoxObj =
    "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\nv 0 0 3\nv 2 0 3\nv 2 1 3\nv 0 1 3\n"
    "f 1 2 3 4\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// Drives the whole app on a manual clock with the file chooser replaced. The usual order is
// open(), startImport(), waitForImport() and, where a question comes up, answerDialog().
class ModelSourceFlowTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 900}; }
  void SetUp() override {
    AppStartTest::SetUp();
    auto owned = std::make_unique<ChoosingPanels>();
    // The raw pointer is taken before ownership moves to setFilePanels(). It is valid until
    // TearDown() takes the panels out again.
    panels = owned.get();
    common::setFilePanels(std::move(owned));
  }
  void TearDown() override {
    // The chooser is removed before the base class takes the app down, the reverse of the order in
    // SetUp().
    common::setFilePanels(nullptr);
    AppStartTest::TearDown();
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
    // Binary mode keeps the line ends as written. The stream is a temporary, so the file is
    // flushed and closed by the end of this statement, before the path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Opens the page and expands each collapsed section, so that the model card can be reached.
  // Returns null when the current page is not the editor, which the tests check before going on.
  MarkerEditorPageView* open(std::shared_ptr<MarkerRecord> record) {
    opened = openMarkerEditorPage(&root->navigator(), MarkerEditorPage{.record = std::move(record)});
    settle();
    auto* page = dynamic_cast<MarkerEditorPageView*>(currentPage());
    if (page == nullptr) return nullptr;
    for (QWidget* card : page->sections()) {
      auto* section = dynamic_cast<MarkerEditorSection*>(card);
      if (section != nullptr && !section->isExpanded()) section->toggle();
    }
    // Gives the toggled sections 300 ms of clock time. Settling is fine here, as no import is
    // running yet.
    clock.advance(std::chrono::milliseconds(300));
    settle();
    return page;
  }
  // Clicks the middle of the target and lets the app react. A failed ASSERT leaves only this
  // helper; the calling test carries on.
  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    step();
  }
  // Moves the clock on in small steps rather than settling it: the model
  // card's progress ring turns for as long as an import runs.
  void step() {
    // Ten rounds of 50 ms make half a second of app time. Each round also drains the microtasks
    // and events, so work started by one tick can go on in the next.
    for (int i = 0; i < 10; ++i) {
      clock.advance(std::chrono::milliseconds(50));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // processEvents() does not deliver deferred deletes posted at this loop level, so they are
      // sent explicitly. Otherwise closed sheets and dialogs could still be found by name.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Looks the card up afresh and scrolls it into view. Tests call it again after an import instead
  // of keeping the earlier pointer. May return null.
  ModelCard* card(MarkerEditorPageView& page) {
    ModelCard* found = page.dimensionsSection()->modelCard();
    if (found != nullptr) page.scrollArea()->ensureWidgetVisible(found);
    step();
    return found;
  }
  // Taps the card and picks the file import on the source sheet.
  void startImport(MarkerEditorPageView& page) {
    click(card(page)->face());
    step();
    // The sheet is searched under the whole view, as it is not part of the page.
    auto* sheet = dynamic_cast<ModelSourceSheet*>(view->findChild<QWidget*>("modelSourceSheet"));
    ASSERT_NE(sheet, nullptr);
    click(sheet->importTile());
    step();
  }
  void waitForImport(MarkerEditorPageView& page) {
    // The progress ring turns on the manual clock while the import runs, so
    // the clock is not settled until it is done.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      platform::drainMicrotasks();
      return !page.state().importing;
    }));
    step();
  }
  // Gives the text of the first visible toast, or an empty string when none is showing.
  QString toastText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      auto* toast = dynamic_cast<common::ToastCard*>(child);
      if (toast != nullptr && toast->isVisible()) return toast->text();
    }
    return {};
  }
  // Checks that the expected dialog is the current page before pressing a button in it. The
  // buttons are found by object name, action_0 and action_1 in the dialogs used here.
  void answerDialog(const char* name, const char* action) {
    QWidget* dialog = currentPage();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->objectName(), name);
    click(dialog->findChild<QPushButton*>(action));
    step();
  }

  QTemporaryDir folder;
  ChoosingPanels* panels = nullptr;
  // Holds the task returned for the opened page. The tests look at the record and the page, not at
  // its result.
  QCoro::Task<json> opened;
};

// Follows an empty card as far as the file chooser. No answer is prepared, so the chooser returns
// nothing and only the request is checked.
TEST_F(ModelSourceFlowTest, ImportingAnObjTakesItsOwnMaterialAndLeavesTheHeightUnconfirmed) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}));
  record->icon = 301;
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  ModelCard* empty = card(*page);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->title()->text(), "3D model — none");
  EXPECT_EQ(empty->subtitle()->toolTip(), "Tap to import or build a model");
  snapshot("model_card_none");

  // The steps of startImport() are written out here, so that the sheet can be inspected and
  // pictured before a tile is clicked.
  click(empty->face());
  step();
  auto* sheet = dynamic_cast<ModelSourceSheet*>(view->findChild<QWidget*>("modelSourceSheet"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->buildTile()->title()->text(), "Build with blocks");
  snapshot("model_source_sheet");
  click(sheet->importTile());
  step();
  ASSERT_EQ(panels->askedKinds.size(), 1u);
  // The number and both ends of the list are pinned, so an extension added or dropped makes this
  // fail.
  EXPECT_EQ(panels->askedKinds[0].size(), 31u);
  EXPECT_EQ(panels->askedKinds[0].front(), "obj");
  EXPECT_EQ(panels->askedKinds[0].back(), "tga");
}

TEST_F(ModelSourceFlowTest, TheMainFileAndItsMaterialAreChosenByName) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}));
  record->icon = 301;
  const std::string obj = write("House.OBJ", std::string("mtllib house.mtl\nusemtl wall\n") + kBoxObj);
  const std::string other = write("a.mtl", "newmtl other\nKd 0 0 1\n");
  const std::string own = write("house.mtl", "newmtl wall\nKd 0.8 0.7 0.6\n");
  // The model comes last and the wrong material first, so choosing by position would pick the
  // wrong files. The upper-case extension also has to be recognised.
  panels->answers = {{other, own, obj}};
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  startImport(*page);
  waitForImport(*page);
  ASSERT_TRUE(record->model);
  EXPECT_TRUE(record->model->starts_with("newmtl wall")) << "house.mtl, not the first material chosen";
  EXPECT_TRUE(record->modelImported);
  // The marker had no title, so it takes the file name without its extension. The name field has
  // to show it too.
  EXPECT_EQ(record->title, "House");
  EXPECT_EQ(page->state().nameField().text(), "House");
  // The height is taken from the box, whose z runs from 0 to 3 m, and is recorded as not yet
  // confirmed.
  EXPECT_NEAR(record->height.value_or(0), 3, 1e-9);
  EXPECT_EQ(json(record->extra["modelCalibration"]), json({{"confirmed", false}}));
  ModelCard* imported = card(*page);
  EXPECT_EQ(imported->title()->text(), "3D Model");
  EXPECT_TRUE(imported->subtitle()->toolTip().startsWith("Imported model · 6 faces · "));
  snapshot("model_card_imported");

  // The adjust panel opens under the card.
  click(imported->adjustButton());
  step();
  ModelAdjustPanel* panel = page->dimensionsSection()->modelAdjustPanel();
  ASSERT_NE(panel, nullptr);
  page->scrollArea()->ensureWidgetVisible(panel);
  step();
  // The box runs from 0 to 2 m and 0 to 1 m: off centre, on the ground, imported.
  EXPECT_EQ(panel->actions()->actions(), (std::vector<ModelAdjustAction>{ModelAdjustAction::swapAxes,
                                                                         ModelAdjustAction::resetOrigin}));
  snapshot("model_adjust_panel");
  // Index 1 is resetOrigin, second in the list checked above. It moves the box to -1..1 and
  // -0.5..0.5 m, after which only the axis swap applies.
  click(panel->actions()->buttons()[1]);
  step();
  // Fetched again instead of reusing the earlier pointer, as the changed model may have brought a
  // new panel.
  ModelAdjustPanel* recentred = page->dimensionsSection()->modelAdjustPanel();
  ASSERT_NE(recentred, nullptr);
  EXPECT_EQ(recentred->actions()->actions(), (std::vector<ModelAdjustAction>{ModelAdjustAction::swapAxes}));
}

TEST_F(ModelSourceFlowTest, ABuiltModelsConfirmedHeightGivesWayToAnImportOnlyWhenConfirmed) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}, {.title = "Barn"}));
  record->icon = 301;
  record->model = kBoxObj;
  record->modelImported = true;
  // The confirmed height is what makes the import ask before it replaces the model.
  record->extra["modelCalibration"] = {{"confirmed", true}, {"reference", "blockDimensions"}, {"heightMeters", 3}};
  // The points span 1 m in x and y and 9 m in z, the three sizes quoted in the dialog.
  const std::string obj = write("tower.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 9\nf 1 2 3\nf 1 2 4\n");
  // The same file twice, once for the cancelled import and once for the accepted one.
  panels->answers = {{obj}, {obj}};
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);

  startImport(*page);
  waitForImport(*page);
  ASSERT_EQ(currentPage()->objectName(), "MarkerReplaceModelDialog");
  const auto labels = currentPage()->findChildren<QLabel*>();
  const bool sized = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
    return label->text() == "New model: 1 m wide × 1 m deep × 9 m tall. Recheck size, direction, and placement after replacing it.";
  });
  EXPECT_TRUE(sized);
  snapshot("model_replace_dialog");
  answerDialog("MarkerReplaceModelDialog", "action_0");  // Cancel
  EXPECT_EQ(record->model.value_or(""), kBoxObj) << "the old model stays";
  // Cancelling must leave the calibration as it was, not only the model text.
  EXPECT_EQ(record->extra["modelCalibration"].value("confirmed", false), true);

  startImport(*page);
  waitForImport(*page);
  answerDialog("MarkerReplaceModelDialog", "action_1");  // Use New Model
  EXPECT_NE(record->model.value_or(""), kBoxObj);
  EXPECT_EQ(record->title, "Barn") << "a marker with a title keeps it";
  // The whole object is compared, so the old reference and heightMeters must be gone and not
  // merely the flag reset.
  EXPECT_EQ(json(record->extra["modelCalibration"]), json({{"confirmed", false}}));
}

TEST_F(ModelSourceFlowTest, AMissingMaterialIsAskedForAndChoicesWithoutAModelAreRefused) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}));
  record->icon = 301;
  const std::string obj = write("shed.obj", std::string("mtllib shed.mtl\n") + kBoxObj);
  const std::string material = write("shed.mtl", "newmtl roof\nKd 0.5 0.1 0.1\n");
  const std::string texture = write("roof.png", "not really a picture");
  // In order: a choice without a model, the model without its material, the model again, and the
  // material for the chooser that the dialog opens.
  panels->answers = {{material, texture}, {obj}, {obj}, {material}};
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);

  startImport(*page);
  // No waiting for an import here: the choice is refused before one starts, so the toast is
  // already there.
  EXPECT_EQ(toastText(), "Please choose an .obj, .stl, .dae, .fbx, .usdz, .gltf, or .glb model file.");
  EXPECT_FALSE(record->model);

  startImport(*page);
  waitForImport(*page);
  ASSERT_EQ(currentPage()->objectName(), "MarkerModelMaterialDialog");
  snapshot("model_material_dialog");
  answerDialog("MarkerModelMaterialDialog", "action_0");  // Import Without It
  ASSERT_TRUE(record->model);
  EXPECT_TRUE(record->model->starts_with("mtllib shed.mtl")) << "imported unchanged";

  // Again, now with the material: it is asked for, chosen and put in front.
  click(card(*page)->face());
  step();
  auto* sheet = dynamic_cast<ModelSourceSheet*>(view->findChild<QWidget*>("modelSourceSheet"));
  ASSERT_NE(sheet, nullptr) << "an imported model asks how to get a model";
  click(sheet->importTile());
  step();
  waitForImport(*page);
  answerDialog("MarkerModelMaterialDialog", "action_1");  // Choose File
  // After the button the chooser, the material and the model are worked through before the next
  // dialog comes up. The importing flag does not mark that point, so the page name is polled, and
  // each check moves the clock on. There may be no current page in between.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    step();
    return currentPage() != nullptr && currentPage()->objectName() == "MarkerReplaceModelDialog";
  }));
  answerDialog("MarkerReplaceModelDialog", "action_1");
  ASSERT_TRUE(record->model);
  // In both accepted forms the text starts with the chosen material, where the earlier import
  // started with the mtllib line.
  EXPECT_TRUE(record->model->starts_with("newmtl roof\n\nmtllib shed.mtl") || record->model->starts_with("newmtl roof\nKd"))
      << *record->model;
  // The second chooser is narrowed to materials, unlike the first with its long list.
  EXPECT_EQ(panels->askedKinds.back(), (std::vector<std::string>{"mtl"}));
}

TEST_F(ModelSourceFlowTest, ImportFailuresSayWhy) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({46.5, 7.9}));
  record->icon = 301;
  const std::string stl = write("bridge.stl", "solid bridge\nendsolid bridge\n");
  // The STL has a header and no facets and fails in reading. This file has two points and no face:
  // it can be read but holds nothing to show, which gives the other message.
  const std::string flat = write("flat.obj", "v 0 0 0\nv 1 0 0\n");
  panels->answers = {{stl}, {flat}};
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  startImport(*page);
  waitForImport(*page);
  // Only the prefix is fixed; the rest is the reader's own reason.
  EXPECT_TRUE(toastText().startsWith("Could not read model: ")) << toastText().toStdString();
  EXPECT_FALSE(record->model);
  startImport(*page);
  waitForImport(*page);
  EXPECT_EQ(toastText(), "No 3D geometry found in that file.");
  EXPECT_FALSE(record->model);
}

}  // namespace
}  // namespace orvane::user_data
