/*
 * Finds a corridor's main aircraft type, counting it once and keeping the answer under a weak
 * pointer, which does not hold the corridor in memory.
 */
#include "aerospace/corridors/corridor_main_aircraft_type.h"

#include <map>

namespace orvane::aerospace {

CorridorAircraftType corridorMainAircraftType(const std::shared_ptr<const CorridorResult>& corridor) {
  // Keyed by the object (owner order); an entry goes once its corridor has.
  static std::map<std::weak_ptr<const CorridorResult>, CorridorAircraftType,
                  std::owner_less<std::weak_ptr<const CorridorResult>>>
      remembered;
  if (!corridor) return CorridorAircraftType::unknown;
  // Swept before the lookup, so the map holds only entries of living corridors.
  std::erase_if(remembered, [](const auto& entry) { return entry.first.expired(); });
  const auto found = remembered.find(corridor);
  if (found != remembered.end()) return found->second;
  const CorridorAircraftType type = countCorridorAircraftType(*corridor);
  remembered.emplace(corridor, type);
  return type;
}

}  // namespace orvane::aerospace
