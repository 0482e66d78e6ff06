/*
 * Checks the steps from a locale to the release note lines shown to a user. The locale names a
 * base changelog and perhaps a translated overlay, the overlay's sections are merged into the base
 * by build number, and each line is then filtered by its platform tags and stripped of its markup.
 * The functions work on strings alone, so the changelog texts stand in the tests themselves.
 */
#include "home/menu/core/release_notes_text.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

// Chinese has a base of its own, and its overlay is chosen by the script Hant or, with an empty
// script, by the country TW, HK or MO. For German the country changes nothing. nn and no share the
// nb overlay.
TEST(ReleaseNotesAssets, TheLocaleChoosesTheBaseAndTheOverlay) {
  const struct {
    ReleaseNotesLocale locale;
    const char* base;
    const char* overlay;  // empty for none
  } cases[] = {
      {{"zh", "Hant", ""}, "changelog/CHANGELOG_zh.md", "changelog/CHANGELOG_zh_Hant.md"},
      {{"zh", "", "TW"}, "changelog/CHANGELOG_zh.md", "changelog/CHANGELOG_zh_Hant.md"},
      {{"zh", "", "HK"}, "changelog/CHANGELOG_zh.md", "changelog/CHANGELOG_zh_Hant.md"},
      {{"zh", "", "MO"}, "changelog/CHANGELOG_zh.md", "changelog/CHANGELOG_zh_Hant.md"},
      {{"zh", "", "CN"}, "changelog/CHANGELOG_zh.md", ""},
      {{"zh"}, "changelog/CHANGELOG_zh.md", ""},
      {{"nn", "", "NO"}, "changelog/CHANGELOG.md", "changelog/CHANGELOG_nb.md"},
      {{"no"}, "changelog/CHANGELOG.md", "changelog/CHANGELOG_nb.md"},
      {{"de", "", "AT"}, "changelog/CHANGELOG.md", "changelog/CHANGELOG_de.md"},
      {{"he"}, "changelog/CHANGELOG.md", "changelog/CHANGELOG_he.md"},
      {{"en", "", "GB"}, "changelog/CHANGELOG.md", ""},
      {{"id"}, "changelog/CHANGELOG.md", ""},
  };
  for (const auto& c : cases) {
    const std::string name = c.locale.language + "/" + c.locale.script + "/" + c.locale.country;
    EXPECT_EQ(releaseNotesBaseAsset(c.locale), c.base) << name;
    EXPECT_EQ(releaseNotesOverlayAsset(c.locale).value_or(""), c.overlay) << name;
  }
}

// The number in parentheses pairs the sections. Build 241 occurs twice in the overlay and the
// later text wins; build 999 is not in the base and is dropped, as is the overlay's title. The
// section 2.2.0 has no build number and keeps its base text.
TEST(ReleaseNotesMerge, TranslatedSectionsReplaceTheirBuildAndKeepTheBaseOrder) {
  const std::string base =
      "# History\nintro\n## 2.4.0 (241)\n- Faster start\n## 2.3.0 (230)\n- Old fix\n## 2.2.0\n- No build\n";
  const std::string german =
      "# Verlauf\n## 2.3.0 (230)\n- Alte Korrektur\n## 2.4.0 (241)\n- Erster Entwurf\n"
      "## 2.4.0 (241)\n- Schnellerer Start\n## 9.9.9 (999)\n- Unbekannt\n";
  EXPECT_EQ(mergeReleaseNotes(base, german),
            "# History\nintro\n## 2.4.0 (241)\n- Schnellerer Start\n## 2.3.0 (230)\n- Alte Korrektur\n"
            "## 2.2.0\n- No build\n\n");
  EXPECT_EQ(mergeReleaseNotes(base, "# Nur ein Titel\n- ohne Versionen\n"), base)
      << "an overlay without a version heading leaves the base";
  EXPECT_EQ(mergeReleaseNotes("## 2.2.0\n- Fixes 3 bugs\n", "## 2.2.1 (3)\n- Behebt 3 Fehler\n"),
            "## 2.2.0\n- Fixes 3 bugs\n\n")
      << "a number in the entries is no build number";
}

// A third-level heading stays inside its section. Each line is written back with a line break,
// including the empty rest after a final break, so a text ending in one gains a second and a text
// without one gets its first.
TEST(ReleaseNotesMerge, SectionsStartAtEachSecondLevelHeading) {
  EXPECT_EQ(splitReleaseNoteSections("# T\n## 1.0.0 (1)\n- a\n"),
            (std::vector<std::string>{"# T\n", "## 1.0.0 (1)\n- a\n\n"}));
  EXPECT_EQ(splitReleaseNoteSections("## 1.0.0 (1)\n### Fixes\n## 0.9.0 (0)"),
            (std::vector<std::string>{"## 1.0.0 (1)\n### Fixes\n", "## 0.9.0 (0)\n"}));
}

// A tag group holds a line if one of its names fits; case and inner spaces do not matter. One
// unknown word, as in (MACOSX|Beta), makes the whole group ordinary text. On Android the apk flag
// decides between APK and PLAY lines. Headings, rules and blank lines are hidden.
TEST(ReleaseNoteLines, TagsKeepALineForItsPlatformAndChannel) {
  using P = ReleaseNotePlatform;
  const struct {
    const char* line;
    P platform;
    bool apk;
    const char* shown;  // nullptr: hidden
  } cases[] = {
      {"(MACOSX) Faster start", P::macosx, true, "Faster start"},
      {"- (MACOSX|WINDOW)   Faster start", P::macosx, true, "Faster start"},
      {"(IOS|ANDROID) Fix", P::macosx, true, nullptr},
      {"(AR) Fix", P::macosx, true, nullptr},
      {"(AR) Fix", P::ohos, true, "Fix"},
      {"(PLAY) Fix", P::macosx, true, nullptr},
      {"(APK) Fix", P::macosx, true, nullptr},
      {"(APK) Fix", P::android, true, "Fix"},
      {"(PLAY) Fix", P::android, true, nullptr},
      {"(PLAY) Fix", P::android, false, "Fix"},
      {"( play | ios ) Fix", P::ios, false, "Fix"},
      {"(Beta) Fix", P::macosx, true, "(Beta) Fix"},
      {"(MACOSX|Beta) Fix", P::macosx, true, "(MACOSX|Beta) Fix"},
      {"- **New:** Fix", P::macosx, true, "New: Fix"},
      {"- Works on _(HarmonyOS)_ too", P::macosx, true, "Works on (HarmonyOS) too"},
      {"### Fixes", P::macosx, true, nullptr},
      {"---", P::macosx, true, nullptr},
      {"   ", P::macosx, true, nullptr},
  };
  for (const auto& c : cases) {
    const auto shown = releaseNoteLineText(c.line, c.platform, c.apk);
    if (c.shown == nullptr) {
      EXPECT_FALSE(shown.has_value()) << c.line;
    } else {
      // A line hidden by mistake shows up as this text in the failure message.
      EXPECT_EQ(shown.value_or("<hidden>"), c.shown) << c.line;
    }
  }
}

// A carriage return followed by a line feed counts as one break, so no empty line appears between
// a and b.
TEST(ReleaseNoteLines, AnyLineEndingSplitsLines) {
  EXPECT_EQ(releaseNoteLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
}  // namespace orvane::home
