#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"

class QHBoxLayout;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::aerospace {

class CatalogueRequestLog;

// The satellite catalogue's activity: the title with "API activity", the
// service's limits, the call counters of the request log (calls, ok,
// failed, skipped), the calls counted by label, the recent calls newest
// first and the page's own issues. Rebuilt whenever the request log or the
// issue log changes; both must outlive it.
class CatalogueActivityPanel : public QWidget {
 public:
  CatalogueActivityPanel(QString title, common::IssueLog& issues, CatalogueRequestLog& log,
                         QWidget* parent = nullptr);

  // The rebuilt body (children named "catalogue-activity-*" for tests).
  QWidget* body() const { return body_; }

 protected:
  // The texts need the messages of the sheet it stands in: built once shown.
  void showEvent(QShowEvent* event) override;

 private:
  void buildHeader();
  void rebuild();

  QString title_;
  common::IssueLog& issues_;
  CatalogueRequestLog& log_;
  QWidget* body_ = nullptr;
  QHBoxLayout* header_ = nullptr;
  bool built_ = false;
  platform::ListenerHandle listening_;
};

// Opens the panel as a bottom sheet over the page of `context`, 80 % of the
// window's height, with `title` and the page's `issues` (which must
// outlive the sheet); completes when it closes.
QCoro::Task<> showCatalogueActivityPanel(const QWidget* context, QString title, common::IssueLog& issues);

}  // namespace orvane::aerospace
