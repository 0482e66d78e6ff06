/*
 * Turns stored markers into one share document and hands it out as a file. shareMarkerItems
 * gathers the sources and titles, asks for a name, embeds the files, encodes the document and
 * passes the text to the file step; by default that is shareTextFile, which tries the share sheet
 * and falls back to saving. Both coroutines hold the context widget in a QPointer, because it can
 * be destroyed while they wait.
 */
#include "map/selection/ui/markers/marker_sharing.h"

#include <QPointer>
#include <exception>

#include "common/format/file_names.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/selection/core/marker_share_document.h"
#include "map/selection/marker_share_sources.h"
#include "map/selection/ui/markers/ports.h"
#include "map/selection/ui/markers/share_name_dialog.h"
#include "map/state/home_map_camera.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/share_sheet.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::map {

QCoro::Task<> shareTextFile(const QWidget* context, std::string text, std::string fileName) {
  const QPointer<const QWidget> view(context);
  try {
    // The bytes are a copy of the text, so `text` is still whole for the fallback below after the
    // request has been moved away.
    const QByteArray bytes = QByteArray::fromStdString(text);
    platform::services::ShareRequest request;
    request.files.push_back(
        {.bytes = bytes, .mimeType = "application/json", .fileName = QString::fromStdString(fileName)});
    const platform::services::ShareOutcome outcome = co_await platform::services::shareContent(std::move(request));
    // Just the unavailable status leads to the save dialog; with another outcome the function ends
    // without a message.
    if (outcome.status == platform::services::ShareOutcome::Status::unavailable && view) {
      co_await common::saveBytesToFile(view, std::vector<unsigned char>(text.begin(), text.end()), fileName);
    }
  } catch (...) {
    // Logged before the view is checked, so a failure leaves a trace even when the widget that
    // asked for the share is gone.
    platform::logLine("share file failed (" + fileName + "): " + platform::describeError(std::current_exception()));
    if (view) common::showSnackMessage(view, common::viewMessage(view, "share_failed"));
  }
}

QCoro::Task<> shareMarkerItems(const QWidget* context, std::vector<user_data::UserDataItem> items,
                               MarkerShareSteps steps) {
  const QPointer<const QWidget> view(context);
  if (items.empty()) {
    if (view) common::showSnackMessage(view, common::viewMessage(view, "share_no_markers"));
    co_return;
  }
  // Steps left empty get the real dialog and share; a caller may replace one and keep the other.
  if (!steps.askName) steps.askName = &askShareName;
  if (!steps.shareFile) steps.shareFile = &shareTextFile;
  std::vector<std::string> titles;
  std::vector<MarkerShareSource> sources;
  // Both lists are filled before the first wait. A marker without a title adds an empty string, so
  // there is one title per item and the default name can tell a single marker from several.
  for (const user_data::UserDataItem& item : items) {
    sources.push_back(markerShareSourceOf(item));
    titles.push_back(item.title.value_or(""));
  }
  const std::optional<std::string> name = co_await steps.askName(view, multiMarkerShareName(titles), kMarkerShareExtension);
  // Stops on a dismissed dialog and also when the context went away while it was open.
  if (!name || !view) co_return;
  const std::filesystem::path pictures = user_data::markerPicturesDirectory();
  // Stays empty when the port offers no textures folder, and embedMarkerFiles is told so.
  std::optional<std::filesystem::path> textures;
  if (const auto& folder = markerSheetsHomePort.get().modelTexturesFolder) textures = folder();
  std::vector<nlohmann::ordered_json> entries;
  for (const MarkerShareSource& source : sources) {
    entries.push_back(embedMarkerFiles(markerShareEntry(source), pictures, textures));
  }
  // The camera is read after the name dialog, so the document holds the map's centre and zoom at
  // that moment, not those at the first tap.
  const std::string text = encodeMarkerShareDocument(
      buildMarkerShareDocument(homeMapCamera().currentCameraTarget(), homeMapCamera().currentCameraZoom(), std::move(entries)));
  // The name is cleaned before the extension is added, so the cleaning cannot alter the extension.
  const std::string fileName = common::safeFileName(QString::fromStdString(*name)).toStdString() + kMarkerShareExtension;
  co_await steps.shareFile(view, text, fileName);
}

}  // namespace orvane::map
