#pragma once

#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"

namespace orvane::common::inline net {
class IssueLog;
}

namespace orvane::common::inline widgets {

// A status line over an issue log: a dot in the colour of the worst level
// (ok, warning, error), the title and the number of entries; it follows the
// log's changes. The log must outlive the view.
class IssueLogIndicator : public QWidget {
 public:
  IssueLogIndicator(IssueLog& log, QString title, QWidget* parent = nullptr);

  QString text() const;
  QColor dotColour() const;
  QSize sizeHint() const override;
  // What a tap does (the data sheet of the log's feature); none: inert.
  void setOnTap(std::function<void()> onTap);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  IssueLog& log_;
  QString title_;
  platform::ListenerHandle listener_;
  std::function<void()> onTap_;
};

}  // namespace orvane::common::widgets
