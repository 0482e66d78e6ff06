#pragma once

#include <QColor>
#include <QWidget>
#include <string>

#include "common/net/issue_log.h"
#include "base/date_time.h"

namespace orvane::common::inline widgets {

// The opaque colour of an issue level: ok green, warning amber, error red.
QColor issueLevelColor(CardSeverity level);

// "label ×count" on a small bordered surfaceAlt box, dim text at 0.72 × base.
class IssueCountBadge : public QWidget {
 public:
  IssueCountBadge(QString label, int count, QWidget* parent = nullptr);
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  int count_;
};

// One entry of an issue log: a dot in the level's colour, then "HH:MM  message"
// in the caption style, wrapped to the width.
class IssueLogLine : public QWidget {
 public:
  explicit IssueLogLine(IssueLogEntry entry, QWidget* parent = nullptr);
  // "HH:MM", two spaces and the message.
  QString text() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IssueLogEntry entry_;
};

// A row of the data-status sheets: an icon, the time "HH:MM:SS", the label
// (one line, ellipsised) and the detail.
class IssueLogRow : public QWidget {
 public:
  IssueLogRow(std::string icon, QColor color, base::DateTime time, QString label, QString detail,
              QWidget* parent = nullptr);
  QString timeText() const;
  const QString& label() const { return label_; }
  const QString& detail() const { return detail_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QColor color_;
  base::DateTime time_;
  QString label_;
  QString detail_;
};

}  // namespace orvane::common::widgets
