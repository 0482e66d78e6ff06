#pragma once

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

// Saves a colour theme as JSON text in "orvane-theme.json", with the
// confirmation.
QCoro::Task<std::optional<std::string>> exportThemeFile(const QWidget* context, const nlohmann::json& theme);

// Offers the open panel for one ".json" file and answers its text, or none
// when the user cancelled. A file that is not UTF-8 text fails with
// FilePanelError (notUtf8Text) naming it.
QCoro::Task<std::optional<std::string>> pickJsonFileText(const QWidget* context = nullptr);

}  // namespace orvane::common::widgets
