// The model builder page opened by its route name: blocks, the previews,
// source mode, the step sheet and saving; the source editor and the grammar
// reference page. PNGs land in root_view_snapshots/.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "map/engines/tile_catalogue_settings.h"
#include "common/models/core/model_script_port.h"
#include "support/app_start_fixture.h"
#include "user_data/model_builder/ui/model_builder_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/model_builder/ui/builder_step_sheet.h"
#include "user_data/model_builder/ui/marker_model_builder_page.h"
#include "user_data/model_builder/ui/marker_model_source_editor.h"
#include "user_data/model_builder/ui/model_builder_preview_panel.h"
#include "user_data/model_builder/ui/model_orbit_preview.h"
#include "user_data/model_builder/ui/imagery_footprint_view.h"
#include "user_data/model_builder/ui/model_syntax_page.h"
#include "user_data/model_builder/ui/routes.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::ScopedPortFill;

// The empty page is reached with a JSON null as its text argument, which yields no steps. The rest
// follows one model from palette clicks through the preview to the saved result.
TEST_F(ModelBuilderPageTest, EmptyPageAddsBlocksFromThePaletteAndSavesTheirText) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  MarkerModelBuilderPage* page = open(nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->state().steps().empty());
  ASSERT_NE(named<QLabel>(page, "builderStepListEmpty"), nullptr);
  EXPECT_EQ(named<QLabel>(page, "builderStepListEmpty")->text(), "Drag or tap a shape below to add it");
  snapshot("model_builder_empty");

  click(paletteEntry(page, "cu"));
  click(paletteEntry(page, "mz"));
  click(paletteEntry(page, "py"));
  ASSERT_EQ(page->state().steps().size(), 3u);
  EXPECT_EQ(page->state().builderText(), "# file units = m\ncu 20\nmz 20\npy 20");
  EXPECT_EQ(page->findChildren<QPushButton*>("builderStepTile").size(), 3);
  // Selecting the shape on line 3 highlights its six faces only.
  page->toggleStepSelection(page->state().steps()[2].id);
  settle();
  const auto& mask = page->previewPanel()->orbitView()->highlightMask();
  ASSERT_TRUE(mask.has_value());
  EXPECT_EQ(*mask, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  snapshot("model_builder_normal");

  click(named(page, "modelBuilderSave"));
  // The result must be there as soon as the click has settled. The task is moved into runTask on
  // the next line, so nothing can be asked of it after that.
  ASSERT_TRUE(opened.isReady());
  EXPECT_EQ(orvane::testing::runTask(std::move(opened)), json("# file units = m\ncu 20\nmz 20\npy 20"));
}

// Saving and leaving must stay distinguishable to the caller: a save gives a JSON string even for
// blank text, while back gives JSON null.
TEST_F(ModelBuilderPageTest, BlankTextSavesEmptyAndBackGivesNothing) {
  MarkerModelBuilderPage* page = open("   ");
  ASSERT_NE(page, nullptr);
  // Text made only of spaces counts as an empty builder, not as source that the blocks cannot
  // show.
  EXPECT_FALSE(page->state().sourceOverride());
  click(named(page, "modelBuilderSave"));
  EXPECT_EQ(orvane::testing::runTask(std::move(opened)), json(""));
  // The first result was moved out above, so the member is free to hold the task of this second
  // opening.
  page = open("cu 5");
  ASSERT_NE(page, nullptr);
  click(named(page, "modelBuilderBack"));
  EXPECT_TRUE(orvane::testing::runTask(std::move(opened)).is_null());
}

// The typed way in wraps the same page: it takes the text and the position directly and gives an
// optional string, where the route gives JSON.
TEST_F(ModelBuilderPageTest, TheMarkerEditorsWayInGetsTheSavedText) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  auto result = openModelBuilder(currentPage(), "cu 12", {46.5, 7.9});
  // The builder becomes the current page only once the event loop has run, so settle has to come
  // before currentPage is asked.
  settle();
  auto* page = dynamic_cast<MarkerModelBuilderPage*>(currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().steps().size(), 1u);
  click(paletteEntry(page, "py"));
  click(named(page, "modelBuilderSave"));
  // The given step keeps its 12, the new one is appended with the default 20, and the units header
  // is added although the text passed in had none.
  EXPECT_EQ(orvane::testing::runTask(std::move(result)), "# file units = m\ncu 12\npy 20");
  auto back = openModelBuilder(currentPage(), "", {46.5, 7.9});
  settle();
  click(named(currentPage(), "modelBuilderBack"));
  // No value here corresponds to the JSON null that the route gives on back.
  EXPECT_EQ(orvane::testing::runTask(std::move(back)), std::nullopt);
}

