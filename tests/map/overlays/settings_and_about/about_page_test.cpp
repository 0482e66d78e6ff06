/*
 * Covers the about page, its licence entry and the dialog on community translations. The page
 * tests provide messages for a locale on a window, build the page inside it and look up labels by
 * object name. The licence and dialog tests depend on process-wide state, a list of entries and a
 * port, which they reset or fill themselves.
 */
#include "map/overlays/settings_and_about/ui/about_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/settings_and_about/about_texts.h"
#include "map/overlays/settings_and_about/ports.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using testing::ScopedPortFill;

TEST(AboutTextsTest, TheTranslatorCreditBelongsToTheCommunityLanguagesOnly) {
  const struct {
    const char* locale;
    // A region does not change the result, as "ca_ES" and "ko_KR" show. Both codes for Hebrew,
    // "he" and the older "iw", are left out, as is an empty locale.
    bool community;
  } cases[] = {{"de", true},     {"ca_ES", true}, {"ko_KR", true}, {"nl", true}, {"ru_RU", true},
               {"en_US", false}, {"ja", false},   {"he", false},   {"iw", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isCommunityTranslatedLanguage(c.locale), c.community) << c.locale;
}

TEST(AboutTextsTest, TheArtworkLicenceIsRegisteredOncePerProcess) {
  // Clears what earlier tests may have registered, so the first call below really is the first;
  // the reset at the end does the same for later tests.
  resetLicenceEntriesForTesting();
  testing::LogCapture log;
  registerArtworkLicenceOnce();
  const std::size_t entries = extraLicenceEntries().size();
  registerArtworkLicenceOnce();
  // Compared with the count after the first call and not with a fixed number, so the check also
  // holds if that call added nothing.
  EXPECT_EQ(extraLicenceEntries().size(), entries);
  std::size_t attempts = 0;
  for (const std::string& line : log.lines()) attempts += line.find("[about]") != std::string::npos;
  EXPECT_LE(attempts, 1u) << "the second opening of the licences does not read the file again";
  resetLicenceEntriesForTesting();
}

class AboutPageTest : public ::testing::Test {
 protected:
  void open(const char* locale) {
    window.resize(480, 1400);
    window.setLocale(QLocale(QString::fromLatin1(locale)));
    // The messages must be on the window before the page is built, because the page is its child
    // and creates its labels from them.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    // The window owns the page as its Qt parent and deletes it.
    page = new AboutPage(&window);
    page->resize(window.size());
    window.show();
    QCoreApplication::processEvents();
  }
  QWidget window;
  AboutPage* page = nullptr;
};

TEST_F(AboutPageTest, EnglishShowsTheGuideWithoutTheTranslatorCredit) {
  open("en");
  // The label is not created at all, as opposed to being hidden.
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("aboutTranslatorCredit")), nullptr);
  QLabel* copyright = page->findChild<QLabel*>(QStringLiteral("aboutCopyright"));
  ASSERT_NE(copyright, nullptr);
  EXPECT_TRUE(copyright->text().startsWith(QStringLiteral("© 20"))) << copyright->text().toStdString();
  // A year formatted as a number in English would get a comma after its first digit.
  EXPECT_FALSE(copyright->text().contains(QStringLiteral(","))) << "the year is not grouped";
  window.grab().save(QStringLiteral("about_page_en.png"));
}

TEST_F(AboutPageTest, GermanCreditsTheTranslatorsInGerman) {
  open("de");
  QLabel* credit = page->findChild<QLabel*>(QStringLiteral("aboutTranslatorCredit"));
  ASSERT_NE(credit, nullptr);
  EXPECT_TRUE(credit->text().contains(QStringLiteral("Deutsch"))) << credit->text().toStdString();
}

TEST(CommunityTranslationAboutDialogTest, TheEngineDecidesTheTextAndTheCredit) {
  QWidget context;
  common::LocalizationScope::provide(&context, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  {
    // Built while the port names no provider, and destroyed before the port is filled.
    CommunityTranslationAboutDialog offline(&context);
    EXPECT_FALSE(offline.usesCloudProvider());
    // A blank line separates paragraphs, so this text has one and the cloud text below has more.
    EXPECT_FALSE(offline.findChild<QLabel*>(QStringLiteral("communityTranslationBody"))->text().contains("\n\n"));
  }
  ScopedPortFill<CommunityTranslationPort> fill(communityTranslationPort, [](CommunityTranslationPort& port) {
    port.providerName = [] { return std::string("google"); };
  });
  // Built on the same parent with the same messages, so the provider name in the port is what
  // makes the difference.
  CommunityTranslationAboutDialog cloud(&context);
  EXPECT_TRUE(cloud.usesCloudProvider());
  EXPECT_TRUE(cloud.findChild<QLabel*>(QStringLiteral("communityTranslationBody"))->text().contains("\n\n"));
  cloud.resize(420, 260);
  cloud.grab().save(QStringLiteral("community_translation_cloud.png"));
}

}  // namespace
}  // namespace orvane::map
