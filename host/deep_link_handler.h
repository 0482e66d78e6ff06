#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/queued_event_stream.h"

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
  void send(const std::string& link);

  QueuedEventStream links_;
  // Shared with the channel's method handler, which may outlive the handler.
  std::shared_ptr<std::optional<std::string>> initialLink_ = std::make_shared<std::optional<std::string>>();
};

}  // namespace orvane::host
