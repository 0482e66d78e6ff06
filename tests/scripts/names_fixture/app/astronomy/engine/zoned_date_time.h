#pragma once

namespace orvane::astro {

class ZonedDateTime {
 public:
  enum class Kind { tt, ut };
};

struct Clock {};

}  // namespace orvane::astro

namespace orvane {
namespace base {

// Written as nested namespaces, still orvane::base: allow-listed.
class ZonedDateTime {};

}  // namespace base
}  // namespace orvane
