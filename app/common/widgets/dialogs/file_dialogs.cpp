/*
 * Saves bytes and reads JSON text through the file panels in use, and bundles both for the theme
 * editor. Saving a theme goes through the general byte saver, which derives the extension from the
 * suggested name and shows the confirmation. A cancelled panel comes back as an empty optional at
 * each level, while failures pass through as exceptions.
 */
#include "common/widgets/dialogs/file_dialogs.h"

#include <QPointer>
#include <QStringDecoder>
#include <QWidget>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/snack_messages.h"

namespace orvane::common::inline widgets {

std::optional<std::string> suggestedExtension(const std::string& suggestedName) {
  const std::size_t dot = suggestedName.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  // "a.tar.gz" gives "gz", and a name ending in a dot gives an empty string, which differs from
  // none.
  return suggestedName.substr(dot + 1);
}

QCoro::Task<std::optional<std::string>> saveBytesToFile(const QWidget* context, std::vector<unsigned char> bytes,
                                                        std::string suggestedName, bool showConfirmation) {
  // The view may be destroyed while the panel is open; the QPointer then turns null, where the raw
  // pointer would dangle.
  QPointer<const QWidget> view(context);
  // The extension must be worked out before the next statement moves the name away.
  std::optional<std::string> extension = suggestedExtension(suggestedName);
  auto saving = filePanels().saveFile(context, std::move(suggestedName), std::move(extension), std::move(bytes));
  const std::optional<std::string> path = co_await saving;
  if (!path) co_return std::nullopt;
  // A view that is gone or hidden only skips the message; the path is still returned.
  if (showConfirmation && view && view->isVisible()) {
    showSnackMessage(view.data(), viewMessage(view.data(), "share_saved_to", {{"path", *path}}));
  }
  co_return path;
}

QCoro::Task<std::optional<std::string>> saveThemeJsonFile(const QWidget* context, std::string text) {
  auto saving = saveBytesToFile(context, std::vector<unsigned char>(text.begin(), text.end()), "orvane-theme.json");
  co_return co_await saving;
}

QCoro::Task<std::optional<std::string>> pickJsonFileText(const QWidget* context) {
  auto picking = filePanels().openFile(context, "json");
  const std::optional<PickedFile> picked = co_await picking;
  if (!picked) co_return std::nullopt;
  const QByteArray data(reinterpret_cast<const char*>(picked->bytes.data()),
                        static_cast<qsizetype>(picked->bytes.size()));
  // Stateless makes a character cut off at the end of the file count as an error instead of being
  // kept for a further call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Decoding happens in this conversion to QString, so hasError means something only after it.
  const QString text = decoder(data);
  if (decoder.hasError()) {
    throw FilePanelError(FilePanelErrorKind::notUtf8Text, picked->path + " is not UTF-8 text");
  }
  co_return text.toStdString();
}

ThemeFileActions panelThemeFileActions() {
  return {.pickThemeJsonFile = [](const QWidget* context) { return pickJsonFileText(context); },
          .saveThemeJsonFile = [](const QWidget* context, std::string text) {
            return saveThemeJsonFile(context, std::move(text));
          }};
}

}  // namespace orvane::common::widgets
