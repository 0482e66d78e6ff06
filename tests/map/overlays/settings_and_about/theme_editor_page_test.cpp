/*
 * Drives the theme editor in a window with a real navigator, pressing widgets found by object name
 * and comparing the page's working palette with the process-wide current palette and the
 * preferences. The tests hold these three apart: editing, seeding and importing change only the
 * working copy, preview makes it current without storing it, and save stores it and closes the
 * page. File panels are replaced by scripted answers, so import and export need no dialog. Because
 * the current palette and the preferences outlast a test, the fixture clears them before and after
 * each one.
 */
#include "map/overlays/settings_and_about/ui/theme_editor_page.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/theme_bridge.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/settings_and_about/ui/color_hex_label.h"
#include "map/overlays/settings_and_about/ui/color_swatch_painter.h"
#include "map/overlays/settings_and_about/ui/theme_file_buttons.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

using common::ArgbColor;
using common::ThemePalette;
using common::ThemePreset;

// File actions that answer as the test says and keep what they were given.
struct ScriptedThemeFiles {
  // When set, a pick waits on this completer, which lets a test press again or close the page in
  // the meantime. It is looked at before pickFails and picked.
  std::optional<platform::Completer<std::optional<std::string>>> pendingPick;
  // Empty stands for a cancelled panel.
  std::optional<std::string> picked;
  bool pickFails = false;
  // Empty stands for a cancelled panel. The path is only handed back, and nothing is written to
  // it.
  std::optional<std::string> savedTo{"/tmp/orvane-theme.json"};
  bool saveFails = false;
  // Set only by a save that yields a path, so a cancelled or failing save leaves the text of an
  // earlier one in place.
  std::optional<std::string> savedText;
  int picks = 0;

  // The coroutines read the fields when they are called and not when the page is built, so a test
  // can change the next answer while the editor is open. They hold a pointer to this struct, which
  // therefore must not move or go away before the page.
  common::ThemeFileActions actions() {
    return {.pickThemeJsonFile = [this](const QWidget*) -> QCoro::Task<std::optional<std::string>> {
              // Counted before any wait or failure, so a pick that is still open is included.
              ++picks;
              if (pendingPick) co_return co_await *pendingPick;
              if (pickFails) {
                throw common::FilePanelError(common::FilePanelErrorKind::notUtf8Text,
                                             "/tmp/theme.json is not UTF-8 text");
              }
              co_return picked;
            },
            .saveThemeJsonFile = [this](const QWidget*, std::string text) -> QCoro::Task<std::optional<std::string>> {
              if (saveFails) throw common::FilePanelError(common::FilePanelErrorKind::writeFailed, "/tmp/x: disk full");
              if (savedTo) savedText = text;
              co_return savedTo;
            }};
  }
};

class ThemeEditorPageTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().clear();
    // Following starts before the palette is loaded, so a change made by the load is followed too.
    // The handle is kept in the fixture for the whole test, and the preview test relies on it when
    // it reads the application theme's colours.
    following = common::followThemePalette();
    common::loadThemePalette();  // nothing stored: no custom palette, aurora teal
    openMessengerWindow({480, 1400}, new common::testing::SizedPage({480, 1400}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override {
    // The order matters, as loading from emptied preferences is what puts the default palette
    // back. Without it a previewed or saved palette would still be current in the next test.
    platform::Preferences::instance().clear();
    common::loadThemePalette();
    MessengerViewTest::TearDown();
  }

  // Runs the transitions, then lays out what they showed.
  void settle() {
    MessengerViewTest::settle();
    // Layout requests wait as posted events, so they are sent between the two passes. What the
    // first pass showed gets its geometry here, and the second pass runs whatever that set off.
    QCoreApplication::sendPostedEvents();
    MessengerViewTest::settle();
  }
  // The page is handed to the route, so the returned pointer, also kept in the fixture, is good
  // only until the editor closes. Helpers that go through it, such as row() and
  // fileButtonsEnabled(), must not be called after a pop or a save.
  ThemeEditorPage* open(const ThemePalette& start) {
    page = new ThemeEditorPage(start, files.actions());
    auto pushed = navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    settle();
    return page;
  }
  // Searches the whole window, so dialogs and sheets that lie outside the page are found as well.
  // It gives nullptr when there is no current route or no such widget, which the tests use to see
  // that a dialog has closed.
  template <typename T = QWidget>
  T* find(const char* name) const {
    return navigator->currentRoute() ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  QAbstractButton* row(const char* slot) const { return page->findChild<QAbstractButton*>(QString::fromUtf8(slot)); }
  // Settling after the click means the caller sees the finished result, such as an open dialog or
  // a closed page. ASSERT_NE needs a function returning void and ends only this helper, not the
  // test that called it.
  void press(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
  }
  // An empty result means that no message is up, which is how tests check that the page stayed
  // silent.
  QString shownMessage() const { return messenger->current() ? messenger->current()->text() : QString(); }
  // True only when both buttons are enabled, so it shows that a file action has fully ended. A
  // false result does not tell which button is off.
  bool fileButtonsEnabled() const {
    auto* buttons = page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"));
    return buttons->exportButton()->isEnabled() && buttons->importButton()->isEnabled();
  }
  // Settles first so the picture shows no half-run transition, then writes to a shots folder under
  // the current directory, creating it if needed.
  void shot(const char* name) {
    settle();
    const QString dir = QDir::current().filePath(QStringLiteral("shots"));
    QDir().mkpath(dir);
    window->grab().save(dir + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png"));
  }

  platform::ListenerHandle following;
  ScriptedThemeFiles files;
  ThemeEditorPage* page = nullptr;
};

TEST_F(ThemeEditorPageTest, StartsFromACustomCopyAndListsEveryEditableColourInOrder) {
  open(common::builtInPalette(ThemePreset::nightVision));
  ThemePalette expected = common::builtInPalette(ThemePreset::nightVision);
  // Only the preset changes when the editor opens. The colours stay those of the palette it was
  // given.
  expected.preset = ThemePreset::custom;
  EXPECT_EQ(page->workingPalette(), expected);

  const std::vector<std::pair<const char*, const char*>> rows = {
      {"background", "Background"}, {"surface", "Surface"}, {"surfaceAlt", "Surface Alt / Fields"},
      {"border", "Border"}, {"text", "Text"}, {"dimText", "Dim text"}, {"accent", "Accent"},
      {"accentInk", "Accent ink (text on accent)"}, {"off", "Off / disabled"}, {"sun", "Sun"}, {"moon", "Moon"},
      {"milkyWayCore", "Milky Way Core"}, {"milkyWay", "Milky Way"}, {"satellite", "Satellite"},
      {"airplane", "Airplane"}, {"rocket", "Rocket"}, {"rocketSunlit", "Rocket Sunlit"},
      {"statusGood", "Status good"}, {"statusCaution", "Status caution"}, {"statusBad", "Status bad"}};
  // The nine base slots run from background to off, and the eleven semantic ones from sun to
  // statusBad. The loop indexes both lists by row number, so a differing total has to stop the
  // test here.
  ASSERT_EQ(themeBaseColorSlots().size() + themeSemanticColorSlots().size(), rows.size());
  // Below zero, so that a first row at y 0 still counts as lower than its predecessor. The
  // comparison works on y(), which is relative to the parent, and so counts on the rows sharing
  // one.
  int lastTop = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& slot = i < 9 ? themeBaseColorSlots()[i] : themeSemanticColorSlots()[i - 9];
    EXPECT_STREQ(slot.name, rows[i].first);
    QAbstractButton* view = row(rows[i].first);
    ASSERT_NE(view, nullptr) << rows[i].first;
    EXPECT_EQ(view->accessibleName(), QString::fromUtf8(rows[i].second));
    EXPECT_GT(view->y(), lastTop) << rows[i].first << " follows the row before it";
    lastTop = view->y();
    auto* swatch = view->findChild<ColorSwatch*>(QStringLiteral("colorSwatch"));
    EXPECT_EQ(swatch->color(), expected.*slot.color) << rows[i].first;
    // An alpha of zero means no outline. Both sides are booleans, so the border row must have a
    // visible outline and the other rows must not.
    EXPECT_EQ(swatch->border().alpha() == 0, std::string(rows[i].first) != "border") << "only Border is outlined";
    // The mask drops the alpha byte and the width of six keeps leading zeros, so 0xFF000A0B
    // becomes 0x0A0B and is written #000A0B.
    EXPECT_EQ(view->findChild<ColorHexLabel*>(QStringLiteral("colorHexLabel"))->hexText(),
              QStringLiteral("#%1").arg((expected.*slot.color).value & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper());
  }
  EXPECT_EQ(find<QWidget>("themeEditorLightMode")->y() > row("off")->y() &&
                find<QWidget>("themeEditorLightMode")->y() < row("sun")->y(),
            true)
      << "the light-mode switch closes the base colours";
  // The night vision palette is a dark one, so the light switch starts off.
  EXPECT_FALSE(find<common::CompactSwitch>("themeEditorLightSwitch")->isOn());
  EXPECT_TRUE(fileButtonsEnabled());
  shot("theme_editor");
}

TEST_F(ThemeEditorPageTest, TheHexTextShowsTheAlphaOnlyWhenTheColourIsNotOpaque) {
  struct Case {
    std::uint32_t argb;
    const char* hex;
    std::optional<QString> alpha;
  };
  // The percentage is the alpha byte over 255, rounded: 0x80 is 128/255, about 50.2, and shows
  // 50%. 0xFE is 254/255, about 99.6, and shows 100%, because the text depends on the byte being
  // below 0xFF and not on the rounded figure.
  for (const Case& c : {Case{0xFF3FE3B4, "#3FE3B4", std::nullopt}, Case{0x80000A0B, "#000A0B", QStringLiteral("50%")},
                        Case{0x00FFFFFF, "#FFFFFF", QStringLiteral("0%")},
                        Case{0xFE010203, "#010203", QStringLiteral("100%")}}) {
    EXPECT_EQ(colorHexText(ArgbColor{c.argb}), QString::fromUtf8(c.hex)) << std::hex << c.argb;
    EXPECT_EQ(colorAlphaText(ArgbColor{c.argb}), c.alpha) << std::hex << c.argb;
  }
  // The swatch paints again only for another colour.
  const ColorSwatchPainter teal(ArgbColor{0xFF3FE3B4});
  EXPECT_FALSE(ColorSwatchPainter(ArgbColor{0xFF3FE3B4}).shouldRepaint(teal));
  // Alpha is part of the colour, so 0xFE against 0xFF is enough for a repaint.
  EXPECT_TRUE(ColorSwatchPainter(ArgbColor{0xFE3FE3B4}).shouldRepaint(teal));
}

TEST_F(ThemeEditorPageTest, TheColourDialogAppliesTheChosenColourOnOkOnly) {
  const ThemePalette start = common::builtInPalette(ThemePreset::auroraTeal);
  open(start);
  struct Case {
    const char* slot;
    const char* button;
    std::optional<QColor> chosen;  // none: nothing moved in the picker
  };
  // The cases run one after another on the same page. Cancelling after a choice and confirming
  // without one must both leave the palette alone, before two confirmed choices change it.
  const std::vector<Case> cases = {
      {"accent", "themeColorCancel", QColor(0x12, 0x34, 0x56)},
      {"accent", "themeColorOk", std::nullopt},
      {"sun", "themeColorOk", QColor(0x10, 0x20, 0x30, 0x80)},
      {"accent", "themeColorOk", QColor(0x12, 0x34, 0x56)},
  };
  // Carried from case to case, because confirmed edits add up in the working palette.
  ThemePalette expected = page->workingPalette();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slot) + " " + c.button);
    press(row(c.slot));
    auto* picker = find<QColorDialog>("themeColorPicker");
    ASSERT_NE(picker, nullptr);
    ArgbColor ThemePalette::*member = std::string(c.slot) == "sun" ? &ThemePalette::sun : &ThemePalette::accent;
    // rgba() packs alpha, red, green and blue in the same order as ArgbColor, so the two numbers
    // compare directly.
    EXPECT_EQ(picker->currentColor().rgba(), (page->workingPalette().*member).value)
        << "starts at the row's colour";
    if (c.chosen) picker->setCurrentColor(*c.chosen);
    if (std::string(c.slot) == "sun") shot("theme_editor_color_dialog");
    if (std::string(c.button) == "themeColorOk" && c.chosen) {
      // The sun choice keeps its alpha and becomes 0x80102030, which is why its row shows 50% at
      // the end.
      const ArgbColor color{static_cast<std::uint32_t>(c.chosen->rgba())};
      if (std::string(c.slot) == "sun") {
        expected.sun = color;
      } else {
        expected.accent = color;
        // A new accent also resets two colours derived from it, which keep its red, green and blue
        // and get fixed alphas, 0x26 (about 15%) and 0x6B (about 42%). The sun colour has no such
        // followers.
        expected.accentSoft = ArgbColor{0x26123456};
        expected.accentBorder = ArgbColor{0x6B123456};
      }
    }
    press(find<QPushButton>(c.button));
    EXPECT_EQ(find<QColorDialog>("themeColorPicker"), nullptr) << "the dialog closed";
    EXPECT_EQ(page->workingPalette(), expected);
  }
  EXPECT_EQ(row("sun")->findChild<ColorHexLabel*>(QStringLiteral("colorHexLabel"))->alphaText(), QStringLiteral("50%"));
  EXPECT_EQ(row("accent")->findChild<ColorHexLabel*>(QStringLiteral("colorHexLabel"))->hexText(), QStringLiteral("#123456"));
  // The start palette is also the one loaded in SetUp, so equality shows that the confirmed edits
  // stayed inside the page.
  EXPECT_EQ(common::currentPalette(), start) << "editing applies nothing";
}

