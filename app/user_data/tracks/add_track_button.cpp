#include "user_data/tracks/add_track_button.h"

#include <QMenu>
#include <QPointer>
#include <exception>

#include "base/date_time.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/record_activity_sheet.h"
#include "user_data/tracks/track_files_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

QAction* addEntry(QMenu* menu, std::string_view icon, const char* key, const char* value) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(menu);
  QAction* action = menu->addAction(platform::ui::materialQIcon(icon, theme.colors().dimText, 19),
                                    common::viewMessage(menu, key));
  action->setData(QString::fromLatin1(value));
  return action;
}

void closePagesAboveHome(const QWidget* context) {
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context)) {
    navigator->popUntil([](const platform::ui::Route&) { return false; });
  }
}

}  // namespace

AddTrackButton::AddTrackButton(QWidget* page, QWidget* parent, std::function<void(bool busy)> onBusyChanged)
    : QToolButton(parent), page_(page), onBusyChanged_(std::move(onBusyChanged)) {
  setObjectName(QStringLiteral("addTrackButton"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  setIcon(platform::ui::materialQIcon("add", theme.colors().text, 24));
  setIconSize(QSize(24, 24));
  setAutoRaise(true);
  setStyleSheet(QStringLiteral("QToolButton{padding:8px;}"));
  connect(this, &QToolButton::clicked, this, [this] {
    showAddTrackMenu(this, page_, [self = QPointer(this)](bool importing) {
      if (self) self->setBusy(importing);
    });
  });
}

void AddTrackButton::showEvent(QShowEvent* event) {
  QToolButton::showEvent(event);
  // The messages come from the scope above the page, which it meets once placed.
  setToolTip(common::viewMessage(this, "trk_create_tooltip"));
}

void AddTrackButton::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  setEnabled(!busy);
  if (onBusyChanged_) onBusyChanged_(busy);
}

QMenu* showAddTrackMenu(QWidget* anchor, QWidget* page, std::function<void(bool)> setImporting) {
  auto* menu = new QMenu(anchor);
  menu->setObjectName(QStringLiteral("addTrackMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const platform::ui::Theme& theme = platform::ui::Theme::of(anchor);
  menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;} QMenu::item{padding:8px 16px 8px 12px;}"
                                     " QMenu::icon{padding-right:12px;}")
                          .arg(theme.colors().background.name(QColor::HexArgb),
                               theme.colors().text.name(QColor::HexArgb)));
  addEntry(menu, "upload_file", "trk_import_tooltip", kAddTrackImport);
  if (addTrackPort.filled() && addTrackPort.get().startTrackDrawing) {
    addEntry(menu, "gesture", "trk_draw_title", kAddTrackDraw);
  }
  // The recording starts from here as well, so that the activity chooser has a way in.
  addEntry(menu, "fiber_manual_record", "trk_record_menu", kAddTrackRecord);
  QObject::connect(menu, &QMenu::triggered, page,
                   [page = QPointer(page), setImporting = std::move(setImporting)](QAction* action) {
                     if (!page) return;
                     platform::runDetached(onAddTrackChoice(page, action->data().toString().toStdString(), setImporting));
                   });
  menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
  return menu;
}

QCoro::Task<> onAddTrackChoice(QWidget* page, std::string value, std::function<void(bool)> setImporting) {
  if (value == kAddTrackImport) {
    auto importing = importTrackFiles(page, std::move(setImporting));
    co_await std::move(importing);
  } else if (value == kAddTrackRecord) {
    auto starting = startRecordingFromMenu(page);
    co_await std::move(starting);
  } else if (value == kAddTrackDraw) {
    if (!addTrackPort.filled() || !addTrackPort.get().startTrackDrawing) co_return;
    closePagesAboveHome(page);
    addTrackPort.get().startTrackDrawing(page);
  }
}

QCoro::Task<std::vector<std::string>> pickTrackFiles(const QWidget* context) {
  auto choosing = common::filePanels().chooseFiles(context, {"kml", "kmz", "gpx", "json", "csv"}, true);
  std::vector<std::string> paths = co_await std::move(choosing);
  std::erase_if(paths, [](const std::string& path) { return path.empty(); });
  co_return paths;
}

QCoro::Task<> importTrackFiles(QWidget* page, std::function<void(bool)> setImporting) {
  QPointer<QWidget> view(page);
  auto picking = pickTrackFiles(page);
  std::vector<std::string> paths = co_await std::move(picking);
  if (paths.empty() || !view) co_return;
  if (setImporting) setImporting(true);
  TrackFilesImportHooks hooks{.mounted = [view] { return !view.isNull(); }};
  if (addTrackPort.filled() && addTrackPort.get().openKmlOrGpxSpecially) {
    hooks.openDocumentSpecially = [view](common::ImportedDocument document) -> QCoro::Task<bool> {
      if (!view) co_return false;
      auto offering = addTrackPort.get().openKmlOrGpxSpecially(view, std::move(document));
      co_return co_await std::move(offering);
    };
  }
  TrackFilesImportResult result;
  try {
    auto running = importTrackFilesInto(trackIndex(), std::move(paths), std::move(hooks),
                                        base::DateTime::now().millisecondsSinceEpoch());
    result = co_await std::move(running);
  } catch (const std::exception& error) {
    // Only the reading of the index itself gets here; each file's failure is a line of the result.
    platform::logLine(std::string("[tracks] the import could not run: ") + error.what());
    result.errors.push_back(error.what());
  }
  if (!view) co_return;
  if (setImporting) setImporting(false);
  const auto message = trackFilesImportMessage(result);
  if (!message) co_return;
  common::showSnackMessage(view, message->key.empty() ? QString::fromStdString(message->plainText)
                                                      : common::viewMessage(view, message->key, message->arguments));
}

}  // namespace orvane::user_data
