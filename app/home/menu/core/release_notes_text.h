#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// The platforms that entry lines of the release notes can be tagged for.
enum class ReleaseNotePlatform { android, ios, ohos, macosx, window, web };

// The locale the release notes are chosen by, as the locale's standard
// accessors give it (deprecated codes already mapped: "iw" is "he").
struct ReleaseNotesLocale {
  std::string language;
  std::string script{};
  std::string country{};
};

// The base file: the Chinese one for "zh", else the English one.
std::string releaseNotesBaseAsset(const ReleaseNotesLocale& locale);
// The translated overlay of the locale, or none when the base is read alone
// (English, Simplified Chinese and the languages without a translation).
std::optional<std::string> releaseNotesOverlayAsset(const ReleaseNotesLocale& locale);

// The text cut before every line beginning with "## ": the part before the
// first heading, then one section per heading; each ends with "\n".
std::vector<std::string> splitReleaseNoteSections(std::string_view text);

// The base with each version section replaced by the overlay's section of the
// same build number (a later overlay section wins); overlay sections for
// builds the base lacks are dropped. An overlay without a version heading
// leaves the base as it is.
std::string mergeReleaseNotes(std::string_view base, std::string_view overlay);

// The text of an entry line as shown on `platform`, or none when the line is
// hidden there: empty lines, "#" lines and "---" are hidden; a leading "- " is
// dropped; a tag list "(A|B) text" keeps the line only for its platforms or
// its distribution channel ("PLAY" for store builds, "APK" for direct
// downloads, on Android); a list with any other word is shown whole.
std::optional<std::string> releaseNoteLineText(std::string_view line, ReleaseNotePlatform platform, bool apkBuild);

// Removes "**" and shows "_(HarmonyOS)_" as "(HarmonyOS)".
std::string cleanReleaseNoteText(std::string text);

// The lines of a text split at LF, CR LF or CR.
std::vector<std::string> releaseNoteLines(std::string_view text);

}  // namespace orvane::home
