#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <string>

#include "common/net/issue_log.h"
#include "base/date_time.h"

namespace orvane::common::inline widgets {

// The opaque colour of an issue level: ok green, warning amber, error red.
QColor issueLevelColor(CardSeverity level);

// The chip of one endpoint or source: "label ×count" on a small bordered
// surfaceAlt box (radius 8, padding 8 × 4), dim text at 0.72 × base.
class EndpointCountChip : public QWidget {
 public:
  EndpointCountChip(QString label, int count, QWidget* parent = nullptr);
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  int count_;
};

// One entry of an issue log: an 8 px dot in the level's colour, then "HH:MM  message"
// in the caption style, wrapped to the width.
class IssueLogDotRow : public QWidget {
 public:
  explicit IssueLogDotRow(IssueLogEntry entry, QWidget* parent = nullptr);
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

// A row of the request-log sheets: a 14 px icon in the colour, the time
// "HH:MM:SS" in dim text, the label (at most two lines, ellipsised) taking the
// free width and the trailing detail in dim text.
class RequestLogRow : public QWidget {
 public:
  RequestLogRow(std::string icon, QColor color, base::DateTime time, QString label, QString detail,
              QWidget* parent = nullptr);
  QString timeText() const;
  const std::string& icon() const { return icon_; }
  const QColor& color() const { return color_; }
  const QString& label() const { return label_; }
  const QString& detail() const { return detail_; }
  // The label's lines as drawn at `width`: one or two, the last ellipsised.
  QStringList labelLines(int width) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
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
