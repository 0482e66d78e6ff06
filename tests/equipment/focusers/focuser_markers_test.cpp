/*
 * Checks how the stored marker text becomes the shared marker list. parseFocuserMarkers turns text
 * into markers and answers unusable text with an empty list instead of an error.
 * ensureFocuserMarkersLoaded reads the preferences once, and loadFocuserMarkers reads them on
 * demand; both publish through the list that listeners watch.
 */
#include "equipment/focusers/focuser_markers.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::equipment {
namespace {

TEST(FocuserMarkers, StoredTextsAndWhatTheyGive) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
    std::vector<FocuserMarker> markers;
  };
  // Two kinds of bad input differ. An element that is no object, or has an empty or missing name
  // or no position, is dropped alone, so "Near" at 150 survives its six bad neighbours. A field
  // present with the wrong type empties the whole list, even when a good marker came before it.
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, {}},
      {"empty text", "", {}},
      {"empty array", "[]", {}},
      {"not JSON", "[{\"name\":", {}},
      {"not an array", "{\"name\":\"Moon\",\"position\":1}", {}},
      {"one marker", R"([{"name":"Moon","position":12000,"focuserId":"eaf-1"}])", {{"eaf-1", "Moon", 12000}}},
      {"no focuserId: empty id", R"([{"name":"Stars","position":9800}])", {{"", "Stars", 9800}}},
      {"null focuserId: empty id", R"([{"name":"Stars","position":9800,"focuserId":null}])", {{"", "Stars", 9800}}},
      {"bad elements dropped, the others kept",
       R"([{"name":"","position":1},{"name":"Far"},{"position":3},7,"x",null,{"name":"Near","position":150}])",
       {{"", "Near", 150}}},
      {"a fractional position is rounded", R"([{"name":"Half","position":10.6}])", {{"", "Half", 11}}},
      {"a name of the wrong type spoils the whole list",
       R"([{"name":"Near","position":150},{"name":5,"position":1}])", {}},
      {"a position of the wrong type spoils the whole list",
       R"([{"name":"Near","position":150},{"name":"Far","position":"1"}])", {}},
      {"a focuserId of the wrong type spoils the whole list",
       R"([{"name":"Near","position":150,"focuserId":3}])", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseFocuserMarkers(c.stored), c.markers) << c.what;
}

TEST(FocuserMarkers, LoadFillsTheSharedListAndNotifies) {
  // The store must be filled before the first ensure call. The list is shared by the process, so a
  // test that loaded it earlier would leave that call nothing to do and the count at 0.
  platform::Preferences::instance().setString("focuser_markers",
                                              R"([{"name":"Moon","position":12000,"focuserId":"eaf-1"}])");
  int notified = 0;
  const auto listening = focuserMarkers().addListener([&] { ++notified; });
  ensureFocuserMarkersLoaded();
  ASSERT_EQ(focuserMarkers().value().size(), 1u);
  EXPECT_EQ(focuserMarkers().value()[0].name, "Moon");
  EXPECT_EQ(notified, 1);
  // Later callers find the list loaded; nothing is read again.
  platform::Preferences::instance().setString("focuser_markers", "[]");
  ensureFocuserMarkersLoaded();
  EXPECT_EQ(focuserMarkers().value().size(), 1u);
  // An explicit load reads the store anew.
  loadFocuserMarkers();
  EXPECT_TRUE(focuserMarkers().value().empty());
  EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace orvane::equipment
