/*
 * Takes app links from two sources and offers them on the deep-link channel. A link from the
 * command line is kept in initialLink_ and answered whenever "getInitialLink" asks; a link from a
 * system open request goes into the queued event stream.
 */
#include "host/deep_link_handler.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"

namespace orvane::host {
namespace {

// A link to hand over: a URL with a scheme of at least two letters (one
// letter is a Windows drive) other than "file", whose files go the file way.
bool isAppLink(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

}  // namespace

DeepLinkHandler::DeepLinkHandler(QObject* parent) : QObject(parent), links_(platform::kDeepLinkChannel) {
  const std::weak_ptr<std::optional<std::string>> weak = initialLink_;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kDeepLinkChannel,
      [weak](const std::string& method, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
        if (method != "getInitialLink") throw platform::NotImplemented();
        // The lock fails once the handler is destroyed; that case and an unset link both answer
        // null.
        const auto initialLink = weak.lock();
        if (!initialLink || !*initialLink) co_return nlohmann::json();
        co_return nlohmann::json{{"link", **initialLink}};
      });
  // Open requests arrive as events of the application object, so the filter sits there.
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

DeepLinkHandler::~DeepLinkHandler() { platform::ChannelRegistry::instance().setMethodHandler(platform::kDeepLinkChannel, {}); }

void DeepLinkHandler::takeArguments(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (argument.startsWith(QLatin1Char('-')) || !isAppLink(argument)) continue;
    *initialLink_ = argument.toStdString();
    return;
  }
}

void DeepLinkHandler::send(const std::string& link) { links_.send({{"link", link}}); }

bool DeepLinkHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
    // Returning true ends the event here. File URLs fall through to the base class, which leaves
    // them to whoever else handles opened files.
    if (url.isValid() && !url.isLocalFile() && !url.scheme().isEmpty()) {
      send(url.toString().toStdString());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::host