// A refused save must leave the route's task pending, because the same task has to deliver the
// result of the later, accepted save.
TEST_F(ModelBuilderPageTest, TextWithoutGeometryIsRefusedAndThePageStays) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  MarkerModelBuilderPage* page = open("newmtl walls\nusemtl walls\ncy 10 40");  // the stand-in builds no cylinder
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->state().sourceOverride());
  ASSERT_NE(named(page, "sourceModePanelConvert"), nullptr);
  click(named(page, "modelBuilderSave"));
  // The refusal is looked up from the whole view rather than the page, as are the other dialogs
  // and sheets in these tests.
  auto* refusal = view->findChild<QLabel*>("saveRefusalText");
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->text().startsWith("None of these lines produces 3D geometry"));
  // Had the refusal finished the task, the caller would have received an answer while the page was
  // still open.
  EXPECT_FALSE(opened.isReady());
  snapshot("model_builder_error");
  click(view->findChild<QPushButton*>("saveRefusalOk"));
  // Dismissing the refusal leaves the very same page object in place, so the text can still be
  // changed and saved.
  EXPECT_EQ(currentPage(), page);
  // Map geometry saves without a mesh check.
  page->applySourceText("kml_line 2 7.9,46.5,0 7.91,46.5,0");
  settle();
  click(named(page, "modelBuilderSave"));
  EXPECT_EQ(orvane::testing::runTask(std::move(opened)), json("kml_line 2 7.9,46.5,0 7.91,46.5,0"));
}

// Converting loses the lines that blocks cannot hold, so it takes a confirmation. The test
// declines once, to see that nothing changes, and then accepts.
TEST_F(ModelBuilderPageTest, SourceModeConvertsToBlocksAfterConfirming) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  // The material lines are what keep this text in source mode; a plain cu line opens as blocks in
  // the other tests.
  MarkerModelBuilderPage* page = open("# file units = m\nnewmtl walls\nKd 0.7 0.6 0.6\nusemtl walls\ncu 20 20 60");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->state().sourceOverride());
  snapshot("model_builder_source_mode");
  click(named(page, "sourceModePanelConvert"));
  click(view->findChild<QPushButton*>("confirmConvertCancel"));
  EXPECT_TRUE(page->state().sourceOverride());
  click(named(page, "sourceModePanelConvert"));
  click(view->findChild<QPushButton*>("confirmConvertYes"));
  EXPECT_FALSE(page->state().sourceOverride());
  // The newmtl, Kd and usemtl lines are gone, while the cu line keeps its three numbers and the
  // header stays.
  EXPECT_EQ(page->state().builderText(), "# file units = m\ncu 20 20 60");
  ASSERT_NE(paletteEntry(page, "cu"), nullptr);
}

