/*
 * Checks where the panorama tool puts the two widgets that a simulation supplies through the
 * shared slots, and that the tool closes once they are withdrawn. The builders make labels with
 * known object names, so the test can search the header and the page for each one. English
 * messages are provided on the window before a page is built in it.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

class EphemerisPanoramaToolTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    const auto english = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(english),
                                       root::lookupAppLocalizations(english));
  }
  void TearDown() override {
    // The slots are emptied while the window still exists, before the base fixture takes it down.
    EphemerisSlots::instance().resetForTesting();
    ViewTest::TearDown();
  }

  // The name serves as text and as object name. It is captured as a pointer, so it has to be a
  // string literal or live as long as the builder.
  static PanoramaPanelBuilder labelled(const char* name) {
    return std::make_shared<const std::function<QWidget*(QWidget*)>>([name](QWidget* parent) -> QWidget* {
      auto* label = new QLabel(QString::fromLatin1(name), parent);
      label->setObjectName(QString::fromLatin1(name));
      return label;
    });
  }
};

TEST_F(EphemerisPanoramaToolTest, TheToolShowsTheSimulationsToolbarInItsHeaderAndItsPanelBelow) {
  EphemerisSlots& shared = EphemerisSlots::instance();
  EphemerisPanelHost host;
  host.level = [] { return 0.0; };
  auto* page = new EphemerisPage(host, window.get());
  page->setGeometry(0, 0, 420, 300);
  page->show();
  // The toolbar comes first because setting the panel builder is what opens the tool.
  shared.panoramaToolbarBuilder.setValue(labelled("simulationToolbar"));
  shared.panoramaPanelBuilder.setValue(labelled("simulationPanel"));
  settle();
  ASSERT_EQ(page->model().currentTool(), EmbedKind::panorama);
  auto* header = page->findChild<QWidget*>(QStringLiteral("ephemerisToolHeader"));
  ASSERT_NE(header, nullptr);
  auto* toolbar = header->findChild<QLabel*>(QStringLiteral("simulationToolbar"));
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(toolbar->isVisible());
  // The toolbar carries the title.
  EXPECT_FALSE(header->findChild<QLabel*>(QStringLiteral("ephemerisToolTitle"))->isVisible());
  auto* panel = page->findChild<QLabel*>(QStringLiteral("simulationPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  // The panel was found in the page, so its absence from the header places it outside.
  EXPECT_EQ(header->findChild<QLabel*>(QStringLiteral("simulationPanel")), nullptr);

  // The simulation takes its builders back: the tool closes.
  shared.panoramaToolbarBuilder.setValue(nullptr);
  shared.panoramaPanelBuilder.setValue(nullptr);
  settle();
  EXPECT_FALSE(page->model().currentTool());
}

}  // namespace
}  // namespace orvane::planning
