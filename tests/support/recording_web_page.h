#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/web/web_page_host.h"
#include "support/task_runner.h"

namespace orvane::testing {

// What a recording page saw, kept apart from the page so that a test can read
// it after the view under test has replaced or deleted its page.
struct WebPageRecord {
  int pagesMade = 0;
  int loads = 0;
  QString html;
  QUrl url;
  QStringList scripts;
  // Answers runScript for a script that contains the key (first match).
  std::vector<std::pair<QString, QVariant>> answers;
  // Every load fails with pageGone while set.
  bool failLoads = false;

  // The scripts that start with `prefix`.
  QStringList scriptsStartingWith(const QString& prefix) const {
    QStringList found;
    for (const QString& script : scripts) {
      if (script.startsWith(prefix)) found << script;
    }
    return found;
  }
};

// A web page without a browser engine: it records loads and scripts, and
// lets a test play the page's side (handler calls, console lines, load
// results, the end of the rendering process) through the hooks the view
// under test set.
class RecordingWebPage : public platform::web::WebPageHost {
 public:
  RecordingWebPage(QWidget* parent, std::shared_ptr<WebPageRecord> record)
      : view_(new QWidget(parent)), record_(std::move(record)) {
    ++record_->pagesMade;
  }
  ~RecordingWebPage() override { delete view_.data(); }

  QWidget* view() const override { return view_; }
  QCoro::Task<void> load(QUrl url) override {
    platform::web::requireLoadableUrl(url);
    ++record_->loads;
    record_->url = url;
    if (record_->failLoads) throw platform::web::WebPageError(platform::web::WebPageErrorKind::pageGone, "load failed");
    co_return;
  }
  QCoro::Task<void> loadHtml(QString html, QUrl baseUrl) override {
    platform::web::requireLoadableUrl(baseUrl);
    ++record_->loads;
    record_->html = std::move(html);
    record_->url = baseUrl;
    if (record_->failLoads) throw platform::web::WebPageError(platform::web::WebPageErrorKind::pageGone, "load failed");
    co_return;
  }
  QCoro::Task<QVariant> runScript(QString script) override {
    record_->scripts << script;
    for (const auto& [key, value] : record_->answers) {
      if (script.contains(key)) co_return value;
    }
    co_return QVariant();
  }

  // The page's side.
  QVariant callHandler(const QString& name, QVariantList arguments) {
    return runTask(callScriptHandler(name, std::move(arguments)));
  }
  void finishLoad(bool ok = true) {
    if (hooks().onLoadFinished) hooks().onLoadFinished(ok);
  }
  void console(const QString& message, platform::web::WebConsoleLevel level = platform::web::WebConsoleLevel::error) {
    if (hooks().onConsoleMessage) hooks().onConsoleMessage({level, message, 1, QStringLiteral("page.html")});
  }
  void httpError(const QUrl& url, int status) {
    if (hooks().onHttpError) hooks().onHttpError(url, status);
  }
  void loadError(const QUrl& url, const QString& description, int code = 0) {
    if (hooks().onLoadError) hooks().onLoadError(url, code, description);
  }
  void rendererGone(std::optional<QString> details = std::nullopt) {
    if (hooks().onRendererGone) hooks().onRendererGone(details);
  }
  std::optional<platform::web::WebNavigationDecision> navigate(const QUrl& url, bool mainFrame = true) {
    if (!hooks().navigationPolicy) return std::nullopt;
    return hooks().navigationPolicy({url, mainFrame});
  }
  const QStringList& userScripts() const { return setup().userScripts; }
  std::optional<QColor> backgroundColor() const { return setup().background; }
  bool mediaPlaybackNeedsGesture() const { return setup().mediaPlaybackNeedsGesture; }

 private:
  QPointer<QWidget> view_;
  std::shared_ptr<WebPageRecord> record_;
};

// Installs a factory of recording pages while it lives; `last()` is the
// newest page made (null once it is gone).
class RecordingWebPages {
 public:
  RecordingWebPages() {
    platform::web::setWebPageHostFactory([this](QWidget* parent) {
      auto page = std::make_unique<RecordingWebPage>(parent, record);
      last_ = page.get();
      lastView_ = page->view();
      return page;
    });
  }
  ~RecordingWebPages() { platform::web::setWebPageHostFactory({}); }
  RecordingWebPages(const RecordingWebPages&) = delete;
  RecordingWebPages& operator=(const RecordingWebPages&) = delete;

  // The newest page while its view lives.
  RecordingWebPage* last() const { return lastView_ ? last_ : nullptr; }

  std::shared_ptr<WebPageRecord> record = std::make_shared<WebPageRecord>();

 private:
  RecordingWebPage* last_ = nullptr;
  QPointer<QWidget> lastView_;
};

}  // namespace orvane::testing
