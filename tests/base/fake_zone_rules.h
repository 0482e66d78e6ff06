/*
 * Answers zone lookups in tests from a map of names to offsets in seconds, without real zone data.
 * A known name yields a new zone whose offset is the same at every instant, and another name
 * throws unknownZone.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/zone_rules.h"

namespace orvane::astro::testing {

// Zone rules that know a few names, each a fixed offset, and count how often
// they are asked.
class FakeZoneRules : public base::ZoneRules {
 public:
  explicit FakeZoneRules(std::map<std::string, std::int32_t, std::less<>> offsets) : offsets_(std::move(offsets)) {}

  std::shared_ptr<const base::IanaZone> findZone(std::string_view name) const override {
    // Raised before the lookup, so failed calls count too; mutable because findZone is const.
    ++findCount;
    // std::less<> lets the map compare a string_view directly, without building a std::string.
    const auto it = offsets_.find(name);
    if (it == offsets_.end()) {
      throw base::ZoneRulesError(base::ZoneRulesError::Kind::unknownZone, std::string(name) + " unknown");
    }
    // The zone owns copies of name and offset, so it may outlive these rules.
    return std::make_shared<Zone>(it->first, it->second);
  }

  mutable int findCount = 0;

 private:
  class Zone : public base::IanaZone {
   public:
    Zone(std::string name, std::int32_t offset) : name_(std::move(name)), offset_(offset) {}
    std::string_view name() const override { return name_; }
    std::int32_t offsetSecondsAt(std::int64_t) const override { return offset_; }

   private:
    std::string name_;
    std::int32_t offset_;
  };

  std::map<std::string, std::int32_t, std::less<>> offsets_;
};

}  // namespace orvane::astro::testing
