#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/geo/web_mercator.h"
#include "map/engines/core/page_message.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {

// Makes the page of a web map view; the default is the installed web engine's.
using WebMapPageFactory = std::function<std::unique_ptr<platform::web::WebPageHost>(QWidget* parent)>;

// The web page of a web map view (the Google, Kakao and weather maps): the
// page host, which load it is (its generation), whether the page's map is
// ready, and the calls every such view makes of it. Replies, loads and
// script failures of a page that a newer one replaced, or of a view that
// went, are dropped. Log lines start with the view's prefix ("[gmap]"). UI
// thread; owned by the view, which is the pages' parent.
class WebMapPage {
 public:
  WebMapPage(QWidget& owner, std::string logPrefix);
  ~WebMapPage();
  WebMapPage(const WebMapPage&) = delete;
  WebMapPage& operator=(const WebMapPage&) = delete;

  platform::web::WebPageHost* host() const { return host_.get(); }
  int generation() const { return generation_; }
  bool ready() const { return ready_; }
  void setReady(bool ready) { ready_ = ready; }
  // Whether a page lost its rendering process and was made again.
  bool recoveryUsed() const { return recoveryUsed_; }
  // Whether the view still lives; for tasks that outlast a call.
  std::weak_ptr<bool> aliveToken() const { return alive_; }

  // Makes a new page, a child of the view, for the current generation; the
  // page before goes with its hooks. Throws WebPageError unavailable when the
  // factory (by default the installed one) cannot make one.
  platform::web::WebPageHost& create(const WebMapPageFactory& factory = {});
  // Drops the page with its hooks; not ready.
  void drop();
  // The next load begins: not ready, and what the page of an older
  // generation still reports is dropped.
  void advanceGeneration();

  // The page's window.Orvane messages, posted to the script handler
  // "Orvane": each call's first argument, when it is a text, goes to
  // `onMessage` while the view lives and the page is the current one.
  void addMessageHandler(std::function<void(const QString& message)> onMessage);
  // A script handler that answers null once the view is gone.
  void addScriptHandler(const QString& name, platform::web::WebScriptHandler handler);

  // Shows `html` under `baseUrl` in the page. True once the engine took it;
  // false after a failure, which goes to `onFailed` (with its reason) unless
  // the view went or a newer page replaced this one by then.
  QCoro::Task<bool> loadHtml(QString html, QUrl baseUrl, std::function<void(const std::string& why)> onFailed);

  // Runs the script while the map is ready (dropped before), not awaited; a
  // failure is logged.
  void run(const QString& script);
  // The same, ready or not (the call that makes the page ready).
  void runNow(const QString& script, const std::string& what = "script");
  // Runs the script while the map is ready and awaits it; a failure goes to
  // the caller.
  QCoro::Task<> runAwaited(QString script);
  // The two numbers "x,y" the script answers with (a point of the page's
  // projection); none while not ready, after a failure or for another answer.
  QCoro::Task<std::optional<common::PlanePoint>> pagePoint(QString script);
  // pagePoint of the script in the view's offsets, turned into a global
  // screen point while the view lives.
  QCoro::Task<std::optional<common::PlanePoint>> globalPoint(QString script);
  // A global screen point in the view's offsets.
  common::PlanePoint localPoint(common::PlanePoint global) const;

  // Runs `sync` (the sending of the home map's markers) while ready, one run
  // at a time: a request during a run causes exactly one more. A run cut off
  // because the page went away (a newer page, not ready, or pageGone) ends
  // quietly, as the next ready sends every marker again; other failures go
  // to the caller.
  QCoro::Task<> requestMarkerSync(std::function<QCoro::Task<>()> sync);

  // The page's rendering process ended: the first time `recover` runs from
  // the event loop (not from inside the dying page's own signal) and the
  // answer is true; every time after `giveUp` runs at once.
  bool rendererGone(std::function<void()> recover, std::function<void()> giveUp);

  // One message of the page, read; none (after a log line naming `source`)
  // for a message of another form.
  std::optional<PageMessage> readMessage(const QString& text, std::string_view source) const;

 private:
  QWidget& owner_;
  std::string logPrefix_;
  std::unique_ptr<platform::web::WebPageHost> host_;
  int generation_ = 0;
  bool ready_ = false;
  bool recoveryUsed_ = false;
  bool markerSyncRunning_ = false;
  bool markerSyncPending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The text of a map page in the app's resources (":/googlemap/googlemap.html"),
// or "" when it is missing.
QString mapPageResourceText(const QString& path);

}  // namespace orvane::map
