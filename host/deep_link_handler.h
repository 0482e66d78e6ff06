#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event_sink.h"

namespace orvane::host {

// Sends the links the application is opened with (orvane://, orvaneearth://)
// to it over the deep-link channel: the first such command-line argument is
// the start link that "getInitialLink" answers, and the system's open-URL
// requests while running are stream events. Links that come before the
// application listens wait for it.
class DeepLinkHandler : public QObject {
 public:
  explicit DeepLinkHandler(QObject* parent = nullptr);
  ~DeepLinkHandler() override;

  // The command line's arguments after the program: the first that names a
  // link with a scheme other than "file" becomes the start link.
  void takeArguments(const QStringList& arguments);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shared with the channel's callbacks, which may run once more after the
  // handler has gone (a cancel arrives on a later turn).
  struct State {
    std::optional<std::string> initialLink;
    std::vector<std::string> waiting;
    platform::EventSink sink;
    bool listening = false;
  };
  void send(const std::string& link);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace orvane::host