// Edits in the sheet reach the page's state at once, with no apply step: the state, the sheet's
// own line and the builder text are all compared right after one change.
TEST_F(ModelBuilderPageTest, StepSheetEditsTheStepInPlace) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  MarkerModelBuilderPage* page = open("cy 10 40 24");
  ASSERT_NE(page, nullptr);
  // The text has a single step, so the first tile found is the one for the cylinder. Clicking it
  // both selects the step and opens its sheet.
  click(page->findChild<QPushButton*>("builderStepTile"));
  auto* sheet = dynamic_cast<BuilderStepSheet*>(view->findChild<QWidget*>("builderStepSheet"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(page->state().selectedId(), page->state().steps()[0].id);
  snapshot("model_builder_step_sheet");
  // The index counts from zero, so 2 is the third number, the 24. The value given is rounded to a
  // whole number here: 24.6 becomes 25.
  sheet->changeStepValue(2, 24.6);
  EXPECT_EQ(page->state().steps()[0].values[2], 25);
  EXPECT_EQ(sheet->findChild<QLabel*>("builderStepLine")->text(), "cy 10 40 25");
  EXPECT_EQ(page->state().builderText(), "# file units = m\ncy 10 40 25");
  click(sheet->findChild<QWidget*>("builderStepDelete"));
  EXPECT_TRUE(page->state().steps().empty());
  // The sheet lies over the builder without being a page of its own, so deleting its step leaves
  // the builder as the current page.
  EXPECT_EQ(currentPage(), page);
}

// The editor works on its own text, and the builder page sees it only on apply. The steps below
// share one editor and the system clipboard, so their order matters.
TEST_F(ModelBuilderPageTest, SourceEditorAppliesItsTextAndShowsTheGrammar) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  MarkerModelBuilderPage* page = open("cu 20 20 40");
  ASSERT_NE(page, nullptr);
  click(named(page, "modelBuilderEditSource"));
  auto* editor = dynamic_cast<MarkerModelSourceEditor*>(currentPage());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->editor()->toPlainText(), "# file units = m\ncu 20 20 40");
  EXPECT_TRUE(editor->findChild<QLabel*>("sourceValidationLine")->text().contains("Ready · 6 △"));
  snapshot("model_source_editor");
  editor->clearSource();
  // Cleared text and text that builds nothing are told apart: this message is for the first, and
  // the one for the bogus line below is for the second.
  EXPECT_TRUE(editor->findChild<QLabel*>("sourceValidationLine")->text().contains("Nothing to preview yet"));
  QGuiApplication::clipboard()->setText("cu 5\n# roof\npy 5");
  // Pasting is a task and has to be run to its end before the text is read. The source was cleared
  // before, so the result is the clipboard text alone.
  orvane::testing::runTask(editor->pasteIntoSource());
  EXPECT_EQ(editor->editor()->toPlainText(), "cu 5\n# roof\npy 5");
  editor->editor()->setPlainText("bogus 1");
  EXPECT_TRUE(editor->findChild<QLabel*>("sourceValidationLine")->text().contains("Couldn't build a model"));
  // The valid text is put back because the apply at the end of the test is checked against it.
  editor->editor()->setPlainText("cu 5\n# roof\npy 5");

  click(named(editor, "view-objex-grammar"));
  auto* reference = dynamic_cast<ModelSyntaxPage*>(currentPage());
  ASSERT_NE(reference, nullptr);
  snapshot("objex_grammar_reference");
  click(named(reference, "grammarReferenceCopy"));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Orvane OBJ-EX v2\n"));
  click(named(reference, "grammarReferenceClose"));
  // Closing the reference page returns to the same editor object, with the text it held.
  EXPECT_EQ(currentPage(), editor);
  // The clipboard is emptied before each further copy, so that a check cannot pass on what an
  // earlier copy left there.
  QGuiApplication::clipboard()->clear();
  click(named(editor, "copy-objex-grammar-for-ai"));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("py 24 24 10"));

  // Copying for an editor that has gone still fills the clipboard, without
  // a message.
  QGuiApplication::clipboard()->clear();
  // An empty weak pointer has no owner and so reads as expired, which plays the part of a closed
  // editor while the real one is still alive.
  copyObjExReference(editor, std::weak_ptr<int>());
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Orvane OBJ-EX v2\n"));

  click(named(editor, "sourceEditorApply"));
  EXPECT_EQ(currentPage(), page);
  // The applied text is kept as typed, with its comment line and without an added header. Only the
  // cu and py lines count as steps, hence two.
  EXPECT_EQ(page->state().sourceOverride(), "cu 5\n# roof\npy 5");
  EXPECT_EQ(page->state().steps().size(), 2u);
}

// A 256-pixel PNG tile of one colour.
std::string pngTile(QColor colour) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer writes into the byte array declared above, so the finished PNG is in bytes once
  // save returns.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The copy goes by length, so zero bytes inside the PNG do not cut it short.
  return bytes.toStdString();
}

// Tiles come from a local server. Its address must be set before goOnline, since from then on the
// page may ask for imagery and would otherwise go to the real host.
TEST_F(ModelBuilderPageTest, SatelliteViewLoadsItsMosaicFromTheImagerySource) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  orvane::testing::LocalHttpServer server;
  int served = 0;
  server.route("GET", "/tiles", [&](const orvane::testing::RecordedRequest&) {
    ++served;
    return orvane::testing::LocalHttpServer::Response{.status = 200, .body = pngTile(QColor(60, 110, 70))};
  });
  // The settings are global and returned by reference. This is a copy, which the last line of the
  // test writes back for the tests that follow.
  const auto saved = map::tileHostSettings();
  map::tileHostSettings().googleOfficial = server.url("/tiles?");
  goOnline();
  MarkerModelBuilderPage* page = open("cu 30 20 10");
  ASSERT_NE(page, nullptr);
  ModelBuilderPreviewPanel* panel = page->previewPanel();
  // Outside mainland China the chips are 3D and Map only.
  EXPECT_NE(panel->findChild<QPushButton*>("previewChipMap"), nullptr);
  EXPECT_TRUE(panel->findChildren<QPushButton*>("previewChipSource").isEmpty());
  QPushButton* mapChip = panel->findChild<QPushButton*>("previewChipMap");
  ASSERT_NE(mapChip, nullptr);
  EXPECT_TRUE(mapChip->isVisible());
  click(mapChip);
  ASSERT_TRUE(panel->mapMode());
  ImageryFootprintView* satellite = panel->satelliteView();
  ASSERT_NE(satellite, nullptr);
  // Tiles arrive through the event loop, so the loop is run until loading ends, for ten seconds at
  // most.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !satellite->loading(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(satellite->failed());
  ASSERT_NE(satellite->mosaic(), nullptr);
  // Three by three tiles of 256 pixels make 768 on each side.
  EXPECT_EQ(satellite->mosaic()->image.size(), QSize(768, 768));
  // In Web Mercator a pixel at zoom 20 and 46.5 N covers about 0.10 m, so the mosaic spans about
  // 79 m and the 30 m side takes about 290 pixels.
  EXPECT_EQ(satellite->zoomLevel(), 20);  // a 30 m footprint at 46.5 N
  // One mosaic needs nine tiles; the count is a lower bound, so further requests do not fail the
  // test.
  EXPECT_GE(served, 9);
  settle();
  snapshot("model_builder_satellite");
  click(panel->findChild<QPushButton*>("previewChip3d"));
  EXPECT_FALSE(panel->mapMode());
  map::tileHostSettings() = saved;
}

