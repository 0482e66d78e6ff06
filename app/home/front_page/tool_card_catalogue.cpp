/*
 * Holds the table of built-in tool cards and turns it into the entries that the front page, the
 * sharing code and the feature catalogue look up. The table is expanded once by makeEntry, then
 * filtered by release stage into visibleToolCards, and the id map, the id list and the pinned set
 * are all derived from that filtered list. These collections are function-local statics built on
 * first use in that order of dependence, and they stay fixed afterwards. Availability and page
 * factories are different: they are asked through callbacks at the time of use.
 */
#include "home/front_page/tool_card_catalogue.h"

#include <utility>

#include "common/context/ports.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/ui/card_unavailable_view.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::home {
namespace {

using Messages = common::AppLocalizations;

// One row of the catalogue table; the title is a cards message key.
struct CatalogueRow {
  // The id is the key for page factories, descriptions and stored layouts alike. Renaming one
  // makes mergeCardOrder drop it from an older stored order and add the card under its new id at
  // the end.
  const char* id;
  const char* icon;
  // Looked up through messageText when the title is shown, so the table itself holds no translated
  // text.
  const char* titleKey;
  // Decides in visibleToolCards whether the card exists at all for the lookups, and in
  // hasFrontPageStatus whether its stage allows the front page.
  ReleaseStage releaseStatus;
  SkillLevel audienceLevel;
};

// clang-format off
const CatalogueRow kCatalogueRows[] = {
    {"dayview", "today_outlined", "front_page_card_dayview", ReleaseStage::ready, SkillLevel::basic},
    {"sun_moon", "wb_twilight_outlined", "text_sun_moon", ReleaseStage::ready, SkillLevel::basic},
    {"milky_way", "nightlight_round", "text_milky_way", ReleaseStage::ready, SkillLevel::basic},
    {"milky_way_seeker", "grain", "title_milky_way_seeker", ReleaseStage::ready, SkillLevel::intermediate},
    {"planets", "public_rounded", "title_planets", ReleaseStage::ready, SkillLevel::basic},
    {"skyglow_dome", "gradient", "title_skyglow_dome", ReleaseStage::ready, SkillLevel::basic},
    {"cloud_sea", "filter_drama_outlined", "title_cloud_sea", ReleaseStage::ready, SkillLevel::advanced},
    {"firefall", "local_fire_department_outlined", "title_firefall", ReleaseStage::internal, SkillLevel::advanced},
    {"shoot_tonight", "dark_mode_outlined", "title_shoot_tonight", ReleaseStage::beta, SkillLevel::intermediate},
    {"cloud_profile", "area_chart_outlined", "title_cloud_profile", ReleaseStage::ready, SkillLevel::intermediate},
    {"sky_clarity", "visibility_outlined", "title_sky_clarity", ReleaseStage::beta, SkillLevel::intermediate},
    {"burning_clouds", "whatshot_outlined", "title_burning_clouds", ReleaseStage::beta, SkillLevel::intermediate},
    {"horizon_bodies", "wb_twilight", "title_horizon_bodies", ReleaseStage::ready, SkillLevel::intermediate},
    {"sun_moon_visible", "visibility_outlined", "title_sun_moon_visible", ReleaseStage::beta, SkillLevel::intermediate},
    {"weather", "table_chart_outlined", "title_weather", ReleaseStage::ready, SkillLevel::advanced},
    {"weather_range", "manage_search_outlined", "title_weather_range", ReleaseStage::ready, SkillLevel::advanced},
    {"live_sun", "wb_sunny", "title_live_sun", ReleaseStage::ready, SkillLevel::basic},
    {"history_flare", "ssid_chart", "front_page_card_history_flare", ReleaseStage::ready, SkillLevel::basic},
    {"solar_wind", "air", "title_solar_wind", ReleaseStage::ready, SkillLevel::advanced},
    {"kp_forecast", "stacked_bar_chart", "front_page_card_kp_forecast", ReleaseStage::ready, SkillLevel::basic},
    {"kp_long_term", "calendar_month", "front_page_card_kp_long_term", ReleaseStage::ready, SkillLevel::intermediate},
    {"dst_index", "show_chart", "title_dst_index", ReleaseStage::ready, SkillLevel::advanced},
    {"hp30_nowcast", "bolt", "title_hp30_nowcast", ReleaseStage::ready, SkillLevel::advanced},
    {"noaa_scales", "speed", "title_noaa_scales", ReleaseStage::ready, SkillLevel::basic},
    {"swpc_alerts", "campaign", "title_swpc_alerts", ReleaseStage::ready, SkillLevel::basic},
    {"sw_model_animation", "public", "title_swpc_model_animation", ReleaseStage::ready, SkillLevel::advanced},
    {"sw_forecast", "public", "title_sw_forecast", ReleaseStage::ready, SkillLevel::advanced},
    {"huxt_forecast", "air", "title_huxt", ReleaseStage::ready, SkillLevel::advanced},
    {"aurora", "ac_unit", "title_aurora", ReleaseStage::ready, SkillLevel::basic},
    {"tides", "waves", "title_tides", ReleaseStage::ready, SkillLevel::basic},
    {"noaa_tides", "water", "title_noaa_tides", ReleaseStage::ready, SkillLevel::basic},
    {"tide_search", "tune", "title_tide_search", ReleaseStage::ready, SkillLevel::advanced},
    {"comets", "auto_awesome", "title_comets", ReleaseStage::ready, SkillLevel::advanced},
    {"deep_sky_catalog", "blur_on_rounded", "title_deep_sky_catalog", ReleaseStage::ready, SkillLevel::intermediate},
    {"asteroid_catalog", "scatter_plot", "title_asteroid_catalog", ReleaseStage::ready, SkillLevel::intermediate},
    {"night_deep_sky", "dark_mode", "title_night_deep_sky", ReleaseStage::ready, SkillLevel::intermediate},
    {"eclipse", "brightness_3", "title_eclipse", ReleaseStage::ready, SkillLevel::basic},
    {"moon_exposure", "brightness_2_outlined", "lunar_exposure_title", ReleaseStage::beta, SkillLevel::intermediate},
    {"meteor_showers", "bedtime", "title_meteors", ReleaseStage::ready, SkillLevel::basic},
    {"station_now", "satellite_alt", "title_station_now", ReleaseStage::ready, SkillLevel::basic},
    {"station_passes", "satellite_alt", "title_station_passes", ReleaseStage::ready, SkillLevel::basic},
    {"station_transits", "radio_button_checked", "title_station_transits", ReleaseStage::ready, SkillLevel::advanced},
    {"rocket_launches", "rocket_launch", "title_rocket_launches", ReleaseStage::ready, SkillLevel::basic},
    {"airplane_transit", "flight", "title_airplane_transit", ReleaseStage::ready, SkillLevel::advanced},
    {"active_alerts", "warning_amber", "title_active_alerts", ReleaseStage::ready, SkillLevel::basic},
    {"dof_calculator", "camera_rounded", "title_dof_calculator", ReleaseStage::ready, SkillLevel::basic},
    {"nd_calculator", "filter_b_and_w_outlined", "title_nd_calculator", ReleaseStage::ready, SkillLevel::basic},
    {"exposure_calculator", "exposure_outlined", "title_exposure_calculator", ReleaseStage::ready, SkillLevel::intermediate},
    {"exif_tool", "photo_library_outlined", "title_exif_tool", ReleaseStage::ready, SkillLevel::basic},
    {"focal_length_calculator", "straighten_outlined", "text_focal_length", ReleaseStage::alpha, SkillLevel::basic},
    {"panorama_calculator", "panorama_horizontal_outlined", "title_panorama_calculator", ReleaseStage::ready, SkillLevel::intermediate},
    {"timelapse_calculator", "timelapse_outlined", "title_timelapse_calculator", ReleaseStage::ready, SkillLevel::intermediate},
    {"sequence_calculator", "timeline_outlined", "title_sequence_calculator", ReleaseStage::ready, SkillLevel::advanced},
    {"multi_day_ephemeris", "calendar_month_outlined", "title_multi_day_sequence", ReleaseStage::beta, SkillLevel::advanced},
    {"hyperlapse_calculator", "route_outlined", "hl_title", ReleaseStage::beta, SkillLevel::advanced},
    {"focus_stack_calculator", "layers_outlined", "title_focus_stack_calculator", ReleaseStage::ready, SkillLevel::advanced},
    {"star_trail_calculator", "auto_awesome_outlined", "title_star_trail_calculator", ReleaseStage::ready, SkillLevel::basic},
    {"polar_alignment", "explore", "title_polar_alignment", ReleaseStage::ready, SkillLevel::intermediate},
    {"light_meter_calculator", "wb_sunny", "title_light_meter", ReleaseStage::ready, SkillLevel::basic},
    {"portrait_light", "person_outline", "title_portrait_light", ReleaseStage::alpha, SkillLevel::basic},
};
// clang-format on

// The one-line descriptions of the sky, space, tide and landscape feature
// cards, by card id.
const std::map<std::string, std::string, std::less<>> kFeatureDescriptionKeys = {
    {"dayview", "front_page_card_dayview_desc"},
    {"sun_moon", "front_page_card_sun_moon_desc"},
    {"milky_way", "front_page_card_milky_way_desc"},
    {"active_alerts", "front_page_card_active_alerts_desc"},
    {"kp_forecast", "front_page_card_kp_forecast_desc"},
    {"kp_long_term", "front_page_card_kp_long_term_desc"},
    {"airplane_transit", "front_page_card_airplane_transit_desc"},
    {"rocket_launches", "front_page_card_rocket_launches_desc"},
    {"station_transits", "front_page_card_station_transits_desc"},
    {"station_passes", "front_page_card_station_passes_desc"},
    {"station_now", "front_page_card_station_now_desc"},
    {"meteor_showers", "front_page_card_meteors_desc"},
    {"comets", "front_page_card_comets_desc"},
    {"tide_search", "front_page_card_tide_search_desc"},
    {"noaa_tides", "front_page_card_noaa_tides_desc"},
    {"tides", "front_page_card_tides_desc"},
    {"huxt_forecast", "front_page_card_huxt_desc"},
    {"sw_forecast", "front_page_card_sw_forecast_desc"},
    {"sw_model_animation", "front_page_card_swpc_model_animation_desc"},
    {"asteroid_catalog", "front_page_card_asteroid_catalog_desc"},
    {"firefall", "front_page_card_firefall_desc"},
    {"cloud_sea", "front_page_card_cloud_sea_desc"},
    {"skyglow_dome", "front_page_card_skyglow_dome_desc"},
    {"milky_way_seeker", "front_page_card_milky_way_seeker_desc"},
    {"eclipse", "front_page_card_eclipses_desc"},
    {"moon_exposure", "front_page_card_moon_exposure_desc"},
    {"deep_sky_catalog", "front_page_card_deep_sky_catalog_desc"},
    {"weather_range", "front_page_card_weather_range_desc"},
    {"weather", "front_page_card_weather_desc"},
    {"sun_moon_visible", "front_page_card_sun_moon_visible_desc"},
    {"horizon_bodies", "front_page_card_horizon_bodies_desc"},
    {"burning_clouds", "front_page_card_burning_clouds_desc"},
    {"sky_clarity", "front_page_card_sky_clarity_desc"},
    {"cloud_profile", "front_page_card_cloud_profile_desc"},
    {"shoot_tonight", "front_page_card_shoot_tonight_desc"},
    {"aurora", "front_page_card_aurora_desc"},
    {"solar_wind", "front_page_card_solar_wind_desc"},
    {"dst_index", "front_page_card_dst_index_desc"},
    {"hp30_nowcast", "front_page_card_hp30_nowcast_desc"},
    {"noaa_scales", "front_page_card_noaa_scales_desc"},
    {"swpc_alerts", "front_page_card_swpc_alerts_desc"},
};

// The one-line descriptions of the photo tools, by card id.
using CardTexts = l10n::cards::Messages;
// The values are pointers to generated message getters, so a getter that is renamed or removed
// stops the build, where a wrong string key in the other table would still compile. std::less<>
// lets both tables be searched without making a std::string.
const std::map<std::string, std::string (CardTexts::*)() const, std::less<>> kPhotoToolDescriptions = {
    {"dof_calculator", &CardTexts::frontPageCardDofCalculatorDesc},
    {"exif_tool", &CardTexts::frontPageCardExifToolDesc},
    {"exposure_calculator", &CardTexts::frontPageCardExposureCalculatorDesc},
    {"focal_length_calculator", &CardTexts::frontPageCardFocalLengthCalculatorDesc},
    {"focus_stack_calculator", &CardTexts::frontPageCardFocusStackCalculatorDesc},
    {"hyperlapse_calculator", &CardTexts::hlDesc},
};

// The returned function owns its key and looks it up on each call in the messages it is given, so
// one static entry serves every language.
std::function<std::string(const Messages&)> messageText(std::string key) {
  return [key = std::move(key)](const Messages& messages) { return messages.message(key); };
}

// Has the same signature as messageText but ignores the messages, for text that does not follow
// the language.
std::function<std::string(const Messages&)> fixedText(std::string text) {
  return [text = std::move(text)](const Messages&) { return text; };
}

// A sky card built by the panel factory start-up installed for `adapter`.
std::function<QWidget*()> adapterPage(CardPanelFactory& (*factory)(), QString adapter) {
  // The captured function pointer is called when the page opens, not here. The catalogue can thus
  // be built before start-up has installed the panel factory, and a factory installed later is
  // picked up at the next opening.
  return [factory, adapter] {
    const CardPanelFactory& build = factory();
    return build ? build() : missingCardAdapterView(adapter);
  };
}

// Fills the entry with defaults first and then overrides single fields by id, so the order of the
// steps counts: a later assignment to the same field wins. It reads the two description tables,
// which are initialised at program start, so the catalogue must not be requested from the
// initialiser of a global in another source file.
ToolCardEntry makeEntry(const CatalogueRow& row) {
  ToolCardEntry entry{
      .id = row.id,
      .page =
          [id = std::string(row.id)] {
            // The reference is fetched anew on each opening, so the card changes from the
            // unavailable view to its real page as soon as the feature has installed a builder
            // under this id.
            const CardPanelFactory& build = featureCardPageFactory(id);
            return build ? build() : cardUnavailableView();
          },
      .icon = row.icon,
      .title = messageText(row.titleKey),
      .subtitle = {},
      .releaseStatus = row.releaseStatus,
      .audienceLevel = row.audienceLevel,
      .isAvailable = [] { return true; },
      .pinned = false,
  };
  // A std::string is needed for the comparisons below; comparing row.id itself with a literal
  // would compare addresses instead of text.
  const std::string id = row.id;
  // These two ids alone make up pinnedCardIds(), on which defaultCardSets relies to keep an empty
  // home set. milky_way gets a panel adapter below as well but is not pinned.
  if (id == "dayview" || id == "sun_moon") entry.pinned = true;
  if (id == "dayview") entry.page = adapterPage(&dayViewPanelFactory, QStringLiteral("dayview"));
  if (id == "sun_moon") entry.page = adapterPage(&sunMoonPanelFactory, QStringLiteral("sunMoon"));
  if (id == "milky_way") entry.page = adapterPage(&milkyWayPanelFactory, QStringLiteral("milkyWay"));
  // The descriptions of the tools defined with the catalogue; the other
  // features bring theirs with their pages.
  if (id == "light_meter_calculator" || id == "polar_alignment" || id == "star_trail_calculator" ||
      id == "live_sun" || id == "history_flare" || id == "panorama_calculator" || id == "nd_calculator" ||
      id == "timelapse_calculator" || id == "planets" || id == "sequence_calculator") {
    // The message key is put together from the id, so planets gives front_page_card_planets_desc.
    // The light meter is the exception: its key is front_page_card_light_meter_desc, without the
    // _calculator ending of the id.
    const std::string stem = id == "light_meter_calculator" ? "light_meter" : id;
    entry.subtitle = messageText("front_page_card_" + stem + "_desc");
  }
  // An id found neither here nor in the other steps, such as night_deep_sky, keeps the empty
  // subtitle set above, so code that reads a subtitle has to allow for an empty one.
  if (const auto found = kFeatureDescriptionKeys.find(id); found != kFeatureDescriptionKeys.end()) {
    entry.subtitle = messageText(found->second);
  }
  if (const auto found = kPhotoToolDescriptions.find(id); found != kPhotoToolDescriptions.end()) {
    // The getter pointer is copied into the callback and applied to a CardTexts built from the
    // messages of that call, so the description follows the language like the keyed ones do.
    entry.subtitle = [text = found->second](const Messages& messages) { return (CardTexts(messages).*text)(); };
  }
  if (id == "multi_day_ephemeris") entry.subtitle = messageText("md_desc");
  // Photo metadata jumps to the map, so it needs the location service.
  if (id == "exif_tool") entry.isAvailable = [] { return common::locationServiceHooksPort.filled(); };
  if (id == "portrait_light") {
    // The portrait guide speaks Chinese in every language.
    entry.title = fixedText("人像光位向导");
    // Like the title, this takes the place of a text that would be looked up by key, so
    // translations have no effect on this card.
    entry.subtitle = fixedText("实时太阳位置 · 运镜与构图建议");
  }
  return entry;
}

}  // namespace

