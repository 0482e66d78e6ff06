#pragma once

#include <QPointer>
#include <QWebEngineView>
#include <memory>

#include "platform/web/web_page_host.h"

namespace orvane::platform::web {

// A web page shown by a QWebEngineView. The view is a child of the parent
// given at creation and is deleted with this object; when the parent deletes
// it first, later operations fail with pageGone. Its page reports console
// messages, navigations, load results and the end of its rendering process
// to the hooks, and reaches the script handlers through a web channel.
class QtWebPageHost final : public WebPageHost {
 public:
  explicit QtWebPageHost(QWidget* parent);
  ~QtWebPageHost() override;

  QWidget* view() const override;
  QCoro::Task<void> load(QUrl url) override;
  QCoro::Task<void> loadHtml(QString html, QUrl baseUrl) override;
  QCoro::Task<QVariant> runScript(QString script) override;

  // The engine's view, for the engine-specific hooks of later features.
  QWebEngineView* webView() const { return view_; }

 private:
  // Puts the set-up (scripts, colour, settings) on the page before a load.
  void applySetup();

  QPointer<QWebEngineView> view_;
};

// Installs QtWebPageHost as the factory of createWebPageHost.
void installQtWebPages();

}  // namespace orvane::platform::web