TEST_F(ThemeEditorPageTest, SeedingReplacesEverySlotAndTheLightSwitchSetsTheBrightness) {
  open(common::builtInPalette(ThemePreset::nightVision));
  press(find<QPushButton>("themeEditorSeed"));
  QWidget* sheet = find<QWidget>("themeSeedSheet");
  ASSERT_NE(sheet, nullptr);
  shot("theme_editor_seed_sheet");
  press(sheet->findChild<QAbstractButton*>(QStringLiteral("paperWarm")));
  EXPECT_EQ(find<QWidget>("themeSeedSheet"), nullptr) << "choosing closes the sheet";
  ThemePalette paper = common::builtInPalette(ThemePreset::paperWarm);
  // Seeding copies the colours and the brightness, but the working palette remains a custom one.
  paper.preset = ThemePreset::custom;
  EXPECT_EQ(page->workingPalette(), paper) << "the slots without a row too";
  auto* toggle = find<common::CompactSwitch>("themeEditorLightSwitch");
  EXPECT_TRUE(toggle->isOn());

  press(toggle);
  EXPECT_EQ(page->workingPalette().brightness, common::Brightness::dark);
  // The switch is looked up again after each press, so the test does not depend on the page
  // keeping the same widget.
  EXPECT_FALSE(find<common::CompactSwitch>("themeEditorLightSwitch")->isOn());
  press(find<common::CompactSwitch>("themeEditorLightSwitch"));
  EXPECT_EQ(page->workingPalette().brightness, common::Brightness::light);
}

