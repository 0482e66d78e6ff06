/*
 * Clicks and drags the ephemeris settings page and checks both what it shows and what reaches the
 * settings store. SetUp resets the process-wide store and builds a fresh page under a shown host,
 * so tests begin from the reset values. A control writes to the store at once, which tests read
 * back directly; the page's own widgets are read after draining the microtasks and then processing
 * Qt events. Because the page may rebuild its rows on a change, rows are looked up again by label
 * or index after an action unless a test is about the same row surviving.
 */
#include "common/settings/ui/ephemeris_settings_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/catalogue_messages.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/ui/range_slider.h"
#include "common/settings/ui/altitude_range_slider.h"
#include "common/settings/ui/settings_slider_row.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/settings/settings_section.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

using platform::drainMicrotasks;

// The page under a host that provides the English messages, as the
// application root provides them.
class EphemerisSettingsPageTest : public ::testing::Test {
 protected:
  // Microtasks left over from an earlier test run before the reset, so they cannot act on this
  // test's fresh values.
  void SetUp() override {
    drainMicrotasks();
    EphemerisSettings::instance().resetForTesting();
    // The catalogues are attached to the host before the page joins it, so the messages are in
    // place when the page is put under the host. The tests find rows and sections by their English
    // text and depend on this.
    LocalizationScope::provide(&host, std::make_shared<CatalogueMessages>(::orvane::l10n::cards::kCatalogue, ::orvane::l10n::cards::kTextsEn,
                                                                          ::orvane::l10n::cards::kTextsEn),
                               std::make_shared<CatalogueMessages>(::orvane::l10n::viviz::kCatalogue, ::orvane::l10n::viviz::kTextsEn,
                                                                   ::orvane::l10n::viviz::kTextsEn));
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Built without a parent; the layout is already installed on the host, so addWidget makes the
    // host the parent and the host's destructor deletes the page.
    page = new EphemerisSettingsPage;
    layout->addWidget(page);
    // The size and the processed events give the rows real geometry, which tap() and the drags
    // need to compute their click points.
    host.resize(460, 2400);
    host.show();
    QCoreApplication::processEvents();
  }

  // The option row labelled `label`.
  SettingsOptionRow* option(const QString& label) {
    // The views have no meta-object of their own: findChildren cannot tell them apart.
    for (QWidget* child : page->findChildren<QWidget*>()) {
      auto* row = dynamic_cast<SettingsOptionRow*>(child);
      if (row && row->label() == label) return row;
    }
    // ADD_FAILURE marks the test as failed but carries on, so null goes back to the caller; tap()
    // stops on it.
    ADD_FAILURE() << "no option " << label.toStdString();
    return nullptr;
  }
  // Clicks the middle of the row and lets the page catch up, microtasks first and Qt events
  // second. The row found here may be gone afterwards, so callers ask option() again. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void tap(const QString& label) {
    SettingsOptionRow* row = option(label);
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    drainMicrotasks();
    QCoreApplication::processEvents();
  }
  std::vector<QString> sectionTitles() {
    std::vector<QString> titles;
    for (QWidget* child : page->findChildren<QWidget*>()) {
      auto* section = dynamic_cast<SettingsSection*>(child);
      // isVisibleTo(page) leaves out sections hidden inside the page, whether or not the window
      // itself is on screen. Titles keep the order of findChildren, and the first test compares
      // them as a sequence.
      if (section && section->isVisibleTo(page)) titles.push_back(section->title());
    }
    return titles;
  }
  // Writes a PNG beside the test executable for viewing. Only the saving is checked; the picture
  // is not compared with anything.
  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/common_settings_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(host.grab().toImage().save(dir + "/" + name + ".png"));
  }

  QWidget host;
  EphemerisSettingsPage* page = nullptr;
  int notifications = 0;
  // Registered while the fixture is constructed, before SetUp resets the store, so tests compare
  // with a count taken earlier instead of with zero. Declared after the counter, the handle is
  // destroyed before it.
  platform::ListenerHandle listener = EphemerisSettings::instance().addListener([this] { ++notifications; });
};

