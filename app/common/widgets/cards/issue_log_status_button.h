#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "common/net/issue_log.h"
#include "platform/core/listener_handle.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {

// The log as plain text: the title, " · " and `statusWord` on the first line,
// then one line per entry, newest first: its local time as ISO 8601 with
// milliseconds, " [", the level's name, "] " and the message.
QString issueLogShareText(const IssueLog& log, const QString& title, const QString& statusWord);

// Hands the log's text (as issueLogShareText, with the "text_status" message
// of `context`) to the platform share sheet.
QCoro::Task<> shareIssueLog(const QWidget* context, const IssueLog& log, QString title);

// The content of a log's sheet, rebuilt whenever the log changes: a header
// (a 9 px dot in the worst level's colour, the title, " · " and "Status"), the
// entries newest first (an 8 px dot, the message and its time HH:MM:SS) or
// "No issues logged" for an empty log, and the Clear and Share buttons, both
// disabled while the log is empty. The log must outlive the sheet.
class IssueLogSheet : public QWidget {
 public:
  IssueLogSheet(IssueLog& log, QString title, QWidget* parent = nullptr);

  QPushButton* clearButton() const { return clear_; }
  QPushButton* shareButton() const { return share_; }
  // The messages as listed now, top first; empty while the empty text shows.
  QStringList listedMessages() const;
  bool showsEmptyText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();

  IssueLog& log_;
  QString title_;
  bool built_ = false;
  QWidget* headerDot_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* share_ = nullptr;
  platform::ListenerHandle listener_;
};

// Opens the log's sheet as the app's bottom sheet from `context`.
QCoro::Task<> showIssueLogSheet(const QWidget* context, IssueLog& log, QString title);

// A small status control for an issue log: the number of entries (when there
// are any) in bold dim text at 0.72 × base and a 4 px gap, then a 9 px glowing
// dot in the colour of the worst level, with 6 px of padding all round. A tap
// anywhere opens the log's sheet. Follows the log, which must outlive it.
class IssueLogStatusButton : public QWidget {
 public:
  IssueLogStatusButton(IssueLog& log, QString title, QWidget* parent = nullptr);

  // The number shown, empty for an empty log.
  QString countText() const;
  QColor dotColour() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  IssueLog& log_;
  QString title_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::common::widgets
