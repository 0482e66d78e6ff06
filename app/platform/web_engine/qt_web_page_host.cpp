#include "platform/web_engine/qt_web_page_host.h"

#include <QScopeGuard>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <utility>

#include "platform/core/completer.h"
#include "platform/web_engine/web_script_bridge.h"

namespace orvane::platform::web {

namespace {

WebPageError pageGoneError() { return WebPageError(WebPageErrorKind::pageGone, "the web page was closed"); }

WebConsoleLevel consoleLevel(QWebEnginePage::JavaScriptConsoleMessageLevel level) {
  switch (level) {
    case QWebEnginePage::InfoMessageLevel:
      return WebConsoleLevel::info;
    case QWebEnginePage::WarningMessageLevel:
      return WebConsoleLevel::warning;
    case QWebEnginePage::ErrorMessageLevel:
      return WebConsoleLevel::error;
  }
  return WebConsoleLevel::info;
}

QString terminationText(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
  const char* what = "ended";
  switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
      what = "ended normally";
      break;
    case QWebEnginePage::AbnormalTerminationStatus:
      what = "ended abnormally";
      break;
    case QWebEnginePage::CrashedTerminationStatus:
      what = "crashed";
      break;
    case QWebEnginePage::KilledTerminationStatus:
      what = "was killed";
      break;
  }
  return QStringLiteral("the rendering process %1 (exit code %2)").arg(QString::fromLatin1(what)).arg(exitCode);
}

// The engine's page, passing console messages and navigations to the hooks
// of its host.
class HookedPage final : public QWebEnginePage {
 public:
  HookedPage(WebPageHost& host, QObject* parent) : QWebEnginePage(parent), host_(host) {}

  // The next main-frame navigation is the host's own load, which the policy
  // does not judge.
  void expectOwnNavigation() { ownNavigationPending_ = true; }

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    if (const auto& hook = host_.hooks().onConsoleMessage) hook({consoleLevel(level), message, line, source});
  }

  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isMainFrame && ownNavigationPending_) {
      ownNavigationPending_ = false;
      return true;
    }
    const auto& policy = host_.hooks().navigationPolicy;
    return !policy || policy({url, isMainFrame}) == WebNavigationDecision::allow;
  }

 private:
  WebPageHost& host_;
  bool ownNavigationPending_ = false;
};

}  // namespace

QtWebPageHost::QtWebPageHost(QWidget* parent) : view_(new QWebEngineView(parent)) {
  auto* page = new HookedPage(*this, view_);
  view_->setPage(page);
  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("orvaneHost"), new WebScriptBridge(*this, *page));
  page->setWebChannel(channel);
  QObject::connect(page, &QWebEnginePage::loadFinished, page, [this](bool ok) {
    if (const auto& hook = hooks().onLoadFinished) hook(ok);
  });
  QObject::connect(page, &QWebEnginePage::loadingChanged, page, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
      if (const auto& hook = hooks().onLoadStarted) hook();
      return;
    }
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
      if (const auto& hook = hooks().onHttpError) hook(info.url(), info.errorCode());
    }
    if (const auto& hook = hooks().onLoadError) hook(info.url(), info.errorCode(), info.errorString());
  });
  QObject::connect(page, &QWebEnginePage::renderProcessTerminated, page,
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                     if (const auto& hook = hooks().onRendererGone) hook(terminationText(status, exitCode));
                   });
}

QtWebPageHost::~QtWebPageHost() { delete view_.data(); }

QWidget* QtWebPageHost::view() const { return view_; }

void QtWebPageHost::applySetup() {
  QWebEnginePage* page = view_->page();
  QWebEngineScriptCollection& scripts = page->scripts();
  scripts.clear();
  QStringList sources{WebScriptBridge::pageScript()};
  sources << setup().userScripts;
  int index = 0;
  for (const QString& source : sources) {
    QWebEngineScript script;
    script.setName(QStringLiteral("orvane_%1").arg(index++));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
  }
  if (setup().background) page->setBackgroundColor(*setup().background);
  static_cast<HookedPage*>(page)->expectOwnNavigation();
  page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, setup().mediaPlaybackNeedsGesture);
}

QCoro::Task<void> QtWebPageHost::load(QUrl url) {
  requireLoadableUrl(url);
  if (!view_) throw pageGoneError();
  applySetup();
  view_->load(url);
  co_return;
}

QCoro::Task<void> QtWebPageHost::loadHtml(QString html, QUrl baseUrl) {
  requireLoadableUrl(baseUrl);
  if (!view_) throw pageGoneError();
  applySetup();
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