TEST_F(EphemerisSettingsPageTest, TheSectionsShowTheStoredValues) {
  snapshot("ephemeris_settings");
  EXPECT_EQ(sectionTitles(),
            (std::vector<QString>{"Angle Decimal Places", "Date and Time Bar Precision", "Event List Time",
                                  "Night-Sky Sun Altitude", "Minimum Target Altitude", "Moonlight Conditions",
                                  "Milky Way Eye", "Golden Hour", "Blue Hour", "Altitude Readout"}));
  EXPECT_TRUE(option("1 Decimal Places")->isSelected());
  EXPECT_FALSE(option("0 Decimal Places")->isSelected());
  EXPECT_TRUE(option("Whole Seconds")->isSelected());
  EXPECT_TRUE(option("Automatic by Target")->isSelected());
  EXPECT_TRUE(option("Apparent Altitude (Refraction Included)")->isSelected());
  // Two rows, because the low moonlight limits are hidden under the reset policy; choosing that
  // policy makes it four.
  ASSERT_EQ(page->sliderRows().size(), 2u);
  EXPECT_EQ(page->sliderRows()[0]->valueLabel()->text(), "-18°");
  EXPECT_EQ(page->sliderRows()[1]->valueLabel()->text(), "20°");
  // Range rows follow the order of their sections: 0 is the Milky Way eye, 1 the golden hour, 2
  // the blue hour.
  ASSERT_EQ(page->rangeRows().size(), 3u);
  EXPECT_EQ(page->rangeRows()[2]->lowText()->text(), "-8°");
  EXPECT_EQ(page->rangeRows()[2]->highText()->text(), "-4°");
}

TEST_F(EphemerisSettingsPageTest, AnOptionSetsItsIndexAndTheSelectedOneChangesNothing) {
  tap("3 Decimal Places");
  // The stored value is the option's index in its list. The list starts at "0 Decimal Places", so
  // here index and digit count agree.
  EXPECT_EQ(ephemerisSetting("angleDigits"), 3);
  EXPECT_EQ(platform::Preferences::instance().getDouble("ephemeris_settings.angleDigits"), 3);
  EXPECT_TRUE(option("3 Decimal Places")->isSelected()) << "the page rebuilt from the store";
  EXPECT_FALSE(option("1 Decimal Places")->isSelected());
  // tap() has already drained the queue, so the first tap's notifications are counted before this
  // value is taken.
  const int before = notifications;
  const auto revision = EphemerisSettings::instance().revision();
  tap("3 Decimal Places");
  EXPECT_EQ(notifications, before);
  EXPECT_EQ(EphemerisSettings::instance().revision(), revision);
}

TEST_F(EphemerisSettingsPageTest, TheLowMoonlightLimitsShowOnlyForThatPolicyAndKeepTheirValues) {
  EXPECT_FALSE(page->lowMoonlightShown());
  tap("Low Moonlight");
  EXPECT_TRUE(page->lowMoonlightShown());
  snapshot("ephemeris_settings_low_moonlight");
  ASSERT_EQ(page->sliderRows().size(), 4u);
  SettingsSliderRow* percent = page->sliderRows()[2];
  EXPECT_EQ(percent->valueLabel()->text(), "25%");
  // The stored fraction runs on an integer slider: 0.25 sits at position 25 and reads 25%, and
  // position 37 stores 0.37.
  EXPECT_EQ(percent->slider()->maximum(), 100) << "steps of 0.01";
  EXPECT_EQ(percent->slider()->value(), 25);
  percent->slider()->setValue(37);
  EXPECT_DOUBLE_EQ(ephemerisSetting("maxMoonIllumination"), 0.37);
  drainMicrotasks();
  QCoreApplication::processEvents();

  tap("Moon Below the Horizon");
  EXPECT_FALSE(page->lowMoonlightShown());
  EXPECT_EQ(page->sliderRows().size(), 2u);
  // Hiding the rows does not reset their keys: the changed illumination and the untouched
  // separation both remain for the next time the policy is chosen.
  EXPECT_DOUBLE_EQ(ephemerisSetting("maxMoonIllumination"), 0.37);
  EXPECT_EQ(ephemerisSetting("minMoonSeparation"), 30);
}

