#pragma once

#include <QToolButton>
#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace orvane::user_data {

// The add button of the tracks page: a plus icon whose menu imports track
// files or starts drawing one. Disabled while the page imports.
class AddTrackButton : public QToolButton {
 public:
  // `page` is the tracks page the import reports on; `onBusyChanged` hears
  // when an import starts and ends (may be empty).
  explicit AddTrackButton(QWidget* page, QWidget* parent = nullptr, std::function<void(bool busy)> onBusyChanged = {});

  bool busy() const { return busy_; }
  // The page's importing flag.
  void setBusy(bool busy);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* page_;
  std::function<void(bool busy)> onBusyChanged_;
  bool busy_ = false;
};

// The menu values.
inline constexpr const char* kAddTrackImport = "import";
inline constexpr const char* kAddTrackDraw = "draw";
inline constexpr const char* kAddTrackRecord = "record";

// Opens the add-track menu at `anchor`: "Import track", "Draw track" when
// drawing is available, and "Record track". A choice runs onAddTrackChoice on `page`, and
// `setImporting` is told while an import runs (may be empty).
QMenu* showAddTrackMenu(QWidget* anchor, QWidget* page, std::function<void(bool)> setImporting = {});

// "import" picks and imports track files; "record" asks for the activity and
// starts a recording; "draw" closes the pages above the home page and starts
// drawing a track. Other values do nothing.
QCoro::Task<> onAddTrackChoice(QWidget* page, std::string value, std::function<void(bool)> setImporting = {});

// The files the user picks from the open-file panel (several allowed, of the
// types "kml", "kmz", "gpx", "json", "csv"); empty when cancelled.
QCoro::Task<std::vector<std::string>> pickTrackFiles(const QWidget* context);

// Picks files and imports them into the tracks (see track_files_import.h),
// with the page's importing flag set until the run ends, then reports the
// run on the page while it is shown.
QCoro::Task<> importTrackFiles(QWidget* page, std::function<void(bool)> setImporting = {});

}  // namespace orvane::user_data
