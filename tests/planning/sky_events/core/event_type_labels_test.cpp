#include "planning/sky_events/core/event_type_labels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvane::planning {
namespace {

// Reads a message as its key, counting the reads.
struct KeyReader {
  int reads = 0;
  MessageReader reader() {
    return [this](std::string_view key) {
      ++reads;
      return "<" + std::string(key) + ">";
    };
  }
};

constexpr int kLastMember = static_cast<int>(EventType::MilkyWayReverseAt80);

TEST(EventTypeLabels, NoneAndValuesBeyondTheEnumShowDashesWithoutReadingAMessage) {
  KeyReader messages;
  for (const auto type : {EventType::None, static_cast<EventType>(kLastMember + 1), static_cast<EventType>(-1)}) {
    EXPECT_EQ(eventTypeShortLabel(type, messages.reader()), "--");
    EXPECT_EQ(eventTypeLabel(type, messages.reader()), "--");
  }
  EXPECT_EQ(messages.reads, 0);
}

TEST(EventTypeLabels, EveryMemberButNoneHasBothNames) {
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
  EXPECT_EQ(eventTypeLabelKey(EventType::CivilSet), "event_civil_evening");
  // The numbered Milky-Way shapes each have a name of their own.
  std::set<std::string_view> keys;
  for (int i = static_cast<int>(EventType::MilkyWayArchAt10); i <= kLastMember; ++i) {
    EXPECT_TRUE(keys.insert(eventTypeLabelKey(static_cast<EventType>(i))).second);
  }
}

}  // namespace
}  // namespace orvane::planning
