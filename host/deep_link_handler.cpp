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

DeepLinkHandler::DeepLinkHandler(QObject* parent) : QObject(parent) {
  const std::weak_ptr<State> weak = state_;
  platform::StreamHandler handler;
  handler.onListen = [weak](const nlohmann::json&, platform::EventSink sink) {
    const auto state = weak.lock();
    if (!state) return;
    state->sink = std::move(sink);
    state->listening = true;
    for (const std::string& link : std::exchange(state->waiting, {})) state->sink.success({{"link", link}});
  };
  handler.onCancel = [weak](const nlohmann::json&) {
    const auto state = weak.lock();
    if (!state) return;
    state->listening = false;
    state->sink = {};
  };
  platform::ChannelRegistry& channels = platform::ChannelRegistry::instance();
  channels.setStreamHandler(platform::kDeepLinkChannel, std::move(handler));
  channels.setMethodHandler(platform::kDeepLinkChannel,
                            [weak](const std::string& method, const nlohmann::json&) -> QCoro::Task<nlohmann::json> {
                              if (method != "getInitialLink") throw platform::NotImplemented();
                              const auto state = weak.lock();
                              if (!state || !state->initialLink) co_return nlohmann::json();
                              co_return nlohmann::json{{"link", *state->initialLink}};
                            });
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

DeepLinkHandler::~DeepLinkHandler() {
  platform::ChannelRegistry& channels = platform::ChannelRegistry::instance();
  channels.setStreamHandler(platform::kDeepLinkChannel, {});
  channels.setMethodHandler(platform::kDeepLinkChannel, {});
}

void DeepLinkHandler::takeArguments(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (argument.startsWith(QLatin1Char('-')) || !isAppLink(argument)) continue;
    state_->initialLink = argument.toStdString();
    return;
  }
}

void DeepLinkHandler::send(const std::string& link) {
  if (state_->listening) {
    state_->sink.success({{"link", link}});
  } else {
    state_->waiting.push_back(link);
  }
}

bool DeepLinkHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
    if (url.isValid() && !url.isLocalFile() && !url.scheme().isEmpty()) {
      send(url.toString().toStdString());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::host