TEST_F(EphemerisSettingsPageTest, ADraggedSliderSetsItsKeyAtEveryStepAndSurvivesTheNotifications) {
  SettingsSliderRow* night = page->sliderRows()[0];
  EXPECT_EQ(night->slider()->maximum(), 18) << "whole degrees from -24 to -6";
  // Puts the slider in its held state without a mouse press, so the value changes below count as a
  // drag in progress.
  night->slider()->setSliderDown(true);
  for (const int position : {5, 4, 3}) {
    night->slider()->setValue(position);
    drainMicrotasks();
    QCoreApplication::processEvents();
    // Positions count up from -24, so 5, 4 and 3 store -19, -20 and -21. The store must follow
    // each step, not just the release.
    EXPECT_EQ(ephemerisSetting("nightSunAltitude"), -24 + position);
  }
  // Compares addresses: a rebuild during the drag would have replaced the row and taken the held
  // slider away.
  EXPECT_EQ(page->sliderRows()[0], night) << "no rebuild under the finger";
  EXPECT_EQ(night->valueLabel()->text(), "-21°");
  night->slider()->setSliderDown(false);
}

TEST_F(EphemerisSettingsPageTest, ARangeRowSetsBothEndsTogether) {
  AltitudeRangeSlider* golden = page->rangeRows()[1];
  RangeSlider* slider = golden->slider();
  // Ten one-degree steps from -4 to 6, with the thumbs at both ends. Position 6 therefore means -4
  // + 6 = 2 degrees.
  EXPECT_EQ(slider->steps(), 10);
  EXPECT_EQ(slider->low(), 0);
  EXPECT_EQ(slider->high(), 10);
  const auto revision = EphemerisSettings::instance().revision();
  // Drag the high thumb from 6 degrees to 2.
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->xOf(10), slider->height() / 2));
  QTest::mouseMove(slider, QPoint(slider->xOf(6), slider->height() / 2));
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->xOf(6), slider->height() / 2));
  EXPECT_EQ(ephemerisSetting("goldenLow"), -4);
  EXPECT_EQ(ephemerisSetting("goldenHigh"), 2);
  // Both keys are written as one change. The press on the thumb's own position and the release
  // where the move ended add no revision.
  EXPECT_EQ(EphemerisSettings::instance().revision(), revision + 1) << "one step per move";
  drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_EQ(page->rangeRows()[1]->highText()->text(), "2°");
  // The low thumb stops at the high one.
  AltitudeRangeSlider* eye = page->rangeRows()[0];
  // The low thumb is pulled from position 20 to 80, past the high one, and is held there: both
  // keys end at 60, so a range of zero width is allowed.
  QTest::mousePress(eye->slider(), Qt::LeftButton, {}, QPoint(eye->slider()->xOf(20), eye->slider()->height() / 2));
  QTest::mouseMove(eye->slider(), QPoint(eye->slider()->xOf(80), eye->slider()->height() / 2));
  QTest::mouseRelease(eye->slider(), Qt::LeftButton, {}, QPoint(eye->slider()->xOf(80), eye->slider()->height() / 2));
  EXPECT_EQ(ephemerisSetting("galaxyEyeMinApex"), 60);
  EXPECT_EQ(ephemerisSetting("galaxyEyeMaxApex"), 60);
}

TEST_F(EphemerisSettingsPageTest, OpeningThePageLoadsTheStoreFromThePreferences) {
  // Written behind the store's back after the first page was built, so it is constructing the
  // second page that brings it in. 2.6 becomes 3: the value is rounded, not cut to 2.
  platform::Preferences::instance().setDouble("ephemeris_settings.fractionDigits", 2.6);
  EphemerisSettingsPage second;
  EXPECT_EQ(ephemerisSetting("fractionDigits"), 3);
}

}  // namespace
}  // namespace orvane::common
