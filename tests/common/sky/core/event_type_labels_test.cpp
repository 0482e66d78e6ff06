/*
 * Checks the tables that give each sky event its short and full names, row colour, icon and fixed
 * number. Names are found in two steps: the type gives a message key, and a MessageLookup turns
 * the key into text. The tests check the keys directly and use a counting lookup to see when a
 * message is really read. Types without a name show dashes, and types without a look of their own
 * share a neutral one.
 */
#include "common/sky/core/event_type_labels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <string>

namespace orvane::common::inline sky {
namespace {

// Reads a message as its key, counting the reads.
struct KeyReader {
  // Counts across every lookup made by reader(), since each lambda points back to this object. The
  // object must therefore outlive the lookups it hands out.
  int reads = 0;
  MessageLookup reader() {
    return [this](std::string_view key) {
      ++reads;
      // The brackets show that a label came through the lookup; a bare key returned by mistake
      // would not match.
      return "<" + std::string(key) + ">";
    };
  }
};

// None holds position 0 and is counted too, so the last member is one less than the count.
constexpr int kLastMember = astro::sky::kEventTypeCount - 1;

TEST(EventTypeLabels, NoneAndValuesBeyondTheEnumShowDashesWithoutReadingAMessage) {
  KeyReader messages;
  // Besides None, this takes the first value past the end and a negative one, so both bounds of
  // the range check are covered.
  for (const auto type : {EventType::None, static_cast<EventType>(kLastMember + 1), static_cast<EventType>(-1)}) {
    EXPECT_EQ(eventTypeShortLabel(type, messages.reader()), "--");
    EXPECT_EQ(eventTypeLabel(type, messages.reader()), "--");
  }
  // The six calls above read nothing: the dashes are fixed text and not a catalogue message.
  EXPECT_EQ(messages.reads, 0);
}

TEST(EventTypeLabels, EveryMemberButNoneHasBothNames) {
  // Starts at 1 to leave out None, and runs to the end of the enum so that a newly added member
  // without names fails here.
  for (int i = 1; i <= kLastMember; ++i) {
    const auto type = static_cast<EventType>(i);
    EXPECT_FALSE(eventTypeShortLabelKey(type).empty()) << eventTypeName(type);
    EXPECT_FALSE(eventTypeLabelKey(type).empty()) << eventTypeName(type);
  }
}

TEST(EventTypeLabels, ShortNamesAreSharedByTheEdgesOfOneBand) {
  struct Case {
    EventType a, b;
    std::string_view key;
  };
  // The first two rows pair different types that must share a key. The others repeat one type and
  // so only pin its key.
  const Case cases[] = {
      {EventType::CivilRise, EventType::BlueSet, "text_blue_hour"},
      {EventType::GoldenRise, EventType::EveningGolden, "event_golden_hour"},
      {EventType::Sunrise, EventType::Sunrise, "text_sunrise"},
      {EventType::AstronomicalSet, EventType::AstronomicalSet, "label_astronomical_evening"},
      {EventType::MilkyWayReverseArchAt30, EventType::MilkyWayReverseArchAt30, "label_milky_way_reverse_arch_at_30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eventTypeShortLabelKey(c.a), c.key);
    EXPECT_EQ(eventTypeShortLabelKey(c.b), c.key);
  }
  KeyReader messages;
  EXPECT_EQ(eventTypeShortLabel(EventType::MilkyWayAt70, messages.reader()), "<label_milky_way_at_70>");
}

TEST(EventTypeLabels, FullNamesTellMorningFromEvening) {
  EXPECT_EQ(eventTypeLabelKey(EventType::BlueRise), "event_blue_hour_morning");
  EXPECT_EQ(eventTypeLabelKey(EventType::BlueSet), "event_blue_hour_evening");
  EXPECT_EQ(eventTypeLabelKey(EventType::MorningGolden), eventTypeLabelKey(EventType::GoldenRise));
  // The full name keeps what the short one merges: CivilRise is shortened to the blue hour above,
  // while CivilSet is spelled out as civil evening.
  EXPECT_EQ(eventTypeLabelKey(EventType::CivilSet), "event_civil_evening");
  EXPECT_EQ(eventTypeLabelKey(EventType::MorningBlue), "event_blue_hour_morning");
  EXPECT_EQ(eventTypeLabelKey(EventType::EveningBlue), "event_blue_hour_evening");
  // The numbered Milky-Way shapes each have a name of their own.
  std::set<std::string_view> keys;
  // insert() reports false for a key already in the set, so two shapes with the same name fail.
  // The loop relies on the numbered shapes running from MilkyWayArchAt10 to the end of the enum.
  for (int i = static_cast<int>(EventType::MilkyWayArchAt10); i <= kLastMember; ++i) {
    EXPECT_TRUE(keys.insert(eventTypeLabelKey(static_cast<EventType>(i))).second);
  }
}

// Stored reminders and anchors hold a type by its position, so the positions
// are fixed.
TEST(EventTypeLabels, TypesKeepTheirStoredPositions) {
  // Not each member is listed, but an insertion in a gap still shows: a new member between Sunrise
  // and Moonset would push Moonset from 4 to 5 and shift those after it.
  const std::pair<EventType, int> cases[] = {
      {EventType::None, 0},
      {EventType::Sunrise, 1},
      {EventType::Moonset, 4},
      {EventType::CivilRise, 5},
      {EventType::AstronomicalSet, 10},
      {EventType::MorningBlue, 11},
      {EventType::EveningBlue, 12},
      {EventType::MorningGolden, 13},
      {EventType::BlueRise, 15},
      {EventType::GrayRise, 17},
      {EventType::GoldenSet, 20},
      {EventType::Noon, 21},
      {EventType::Midnight, 22},
      {EventType::MilkyWayCenterRise, 23},
      {EventType::MilkyWayArchAt10, 25},
      {EventType::MilkyWayAt60, 30},
      {EventType::MilkyWayReverseArchAt10, 33},
      {EventType::MilkyWayReverseAt80, 40},
      {EventType::MilkyWayVertical, 41},
  };
  for (const auto& [type, position] : cases) EXPECT_EQ(static_cast<int>(type), position) << eventTypeName(type);
}

TEST(EventTypeLabels, RowColoursAndIconsFollowTheKindOfEvent) {
  struct Case {
    EventType type;
    std::uint32_t colour;
    std::string_view icon;
  };
  // Colours are 0xAARRGGBB, all opaque. For the Sun and Moon, rising has the plain icon and
  // setting the outlined one. Noon and Midnight take the neutral colour but have icons of their
  // own; None falls back to both neutral values.
  const Case cases[] = {
      {EventType::Sunrise, 0xFFFFB71D, "wb_sunny"},
      {EventType::Sunset, 0xFFE67903, "wb_sunny_outlined"},
      {EventType::Moonrise, 0xFF7EBCFC, "nightlight"},
      {EventType::Moonset, 0xFF0071FC, "nightlight_outlined"},
      {EventType::NauticalSet, 0xFF5C6BC0, "wb_twilight"},
      {EventType::MorningBlue, 0xFF4A6DA7, "brightness_4"},
      {EventType::EveningGolden, 0xFFE0A020, "brightness_5"},
      // The edges of the bands are plain points of the day.
      {EventType::BlueRise, 0xFFEEEEEE, "circle_outlined"},
      {EventType::GoldenSet, 0xFFEEEEEE, "circle_outlined"},
      {EventType::Noon, 0xFFEEEEEE, "light_mode"},
      {EventType::Midnight, 0xFFEEEEEE, "dark_mode"},
      {EventType::MilkyWayVertical, 0xFFEEEEEE, "circle_outlined"},
      {EventType::None, 0xFFEEEEEE, "circle_outlined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eventTypeColour(c.type), c.colour) << eventTypeName(c.type);
    EXPECT_EQ(eventTypeIconName(c.type), c.icon) << eventTypeName(c.type);
  }
}

}  // namespace
}  // namespace orvane::common::sky