TEST_F(ThemeEditorPageTest, PreviewRecoloursWithoutStoringAndSaveStoresClosesAndSurvivesARestart) {
  open(common::builtInPalette(ThemePreset::auroraTeal));
  press(find<QPushButton>("themeEditorSeed"));
  press(find<QWidget>("themeSeedSheet")->findChild<QAbstractButton*>(QStringLiteral("daybreak")));
  // Copied now, because the page is gone once the save has closed it.
  const ThemePalette working = page->workingPalette();

  press(find<QPushButton>("themeEditorPreview"));
  EXPECT_EQ(common::currentPalette(), working);
  EXPECT_EQ(common::currentThemePreset().value(), ThemePreset::custom);
  EXPECT_EQ(platform::ui::Theme::application().colors().background, common::toQColor(working.background))
      << "the editor repaints in the previewed colours";
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), std::nullopt);
  EXPECT_EQ(platform::Preferences::instance().getString("custom_palette"), std::nullopt);
  EXPECT_EQ(navigator->currentRoute(), platform::ui::Route::of(page)) << "the editor stays";
  // A restart after a preview alone shows the stored theme.
  common::loadThemePalette();
  // The reload drops the previewed palette, but the page keeps its own working copy, so the save
  // below still has the daybreak colours to store.
  EXPECT_EQ(common::currentPalette(), common::builtInPalette(ThemePreset::auroraTeal));

  press(find<QPushButton>("themeEditorSave"));
  // The one route left is the page that openMessengerWindow put under the editor.
  EXPECT_EQ(navigator->routes().size(), 1u) << "saving closes the editor";
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "custom");
  EXPECT_EQ(common::customPalette(), working);
  EXPECT_EQ(common::currentPalette(), working);
  // Moves the current palette away from the saved one, and the next line then names custom as the
  // live theme again. The load thus has to fetch the stored colours and cannot pass by finding
  // them still current.
  common::selectThemePreset(ThemePreset::slate);
  platform::Preferences::instance().setString("live_theme", "custom");
  common::loadThemePalette();
  EXPECT_EQ(common::currentThemePreset().value(), ThemePreset::custom);
  EXPECT_EQ(common::currentPalette(), working) << "the saved palette survives a restart";
}

