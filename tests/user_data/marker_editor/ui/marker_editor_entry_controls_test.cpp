/*
 * Builds the marker editor's controls singly in a bare window and drives them with key events,
 * clicks and direct calls, without opening the editor page. What a control did is read from its
 * labels and buttons, from counters raised by its callbacks, and from the marker record or tag
 * list it was given. The base fixture resets the shared settings and gives the window its English
 * messages first, because the controls are created as its children. A second fixture adds a marker
 * and the dimensions state on which the height cards are built. Pictures of many controls are
 * written beside the test program for viewing; only the saving is checked, not the content.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "user_data/marker_editor/ui/progress_ring.h"
#include "common/widgets/controls/shared_controls.h"
#include "root/locales/message_classes.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/ui/decimal_field.h"
#include "user_data/marker_editor/ui/elevation_sources_sheet.h"
#include "user_data/marker_editor/ui/height_reference_card.h"
#include "user_data/marker_editor/ui/marker_editor_header_bar.h"
#include "user_data/marker_editor/ui/marker_identity_section.h"
#include "user_data/marker_editor/ui/marker_photo_tiles.h"
#include "user_data/marker_editor/ui/marker_photo_viewer.h"
#include "user_data/marker_editor/ui/marker_position_section.h"
#include "user_data/marker_editor/ui/tag_controls.h"
#include "user_data/marker_editor/ui/tag_editor.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {
namespace {

using common::ElevationReading;
using common::ElevationSource;

// The folder is created on demand, and asking again for an existing one does no harm. A name such
// as "photo_tiles" becomes marker_editor_snapshots/photo_tiles.png beside the test program.
QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/marker_editor_snapshots";
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// The editor's controls one by one, in an English window.
class MarkerEditorEntryControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both resets clear state that lives outside the fixture. Without them a choice made in one
    // test, such as the US units further down, would reach the next.
    forgetBaseAboveSeaLevelForTesting();
    common::DisplaySettings::instance().resetForTesting();
    const auto locale = common::parseLocaleName("en");
    // Must come before any control is made, since the texts expected in the tests are the English
    // ones provided here.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(420, 900);
    window.show();
    // Widgets get keyboard focus only in the active window, and the coordinate test checks which
    // field has it.
    QApplication::setActiveWindow(&window);
  }
  // Repeated after the test so that later suites in the same program also start from the default
  // settings.
  void TearDown() override { common::DisplaySettings::instance().resetForTesting(); }
  // The height depends on the width, as texts wrap. The widget is first laid out at the wanted
  // width with ample height, and only then is its size hint read for the final height. It keeps
  // that size afterwards. A failed save is reported but does not stop the test.
  void snapshot(QWidget& widget, const QString& name, int width = 420) {
    QCoreApplication::processEvents();
    widget.resize(width, 1000);
    QCoreApplication::processEvents();
    widget.resize(width, widget.sizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(snapshotPath(name)));
  }
  static void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QCoreApplication::processEvents();
  }

  // Outlives the controls that tests create on the stack with this window as parent: they are
  // destroyed first and take themselves off its list of children, so nothing is deleted twice.
  QWidget window;
};

TEST_F(MarkerEditorEntryControlsTest, TheHeaderBarDimsItsActionsAndSpinsTheRunningOne) {
  int backs = 0, saves = 0, publishes = 0, deletes = 0;
  MarkerEditorHeaderBar bar({.back = [&] { ++backs; },
                             .save = [&] { ++saves; },
                             .publish = [&] { ++publishes; },
                             .remove = [&] { ++deletes; }},
                            true, true, &window);
  // Each call hands over the whole set of inputs, so one left out falls back to its default. The
  // cases below pass no subtitle, which is why its label is then hidden.
  bar.setInputs({.title = "Edit Marker", .subtitle = QString("Old mill at the river bend"), .showDelete = true});
  bar.show();
  snapshot(bar, "editor_header_idle");
  EXPECT_EQ(bar.titleLabel()->text(), "Edit Marker");
  EXPECT_FALSE(bar.subtitleLabel()->isHidden());
  struct Case {
    const char* what;
    bool busy, publishing;
    bool actionsEnabled, saveSpins, publishSpins;
  };
  // While busy, publishing decides which button spins: publish if it is set, save if not. The
  // actions are disabled in both cases, and back is not.
  const Case cases[] = {{"idle", false, false, true, false, false},
                        {"saving", true, false, false, true, false},
                        {"publishing", true, true, false, false, true}};
  for (const Case& c : cases) {
    bar.setInputs({.title = "Edit Marker", .showDelete = true, .busy = c.busy, .publishing = c.publishing});
    EXPECT_EQ(bar.saveButton()->isEnabled(), c.actionsEnabled) << c.what;
    EXPECT_EQ(bar.publishButton()->isEnabled(), c.actionsEnabled) << c.what;
    EXPECT_EQ(bar.deleteButton()->isEnabled(), c.actionsEnabled) << c.what;
    EXPECT_EQ(bar.saveButton()->isSpinning(), c.saveSpins) << c.what;
    EXPECT_EQ(bar.publishButton()->isSpinning(), c.publishSpins) << c.what;
    EXPECT_FALSE(bar.deleteButton()->isSpinning()) << c.what;
    EXPECT_TRUE(bar.backButton()->isEnabled()) << c.what << ": back always works";
    EXPECT_TRUE(bar.subtitleLabel()->isHidden()) << c.what;
    if (c.busy && !c.publishing) snapshot(bar, "editor_header_saving");
  }
  // The bar is still in the publishing state of the last case here, so this click meets a disabled
  // button.
  click(bar.saveButton());
  EXPECT_EQ(saves, 0) << "a dimmed action does not react";
  // Once idle again every action must count exactly one, which also shows that the earlier click
  // on save was dropped and not kept for later.
  bar.setInputs({.title = "Edit Marker", .showDelete = true});
  click(bar.saveButton());
  click(bar.publishButton());
  click(bar.deleteButton());
  click(bar.backButton());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(publishes, 1);
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(bar.deleteButton()->toolTip(), "Delete");
  EXPECT_EQ(bar.publishButton()->toolTip(), "Publish");
  EXPECT_EQ(bar.saveButton()->toolTip(), "Save");

  // The first flag decides whether a delete button is built at all. Without it the accessor
  // returns null, so callers have to check before using the button.
  MarkerEditorHeaderBar withoutDelete({}, false, true, &window);
  EXPECT_EQ(withoutDelete.deleteButton(), nullptr);
}

TEST_F(MarkerEditorEntryControlsTest, CoordinateFieldsKeepOnlyCoordinateCharacters) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Characters are dropped, not translated: "lat 46.558" loses its three letters but keeps the
  // space, the typographic minus is not turned into a hyphen, and full-width digits do not count
  // as digits. Letters of the compass stay in either case, as do the straight and curly minute and
  // second signs.
  const Case cases[] = {
      {"46°33'29.4\"N", "46°33'29.4\"N"},
      {"lat 46.558", " 46.558"},
      {"\u22127.985", "7.985"},
      {"7,985", "7,985"},
      {"46°33′29″ n; 7°59’06” e", "46°33′29″ n; 7°59’06” e"},
      {"\uFF14\uFF16.5", ".5"},
      {"+46:33:29 S", "+46:33:29 S"},
  };
  int changes = 0;
  CoordinateField field("Latitude", CoordinateFieldAction::next, [&] { ++changes; }, &window);
  field.show();
  // Each text goes in by three ways, as single keys, through the filter function and by pasting,
  // and all three must give the same result.
  for (const Case& c : cases) {
    field.clear();
    field.setFocus();
    // Typed one character at a time, as the keyboard hands them over.
    for (const QChar ch : QString::fromUtf8(c.typed)) {
      // The event carries only its text and no known key code, so characters without a key of
      // their own, such as the prime signs, can be sent in the same way as digits.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(&field, &press);
    }
    EXPECT_EQ(field.text(), QString::fromUtf8(c.kept)) << c.typed;
    EXPECT_EQ(filterCoordinateText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    // Pasted at once.
    field.clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.typed));
    field.paste();
    EXPECT_EQ(field.text(), QString::fromUtf8(c.kept)) << "pasted " << c.typed;
  }
  EXPECT_GT(changes, 0);
  // The clear control is looked up as the last action of the field, so an action added behind it
  // would break this test.
  ASSERT_FALSE(field.actions().isEmpty());
  QAction* clear = field.actions().back();
  EXPECT_TRUE(clear->isVisible()) << "the clear control shows while there is text";
  // The field still holds the eleven characters of the last case; removing them together must
  // count as one change, not eleven.
  const int before = changes;
  auto* clearRow = field.findChild<common::ClearButtonRow*>();
  ASSERT_NE(clearRow, nullptr);
  clearRow->clearButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(field.text().isEmpty());
  EXPECT_FALSE(clear->isVisible());
  EXPECT_EQ(changes, before + 1) << "clearing reports the change";
}

TEST_F(MarkerEditorEntryControlsTest, ClearingOneCoordinateLeavesTheMarkerWhereItIs) {
  MarkerRecord marker = newMarkerRecord({46.558, 7.985});
  int moves = 0;
  // The section writes into this marker directly, so the marker has to outlive it. The callback
  // only tells that a move took place.
  MarkerPositionSection section(marker, [&](const common::GeoPoint&) { ++moves; }, std::nullopt, &window);
  section.show();
  // An empty field and an unreadable one both leave the marker in place, but only the unreadable
  // one sets the error.
  section.latitudeField()->clear();
  section.apply();
  EXPECT_FALSE(section.isInvalid()) << "one empty field is no error";
  EXPECT_EQ(moves, 0);
  EXPECT_DOUBLE_EQ(marker.position.latitude, 46.558);
  section.latitudeField()->setText("not");
  section.apply();
  EXPECT_TRUE(section.isInvalid());
  // A readable value clears the error and moves the marker. The count is then one, so the bad text
  // before it reported no move.
  section.latitudeField()->setText("46.6");
  section.apply();
  EXPECT_FALSE(section.isInvalid());
  EXPECT_EQ(moves, 1);
  EXPECT_DOUBLE_EQ(marker.position.latitude, 46.6);
  // The keyboard action "next" goes on to the longitude.
  section.latitudeField()->setFocus();
  QTest::keyClick(section.latitudeField(), Qt::Key_Return);
  EXPECT_TRUE(section.longitudeField()->hasFocus());
  EXPECT_EQ(section.longitudeField()->action(), CoordinateFieldAction::done);
}

TEST_F(MarkerEditorEntryControlsTest, TagControlsAddNormalisedTagsAndSuggestRecentOnes) {
  std::vector<std::string> tags;
  int changes = 0;
  // The editor changes this list in place, and the checks below read the result straight from it.
  TagEditor editor(tags, [&] { ++changes; }, std::nullopt, {}, &window);
  editor.show();
  std::vector<std::string> known;
  // The numbers are padded to two digits, giving tag00 to tag19.
  for (int i = 0; i < 20; ++i) known.push_back("tag" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  editor.setKnownTags(known);
  // Twenty tags are known but twelve are offered, beginning with the first in the given order.
  EXPECT_EQ(editor.suggestions().size(), 12u);
  EXPECT_EQ(editor.suggestions().front(), "tag00");
  EXPECT_EQ(editor.suggestionsHeader(), "Recent tags");
  snapshot(editor, "tag_controls_recent");

  // Blank text counts as no tag at all: the add button stays hidden, and adding it directly does
  // nothing either.
  editor.input()->setText("   ");
  EXPECT_FALSE(editor.input()->checkAction()->isVisible()) << "spaces only: no add button";
  editor.addTagText(editor.input()->text());
  EXPECT_TRUE(tags.empty());
  // The comma goes, the run of spaces shrinks to one and the space at the end is cut, which leaves
  // "golden hour".
  editor.input()->setText("golden,  hour ");
  EXPECT_TRUE(editor.input()->checkAction()->isVisible());
  QTest::keyClick(editor.input(), Qt::Key_Return);
  EXPECT_EQ(tags, (std::vector<std::string>{"golden hour"}));
  EXPECT_TRUE(editor.input()->text().isEmpty());
  editor.input()->setText("GOLDEN HOUR");
  QTest::keyClick(editor.input(), Qt::Key_Return);
  EXPECT_EQ(tags.size(), 1u) << "the same tag in other letter case is not added again";
  EXPECT_TRUE(editor.input()->text().isEmpty()) << "but the field is emptied";

  // Typing switches from recent tags to matches, and letter case is ignored: ten known names,
  // tag10 to tag19, begin with this text.
  editor.input()->setText("TAG1");
  EXPECT_EQ(editor.suggestionsHeader(), "Suggestions");
  EXPECT_EQ(editor.suggestions().size(), 10u) << "tag01 and tag10 to tag19";
  // Chips replaced by a rebuild may still be waiting for deletion, and running the event loop by
  // hand need not carry that out. Forcing it keeps old chips out of the search below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::vector<TagChip*> chips;
  // The area can hold other widgets as well, so only direct children that really are chips are
  // collected.
  for (QWidget* child : editor.chipArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* chip = dynamic_cast<TagChip*>(child)) chips.push_back(chip);
  }
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips.front()->tag(), "golden hour");
  snapshot(editor, "tag_controls_typing");
  click(chips.front()->removeButton());
  EXPECT_TRUE(tags.empty());
}

TEST_F(MarkerEditorEntryControlsTest, TheIdentityCardPicksCategoriesAndIcons) {
  MarkerRecord marker = newMarkerRecord({46.5, 7.9}, {.icon = 219});
  auto name = std::make_shared<platform::ui::TextController>(QString("   "));
  int changes = 0;
  // The name is held in a shared controller, so the test can change it from outside and the
  // section's own edit box works on the same text.
  MarkerIdentitySection identity(marker, name, [&] { ++changes; }, &window);
  identity.show();
  // The card sizes its body once it has a width.
  identity.resize(420, 800);
  QCoreApplication::processEvents();
  identity.resize(420, identity.sizeHint().height());
  QCoreApplication::processEvents();
  EXPECT_FALSE(identity.summary()) << "a name of spaces gives no subtitle";
  EXPECT_TRUE(identity.isExpanded());
  // Asks the section anew on each call, because a pick can change the selection. Null means that
  // no tab is selected.
  const auto selectedTab = [&]() -> IconCategoryTab* {
    for (IconCategoryTab* tab : identity.tabs()) {
      if (tab->isSelected()) return tab;
    }
    return nullptr;
  };
  ASSERT_NE(selectedTab(), nullptr);
  EXPECT_EQ(selectedTab()->category(), MarkerIconCategory::camera);
  // Icon 219 lies in the camera category, so its tab is already selected. Clicking it again is not
  // ignored: it goes back to icon 200, the first of the category, and reports one change.
  click(selectedTab());
  EXPECT_EQ(marker.icon, 200) << "the camera tab again resets to its first icon";
  EXPECT_EQ(changes, 1);

  marker.icon = 777;  // in no category
  // An id outside the categories falls back to the general tab, but no tile is marked, so the card
  // does not pretend that another icon was chosen.
  identity.pickIcon(777);
  QCoreApplication::processEvents();
  ASSERT_NE(selectedTab(), nullptr);
  EXPECT_EQ(selectedTab()->category(), MarkerIconCategory::general);
  for (MarkerIconChoice* tile : identity.iconTiles()) EXPECT_FALSE(tile->isSelected()) << tile->iconId();
  EXPECT_EQ(identity.captionLabel()->text(), "") << "an id without a label";
  EXPECT_GT(identity.captionLabel()->height(), 0) << "the empty caption keeps its line";

  // The summary follows the controller and trims the name, so the outer spaces do not reach the
  // subtitle.
  name->setValue({QStringLiteral(" Old mill "), 0, 0});
  EXPECT_EQ(identity.summary(), QString("Old mill"));
  identity.pickIcon(305);
  QCoreApplication::processEvents();
  snapshot(identity, "identity_card");
  // Here the change starts in the edit box, and the summary must disappear just as it does for a
  // blank name.
  identity.nameEdit()->clear();
  EXPECT_FALSE(identity.summary());
  snapshot(identity, "identity_card_empty");
}

// The tests set up the marker first, then create the state, then the card. As locals they are
// destroyed in reverse, so the card goes before the state it refers to, and the marker outlives
// both.
class BaseCardTest : public MarkerEditorEntryControlsTest {
 protected:
  std::unique_ptr<MarkerDimensionsState> state() {
    return std::make_unique<MarkerDimensionsState>(marker, MarkerDimensionsState::Hooks{});
  }
  MarkerRecord marker = newMarkerRecord({46.5, 7.9});
};

// Measured from the ground, the ground display and the sea level note are not created at all, so
// their accessors return null. The base moves in steps of 0.01 here and of 0.1 above sea level.
TEST_F(BaseCardTest, AboveTheGroundTheCardHasNoGroundButtonAndNoNote) {
  marker.bottomHeight = 1.5;
  auto dimensions = state();
  HeightReferenceCard card(*dimensions, false, &window);
  card.show();
  EXPECT_EQ(card.groundDisplay(), nullptr);
  EXPECT_EQ(card.seaLevelNote(), nullptr);
  EXPECT_DOUBLE_EQ(card.baseField()->step(), 0.01);
  EXPECT_TRUE(card.groundButton()->isChecked());
  EXPECT_FALSE(card.seaButton()->isChecked());
  snapshot(card, "base_position_ground");
}

TEST_F(BaseCardTest, AboveSeaLevelTheCardShowsTheGroundAndRepeatsTheTypedElevation) {
  marker.fromSeaLevel = true;
  marker.bottomHeight = 812.4;
  auto dimensions = state();
  // Hands the state the outcome of a lookup directly: first all readings, then the one in use. The
  // card shows that second reading as the ground height, together with its source.
  dimensions->applyRefreshResult({{ElevationSource::terrarium, 810.25}}, ElevationReading{ElevationSource::terrarium, 810.25});
  HeightReferenceCard card(*dimensions, false, &window);
  card.show();
  EXPECT_DOUBLE_EQ(card.baseField()->step(), 0.1);
  ASSERT_NE(card.groundDisplay(), nullptr);
  EXPECT_EQ(card.groundDisplay()->valueLabel()->text(), "810.25 m");
  ASSERT_NE(card.groundDisplay()->sourceLabel(), nullptr);
  EXPECT_EQ(card.groundDisplay()->sourceLabel()->text(), "TerrariumTile");
  ASSERT_NE(card.seaLevelNote(), nullptr);
  EXPECT_FALSE(card.seaLevelNote()->isHidden());
  EXPECT_EQ(card.seaLevelNote()->textLabel()->text(), "Base at 812.40 m above sea level");
  snapshot(card, "base_position_sea");
  // Above sea level the note stays in place and is only hidden when the text holds no number,
  // unlike the ground case, where there is no note.
  card.baseField()->input()->setText("abc");
  EXPECT_TRUE(card.seaLevelNote()->isHidden()) << "no number, no note";
  card.baseField()->input()->setText("");
  EXPECT_TRUE(card.seaLevelNote()->isHidden());
}

TEST_F(BaseCardTest, TheGroundButtonShowsADashWithoutGroundAndOnlyTheRingWhileLoading) {
  marker.fromSeaLevel = true;
  {
    auto dimensions = state();
    // A refresh that ended without any reading. The card then shows a dash and no source, which
    // differs from the ring shown while a lookup is still running.
    dimensions->applyRefreshResult({}, std::nullopt);
    HeightReferenceCard card(*dimensions, true, &window);
    card.show();
    ASSERT_NE(card.groundDisplay(), nullptr);
    EXPECT_EQ(card.groundDisplay()->valueLabel()->text(), "—");
    EXPECT_EQ(card.groundDisplay()->sourceLabel(), nullptr);
    snapshot(card, "base_position_no_ground");
  }
  // Height and source are both given, yet the loading flag wins and neither is shown. The minimum
  // width still holds, although there is no text to fill the button.
  GroundHereButton loading(812.0, ElevationSource::srtm90, true, {}, &window);
  EXPECT_NE(loading.ring(), nullptr);
  EXPECT_EQ(loading.valueLabel(), nullptr);
  EXPECT_EQ(loading.sourceLabel(), nullptr);
  EXPECT_GE(loading.minimumWidth(), GroundHereButton::kMinimumWidth);
}

TEST_F(BaseCardTest, TheSeaLevelNoteConvertsTypedFeet) {
  // Set before the card is built, so that it comes up in feet. The fixture puts the units back
  // afterwards.
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  marker.fromSeaLevel = true;
  marker.icon = 200;
  auto dimensions = state();
  HeightReferenceCard card(*dimensions, true, &window);
  // The note repeats the number in the unit it was typed in, so 12.5 appears as 12.50 ft and not
  // as metres.
  card.baseField()->input()->setText("12.5");
  ASSERT_NE(card.seaLevelNote(), nullptr);
  EXPECT_EQ(card.seaLevelNote()->textLabel()->text(), "Camera at 12.50 ft above sea level");
  // With the flag set the text is read as feet and returned in metres: 12.5 times 0.3048 is 3.81.
  // Without it the number is taken as it is, spaces around it are ignored, and a lone minus sign
  // gives no value.
  EXPECT_NEAR(*parseHeightInput("12.5", true), 3.81, 1e-9);
  EXPECT_EQ(parseHeightInput(" 7 ", false), 7.0);
  EXPECT_FALSE(parseHeightInput("-", false));
}

TEST_F(MarkerEditorEntryControlsTest, TheSourcesSheetGreysSourcesWithoutAHeightAndMarksTheChosenOne) {
  const std::vector<ElevationReading> readings = {{ElevationSource::srtm90, 1523.456},
                                                  {ElevationSource::copernicus, std::nullopt},
                                                  {ElevationSource::terrarium, 1520.1},
                                                  {ElevationSource::gpxz, 1524.0}};
  // The chosen source is deliberately one without a height, so its row must be disabled and marked
  // at the same time; the two do not depend on each other. The flag before it brings up the
  // progress bar.
  ElevationSourcesSheet sheet(readings, true, ElevationSource::copernicus, &window, &window);
  sheet.show();
  ASSERT_NE(sheet.progressBar(), nullptr);
  ASSERT_EQ(sheet.rows().size(), 4u) << "the three built-in sources and the online one that answered";
  EXPECT_EQ(sheet.rows().back()->reading().source, ElevationSource::gpxz);
  for (ElevationSourceRow* row : sheet.rows()) {
    const bool hasHeight = row->reading().height.has_value();
    EXPECT_EQ(row->isEnabled(), hasHeight);
    if (!hasHeight) {
      EXPECT_EQ(row->heightLabel()->text(), "—");
    }
    EXPECT_EQ(row->isSelected(), row->reading().source == ElevationSource::copernicus);
  }
  snapshot(sheet, "elevation_sources_sheet");
  ElevationSourcesSheet empty({}, false, std::nullopt, &window, &window);
  EXPECT_EQ(empty.progressBar(), nullptr);
  EXPECT_EQ(empty.rows().size(), 3u) << "the built-in sources are always listed";
  snapshot(empty, "elevation_sources_sheet_empty");
}

TEST_F(MarkerEditorEntryControlsTest, PhotoTilesDecodeSmallAndShowABrokenImageForAMissingFile) {
  QImage photo(1200, 800, QImage::Format_RGB32);
  photo.fill(QColor(40, 120, 180));
  // The tiles receive bare file names and look them up in this directory. Only m_1.jpg is written,
  // so m_gone.jpg stands for a photo whose file has disappeared.
  const std::filesystem::path file = markerPicturesDirectory() / "m_1.jpg";
  ASSERT_TRUE(photo.save(QString::fromStdString(file.string()), "JPEG"));
  int removed = 0;
  int adds = 0;
  QWidget row(&window);
  row.resize(284, 64);
  row.show();
  auto* present = new PhotoThumbnail("m_1.jpg", {"m_1.jpg", "m_gone.jpg"}, [&] { ++removed; }, &row);
  auto* missing = new PhotoThumbnail("m_gone.jpg", {"m_1.jpg", "m_gone.jpg"}, [&] { ++removed; }, &row);
  auto* busy = new AddPhotoTile(true, [&] { ++adds; }, &row);
  auto* idle = new AddPhotoTile(false, [&] { ++adds; }, &row);
  // There is no layout in this row, so the tiles are placed by hand; otherwise they would all lie
  // on top of each other at the left edge.
  missing->move(72, 0);
  busy->move(144, 0);
  idle->move(216, 0);
  // Children added to a parent that is already visible stay hidden until they are shown
  // themselves.
  for (QWidget* tile : row.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) tile->show();
  EXPECT_FALSE(present->showsBrokenImage());
  // The limit applies to the shorter side. At 192, a photo of 1200 by 800 becomes 288 by 192, so
  // the width may exceed the limit and is only checked against the original.
  EXPECT_LE(std::min(present->decodedSize().width(), present->decodedSize().height()), PhotoThumbnail::kDecodeSize)
      << "decoded near 192 px, not at full size";
  EXPECT_LT(present->decodedSize().width(), 1200);
  EXPECT_TRUE(missing->showsBrokenImage());
  // The badge and the long press lead to the same callback, so the two together count as two
  // removals.
  click(missing->removeBadge());
  missing->longPress();
  EXPECT_EQ(removed, 2) << "a missing photo can still be removed";
  click(busy);
  EXPECT_EQ(adds, 0) << "busy: taps are ignored";
  click(idle);
  EXPECT_EQ(adds, 1);
  EXPECT_TRUE(row.grab().save(snapshotPath("photo_tiles")));
}

TEST_F(MarkerEditorEntryControlsTest, TheGalleryStartsAtThePhotoAndZoomsFromOneToFive) {
  QImage photo(900, 600, QImage::Format_RGB32);
  photo.fill(QColor(200, 120, 40));
  ASSERT_TRUE(photo.save(QString::fromStdString((markerPicturesDirectory() / "m_a.jpg").string()), "JPEG"));
  // The same name is listed twice, so the start has to be given as an index; a name alone could
  // not tell the first page from the third. The counter adds one to the index, hence "3 / 3".
  MarkerPhotoViewer viewer({"m_a.jpg", "m_b.jpg", "m_a.jpg"}, 2, &window);
  viewer.resize(420, 700);
  viewer.show();
  EXPECT_EQ(viewer.index(), 2);
  EXPECT_EQ(viewer.counterText(), "3 / 3");
  // Values out of range are brought to the nearest limit instead of being refused: 9 becomes the
  // maximum and 0.2 becomes 1.
  viewer.setZoom(9);
  EXPECT_EQ(viewer.zoom(), MarkerPhotoViewer::kMaxZoom);
  viewer.setZoom(0.2);
  EXPECT_EQ(viewer.zoom(), 1.0);
  viewer.setZoom(2);
  // The zoom was just set to 2, so the 1 checked below comes from the change of page. This page's
  // file was never written, which also brings up the broken image.
  viewer.showPage(1);
  EXPECT_EQ(viewer.zoom(), 1.0) << "paging starts the next photo whole";
  EXPECT_TRUE(viewer.showsBrokenImage());
  EXPECT_TRUE(viewer.grab().save(snapshotPath("photo_gallery_missing")));
  // Returning to a photo that exists must clear the broken image left by the page before.
  viewer.showPage(0);
  EXPECT_FALSE(viewer.showsBrokenImage());
  EXPECT_TRUE(viewer.grab().save(snapshotPath("photo_gallery")));
  EXPECT_EQ(galleryStartIndex({"a", "b", "c"}, "c"), 2);
  EXPECT_EQ(galleryStartIndex({"a", "b"}, "gone"), 0) << "a name no longer listed starts at the first page";
  MarkerPhotoViewer single({"m_a.jpg"}, 0, &window);
  EXPECT_EQ(single.counterText(), "") << "one photo: no counter";
}

}  // namespace
}  // namespace orvane::user_data
