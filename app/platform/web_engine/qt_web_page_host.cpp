#include "platform/web_engine/qt_web_page_host.h"

#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

#include "platform/core/completer.h"

namespace orvane::platform::web {

namespace {

WebPageError pageGoneError() { return WebPageError(WebPageErrorKind::pageGone, "the web page was closed"); }

}  // namespace

QtWebPageHost::QtWebPageHost(QWidget* parent) : view_(new QWebEngineView(parent)) {}

QtWebPageHost::~QtWebPageHost() { delete view_.data(); }

QWidget* QtWebPageHost::view() const { return view_; }

QCoro::Task<void> QtWebPageHost::load(QUrl url) {
  requireLoadableUrl(url);
  if (!view_) throw pageGoneError();
  view_->load(url);
  co_return;
}

QCoro::Task<void> QtWebPageHost::loadHtml(QString html, QUrl baseUrl) {
  requireLoadableUrl(baseUrl);
  if (!view_) throw pageGoneError();
  // A document of the app's own resources may show pictures of a tile
  // server (its pages never load scripts from elsewhere).
  view_->page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  view_->setHtml(html, baseUrl);
  co_return;
}

QCoro::Task<QVariant> QtWebPageHost::runScript(QString script) {
  if (!view_) throw pageGoneError();
  QWebEnginePage* page = view_->page();
  const Completer<QVariant> done;
  // The engine may drop the callback of a page that goes away; the page's own
  // destruction then settles the wait.
  const QMetaObject::Connection gone = QObject::connect(page, &QObject::destroyed, [done] {
    if (!done.isCompleted()) done.completeError(std::make_exception_ptr(pageGoneError()));
  });
  const auto disconnectGone = qScopeGuard([gone] { QObject::disconnect(gone); });
  page->runJavaScript(script, [done](const QVariant& value) {
    if (!done.isCompleted()) done.complete(value);
  });
  co_return co_await done;
}

void installQtWebPages() {
  setWebPageHostFactory([](QWidget* parent) { return std::make_unique<QtWebPageHost>(parent); });
}

}  // namespace orvane::platform::web
