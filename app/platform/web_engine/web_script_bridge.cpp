#include "platform/web_engine/web_script_bridge.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWebEnginePage>
#include <exception>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::platform::web {

namespace {

// Calls wait in `queue` until the channel is up; replies come back through
// __orvaneHostReply with the call number.
constexpr const char* kHostShim = R"((function () {
  if (window.orvaneHost) return;
  var queue = [], bridge = null, next = 0, waiting = {};
  window.orvaneHost = {
    ready: false,
    callHandler: function (name) {
      var args = Array.prototype.slice.call(arguments, 1);
      return new Promise(function (resolve) {
        var id = ++next;
        waiting[id] = resolve;
        if (bridge) bridge.call(id, String(name), args); else queue.push([id, String(name), args]);
      });
    }
  };
  window.__orvaneHostReply = function (id, value) {
    var resolve = waiting[id];
    delete waiting[id];
    if (resolve) resolve(value);
  };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.orvaneHost;
    window.orvaneHost.ready = true;
    queue.splice(0).forEach(function (c) { bridge.call(c[0], c[1], c[2]); });
    window.dispatchEvent(new Event('orvaneHostReady'));
  });
})();
)";

QString channelLibrary() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!file.open(QIODevice::ReadOnly)) {
    logLine("[web] the web channel script is missing from the engine's resources");
    return {};
  }
  return QString::fromUtf8(file.readAll());
}

QCoro::Task<> answer(WebPageHost& host, QPointer<QWebEnginePage> page, int id, QString name, QVariantList arguments) {
  QVariant value;
  try {
    value = co_await host.callScriptHandler(name, std::move(arguments));
  } catch (const std::exception& error) {
    logLine("[web] script handler " + name.toStdString() + " failed: " + error.what());
  }
  if (!page) co_return;
  const QByteArray json = QJsonDocument::fromVariant(QVariantList{value}).toJson(QJsonDocument::Compact);
  // `[value]` keeps plain values (texts, numbers, null) valid JSON.
  page->runJavaScript(QStringLiteral("window.__orvaneHostReply && window.__orvaneHostReply(%1, %2[0]);")
                          .arg(id)
                          .arg(QString::fromUtf8(json)));
}

}  // namespace

WebScriptBridge::WebScriptBridge(WebPageHost& host, QWebEnginePage& page) : QObject(&page), host_(host), page_(&page) {}

void WebScriptBridge::call(int id, const QString& name, const QVariantList& arguments) {
  runDetached(answer(host_, page_, id, name, arguments));
}

QString WebScriptBridge::pageScript() { return channelLibrary() + QLatin1Char('\n') + QString::fromLatin1(kHostShim); }

}  // namespace orvane::platform::web
