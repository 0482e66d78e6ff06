#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::common::inline state {

// Calls upward: a lower folder declares in its ports.h what it needs of a
// higher one, as a Port of a struct of std::function members; only the
// application's start-up fills ports, before any view exists. Every port
// registers itself here by name, so that start-up can be checked for the
// required ports it left empty.

// Whether start-up must fill a port. An optional port left empty gives its
// consumer a struct of empty members, and the consumer answers without it
// (skips, uses a default, says "not available").
enum class PortNeed { required, optional };

enum class PortErrorKind {
  unfilled,       // a required port was used before start-up filled it
  duplicateName,  // two ports were declared with the same name
};

// A fault of the start-up wiring, not of the user's input.
class PortError : public std::logic_error {
 public:
  PortError(PortErrorKind kind, std::string_view portName);

  PortErrorKind kind() const noexcept { return kind_; }
  const std::string& portName() const noexcept { return portName_; }

 private:
  PortErrorKind kind_;
  std::string portName_;
};

// What every port shares: its name, its need, and whether it is filled.
// Registered while it exists.
class PortBase {
 public:
  PortBase(const PortBase&) = delete;
  PortBase& operator=(const PortBase&) = delete;

  // "<consumer folder>/<struct>", e.g. "common/markers/PinMapServices".
  std::string_view name() const noexcept { return name_; }
  PortNeed need() const noexcept { return need_; }
  bool filled() const noexcept { return filled_; }
  // Grows by one whenever the port is filled or emptied, so that a consumer
  // can drop what it derived from the services it held before.
  std::uint64_t revision() const noexcept { return revision_; }

 protected:
  // Throws PortError (duplicateName) when a port of that name exists.
  PortBase(std::string_view name, PortNeed need);
  ~PortBase();

  bool filled_ = false;
  std::uint64_t revision_ = 0;

 private:
  std::string name_;
  PortNeed need_;
};

// A port: what a consumer folder needs of a provider above it.
template <typename Services>
class Port : public PortBase {
 public:
  Port(std::string_view name, PortNeed need) : PortBase(name, need) {}

  // Start-up fills the port; filling it again replaces what it held.
  void fill(Services services) {
    services_ = std::move(services);
    filled_ = true;
    ++revision_;
  }

  // Empties the port.
  void clear() {
    services_ = Services{};
    filled_ = false;
    ++revision_;
  }

  // Puts `services` in (none: empties the port) and answers what it held
  // (none when it was empty), so that a test can swap in a fake and put the
  // start-up's services back.
  std::optional<Services> exchange(std::optional<Services> services) {
    std::optional<Services> previous;
    if (filled_) previous = std::move(services_);
    if (services) {
      fill(std::move(*services));
    } else {
      clear();
    }
    return previous;
  }

  // What start-up filled in. An empty required port throws PortError
  // (unfilled) naming it; an empty optional port answers empty members.
  const Services& get() const {
    if (!filled_ && need() == PortNeed::required) throwUnfilled();
    return services_;
  }

 private:
  [[noreturn]] void throwUnfilled() const { throw PortError(PortErrorKind::unfilled, name()); }

  Services services_{};
};

// Every port that exists, by name.
class PortRegistry {
 public:
  struct Entry {
    std::string name;
    PortNeed need;
    bool filled;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  static PortRegistry& instance();

  // All ports, sorted by name.
  std::vector<Entry> ports() const;
  // The names of the required ports that are empty, sorted.
  std::vector<std::string> emptyRequiredPorts() const;

 private:
  friend class PortBase;
  PortRegistry() = default;
  void add(const PortBase& port);
  void remove(const PortBase& port);

  std::vector<const PortBase*> ports_;
};

}  // namespace orvane::common::state
