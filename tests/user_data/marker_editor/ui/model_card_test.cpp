// The model card, the adjust panel and its parts on their own. PNGs land in
// marker_editor_snapshots/.
#include "user_data/marker_editor/ui/model_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/number_field.h"
#include "platform/ui/text_controller.h"
#include "root/locales/message_classes.h"
#include "user_data/marker_editor/ui/link_toggle_button.h"
#include "user_data/marker_editor/ui/model_adjust_actions.h"
#include "user_data/marker_editor/ui/model_adjust_panel.h"
#include "user_data/marker_editor/ui/model_rotation_row.h"

namespace orvane::user_data {
namespace {

QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/marker_editor_snapshots";
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// A mesh of `faces` triangles along x, from 0 to 2000 mm.
common::MeshModel triangles(int faces) {
  // Vertices are a flat list of x, y, z numbers, so the count is divided by 3 to get the next
  // index. For the second triangle 9 numbers are present, first is 3 and the face is {3, 4, 5}. No
  // vertex is shared, and all triangles lie on the same spot; only their number varies.
  common::MeshModel mesh;
  for (int f = 0; f < faces; ++f) {
    const int first = static_cast<int>(mesh.vertices.size() / 3);
    mesh.vertices.insert(mesh.vertices.end(), {0, 0, 0, 2000, 0, 0, 0, 1000, 3000});
    mesh.faces.push_back({first, first + 1, first + 2});
  }
  return mesh;
}

// Shows cards in a real window under one locale. The window is the parent of each card made by
// show(), so the tests never delete one.
class ModelCardTest : public ::testing::Test {
 protected:
  // The locale is read here and not in the constructor, because only after construction does the
  // virtual localeName() reach a derived fixture. The messages are provided before any card is
  // built, so the labels can be looked up.
  void SetUp() override {
    const auto locale = common::parseLocaleName(localeName());
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    column = new QVBoxLayout(&window);
    window.resize(420, 300);
    window.show();
  }
  virtual const char* localeName() const { return "en"; }
  // Points the card at the fixture's marker, whatever the params held, so a test sets the marker's
  // fields before the call. Each call adds another card below the earlier ones. The event pass
  // lays the card out, so that clicks at fixed points land on real geometry.
  ModelCard* show(ModelCard::Params params) {
    params.marker = &marker;
    auto* card = new ModelCard(std::move(params), &window);
    column->addWidget(card);
    QCoreApplication::processEvents();
    return card;
  }
  // The first event pass brings pending layout up to date before the size hint is read; the second
  // applies the new size before the grab. Without them the picture could show an old height.
  void snapshot(QWidget& widget, const QString& name) {
    QCoreApplication::processEvents();
    widget.resize(420, widget.sizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(snapshotPath(name)));
  }

