/*
 * Turns the contacts of an eclipse at one place into an ordered list of labelled tiles, and works
 * out where a strip of them should first be scrolled. The two builders push tiles in time order,
 * so list order is the display order and nothing is sorted later. The offset calculation relies on
 * the emphasised flag that the builders set on greatest eclipse.
 */
#include "planning/eclipse_catalogue/core/eclipse_contact_tiles.h"

#include <algorithm>

namespace orvane::planning {
namespace {

// A missing contact adds no tile, so a partial solar eclipse without inner contacts gives three
// tiles and greatest moves to index 1.
void addTile(std::vector<ContactTileSpec>& tiles, const std::optional<EclipseContact>& contact,
             std::string_view key, const ContactLabelText& text, bool emphasised = false) {
  if (contact) tiles.push_back({emphasised, *contact, text(key)});
}

}  // namespace

std::vector<ContactTileSpec> solarEclipseContacts(const LocalSolarEclipseSummary& s, const ContactLabelText& text) {
  const bool annular = s.kind == astro::EclipseKind::Annular;
  std::vector<ContactTileSpec> tiles;
  addTile(tiles, s.firstContact, "eclipse_event_u1", text);
  addTile(tiles, s.secondContact, annular ? "eclipse_event_annular_begin" : "eclipse_event_u2", text);
  addTile(tiles, s.greatest, "eclipse_event_greatest", text, true);
  addTile(tiles, s.thirdContact, annular ? "eclipse_event_annular_end" : "eclipse_event_u3", text);
  addTile(tiles, s.fourthContact, "eclipse_event_u4", text);
  return tiles;
}

std::vector<ContactTileSpec> lunarEclipseContacts(const LunarLocalCircumstances& c, const ContactLabelText& text) {
  std::vector<ContactTileSpec> tiles;
  addTile(tiles, c.penumbralBegin, "eclipse_event_p1", text);
  addTile(tiles, c.partialBegin, "eclipse_event_u1", text);
  addTile(tiles, c.totalBegin, "eclipse_event_u2", text);
  addTile(tiles, c.greatest, "eclipse_event_greatest", text, true);
  addTile(tiles, c.totalEnd, "eclipse_event_u3", text);
  addTile(tiles, c.partialEnd, "eclipse_event_u4", text);
  addTile(tiles, c.penumbralEnd, "eclipse_event_p4", text);
  return tiles;
}

double contactScrollerInitialOffset(const std::vector<ContactTileSpec>& tiles, double tileWidth,
                                    double viewportWidth) {
  const auto emphasised = std::find_if(tiles.begin(), tiles.end(), [](const ContactTileSpec& t) { return t.emphasised; });
  const double index = emphasised != tiles.end() ? static_cast<double>(emphasised - tiles.begin())
                                                 : static_cast<double>(tiles.size() / 2);
  // The floor of 0 keeps the clamp bounds in order when the strip is narrower than the viewport.
  // With 7 tiles of width 100, index 3 and a viewport of 300, the limit is 400 and the offset 350
  // - 150 = 200.
  const double maxOffset = std::max(tileWidth * static_cast<double>(tiles.size()) - viewportWidth, 0.0);
  return std::clamp((index + 0.5) * tileWidth - viewportWidth / 2, 0.0, maxOffset);
}

}  // namespace orvane::planning
