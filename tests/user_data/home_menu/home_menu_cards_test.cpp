#include "user_data/home_menu/home_menu_cards.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "common/backend/ports.h"
#include "user_data/home_menu/ports.h"

namespace orvane::user_data {
namespace {

TEST(HomeMenuCards, TheEightCardsInMenuOrder) {
  std::vector<std::string> ids;
  for (const auto& entry : cardMenuEntries()) ids.push_back(entry.identifier);
  EXPECT_EQ(ids, (std::vector<std::string>{"cards.photo", "cards.exposure", "cards.sun_moon", "cards.star",
                                           "cards.tide", "cards.weather", "cards.aurora", "cards.measure"}));
  for (const auto& entry : cardMenuEntries()) {
    EXPECT_NE(entry.icon.empty(), entry.image.empty()) << entry.identifier << ": an icon or an image";
  }
  EXPECT_EQ(cardMenuEntries()[6].image, "images/label_aurora.png");
  EXPECT_TRUE(cardMenuEntries()[1].cardsCatalogue);
  EXPECT_FALSE(cardMenuEntries()[0].cardsCatalogue);
}

// Fills the ports for one test and puts back what was there.
class HomeMenuOpenersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCards = homeMenuCardsPort.exchange(HomeMenuCardsPort{
        .cardOpeners = {{"cards.star", [this](const QWidget*) { opened.push_back("star"); }}},
        .openModelReviewPage = [this](const QWidget*) { opened.push_back("model review"); }});
    savedUser = common::backendUserDataPort.exchange(common::BackendUserDataPort{
        .signedInUser = [this]() -> std::optional<common::SignedInUser> { return user; }});
  }
  void TearDown() override {
    homeMenuCardsPort.exchange(savedCards);
    common::backendUserDataPort.exchange(savedUser);
  }
  const HomeMenuCardEntry& entry(const std::string& id) {
    static const std::vector<HomeMenuCardEntry> entries = cardMenuEntries();
    for (const auto& e : entries) {
      if (e.identifier == id) return e;
    }
    throw std::out_of_range(id);
  }

  std::optional<HomeMenuCardsPort> savedCards;
  std::optional<common::BackendUserDataPort> savedUser;
  std::optional<common::SignedInUser> user;
  std::vector<std::string> opened;
  QWidget context;
};

TEST_F(HomeMenuOpenersTest, ACardOpensThroughItsOpener) {
  openCardMenuEntry(&context, entry("cards.star"));
  EXPECT_EQ(opened, std::vector<std::string>{"star"});
}

TEST_F(HomeMenuOpenersTest, TheModelReviewOpensOnlyForStaffAtTheTap) {
  openModelReview(&context);
  user = common::SignedInUser{.objectId = "u1", .sessionToken = "r:1", .level = 12};
  openModelReview(&context);
  EXPECT_TRUE(opened.empty());
  user->level = 31;
  openModelReview(&context);
  EXPECT_EQ(opened, std::vector<std::string>{"model review"});
}

}  // namespace
}  // namespace orvane::user_data