  QWidget window;
  QVBoxLayout* column = nullptr;
  MarkerRecord marker = newMarkerRecord({46.5, 7.9});
  // Counts calls of openModelSource, for the tests that pass a callback bumping it.
  int taps = 0;
};

TEST_F(ModelCardTest, AnImportedModelShowsItsSummaryAndButtons) {
  // The text is no readable mesh and need not be: the size comes from its 2048 bytes (2048 / 1024
  // = 2.0 KB), while the face count comes from the mesh passed beside it.
  marker.model = std::string(2048, 'v');
  marker.modelImported = true;
  const common::MeshModel mesh = triangles(12);
  int removed = 0, adjusted = 0;
  ModelCard* card = show({.mesh = &mesh,
                          .openModelSource = [this] { ++taps; },
                          .remove = [&removed] { ++removed; },
                          .adjust = [&adjusted] { ++adjusted; }});
  EXPECT_EQ(card->title()->text(), "3D Model");
  EXPECT_EQ(card->subtitle()->toolTip(), "Imported model · 12 faces · 2.0 KB");
  EXPECT_EQ(card->adjustButton()->toolTip(), "Adjust model");
  EXPECT_EQ(card->removeButton()->toolTip(), "Remove model");
  card->adjustButton()->click();
  card->removeButton()->click();
  EXPECT_EQ(adjusted, 1);
  EXPECT_EQ(removed, 1);
  // Both buttons were clicked before this, so a count of exactly 1 also shows that their clicks do
  // not reach the face.
  QTest::mouseClick(card->face(), Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(taps, 1) << "the card outside its buttons starts the model source flow";
  snapshot(*card, "model_card_imported_alone");
}

TEST_F(ModelCardTest, TitlesAndSubtitlesByKindAndState) {
  // A model whose mesh does not read: no face part, adjust disabled.
  marker.model = "cu 2";
  // No mesh is passed, so the subtitle goes from the kind straight to the size, 4 B for the four
  // characters of the text.
  ModelCard* block = show({.openModelSource = [this] { ++taps; }, .remove = [] {}});
  EXPECT_EQ(block->title()->text(), "Edit block model");
  EXPECT_EQ(block->subtitle()->toolTip(), "Block model · 4 B");
  EXPECT_FALSE(block->adjustButton()->isEnabled());

  // The leading kml_polygon decides the title, even though the marker is flagged as imported. The
  // flag stays set for the cards that follow.
  marker.model = "kml_polygon 1 2";
  marker.modelImported = true;
  EXPECT_EQ(show({})->title()->text(), "Edit Area");

  // Loading with a model: "Loading", the buttons stay.
  marker.model = "v 0 0 0";
  const common::MeshModel mesh = triangles(1);
  // Loading replaces only the subtitle here: with a mesh and an adjust callback present the button
  // stays enabled.
  ModelCard* loading = show({.mesh = &mesh, .loading = true, .remove = [] {}, .adjust = [] {}});
  EXPECT_EQ(loading->subtitle()->toolTip(), "Loading");
  EXPECT_NE(loading->removeButton(), nullptr);
  EXPECT_TRUE(loading->adjustButton()->isEnabled());

  // Loading without a model: the progress ring, and taps are ignored.
  marker.model.reset();
  // The callback is passed on purpose, so that only the loading flag can be what keeps the click
  // from counting.
  ModelCard* waiting = show({.loading = true, .openModelSource = [this] { ++taps; }});
  EXPECT_EQ(waiting->title()->text(), "3D model — none");
  ASSERT_NE(waiting->trailingIndicator(), nullptr);
  EXPECT_EQ(waiting->trailingIndicator()->objectName(), "modelCardProgress");
  const int before = taps;
  QTest::mouseClick(waiting->face(), Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(taps, before);
  // The same params without loading, so the different indicator and subtitle come from that flag
  // alone.
  ModelCard* idle = show({.openModelSource = [this] { ++taps; }});
  EXPECT_EQ(idle->trailingIndicator()->objectName(), "modelCardUpload");
  EXPECT_EQ(idle->subtitle()->toolTip(), "Tap to import or build a model");
  // Takes the whole window, with all five cards of this test stacked in it.
  snapshot(window, "model_card_states");
}

TEST_F(ModelCardTest, TheAdjustPanelUnderTheCard) {
  marker.model = "v 0 0 0";
  marker.modelImported = true;
  marker.modelRotate = 30;
  const common::MeshModel mesh = triangles(1);
  // The controller is shared with the panel: the test writes to it as the page would, and reads
  // from it what typing has left.
  auto rotation = std::make_shared<platform::ui::TextController>("30");
  std::vector<double> rotations;
  // The panel is built first and handed to the card, which shows it below itself. Each rotation it
  // reports is appended to the list, so both values and number of reports can be checked.
  auto* panel = new ModelAdjustPanel({.mesh = &mesh,
                                      .marker = &marker,
                                      .rotationText = rotation,
                                      .setRotation = [&rotations](double degrees) { rotations.push_back(degrees); }},
                                     &window);
  ModelCard* card = show({.mesh = &mesh, .adjustOpen = true, .remove = [] {}, .adjust = [] {}, .adjustPanel = panel});
  window.resize(420, 520);
  snapshot(*card, "model_card_with_adjust_panel");
  // Off centre (x 0..2000) and imported: swap and reset origin.
  EXPECT_EQ(panel->actions()->actions(),
            (std::vector<ModelAdjustAction>{ModelAdjustAction::swapAxes, ModelAdjustAction::resetOrigin}));
  EXPECT_EQ(panel->rotationRow()->slider()->value(), 30);

  // The slider gives whole degrees; the degree field takes a lone minus and three digits.
  panel->rotationRow()->slider()->setValue(90);
  EXPECT_EQ(rotations, (std::vector<double>{90}));
  QLineEdit* degrees = panel->rotationRow()->degreeField()->input();
  rotation->setText("");
  degrees->setFocus();
  // Cleared after the text was emptied, so that nothing reported by that change is counted against
  // the minus typed next.
  rotations.clear();
  QTest::keyClicks(degrees, "-");
  EXPECT_TRUE(rotations.empty()) << "a lone minus changes nothing";
  // The text grows through -9 and -90 to -905, and only the last report is checked. It lies beyond
  // a full turn and is still passed on as typed, neither wrapped nor clamped.
  QTest::keyClicks(degrees, "905");
  EXPECT_EQ(rotation->text(), "-905");
  EXPECT_EQ(rotations.back(), -905);
  QTest::keyClicks(degrees, "1");
  EXPECT_EQ(rotation->text(), "-905") << "a fourth digit is refused";
  rotation->setText("40");
  EXPECT_EQ(panel->rotationRow()->slider()->value(), 40) << "the slider follows the page's text";
}

TEST_F(ModelCardTest, LongLabelsMakeEveryActionButtonCompact) {
  common::MeshModel mesh;
  // Each button has its own cause: the imported flag gives the axis swap, the x and y ranges
  // 0..3000 and 0..2000 the origin reset, and the lowest z of 10 the third one.
  mesh.vertices = {0, 0, 10, 3000, 2000, 900};  // off centre and off the ground
  mesh.faces = {{0, 1, 0}};
  auto* wide = new ModelAdjustActions({.mesh = &mesh, .imported = true}, &window);
  column->addWidget(wide);
  wide->setFixedWidth(420);
  QCoreApplication::processEvents();
  ASSERT_EQ(wide->buttons().size(), 3u);
  for (auto* button : wide->buttons()) EXPECT_FALSE(button->compact()) << button->label().toStdString();
  wide->setFixedWidth(180);
  QCoreApplication::processEvents();
  // The buttons switch as a group: none may stay wide beside a compact neighbour.
  for (auto* button : wide->buttons()) EXPECT_TRUE(button->compact()) << "all together";
  EXPECT_EQ(wide->buttons()[1]->labelView()->text(), "Reset\norigin");
  wide->setFixedWidth(260);
  snapshot(*wide, "model_adjust_actions_compact");

  // A centred block model on the ground has no action row at all.
  common::MeshModel centred;
  // x and y run from -500 to 500, so their middle is 0, and the lowest z is 0. As the model is not
  // imported either, no action applies.
  centred.vertices = {-500, -500, 0, 500, 500, 900};
  auto* none = new ModelAdjustActions({.mesh = &centred, .imported = false}, &window);
  EXPECT_TRUE(none->buttons().empty());
  // A maximum size of zero keeps the empty row from taking up room in a layout.
  EXPECT_EQ(none->maximumSize(), QSize(0, 0));
}

TEST_F(ModelCardTest, TheLinkToggleSaysWhetherItIsLinked) {
  int taps = 0;
  // Lives on the stack with the window as parent. It is destroyed first and leaves the parent's
  // child list, so it is not deleted twice.
  LinkToggleButton link(true, [&taps] { ++taps; }, &window);
  EXPECT_EQ(link.toolTip(), "Linked");
  link.click();
  EXPECT_EQ(taps, 1);
  // A click only runs the callback. The tooltip and the flag change when the owner calls
  // setLinked().
  EXPECT_TRUE(link.linked()) << "the owner flips the flag";
  link.setLinked(false);
  EXPECT_EQ(link.toolTip(), "Unlinked");
}

// Runs the same fixture with German messages, chosen through the virtual call in SetUp().
class GermanModelCardTest : public ModelCardTest {
 protected:
  const char* localeName() const override { return "de"; }
};

TEST_F(GermanModelCardTest, TranslatedLabelsFitOrTurnCompact) {
  common::MeshModel mesh;
  // The same bounds as in the test of long labels, so three actions are expected again. Whether
  // the labels fit at 360 pixels is left to the picture; the checks hold the count and the first
  // label.
  mesh.vertices = {0, 0, 10, 3000, 2000, 900};
  auto* actions = new ModelAdjustActions({.mesh = &mesh, .imported = true}, &window);
  column->addWidget(actions);
  actions->setFixedWidth(360);
  QCoreApplication::processEvents();
  ASSERT_EQ(actions->buttons().size(), 3u);
  EXPECT_EQ(actions->buttons()[0]->label(), "Y/Z tauschen");
  snapshot(*actions, "model_adjust_actions_de");
}

}  // namespace
}  // namespace orvane::user_data
