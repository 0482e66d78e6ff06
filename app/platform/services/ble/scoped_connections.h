#pragma once

#include <QMetaObject>
#include <QObject>
#include <initializer_list>
#include <vector>

namespace orvane::platform {

// Signal connections that last for one awaited operation: disconnected when
// the operation's frame ends, whether it completed or threw.
class ScopedConnections {
 public:
  ScopedConnections(std::initializer_list<QMetaObject::Connection> connections) : connections_(connections) {}
  ~ScopedConnections() {
    for (const auto& connection : connections_) QObject::disconnect(connection);
  }
  ScopedConnections(const ScopedConnections&) = delete;
  ScopedConnections& operator=(const ScopedConnections&) = delete;

 private:
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace orvane::platform
