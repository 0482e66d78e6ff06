/*
 * Covers the list of camera shortcuts: its JSON text form, loading it from the preferences, and
 * adding and removing entries. The store reads the stored list once, at the first
 * ensureCameraShortcutsLoaded or add, and then works on its copy in memory, writing changes back
 * and telling listeners. Entries are matched by camera with a small tolerance on the sizes, so the
 * same body is not kept twice.
 */
#include "planning/photo_calculators/camera/camera_shortcut_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using common::CameraSensor;
using platform::Preferences;

constexpr const char* kKey = "my_camera_shortcuts_v1";

// Bodies differ in name and megapixels only; maker and size are shared, so tests can vary one of
// those on its own.
CameraSensor body(int i) { return {"Body " + std::to_string(i), "Maker", 36, 24, 20.0 + i}; }

std::vector<std::string> names(const std::vector<CameraSensor>& list) {
  std::vector<std::string> result;
  for (const auto& entry : list) result.push_back(entry.name);
  return result;
}

class CameraShortcutStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store.resetForTesting(); }
  void TearDown() override { store.resetForTesting(); }
  CameraShortcutStore& store = CameraShortcutStore::instance();
};

TEST(CameraShortcutCodec, EncodesInKeyOrderAndParsesByTheReadRules) {
  EXPECT_EQ(encodeCameraShortcut({"A7 IV", "Sony", 35.9, 23.9, 33.0}),
            R"({"name":"A7 IV","maker":"Sony","width":35.9,"height":23.9,"megapixels":33.0})");
  EXPECT_EQ(encodeCameraShortcut({"", std::nullopt, 36, 24, std::nullopt}),
            R"({"name":"","maker":null,"width":36.0,"height":24.0,"megapixels":null})");
  // The sum is 0.30000000000000004, so the text must carry full double precision to come back
  // equal. The empty maker must also stay apart from a null one.
  const CameraSensor odd{"Odd \"quoted\" ü", "", -1.5, 0, 0.1 + 0.2};
  EXPECT_EQ(parseCameraShortcut(encodeCameraShortcut(odd)), odd) << "round trip, no range check";

  struct Case {
    const char* text;
    std::optional<CameraSensor> entry;
  };
  // Name, width and height are required and must have the right type, or the whole entry is
  // refused. Maker and megapixels are optional: a wrong type there, such as maker 7, only makes
  // the value unknown. Key order and extra keys do not matter, and a number too large for a
  // double, such as 1e999, refuses the entry.
  const Case cases[] = {
      {R"({"name":"X","width":36,"height":24})", CameraSensor{"X", std::nullopt, 36, 24, std::nullopt}},
      {R"({"name":"X","maker":7,"width":36,"height":24,"megapixels":"24"})",
       CameraSensor{"X", std::nullopt, 36, 24, std::nullopt}},
      {R"({"height":24,"width":23.5,"megapixels":24,"maker":"Nikon","name":"Z50","extra":[1]})",
       CameraSensor{"Z50", "Nikon", 23.5, 24, 24.0}},
      {R"({"name":null,"width":36,"height":24})", std::nullopt},
      {R"({"name":"X","width":"36","height":24})", std::nullopt},
      {R"({"name":"X","width":36})", std::nullopt},
      {R"({"name":"X","width":true,"height":24})", std::nullopt},
      {R"(["name","X"])", std::nullopt},
      {R"({"name":"X","width":36,"height":24)", std::nullopt},
      {"", std::nullopt},
      {R"({"name":"X","width":1e999,"height":24})", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseCameraShortcut(c.text), c.entry) << c.text;
}

TEST_F(CameraShortcutStoreTest, LoadSkipsDamagedAndRepeatedEntriesWithoutACap) {
  // 16 stored texts, of which one is unreadable and one repeats body 1, leave 14 entries.
  std::vector<std::string> stored{encodeCameraShortcut(body(1)), "not json", encodeCameraShortcut(body(2)),
                                  encodeCameraShortcut(body(1))};
  for (int i = 3; i <= 14; ++i) stored.push_back(encodeCameraShortcut(body(i)));
  Preferences::instance().setStringList(kKey, stored);
  int notified = 0;
  auto listening = store.cameraShortcuts().addListener([&] { ++notified; });

  store.ensureCameraShortcutsLoaded();
  ASSERT_EQ(store.list().size(), 14u) << "no cap on load";
  EXPECT_EQ(store.list()[0], body(1));
  EXPECT_EQ(store.list()[1], body(2)) << "the repeat of body 1 is dropped, the first one kept";
  // The load is published once as a whole, not entry by entry.
  EXPECT_EQ(notified, 1);
  // Emptying the stored list shows whether the second call reads it again.
  Preferences::instance().setStringList(kKey, {});
  store.ensureCameraShortcutsLoaded();
  EXPECT_EQ(store.list().size(), 14u) << "loaded once per run";

  // The new body would make 15 entries, so three are cut and the new one stays in front.
  store.addCameraShortcut(body(20));
  EXPECT_EQ(store.list().size(), 12u) << "an add cuts to 12";
  EXPECT_EQ(store.list().front(), body(20));
}

TEST_F(CameraShortcutStoreTest, AValueOfAnotherKindLeavesTheListEmptyUntilTheNextAdd) {
  Preferences::instance().setString(kKey, "[]");
  int notified = 0;
  auto listening = store.cameraShortcuts().addListener([&] { ++notified; });
  store.ensureCameraShortcutsLoaded();
  EXPECT_TRUE(store.list().empty());
  EXPECT_EQ(notified, 0) << "nothing is published";
  // The add replaces the string under the key with a proper list, so the store recovers from the
  // wrong kind by itself.
  store.addCameraShortcut(body(1));
  EXPECT_EQ(Preferences::instance().getStringList(kKey), std::vector<std::string>{encodeCameraShortcut(body(1))});
}

TEST_F(CameraShortcutStoreTest, AddMovesToTheFrontAndRemoveDropsEverySameCamera) {
  std::vector<std::vector<std::string>> heard;
  auto listening = store.cameraShortcuts().addListener([&] { heard.push_back(names(store.list())); });
  store.addCameraShortcut(body(1));  // loads the (empty) stored list first
  store.addCameraShortcut(body(2));
  store.addCameraShortcut(body(3));
  // The list is 3, 2, 1 at this point; adding body 1 again moves it to the front instead of
  // repeating it.
  store.addCameraShortcut(body(1));
  EXPECT_EQ(names(store.list()), (std::vector<std::string>{"Body 1", "Body 3", "Body 2"}));
  const auto heardBefore = heard.size();
  store.addCameraShortcut(body(1));
  EXPECT_EQ(heard.size(), heardBefore) << "already first: nothing published";

  CameraSensor nearlyBody3 = body(3);
  // The width becomes 36.00005, which is 5e-5 away from the stored one.
  nearlyBody3.widthMm += 5e-5;
  EXPECT_TRUE(store.containsCameraShortcut(nearlyBody3)) << "sizes within 1e-4 are the same camera";
  CameraSensor otherMaker = body(3);
  otherMaker.maker.reset();
  EXPECT_FALSE(store.containsCameraShortcut(otherMaker));
  // A missing maker is not a wildcard: this is another camera, so the removal finds nothing and
  // all three entries stay.
  store.removeCameraShortcut(otherMaker);
  EXPECT_EQ(store.list().size(), 3u);

  store.removeCameraShortcut(nearlyBody3);
  EXPECT_EQ(names(store.list()), (std::vector<std::string>{"Body 1", "Body 2"}));
  const auto stored = Preferences::instance().getStringList(kKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, (std::vector<std::string>{encodeCameraShortcut(body(1)), encodeCameraShortcut(body(2))}));

  // The reset forgets the list in memory but leaves the preference, so the next load stands for a
  // new run of the app.
  store.resetForTesting();
  store.ensureCameraShortcutsLoaded();
  EXPECT_EQ(names(store.list()), (std::vector<std::string>{"Body 1", "Body 2"})) << "survives a restart";
}

}  // namespace
}  // namespace orvane::planning
