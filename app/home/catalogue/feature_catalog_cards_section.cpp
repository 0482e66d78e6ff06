/*
 * Builds the cards branch of the feature catalogue from two constant tables, one of topics and one
 * of tool cards. The tables are joined by id prefix, so a card's id alone decides the topic it
 * appears under. Icons, and for one card the visibility rule, come from a port that is asked while
 * the section is built; the visibility rules themselves run later, whenever the catalogue is
 * queried.
 */
#include "home/catalogue/feature_catalog_sections.h"

#include <array>

#include "common/backend/signed_in_user.h"
#include "home/catalogue/aurora_label_image.h"
#include "home/catalogue/ports.h"

namespace orvane::home {

namespace {

// One tool card on a topic page: its catalogue id and the key of the card it
// stands for, with the texts and search words of its entry.
struct CardRow {
  // Has to begin with a topic's id and a dot, or no topic picks the row up.
  std::string_view id;
  // May repeat: "history_flare" stands under both the sun and moon topic and the aurora topic,
  // with a different id each time.
  std::string_view cardKey;
  std::string_view labelKey;
  std::string_view descriptionKey;
  // Entries left out of a row's braces become empty views, so {"DOF"} holds "DOF" and one empty
  // string, and {} holds two.
  std::array<std::string_view, 2> keywords;  // empty ones are unused
};

// clang-format off
constexpr CardRow kCardRows[] = {
    {"cards.photo.dof", "dof_calculator", "title_dof_calculator", "front_page_card_dof_calculator_desc", {"DOF"}},
    {"cards.photo.focus_stack", "focus_stack_calculator", "title_focus_stack_calculator", "front_page_card_focus_stack_calculator_desc", {}},
    {"cards.photo.focal_length", "focal_length_calculator", "text_focal_length", "front_page_card_focal_length_calculator_desc", {}},
    {"cards.photo.panorama", "panorama_calculator", "title_panorama_calculator", "front_page_card_panorama_calculator_desc", {}},
    {"cards.photo.exif", "exif_tool", "title_exif_tool", "front_page_card_exif_tool_desc", {"EXIF", "GPS"}},
    {"cards.exposure.exposure", "exposure_calculator", "title_exposure_calculator", "front_page_card_exposure_calculator_desc", {"EV"}},
    {"cards.exposure.nd", "nd_calculator", "title_nd_calculator", "front_page_card_nd_calculator_desc", {}},
    {"cards.sun_moon.sun", "live_sun", "title_live_sun", "front_page_card_live_sun_desc", {"SDO"}},
    {"cards.sun_moon.history_flare", "history_flare", "front_page_card_history_flare", "front_page_card_history_flare_desc", {}},
    {"cards.sun_moon.moon", "live_moon", "title_live_moon", "front_page_card_live_moon_desc", {}},
    {"cards.star.star_trail", "star_trail_calculator", "title_star_trail_calculator", "front_page_card_star_trail_calculator_desc", {"NPF", "500"}},
    {"cards.star.polar", "polar_alignment", "title_polar_alignment", "front_page_card_polar_alignment_desc", {}},
    {"cards.star.skyglow", "skyglow_dome", "title_skyglow_dome", "front_page_card_skyglow_dome_desc", {}},
    {"cards.star.milky_way", "milky_way_seeker", "title_milky_way_seeker", "front_page_card_milky_way_seeker_desc", {}},
    {"cards.tide.model", "tides", "title_tides", "front_page_card_tides_desc", {}},
    {"cards.tide.station", "noaa_tides", "title_noaa_tides", "front_page_card_noaa_tides_desc", {"NOAA"}},
    {"cards.tide.search", "tide_search", "title_tide_search", "front_page_card_tide_search_desc", {}},
    {"cards.weather.range", "weather_range", "title_weather_range", "front_page_card_weather_range_desc", {}},
    {"cards.weather.cloud_profile", "cloud_profile", "title_cloud_profile", "front_page_card_cloud_profile_desc", {}},
    {"cards.weather.horizon_bodies", "horizon_bodies", "title_horizon_bodies", "front_page_card_horizon_bodies_desc", {}},
    {"cards.aurora.noaa_scales", "noaa_scales", "title_noaa_scales", "front_page_card_noaa_scales_desc", {"NOAA"}},
    {"cards.aurora.swpc_alerts", "swpc_alerts", "title_swpc_alerts", "front_page_card_swpc_alerts_desc", {"SWPC"}},
    {"cards.aurora.tonight", "aurora", "title_aurora", "front_page_card_aurora_desc", {"OVATION"}},
    {"cards.aurora.kp_forecast", "kp_forecast", "front_page_card_kp_forecast", "front_page_card_kp_forecast_desc", {"Kp"}},
    {"cards.aurora.solar_wind", "solar_wind", "title_solar_wind", "front_page_card_solar_wind_desc", {"Bz"}},
    {"cards.aurora.dst", "dst_index", "title_dst_index", "front_page_card_dst_index_desc", {"Dst"}},
    {"cards.aurora.hp30", "hp30_nowcast", "title_hp30_nowcast", "front_page_card_hp30_nowcast_desc", {"Hp30"}},
    {"cards.aurora.kp_long_term", "kp_long_term", "front_page_card_kp_long_term", "front_page_card_kp_long_term_desc", {"Kp"}},
    {"cards.aurora.sw_forecast", "sw_forecast", "title_sw_forecast", "front_page_card_sw_forecast_desc", {"WSA-Enlil"}},
    {"cards.aurora.huxt", "huxt_forecast", "title_huxt", "front_page_card_huxt_desc", {"HUXt"}},
    {"cards.aurora.history_flare", "history_flare", "front_page_card_history_flare", "front_page_card_history_flare_desc", {}},
    {"cards.aurora.model_animation", "sw_model_animation", "title_swpc_model_animation", "front_page_card_swpc_model_animation_desc", {"SWPC"}},
    {"cards.measure.angle", "angle_height", "title_angle_height", "front_page_card_angle_height_desc", {}},
    {"cards.measure.shadow", "shadow_height", "title_shadow_height", "front_page_card_shadow_height_desc", {}},
    {"cards.measure.reference", "reference_height", "title_reference_height", "front_page_card_reference_height_desc", {}},
    {"cards.measure.photo", "photo_height", "title_photo_height", "front_page_card_photo_height_desc", {}},
    {"cards.measure.two_station", "two_station_height", "title_two_station_height", "front_page_card_two_station_height_desc", {}},
    {"cards.measure.vr_fit", "vr_fit_height", "title_vr_fit_height", "front_page_card_vr_fit_height_desc", {}},
};
// clang-format on

struct TopicRow {
  std::string_view id;
  // A complete message rather than a key, because topic labels come from two message sources. The
  // descriptions all come from one, so a key is enough there.
  FeatureMessage label;
  std::string_view descriptionKey;
  std::optional<std::string_view> icon;  // none: the drawn aurora label
};

// The order here is the order of the topics in the section.
constexpr TopicRow kTopicRows[] = {
    {"cards.photo", vivizMessage("home_menu_tool_photo"), "fi_desc_cards_photo", "photo_camera_outlined"},
    {"cards.exposure", cardsMessage("text_exposure"), "fi_desc_cards_exposure", "exposure_outlined"},
    {"cards.sun_moon", cardsMessage("text_sun_moon"), "fi_desc_cards_sun_moon", "wb_twilight_outlined"},
    {"cards.star", vivizMessage("home_menu_tool_star"), "fi_desc_cards_star", "star_outline_rounded"},
    {"cards.tide", vivizMessage("home_menu_tool_tide"), "fi_desc_cards_tide", "waves_outlined"},
    {"cards.weather", cardsMessage("title_weather"), "fi_desc_cards_weather", "cloudy_snowing"},
    {"cards.aurora", cardsMessage("text_aurora"), "fi_desc_cards_aurora", std::nullopt},
    {"cards.measure", vivizMessage("home_menu_tool_measure"), "fi_desc_cards_measure", "straighten_outlined"},
};

// Turns a table row into a catalogue entry. The texts come from the row, so the entry exists even
// when the port knows no such card; it then just has no icon set here.
FeatureCatalogEntry toolCardEntry(const CardRow& row) {
  FeatureCatalogEntry entry{.id = std::string(row.id),
                            .label = cardsMessage(row.labelKey),
                            .description = cardsMessage(row.descriptionKey)};
  // Unused slots must not become keywords: an empty keyword would equal an empty query and give
  // the best score, 0.
  for (std::string_view keyword : row.keywords) {
    if (!keyword.empty()) entry.keywords.emplace_back(keyword);
  }

  const auto& findCard = featureCatalogToolCardsPort.get().toolCard;
  // Two things can be absent, the lookup function and the card itself, and both end as an empty
  // optional.
  const std::optional<FeatureToolCard> card = findCard ? findCard(row.cardKey) : std::nullopt;
  if (card) entry.icon = card->icon;
  if (row.cardKey == "vr_fit_height") {
    // The entry follows the card's own rule; without the card there is
    // nothing to offer.
    std::function<bool()> cardVisible = card ? card->isVisible : std::function<bool()>([] { return false; });
    // There are three outcomes. A card with a rule passes it on, a card without one leaves the
    // entry visible, and a missing card hides it through the constant false. The rule is captured
    // by value because the entry outlives this call.
    if (cardVisible) entry.visibleWhen = [cardVisible] { return std::optional<bool>(cardVisible()); };
  } else if (row.cardKey == "horizon_bodies") {
    // The user is checked at each query and not once at build time, so a change of user takes
    // effect although the catalogue is never rebuilt.
    entry.visibleWhen = [] { return std::optional<bool>(common::isStaffUser()); };
  }
  return entry;
}

}  // namespace

// Compares whole ids, so "cards.tide.model" gives "tides", while a topic id such as "cards.tide"
// gives none. The returned view points at constant table text and stays valid.
std::optional<std::string_view> featureToolCardKey(std::string_view id) {
  for (const CardRow& row : kCardRows) {
    if (row.id == id) return row.cardKey;
  }
  return std::nullopt;
}

// Goes through the topics in table order and gathers the cards of each. The ids nest as "cards",
// "cards.tide" and "cards.tide.model", which the search by id needs to find its way down.
FeatureCatalogEntry buildCardsSection() {
  std::vector<FeatureCatalogEntry> topics;
  for (const TopicRow& topic : kTopicRows) {
    FeatureCatalogEntry entry{.id = std::string(topic.id),
                              .label = topic.label,
                              .description = vivizMessage(topic.descriptionKey)};
    // A topic has either a named icon or a painter function, never both.
    if (topic.icon) {
      entry.icon = std::string(*topic.icon);
    } else {
      entry.iconBuilder = paintAuroraLabelImage;
    }
    // The closing dot stops a topic from claiming the cards of another whose name merely begins
    // the same way.
    const std::string prefix = entry.id + ".";
    // The whole card table is scanned for each topic, so rows need not be grouped, but their order
    // is kept: "cards.tide." collects model, station and search in that sequence.
    for (const CardRow& row : kCardRows) {
      if (row.id.starts_with(prefix)) entry.children.push_back(toolCardEntry(row));
    }
    topics.push_back(std::move(entry));
  }
  return {.id = "cards",
          .label = cardsMessage("text_cards"),
          .description = vivizMessage("fi_desc_section_cards"),
          .icon = "dashboard_outlined",
          .children = std::move(topics)};
}

}  // namespace orvane::home
