/*
 * Checks the help around connecting a camera: the card of supported cameras, the sheet of untested
 * ones, the splitting of link notes and the opening of a maker's guide. Card and sheet take their
 * makers from one list of bodies behind a port, which the fixture fills with fixed bodies and a
 * fixed rule; tests swap that fill and build the view afterwards to see it follow. The views are
 * read back through their block and row widgets. The guide tests put a recording launcher in place
 * before calling the opener and read the outcome from the messenger.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTest>

#include "camera/remote/connection_guide_opener.h"
#include "camera/remote/ports.h"
#include "camera/remote/supported_camera_list.h"
#include "camera/remote/ui/camera_help_blocks.h"
#include "camera/remote/ui/supported_cameras_card.h"
#include "camera/remote/ui/untested_cameras_sheet.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/material_icons.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/recording_url_launcher.h"
#include "support/scoped_port_fill.h"

namespace orvane::camera {
namespace {

using orvane::testing::runLoopUntil;

// Bodies of every maker; the rule below refuses the names starting with "No ".
std::vector<common::SensorSpec> everyMaker() {
  // Two of the ten bodies are there to be refused. One maker appears twice, apart and with its
  // later name first, to show that bodies are merged by maker and sorted.
  std::vector<common::SensorSpec> bodies;
  for (auto [maker, model] : std::initializer_list<std::pair<const char*, const char*>>{{"Sony", "A7R V"},
                                                                                        {"Nikon", "Z8"},
                                                                                        {"Canon", "EOS R5"},
                                                                                        {"Sony", "A7R IV"},
                                                                                        {"Fujifilm", "X-T5"},
                                                                                        {"Panasonic", "Lumix S5"},
                                                                                        {"Olympus", "OM-D E-M1"},
                                                                                        {"OM System", "OM-1"},
                                                                                        {"Canon", "No EOS 5D"},
                                                                                        {"Leica", "SL2"}}) {
    // All bodies share the same figures, as these tests look only at makers and models.
    bodies.push_back(common::makeSensorSpec(maker, model, 36, 24, 24));
  }
  return bodies;
}

// The views of a type below `root`, in creation order; these views have no
// meta-object of their own, so findChildren would match any widget.
template <typename T>
std::vector<T*> viewsOf(const QObject* root) {
  std::vector<T*> found;
  // The search covers the whole tree, so a view is found however deep it is nested.
  for (QObject* child : root->findChildren<QObject*>()) {
    if (auto* view = dynamic_cast<T*>(child)) found.push_back(view);
  }
  return found;
}

class ConnectionHelpTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({420, 900}, new common::testing::SizedPage);
    // The English catalogue, so that the texts are checked as the user reads them.
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    useBodies(everyMaker());
  }
  // The fill is released by hand, so the port is free again before the window goes.
  void TearDown() override {
    bodies_.reset();
    MessengerViewTest::TearDown();
  }

  void useBodies(std::vector<common::SensorSpec> bodies) {
    // The earlier fill ends before the next one begins, so at most one is in force.
    bodies_.reset();
    // The port's callback holds the list through a shared pointer, so the bodies stay valid after
    // this method returns.
    auto list = std::make_shared<const std::vector<common::SensorSpec>>(std::move(bodies));
    bodies_.emplace(cameraBodiesPort, [list](CameraBodiesPort& port) {
      port.currentBodies = [list] { return list; };
      // Refuses one maker entirely, and from the others any model that starts with "No" and a
      // space. The space matters: a name that merely begins with those two letters passes.
      port.isRemoteSupported = [](std::string_view maker, std::string_view model) {
        return maker != "Leica" && !model.starts_with("No ");
      };
    });
  }

  // The width is fixed before adjustSize, so the height is worked out for that width and the
  // positions compared in the tests are settled. The card belongs to home.
  SupportedCamerasCard* makeCard() {
    auto* card = new SupportedCamerasCard("supportedCameras", home);
    card->setFixedWidth(380);
    card->adjustSize();
    card->show();
    return card;
  }

  // Gives the groups in the order in which their blocks were created; an empty result means that
  // the view shows no block.
  static std::vector<CameraBrandGroup> blocksOf(const QWidget* view) {
    std::vector<CameraBrandGroup> groups;
    for (const auto* block : viewsOf<CameraBrandBlock>(view)) groups.push_back(block->group());
    return groups;
  }

  // An empty string stands for no message.
  QString snackText() const { return messenger->current() ? messenger->current()->text() : QString(); }

  // Optional, so that a test can swap the fill or do without one.
  std::optional<orvane::testing::ScopedPortFill<CameraBodiesPort>> bodies_;
};

TEST_F(ConnectionHelpTest, LinkNotesSplitAtTheirFirstDash) {
  struct Case {
    const char* note;
    LinkNoteParts parts;
  };
  // Only the long dash divides, and only the first one; both halves are trimmed. So "  A  —  b — c
  // " becomes "A" and "b — c". A plain hyphen leaves the whole note in the first half, and a dash
  // at the end gives an empty second half.
  const Case cases[] = {
      {"USB (Recommended) — Stable", {"USB (Recommended)", "Stable"}},
      {"  A  —  b — c ", {"A", "b — c"}},
      {"No dash - here", {"No dash - here", ""}},
      {"Lead —", {"Lead", ""}},
      {"", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitLinkNote(QString::fromUtf8(c.note)), c.parts) << c.note;
}

TEST_F(ConnectionHelpTest, CardListsTheTestedMakersTheUntestedRowAndTheThreeLinks) {
  auto* card = makeCard();
  EXPECT_EQ(card->objectName(), "supportedCameras");
  // The first maker's two bodies stand first and fourth in the list, yet come out as one line in
  // name order. The third maker keeps one body, since the rule refuses its other one.
  const std::vector<CameraBrandGroup> tested{{"Sony", {"A7R IV, A7R V"}}, {"Nikon", {"Z8"}}, {"Canon", {"EOS R5"}}};
  EXPECT_EQ(blocksOf(card), tested);
  auto* title = card->findChild<QLabel*>("helpHeaderTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Supported Cameras");
  EXPECT_EQ(card->untestedRow()->text(), "Untested Cameras");

  struct Note {
    QString icon;
    LinkNoteParts parts;
  };
  const std::vector<Note> expected{
      {"usb", {"USB (Recommended)", "Stable connection with live preview and full exposure control"}},
      {"bluetooth", {"Bluetooth", "Shutter control only; no live preview or exposure control"}},
      {"wifi", {"Wi-Fi", "Diru preview and exposure control, but the connection is less stable"}},
  };
  const auto rows = viewsOf<LinkNoteRow>(card);
  // An assert, because the loop below reads three rows by index.
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]->icon(), expected[i].icon);
    EXPECT_EQ(rows[i]->parts(), expected[i].parts);
    // Comparing names would not reveal an icon that the font lacks, so each name must also resolve
    // to a codepoint.
    EXPECT_TRUE(platform::ui::materialIconCodepoint(rows[i]->icon().toStdString())) << rows[i]->icon().toStdString();
  }
  for (const char* icon : {"info", "science", "chevron_right"}) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(icon)) << icon;
  }
  // The blocks sit between the header and the untested row, the notes below it.
  const auto blocks = viewsOf<CameraBrandBlock>(card);
  // A widget's y counts from its own parent, so the title's lower edge is converted to the card's
  // coordinates before it is compared with a block.
  EXPECT_GT(blocks.front()->y(), title->mapTo(card, QPoint(0, title->height())).y());
  EXPECT_LT(blocks.back()->y(), card->untestedRow()->y());
  EXPECT_GT(rows.front()->y(), card->untestedRow()->y());
  EXPECT_TRUE(card->grab().save(common::testing::snapshotDir() + "/supported_cameras_card.png"));
}

TEST_F(ConnectionHelpTest, CardWithoutTestedBodiesKeepsItsHeaderRowAndNotes) {
  struct Case {
    const char* name;
    std::vector<common::SensorSpec> bodies;
    bool fillPort;
  };
  // Three ways to end up without a tested body: a maker that passes the rule but counts as
  // untested, a tested maker whose only model is refused, and a port without a fill.
  const Case cases[] = {
      {"only untested makers", {common::makeSensorSpec("Fujifilm", "X-T5", 23.5, 15.6, 40)}, true},
      {"only refused bodies", {common::makeSensorSpec("Canon", "No EOS 5D", 36, 24, 13)}, true},
      {"no database", {}, false},
  };
  for (const Case& c : cases) {
    if (c.fillPort) {
      useBodies(c.bodies);
    } else {
      bodies_.reset();
    }
    auto* card = makeCard();
    EXPECT_TRUE(blocksOf(card).empty()) << c.name;
    EXPECT_NE(card->findChild<QLabel*>("helpHeaderTitle"), nullptr) << c.name;
    EXPECT_NE(card->untestedRow(), nullptr) << c.name;
    EXPECT_EQ(viewsOf<LinkNoteRow>(card).size(), 3u) << c.name;
    // Deleted at once, so the next case does not share home with the card of this one.
    delete card;
  }
}

TEST_F(ConnectionHelpTest, GroupsAreReadAgainOnEveryBuild) {
  // Ten bodies less the two refused leave eight, and the maker with two bodies forms one group,
  // which makes seven.
  EXPECT_EQ(supportedCameraGroups().size(), 7u);
  useBodies({common::makeSensorSpec("Nikon", "Z9", 36, 24, 45)});
  EXPECT_EQ(supportedCameraGroups(), (std::vector<CameraBrandGroup>{{"Nikon", {"Z9"}}}));
  // Built after the swap, so it must show the new list and nothing of the one from SetUp.
  auto* card = makeCard();
  EXPECT_EQ(blocksOf(card), (std::vector<CameraBrandGroup>{{"Nikon", {"Z9"}}}));
}

TEST_F(ConnectionHelpTest, UntestedRowOpensTheDraggableSheetOfTheUntestedMakers) {
  auto* card = makeCard();
  card->move(10, 10);
  click(card->untestedRow());
  common::DraggableSheet* frame = nullptr;
  // The sheet opens on the event loop and is not part of the card, so the whole window is searched
  // until it appears.
  ASSERT_TRUE(runLoopUntil([&] {
    const auto frames = viewsOf<common::DraggableSheet>(window.get());
    frame = frames.empty() ? nullptr : frames.front();
    return frame != nullptr;
  }));
  EXPECT_EQ(frame->objectName(), "untestedCamerasDraggableSheet");
  EXPECT_DOUBLE_EQ(frame->extent().initial, 0.72);
  EXPECT_DOUBLE_EQ(frame->extent().min, 0.40);
  EXPECT_DOUBLE_EQ(frame->extent().max, 0.95);
  EXPECT_DOUBLE_EQ(frame->fraction(), 0.72);
  const auto sheets = viewsOf<UntestedCamerasSheet>(frame);
  ASSERT_EQ(sheets.size(), 1u);
  UntestedCamerasSheet* sheet = sheets.front();
  // Refused bodies appear neither here nor on the card, so the maker turned down by the rule is
  // missing from both.
  const std::vector<CameraBrandGroup> untested{
      {"Fujifilm", {"X-T5"}}, {"Panasonic", {"Lumix S5"}}, {"Olympus", {"OM-D E-M1"}}, {"OM System", {"OM-1"}}};
  EXPECT_EQ(blocksOf(sheet), untested);
  ASSERT_NE(sheet->scrollArea(), nullptr);
  EXPECT_EQ(sheet->scrollArea()->widget()->layout()->contentsMargins(), QMargins(20, 4, 20, 24));
  auto* title = sheet->findChild<QLabel*>("helpHeaderTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Untested Cameras");
  bool introShown = false;
  // The intro is recognised by the opening words of its accessible name, so the rest of the text
  // may change without breaking the test.
  for (const auto* label : sheet->findChildren<QLabel*>()) {
    introShown = introShown || label->accessibleName().startsWith("We have not tested the cameras listed below yet");
  }
  EXPECT_TRUE(introShown);
  // Waits until the sheet is visible and well open, so that the picture does not catch it at the
  // start of its way up.
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    return frame->isVisible() && frame->height() > 300;
  }));
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/untested_cameras_sheet.png"));
  // Dragged down to its minimum, it closes.
  frame->dragBy(frame->screenHeight());
  // A drag by the full screen height is more than the sheet can give, so it stops at the minimum
  // and closes. The frame pointer is not used from here on, as closing removes the sheet.
  EXPECT_TRUE(runLoopUntil([&] {
    settle();
    return viewsOf<UntestedCamerasSheet>(window.get()).empty();
  }));
  // With the sheet gone, the navigator is back on the page that it started from.
  EXPECT_EQ(navigator->currentRoute()->page(), home);
}

TEST_F(ConnectionHelpTest, ConnectionGuideOpensTheMakersPageOrSaysItCouldNot) {
  // Takes the launches for as long as it is in scope and records them, so the address and window
  // name can be checked.
  orvane::testing::RecordingUrlLauncher launcher;
  openConnectionGuide(home, CameraBrand::canon, CameraLink::wifi, "EOS R6 Mark II");
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://cam.start.canon/en/C012/manual/html/UG-07_Network_0050.html");
  EXPECT_EQ(launcher.opened()[0].windowName, "_blank");
  // A successful launch leaves the user without a message.
  EXPECT_EQ(messenger->current(), nullptr);

  // From here on launches are still recorded but report failure.
  launcher.setSucceeds(false);
  openConnectionGuide(home, CameraBrand::nikon, CameraLink::ble, "Z 7_2");
  ASSERT_EQ(launcher.opened().size(), 2u);
  // The failure comes back later than the call, so the message has to be awaited, unlike the
  // recorded launch.
  ASSERT_TRUE(runLoopUntil([&] { return messenger->current() != nullptr; }));
  EXPECT_EQ(snackText(), "Could not open the camera setup guide.");
}

TEST_F(ConnectionHelpTest, ConnectionGuideSaysNothingOnceItsViewIsGone) {
  orvane::testing::RecordingUrlLauncher launcher;
  launcher.setSucceeds(false);
  auto* hidden = new QWidget(home);
  // Hidden, not deleted: the pointer stays valid for the opener while the view no longer counts as
  // shown.
  hidden->hide();
  openConnectionGuide(hidden, CameraBrand::sony, CameraLink::usb, "ILCE-7M4");
  EXPECT_EQ(launcher.opened().size(), 1u);
  // Lets the failed launch report back to the opener. Without it the check below would pass merely
  // because nothing had run yet.
  platform::drainMicrotasks();
  EXPECT_EQ(messenger->current(), nullptr);
}

}  // namespace
}  // namespace orvane::camera