TEST_F(ThemeEditorPageTest, ImportMergesAValidFileAndABadOneLosesNothing) {
  open(common::builtInPalette(ThemePreset::auroraTeal));
  const ThemePalette start = page->workingPalette();
  // An imported accent changes that slot alone. Unlike a choice in the colour dialog, it leaves
  // accentSoft and accentBorder as they were. The six digits of #112233 are taken as opaque,
  // giving 0xFF112233.
  ThemePalette accentOnly = start;
  accentOnly.accent = ArgbColor{0xFF112233};
  struct Case {
    const char* name;
    std::optional<std::string> file;
    bool pickFails;
    const char* message;
    ThemePalette after;
  };
  const char* failed = "Could not import the theme. Choose a JSON file with valid color fields.";
  // The file that changes something comes last, so the others are compared with the untouched
  // start. A cancelled pick says nothing, while the four kinds of bad input share one message.
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, false, "", start},
      {"a JSON array", "[1, 2]", false, failed, start},
      {"not JSON", "{\"accent\": ", false, failed, start},
      {"no usable value", R"({"accent": "teal", "name": "x"})", false, failed, start},
      {"not UTF-8", std::nullopt, true, failed, start},
      {"only an accent", R"({"accent": "#112233"})", false, "Theme imported. Preview or save to apply it.", accentOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Since four cases expect the same text, a message left from the case before could pass for a
    // new one.
    messenger->hideCurrent();
    settle();
    files.picked = c.file;
    files.pickFails = c.pickFails;
    press(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->importButton());
    EXPECT_EQ(shownMessage(), QString::fromUtf8(c.message));
    EXPECT_EQ(page->workingPalette(), c.after);
    EXPECT_TRUE(fileButtonsEnabled()) << "no longer busy";
    if (std::string(c.name) == "a JSON array") shot("theme_editor_import_error");
  }
  EXPECT_EQ(common::currentPalette(), common::builtInPalette(ThemePreset::auroraTeal)) << "an import applies nothing";
}

TEST_F(ThemeEditorPageTest, WhileAFileIsChosenBothButtonsWaitAndAClosedPageIsLeftAlone) {
  open(common::builtInPalette(ThemePreset::auroraTeal));
  // An unanswered completer keeps the pick open, and the page busy, for as long as the test needs.
  files.pendingPick = platform::Completer<std::optional<std::string>>();
  press(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->importButton());
  EXPECT_TRUE(page->busy());
  EXPECT_FALSE(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->exportButton()->isEnabled());
  // Qt ignores a click on a disabled button, so the count stays at one.
  press(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->importButton());
  EXPECT_EQ(files.picks, 1) << "a second import cannot start";

  navigator->pop();
  settle();
  // The late answer is a valid file on purpose. A page that still acted on it would announce a
  // successful import, and the empty message below would fail.
  files.pendingPick->complete(std::string(R"({"accent": "#112233"})"));
  settle();
  EXPECT_EQ(shownMessage(), QString()) << "nothing is said for a page that has gone";
}

TEST_F(ThemeEditorPageTest, ExportSavesTheIndentedJsonAndSaysWhenItFails) {
  open(common::builtInPalette(ThemePreset::blossom));
  press(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->exportButton());
  ASSERT_TRUE(files.savedText.has_value());
  EXPECT_EQ(*files.savedText, common::paletteToPrettyJson(page->workingPalette()));
  // The brace, the line break and two spaces show the indented form.
  EXPECT_EQ(files.savedText->substr(0, 4), "{\n  ");
  // The parser fills what a file lacks from the palette it is given. Aurora teal differs from the
  // exported blossom colours, so a slot left out of the file would come back teal and break the
  // equality.
  EXPECT_EQ(common::parsePaletteJson(*files.savedText, common::builtInPalette(ThemePreset::auroraTeal)),
            page->workingPalette())
      << "the file imports back to the same palette";
  EXPECT_EQ(shownMessage(), QString()) << "the panel itself tells where it saved";

  // From here on the scripted panel yields no path, which stands for a cancelled save.
  files.savedTo = std::nullopt;
  press(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->exportButton());
  EXPECT_EQ(shownMessage(), QString()) << "a cancelled panel says nothing";
  // savedTo is still empty, but the failure is checked first, so this press throws instead of
  // acting as a cancel.
  files.saveFails = true;
  press(page->findChild<ThemeFileButtons*>(QStringLiteral("themeFileButtons"))->exportButton());
  EXPECT_EQ(shownMessage(), QStringLiteral("Could not export the theme."));
  // The buttons have to come back after a failure too, or the user could not try again.
  EXPECT_TRUE(fileButtonsEnabled());
}

}  // namespace
}  // namespace orvane::map
