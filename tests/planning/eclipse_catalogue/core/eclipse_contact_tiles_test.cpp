/*
 * Checks which tiles are built for a solar or lunar eclipse, their order, the one that is
 * emphasised, and where a row of tiles starts scrolled. The builders at the top make synthetic
 * circumstances whose contacts lie whole minutes apart, so no astronomy runs and expected times
 * are small minute numbers. The tile tests pass these through the tile functions, then reduce the
 * result to labels and flags so that whole lists are compared. The scroller test makes its own
 * bare tiles, since only their count and emphasis vary there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_contact_tiles.h"

namespace orvane::planning {
namespace {

using astro::EclipseKind;
using base::ZonedDateTime;

EclipseContact at(int minute, double altitude = 10.0) {
  return {ZonedDateTime::utc(2026, 8, 12, 18, minute), altitude};
}

// The key itself stands for the message, so the tests see which key was used.
std::string key(std::string_view k) { return std::string(k); }

std::vector<std::string> labels(const std::vector<ContactTileSpec>& tiles) {
  std::vector<std::string> out;
  for (const ContactTileSpec& t : tiles) out.push_back(t.label);
  return out;
}

// Comparing the full list of flags catches a second emphasised tile as well as a missing one.
std::vector<bool> emphasis(const std::vector<ContactTileSpec>& tiles) {
  std::vector<bool> out;
  for (const ContactTileSpec& t : tiles) out.push_back(t.emphasised);
  return out;
}

// The initialiser is positional, so it depends on the field order of the struct. Outer contacts
// and greatest sit at minutes 0, 2 and 4, leaving 1 and 3 free for the inner contacts.
LocalSolarEclipseSummary solar(EclipseKind kind, bool central) {
  LocalSolarEclipseSummary s{kind, 0.9, 0.95, std::nullopt, at(0), std::nullopt, at(2), std::nullopt, at(4), true};
  if (central) {
    s.centralDepth = 0.5;
    s.secondContact = at(1);
    s.thirdContact = at(3);
  }
  return s;
}

// Greatest stays at minute 3 for each kind. The kind itself is not stored, so the tile function
// can tell the kinds apart only by which optional contacts are set.
LunarLocalCircumstances lunar(EclipseKind kind) {
  LunarLocalCircumstances c{1.0,  1.2,          1.9,          at(0), std::nullopt, std::nullopt,
                            at(3), std::nullopt, std::nullopt, at(6), true};
  if (kind != EclipseKind::Penumbral) {
    c.partialBegin = at(1);
    c.partialEnd = at(5);
  }
  // A total eclipse has passed the test above too, so it gets all seven contacts, at minutes 0 to
  // 6.
  if (kind == EclipseKind::Total) {
    c.totalBegin = at(2);
    c.totalEnd = at(4);
  }
  return c;
}

TEST(EclipseContactTiles, SolarTilesFollowThePlaceAndTheLocalKind) {
  struct Case {
    const char* name;
    LocalSolarEclipseSummary summary;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases{
      {"total inside the path",
       solar(EclipseKind::Total, true),
       {"eclipse_event_u1", "eclipse_event_u2", "eclipse_event_greatest", "eclipse_event_u3", "eclipse_event_u4"}},
      {"annular inside the path",
       solar(EclipseKind::Annular, true),
       {"eclipse_event_u1", "eclipse_event_annular_begin", "eclipse_event_greatest", "eclipse_event_annular_end",
        "eclipse_event_u4"}},
      {"partial", solar(EclipseKind::Partial, false), {"eclipse_event_u1", "eclipse_event_greatest", "eclipse_event_u4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ContactTileSpec> tiles = solarEclipseContacts(c.summary, key);
    EXPECT_EQ(labels(tiles), c.labels);
    for (std::size_t i = 1; i < tiles.size(); ++i)
      EXPECT_LT(tiles[i - 1].contact.time.millisecondsSinceEpoch(), tiles[i].contact.time.millisecondsSinceEpoch());
    std::vector<bool> expected(tiles.size(), false);
    // Contacts lie in pairs around greatest, so it is the middle tile: index 2 of 5, or 1 of 3.
    expected[tiles.size() / 2] = true;
    EXPECT_EQ(emphasis(tiles), expected);
  }
  // The greatest tile carries the summary's greatest contact, altitude included.
  LocalSolarEclipseSummary low = solar(EclipseKind::Partial, false);
  // A Sun below the horizon must keep its negative altitude. -3.25 is exact in binary, so plain
  // equality works.
  low.greatest.altitude = -3.25;
  EXPECT_EQ(solarEclipseContacts(low, key)[1].contact.altitude, -3.25);
}

TEST(EclipseContactTiles, LunarTilesFollowTheKind) {
  struct Case {
    EclipseKind kind;
    std::vector<std::string> labels;
    std::size_t greatest;
  };
  const std::vector<Case> cases{
      {EclipseKind::Total,
       {"eclipse_event_p1", "eclipse_event_u1", "eclipse_event_u2", "eclipse_event_greatest", "eclipse_event_u3",
        "eclipse_event_u4", "eclipse_event_p4"},
       3},
      {EclipseKind::Partial,
       {"eclipse_event_p1", "eclipse_event_u1", "eclipse_event_greatest", "eclipse_event_u4", "eclipse_event_p4"},
       2},
      {EclipseKind::Penumbral, {"eclipse_event_p1", "eclipse_event_greatest", "eclipse_event_p4"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::vector<ContactTileSpec> tiles = lunarEclipseContacts(lunar(c.kind), key);
    EXPECT_EQ(labels(tiles), c.labels);
    std::vector<bool> expected(tiles.size(), false);
    expected[c.greatest] = true;
    EXPECT_EQ(emphasis(tiles), expected);
    // Ties the emphasised tile to the greatest contact's time, not just to its label.
    EXPECT_EQ(tiles[c.greatest].contact.time, at(3).time);
  }
}

TEST(EclipseContactTiles, ScrollerStartsWithTheEmphasisedTileCentred) {
  const auto tiles = [](std::size_t count, std::optional<std::size_t> emphasised) {
    std::vector<ContactTileSpec> out;
    // An empty optional equals no index, so nullopt leaves each tile plain.
    for (std::size_t i = 0; i < count; ++i) out.push_back({emphasised == i, at(static_cast<int>(i)), ""});
    return out;
  };
  struct Case {
    const char* name;
    std::vector<ContactTileSpec> tiles;
    double tileWidth;
    double viewportWidth;
    double offset;
  };
  // The offset puts the tile's centre at mid-viewport, kept within the scroll range. Fourth of
  // seven: 350 - 150 = 200. The last would give 650 - 150 = 500, but the range ends at 700 - 300 =
  // 400; the first would give -100 and stops at 0. With six tiles and no emphasis, index 3 is the
  // middle, again 200.
  const std::vector<Case> cases{
      {"fourth of seven centred", tiles(7, 3), 100, 300, 200},
      {"emphasised first", tiles(7, 0), 100, 300, 0},
      {"emphasised last stops at the end", tiles(7, 6), 100, 300, 400},
      {"no emphasis centres the middle", tiles(6, std::nullopt), 100, 300, 200},
      {"narrower than the viewport", tiles(3, 1), 80, 300, 0},
      {"no tiles", tiles(0, std::nullopt), 100, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(contactScrollerInitialOffset(c.tiles, c.tileWidth, c.viewportWidth), c.offset);
  }
}

}  // namespace
}  // namespace orvane::planning
