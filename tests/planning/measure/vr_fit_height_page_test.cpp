/*
 * Checks that the card's title comes from the message catalogue it is given, and that each call to
 * the builder makes a separate page showing the notice that the tool is not available.
 */
#include "planning/measure/ui/vr_fit_height_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// One text for the title key, as a translation override gives it.
class OverriddenTitle final : public common::AppLocalizations {
 public:
  std::string_view messageNamespace() const override { return common::kCardsNamespace; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override {
    // Any other key throws, so the test also fails if the title is looked up under a different
    // key.
    return key == "title_vr_fit_height" ? "Skyline height" : throw std::out_of_range(std::string(key));
  }
  std::string formatMessage(std::string_view key, const common::MessageArguments&) const override {
    return message(key);
  }
};

TEST(VrFitHeightCard, TheTitleIsTheCatalogueTextOfItsKey) {
  EXPECT_EQ(vrFitHeightTitle(*root::lookupCardMessages(common::parseLocaleName("en"))), "Height by VR Fit");
  const std::string german = vrFitHeightTitle(*root::lookupCardMessages(common::parseLocaleName("de")));
  EXPECT_FALSE(german.empty());
  // A German text equal to the English one would mean that the lookup had fallen back to English.
  EXPECT_NE(german, "Height by VR Fit");
  EXPECT_EQ(vrFitHeightTitle(OverriddenTitle()), "Skyline height");
}

TEST(VrFitHeightCard, EachPageIsNewAndSaysTheToolIsNotAvailable) {
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  auto* first = buildVrFitHeightPage();
  auto* second = buildVrFitHeightPage();
  ASSERT_NE(first, second);
  // The builder takes no parent, so the pages join the window, and with it the texts provided
  // there, only now. From here on the window owns and deletes them.
  first->setParent(&window);
  second->setParent(&window);
  window.resize(420, 300);
  window.show();
  QCoreApplication::processEvents();
  for (QWidget* page : {first, second}) {
    auto* vrPage = dynamic_cast<VrFitHeightPage*>(page);
    ASSERT_NE(vrPage, nullptr);
    EXPECT_EQ(vrPage->objectName(), QStringLiteral("vrFitHeightPage"));
    EXPECT_EQ(vrPage->notice()->text(), QStringLiteral("This tool isn’t part of this version of Orvane yet."));
  }
}

}  // namespace
}  // namespace orvane::planning
