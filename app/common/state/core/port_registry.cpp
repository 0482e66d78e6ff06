/*
 * Keeps a process-wide list of the ports that exist, which each port joins in its base constructor
 * and leaves in its destructor. Start-up checks read copies of that list, sorted by name.
 */
#include "common/state/core/port_registry.h"

#include <algorithm>

namespace orvane::common::inline state {
namespace {

std::string describe(PortErrorKind kind, std::string_view portName) {
  const std::string name(portName);
  switch (kind) {
    case PortErrorKind::unfilled:
      return "The port " + name + " is required but start-up has not filled it";
    case PortErrorKind::duplicateName:
      return "Two ports are named " + name;
  }
  return "Port " + name;
}

}  // namespace

PortError::PortError(PortErrorKind kind, std::string_view portName)
    : std::logic_error(describe(kind, portName)), kind_(kind), portName_(portName) {}

PortBase::PortBase(std::string_view name, PortNeed need) : name_(name), need_(need) {
  // A duplicate name throws from here, so the object is never constructed and its destructor does
  // not run; the port already registered under that name stays listed.
  PortRegistry::instance().add(*this);
}

PortBase::~PortBase() { PortRegistry::instance().remove(*this); }

PortRegistry& PortRegistry::instance() {
  // Built on first use, so a port with static storage can register whatever the initialization
  // order, and the registry is destroyed after it.
  static PortRegistry registry;
  return registry;
}

void PortRegistry::add(const PortBase& port) {
  const bool taken = std::any_of(ports_.begin(), ports_.end(),
                                 [&](const PortBase* other) { return other->name() == port.name(); });
  if (taken) throw PortError(PortErrorKind::duplicateName, port.name());
  ports_.push_back(&port);
}

// Matches by address, not by name.
void PortRegistry::remove(const PortBase& port) { std::erase(ports_, &port); }

std::vector<PortRegistry::Entry> PortRegistry::ports() const {
  std::vector<Entry> entries;
  entries.reserve(ports_.size());
  // The name is copied, so an entry stays readable after its port is gone.
  for (const PortBase* port : ports_) entries.push_back({std::string(port->name()), port->need(), port->filled()});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

std::vector<std::string> PortRegistry::emptyRequiredPorts() const {
  std::vector<std::string> names;
  for (const Entry& entry : ports()) {
    if (entry.need == PortNeed::required && !entry.filled) names.push_back(entry.name);
  }
  return names;
}

}  // namespace orvane::common::state