// The full list, including stages that are not visible; the lookups below do not use it directly.
// Its order is the row order of the table, which carries through to allToolCardIds and so decides
// where mergeCardOrder adds cards that a stored order lacks.
const std::vector<ToolCardEntry>& toolCardCatalogue() {
  static const std::vector<ToolCardEntry> catalogue = [] {
    std::vector<ToolCardEntry> entries;
    for (const CatalogueRow& row : kCatalogueRows) entries.push_back(makeEntry(row));
    return entries;
  }();
  return catalogue;
}

// Holds copies of the catalogue entries, so a visible card exists as two objects. findToolCard
// hands out pointers into this list, which is why cards should be compared by id and not by
// address.
const std::vector<ToolCardEntry>& visibleToolCards() {
  static const std::vector<ToolCardEntry> visible = [] {
    std::vector<ToolCardEntry> entries;
    for (const ToolCardEntry& entry : toolCardCatalogue()) {
      // The stages are compared by their numeric values, so the order in which ReleaseStage
      // declares them decides what is visible. A new stage has to be placed with this comparison
      // in mind.
      if (static_cast<int>(entry.releaseStatus) <= static_cast<int>(kHighestVisibleReleaseStatus)) {
        entries.push_back(entry);
      }
    }
    return entries;
  }();
  return visible;
}

