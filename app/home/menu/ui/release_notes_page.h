#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include <qcoro/qcorotask.h>

#include "home/menu/core/release_notes_text.h"

namespace orvane::home {

// The release notes to show in the language of `context`: the base file
// merged with the overlay of the language; an overlay that cannot be read or
// merged is logged ("changelog overlay <path> unavailable: <error>") and the
// base is shown. Throws std::runtime_error naming the file when the base
// cannot be read.
QCoro::Task<std::string> loadReleaseNotes(const QWidget* context);

// The text of a bundled asset ("changelog/CHANGELOG.md"), read once per
// process. Throws std::runtime_error naming the asset when it is missing.
std::string readTextAsset(const std::string& path);

// The locale the release notes are chosen by: that of the messages above `context`.
ReleaseNotesLocale releaseNotesLocaleOf(const QWidget* context);

// The history of the application's versions: the version headings and the
// lines for this platform, loaded each time the page is shown; a spinner
// while loading, the error's text when the notes cannot be read.
class ReleaseNotesPage : public QWidget {
 public:
  explicit ReleaseNotesPage(QWidget* parent = nullptr);

  // What the list shows, in order: headings and bullet texts.
  struct Row {
    bool heading = false;
    QString text;
  };
  const std::vector<Row>& rows() const { return rows_; }
  bool loading() const { return loading_; }
  QString errorText() const { return error_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showText(const std::string& text);
  void showError(const QString& error);
  void clearContent();

  QWidget* content_ = nullptr;
  std::vector<Row> rows_;
  bool loading_ = false;
  QString error_;
  int generation_ = 0;
};

// The rows of release notes text for `platform`: the lines after the first
// heading, each heading's text after "## ", each shown entry line's text.
std::vector<ReleaseNotesPage::Row> releaseNoteRows(const std::string& text, ReleaseNotePlatform platform);

}  // namespace orvane::home