// This test never calls goOnline, so the device stays offline and no imagery source is asked; only
// the choice of chips is checked.
TEST_F(ModelBuilderPageTest, InsideMainlandChinaTheChipsOfferTheDomesticSources) {
  using geodata::ViewfinderSatelliteSource;
  // Beijing: the default source, AMap and Tencent (no Tianditu or Geovis key
  // is active here); Zurich: the default only.
  const auto china = satelliteSourcesForPreview({39.9, 116.4});
  ASSERT_EQ(china.size(), 3u);
  EXPECT_EQ(china[1], ViewfinderSatelliteSource::amapSatellite);
  EXPECT_EQ(china[2], ViewfinderSatelliteSource::tencentSatellite);
  EXPECT_EQ(satelliteSourcesForPreview({47.4, 8.5}).size(), 1u);
  MarkerModelBuilderPage* page = open("cu 30 20 10", 39.9, 116.4);
  ASSERT_NE(page, nullptr);
  ModelBuilderPreviewPanel* panel = page->previewPanel();
  EXPECT_TRUE(panel->findChildren<QPushButton*>("previewChipSource").isEmpty()) << "3D mode: 3D and Map";
  panel->chooseMap();
  settle();
  // The source chips appear only in map mode, one for each source in the list above.
  EXPECT_EQ(panel->findChildren<QPushButton*>("previewChipSource").size(), 3);
  panel->chooseSource(ViewfinderSatelliteSource::tencentSatellite);
  settle();
  EXPECT_EQ(panel->source(), ViewfinderSatelliteSource::tencentSatellite);
  // A source that is not offered here falls back to the first one.
  panel->chooseSource(ViewfinderSatelliteSource::geovisSatellite);
  // The fallback happens inside chooseSource itself, so it can be read without settling first.
  EXPECT_EQ(panel->source(), china.front());
  snapshot("model_builder_satellite_china");
}

// When a level yields no tiles, the view goes on to the next lower one, and it reports failure
// only after the lowest.
TEST_F(ModelBuilderPageTest, SatelliteViewSaysSoWhenNoImageryComes) {
  ScopedPortFill<common::ModelScriptPort> reader(common::modelScriptPort, fillBoxes);
  orvane::testing::LocalHttpServer server;  // answers 404 to every tile
  const auto saved = map::tileHostSettings();
  map::tileHostSettings().googleOfficial = server.url("/tiles?");
  goOnline();
  // A place no other test caches tiles of.
  MarkerModelBuilderPage* page = open("cu 30 20 10", 46.2, 7.2);
  ASSERT_NE(page, nullptr);
  page->previewPanel()->chooseMap();
  settle();
  ImageryFootprintView* satellite = page->previewPanel()->satelliteView();
  ASSERT_NE(satellite, nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !satellite->loading(); }, std::chrono::seconds(20)));
  // The levels are 20, 19, 18, 17, 16 and 15, with nine tiles each, which makes 54 requests. The
  // count is exact, so a tile asked twice would fail the test as well.
  EXPECT_TRUE(satellite->failed());
  // Every level from the initial one down to 15 was tried.
  EXPECT_EQ(server.requestCount("/tiles"), 9u * (20 - 15 + 1));
  settle();
  snapshot("model_builder_satellite_none");
  map::tileHostSettings() = saved;
}

}  // namespace
}  // namespace orvane::user_data