const std::map<std::string, const ToolCardEntry*, std::less<>>& toolCardsById() {
  static const auto byId = [] {
    std::map<std::string, const ToolCardEntry*, std::less<>> map;
    // Storing addresses works because visibleToolCards() is complete before the loop starts and
    // never grows afterwards. If two rows had the same id, the later one would win here while
    // allToolCardIds would list the id twice.
    for (const ToolCardEntry& entry : visibleToolCards()) map[entry.id] = &entry;
    return map;
  }();
  return byId;
}

// Keeps catalogue order, unlike the map and the set, which sort by id. Code that lays cards out
// has to start from this list.
const std::vector<std::string>& allToolCardIds() {
  static const auto ids = [] {
    std::vector<std::string> list;
    for (const ToolCardEntry& entry : visibleToolCards()) list.push_back(entry.id);
    return list;
  }();
  return ids;
}

// Built from the visible cards, so a pinned card whose stage is hidden would not appear here.
const std::set<std::string, std::less<>>& pinnedCardIds() {
  static const auto ids = [] {
    std::set<std::string, std::less<>> set;
    for (const ToolCardEntry& entry : visibleToolCards()) {
      if (entry.pinned) set.insert(entry.id);
    }
    return set;
  }();
  return ids;
}

// A hidden card is reported as nullptr just like an unknown id. A returned pointer stays valid
// until the statics are destroyed at program exit, so callbacks may keep it.
const ToolCardEntry* findToolCard(std::string_view id) {
  const auto& byId = toolCardsById();
  // The map's std::less<> comparison accepts the string_view directly, with no temporary
  // std::string.
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

// This accessor and the two after it dereference the result without a test, so their ids must
// remain in the table with a visible stage. Removing or renaming one of those rows means changing
// the accessor as well.
const ToolCardEntry& starTrailCalculatorEntry() { return *findToolCard("star_trail_calculator"); }
const ToolCardEntry& timelapseCalculatorEntry() { return *findToolCard("timelapse_calculator"); }
const ToolCardEntry& planetsEntry() { return *findToolCard("planets"); }

// True for visible cards only, so mergeCardOrder also drops stored ids whose card exists in the
// table but is hidden by its stage.
bool isCatalogueCard(std::string_view id) { return findToolCard(id) != nullptr; }

// Stricter than visibility: even where alpha and internal cards are visible, they are refused
// here. A visible beta card such as moon_exposure passes, while portrait_light as alpha and
// firefall as internal do not. An id that is unknown or hidden gives false too.
bool hasFrontPageStatus(std::string_view id) {
  const ToolCardEntry* entry = findToolCard(id);
  return entry != nullptr && entry->releaseStatus != ReleaseStage::alpha &&
         entry->releaseStatus != ReleaseStage::internal;
}

// Looks at the card's fixed pinned flag, not at whether the card is usable now; defaultCardSets
// checks that separately with isUsableCard.
bool isPinnedCard(std::string_view id) { return pinnedCardIds().contains(id); }

}  // namespace orvane::home
