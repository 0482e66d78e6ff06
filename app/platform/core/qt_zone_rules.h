#pragma once

#include <memory>

#include "base/zone_rules.h"

namespace orvane::platform {

// The IANA rules of the system's time-zone database, through QTimeZone.
class QtZoneRules final : public base::ZoneRules {
 public:
  std::shared_ptr<const base::IanaZone> findZone(std::string_view ianaName) const override;
};

// The process-wide rules of the system's database, made on first use.
std::shared_ptr<const base::ZoneRules> systemZoneRules();

}  // namespace orvane::platform
