/*
 * Keeps the table of personas and resolves a persona name into the card ids to show. The two
 * aurora lists are split from one fixed list by the catalogue's audience level, while the others
 * are written out. personaCardIds looks up the name, filters through visibleCardIds and drops
 * repeats; groupCardIds builds on its result.
 */
#include "home/front_page/card_persona.h"

#include <set>

#include "home/front_page/card_set.h"
#include "home/front_page/tool_card_catalogue.h"

namespace orvane::home {
namespace {

const std::vector<std::string> kSpaceWeatherCardIds = {
    "noaa_scales",  "swpc_alerts", "aurora",      "kp_forecast",   "solar_wind",        "dst_index",
    "kp_long_term", "sw_forecast", "huxt_forecast", "history_flare", "sw_model_animation"};

}  // namespace

std::vector<std::string> auroraPersonaCardIds(bool basic) {
  std::vector<std::string> ids;
  for (const std::string& id : kSpaceWeatherCardIds) {
    const ToolCardEntry* entry = findToolCard(id);
    if (entry == nullptr) continue;
    // With basic false this takes each level other than basic, so an id found in the catalogue
    // lands in exactly one of the two lists.
    if ((entry->audienceLevel == SkillLevel::basic) == basic) ids.push_back(id);
  }
  return ids;
}

const std::vector<CardPersona>& cardPersonas() {
  // Built once, so the references and pointers handed out stay valid until the program ends.
  // "everything" has to stay last, because personaCardIds takes back() for an unknown name.
  static const std::vector<CardPersona> personas = {
      {"aurora_enthusiast", auroraPersonaCardIds(true)},
      {"aurora_chaser", auroraPersonaCardIds(false)},
      {"night_hunter",
       {"shoot_tonight", "sky_clarity", "milky_way", "skyglow_dome", "meteor_showers", "comets",
        "star_trail_calculator"}},
      {"sun_watcher", {"live_sun", "history_flare", "burning_clouds", "horizon_bodies", "sun_moon_visible"}},
      {"tide_tracker", {"tides", "noaa_tides", "tide_search", "burning_clouds"}},
      {"sky_tracker", {"station_now", "station_passes", "station_transits", "rocket_launches", "airplane_transit"}},
      {"weather_watcher",
       {"shoot_tonight", "sky_clarity", "burning_clouds", "horizon_bodies", "sun_moon_visible", "tides"}},
      {"travel_pro",
       {"cloud_sea", "horizon_bodies", "sun_moon_visible", "burning_clouds", "sky_clarity", "tides", "aurora"}},
      {"sun_moon_lover", {"sun_moon_visible", "horizon_bodies", "live_sun", "sky_clarity", "burning_clouds"}},
      {"photo_tools",
       {"portrait_light", "dof_calculator", "focus_stack_calculator", "exposure_calculator", "exif_tool",
        "nd_calculator", "focal_length_calculator", "panorama_calculator", "timelapse_calculator",
        "sequence_calculator"}},
      {"everything", {}},
  };
  return personas;
}

const CardPersona* findCardPersona(std::string_view name) {
  for (const CardPersona& persona : cardPersonas()) {
    if (persona.name == name) return &persona;
  }
  return nullptr;
}

std::vector<std::string> personaCardIds(std::string_view personaId) {
  const CardPersona* persona = findCardPersona(personaId);
  // An unknown name stands for everything, the last persona.
  if (persona == nullptr) persona = &cardPersonas().back();
  // The list stored for "everything" is empty, so its cards are read from the catalogue at this
  // point.
  const std::vector<std::string> ids =
      visibleCardIds(persona->name == "everything" ? allToolCardIds() : persona->cardIds);
  std::vector<std::string> unique;
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    // insert reports false for an id already seen, so the first position wins: tides, aurora,
    // tides becomes tides, aurora.
    if (seen.insert(id).second) unique.push_back(id);
  }
  return unique;
}

}  // namespace orvane::home
