#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>

class QWebEnginePage;

namespace orvane::platform::web {

class WebPageHost;

// The object a page reaches through the web channel: a call of a named
// script handler with a call number, answered by running the page's reply
// function with that number and the handler's result.
class WebScriptBridge : public QObject {
  Q_OBJECT

 public:
  WebScriptBridge(WebPageHost& host, QWebEnginePage& page);

  Q_INVOKABLE void call(int id, const QString& name, const QVariantList& arguments);

  // The script that links a page to this bridge; it runs before the page's
  // own user scripts.
  static QString pageScript();

 private:
  WebPageHost& host_;
  QPointer<QWebEnginePage> page_;
};

}  // namespace orvane::platform::web
