#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::common::inline widgets {

// The extension of a suggested file name: the text after its last ".", or
// none when it has no "." (the save panel then allows any file).
std::optional<std::string> suggestedExtension(const std::string& suggestedName);

// Offers the save panel for `suggestedName` (restricted to its extension)
// and writes `bytes` to the chosen file. Answers the path, or none when the
// user cancelled (nothing is said then). With `showConfirmation`, a saved
// file is told with "share_saved_to" while `context` is still shown. Panel
// and write failures reach the caller (FilePanelError).
QCoro::Task<std::optional<std::string>> saveBytesToFile(const QWidget* context, std::vector<unsigned char> bytes,
                                                        std::string suggestedName, bool showConfirmation = true);

// Offers the save panel for a colour theme's JSON `text` (written as UTF-8)
// as "orvane-theme.json", with the confirmation.
QCoro::Task<std::optional<std::string>> saveThemeJsonFile(const QWidget* context, std::string text);

// Offers the open panel for one ".json" file and answers its text, or none
// when the user cancelled. A file that is not UTF-8 text fails with
// FilePanelError (notUtf8Text) naming it.
QCoro::Task<std::optional<std::string>> pickJsonFileText(const QWidget* context = nullptr);

// How the theme editor reads and writes theme files: the open panel for one
// JSON file's text (none when cancelled) and the save panel for a theme's
// JSON text. Tests give their own.
struct ThemeFileActions {
  std::function<QCoro::Task<std::optional<std::string>>(const QWidget* context)> pickThemeJsonFile;
  std::function<QCoro::Task<std::optional<std::string>>(const QWidget* context, std::string text)> saveThemeJsonFile;
};

// The actions over the platform's file panels (pickJsonFileText and
// saveThemeJsonFile).
ThemeFileActions panelThemeFileActions();

}  // namespace orvane::common::widgets
