// The user-source editor: titles and fields by type, the save rules as the
// dialog applies them, and the current-location action.
#include "aerospace/aircraft/ui/aircraft_user_source_editor.h"

#include <QLabel>
#include <QPushButton>

#include "aerospace/aircraft/ui/catalogue_key_dialog.h"
#include "aircraft_source_dialog_fixture.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

// Opens the user-source editor as a real dialog, types into its fields through shared text
// controllers and checks the JSON it closes with. Each test builds the editor with fixed answers
// for device position, map centre and clock, then hands it to runDialog together with the steps to
// perform. Those steps must end by closing the dialog, by cancel or an accepted save, because
// runDialog returns only then. A saved source is read back from the answer with
// readAircraftSourceConfig.
class AircraftUserSourceEditorTest : public testing::AircraftSourceDialogTest {
 protected:
  AircraftUserSourceEditor* editor(std::optional<AircraftSourceConfig> editing,
                                   std::optional<AirplaneUserSourceType> preset,
                                   common::GeoPoint device = {0, 0},
                                   std::optional<common::GeoPoint> centre = std::nullopt) {
    // The fixed microsecond clock makes the id of a new source predictable.
    return new AircraftUserSourceEditor(navigator_, fields_, std::move(editing), preset,
                                        {.devicePosition = [device] { return device; },
                                         .mapCentre = [centre] { return centre; },
                                         .nowMicroseconds = [] { return std::int64_t{1'767'225'600'000'001}; }});
  }

  static void press(QWidget* dialog, const char* name) {
    dynamic_cast<QAbstractButton*>(dialog->findChild<QWidget*>(name))->click();
  }
  // Asks whether the widget would show within the dialog, so a field that exists but is hidden for
  // the current type gives false.
  static bool shown(QWidget* dialog, const char* name) { return dialog->findChild<QWidget*>(name)->isVisibleTo(dialog); }

  // The texts live here and not in a dialog, so they can be set before an editor is built and read
  // after it has closed.
  UserSourceEditorControllers fields_;
};

TEST_F(AircraftUserSourceEditorTest, TitleTypeChoiceAndFieldsFollowTheType) {
  // With neither a source nor a preset the editor starts as an aggregate, which has no position
  // fields.
  auto* dialog = editor(std::nullopt, std::nullopt);
  const nlohmann::json answer = runDialog(dialog, [&] {
    EXPECT_EQ(dialog->findChild<QLabel*>("userSourceEditorTitle")->text(), "Aggregate");
    EXPECT_NE(dialog->findChild<QWidget*>("userSourceType_receiver"), nullptr);  // the type is not fixed
    EXPECT_FALSE(shown(dialog, "userSourceLatitude"));
    press(dialog, "userSourceType_receiver");
    EXPECT_TRUE(shown(dialog, "userSourceLatitude"));
    EXPECT_EQ(dialog->type(), receiver);
    EXPECT_EQ(dialog->findChild<QLabel*>("userSourceEditorTitle")->text(), "Receiver");
    EXPECT_TRUE(shown(dialog, "userSourceUseCurrentLocation"));
    press(dialog, "cancel");
  });
  // Cancel closes with null, which is how a caller tells it from a save.
  EXPECT_TRUE(answer.is_null());

  // A preset type is fixed: no choice.
  auto* dongle = editor(std::nullopt, usbRtlSdr);
  runDialog(dongle, [&] {
    EXPECT_EQ(dongle->findChild<QWidget*>("userSourceType_custom"), nullptr);
    EXPECT_FALSE(shown(dongle, "userSourceUrl"));  // no URL for the dongle
    EXPECT_TRUE(shown(dongle, "userSourceLatitude"));
    press(dongle, "cancel");
  });
}

TEST_F(AircraftUserSourceEditorTest, SaveDoesNothingUntilTheRequiredTextsAreThere) {
  auto* dialog = editor(std::nullopt, receiver);
  const nlohmann::json answer = runDialog(dialog, [&] {
    // Three saves follow: the first is refused for the blank name, the second for a latitude that
    // is not a number, and only the third closes the dialog.
    fields_.name->setText("   ");
    fields_.url->setText("http://r.local/data/aircraft.json");
    fields_.latitude->setText("47.5");
    fields_.longitude->setText("8.5");
    press(dialog, "save");  // a name of only spaces
    EXPECT_TRUE(dialog->isVisible());
    fields_.name->setText("Roof");
    fields_.latitude->setText("abc");
    press(dialog, "save");
    EXPECT_TRUE(dialog->isVisible());
    fields_.latitude->setText("47.5");
    press(dialog, "save");
  });
  // The id is the clock's microsecond value written as text.
  EXPECT_EQ(readAircraftSourceConfig(answer),
            (AircraftSourceConfig{.id = "1767225600000001", .name = "Roof", .type = receiver,
                                  .url = "http://r.local/data/aircraft.json", .latitude = 47.5, .longitude = 8.5}));
}

// The position typed under receiver is still in its controllers when the type changes to custom,
// so the save has to leave it out for a type that does not use it.
TEST_F(AircraftUserSourceEditorTest, NewCustomSourceDropsNumbersTypedUnderReceiver) {
  auto* dialog = editor(std::nullopt, std::nullopt);
  const nlohmann::json answer = runDialog(dialog, [&] {
    press(dialog, "userSourceType_receiver");
    fields_.latitude->setText("47.5");
    fields_.longitude->setText("8.5");
    press(dialog, "userSourceType_custom");
    fields_.name->setText("Feed");
    fields_.url->setText("https://feed.example/{lat}/{lon}/{radius}");
    press(dialog, "save");
  });
  const auto saved = readAircraftSourceConfig(answer);
  // Stops the test before the optional is read when the answer holds no valid source.
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->type, custom);
  EXPECT_EQ(saved->latitude, std::nullopt);
  EXPECT_EQ(saved->longitude, std::nullopt);
}

TEST_F(AircraftUserSourceEditorTest, EditingKeepsTheIdAndTheType) {
  const AircraftSourceConfig before{.id = "1700000000000000", .name = "SBS", .type = tcpSbs, .url = "10.0.0.2:30003"};
  // The test fills the controllers itself, with the same values as the source being edited.
  fields_.name->setText("SBS");
  fields_.url->setText("10.0.0.2:30003");
  auto* dialog = editor(before, std::nullopt);
  const nlohmann::json answer = runDialog(dialog, [&] {
    EXPECT_EQ(dialog->findChild<QLabel*>("userSourceEditorTitle")->text(), "Edit source");
    EXPECT_EQ(dialog->findChild<QWidget*>("userSourceType_custom"), nullptr);
    fields_.url->setText("10.0.0.3:30003");
    press(dialog, "save");
  });
  const auto saved = readAircraftSourceConfig(answer);
  ASSERT_TRUE(saved);
  // An edited source keeps its old id and does not take a new one from the clock; otherwise a
  // selection by id would lose it.
  EXPECT_EQ(saved->id, "1700000000000000");
  EXPECT_EQ(saved->type, tcpSbs);
  EXPECT_EQ(saved->url, "10.0.0.3:30003");
}

TEST_F(AircraftUserSourceEditorTest, CurrentLocationUsesTheMapCentreWhileTheDeviceIsAtZero) {
  // A device position of 0, 0 counts as not known, so the map centre is used and written with six
  // decimals: 139.7671234 becomes 139.767123.
  auto* dialog = editor(std::nullopt, receiver, {0, 0}, common::GeoPoint{35.6812345, 139.7671234});
  runDialog(dialog, [&] {
    press(dialog, "userSourceUseCurrentLocation");
    EXPECT_EQ(fields_.latitude->text(), "35.681235");
    EXPECT_EQ(fields_.longitude->text(), "139.767123");
    press(dialog, "cancel");
  });
  // Both positions are given here, and the device's 47.1 wins over the map's 35.6.
  auto* located = editor(std::nullopt, receiver, {47.1, 8.2}, common::GeoPoint{35.6, 139.7});
  runDialog(located, [&] {
    located->fillSourceLocationFromDevice();
    EXPECT_EQ(fields_.latitude->text(), "47.100000");
    press(located, "cancel");
  });
}

TEST_F(AircraftUserSourceEditorTest, ClearButtonEmptiesItsField) {
  fields_.name->setText("Roof");
  auto* dialog = editor(std::nullopt, custom);
  runDialog(dialog, [&] {
    QWidget* name = dialog->findChild<QWidget*>("userSourceName");
    // The search begins at the name field, since the clear button's object name does not say which
    // field it belongs to.
    name->findChild<QAbstractButton*>("clearTextButton")->click();
    EXPECT_EQ(fields_.name->text(), "");
    press(dialog, "cancel");
  });
}

TEST_F(AircraftUserSourceEditorTest, KeyDialogAcceptsAnEmptyKeyOnlyWhenNoneIsRequired) {
  user_data::AircraftSourceCatalogEntry entry{.sourceId = "free", .name = "Free feed", .urlTemplate = "https://f"};
  const auto confirmWith = [&](bool requiresKey, QString text) {
    entry.requiresKey = requiresKey;
    auto key = std::make_shared<platform::ui::TextController>(text);
    auto* dialog = new CatalogueKeyDialog(navigator_, entry, key);
    // Worked out before the dialog runs, because an accepted key closes it and it should not be
    // touched after that.
    const bool refused = requiresKey && text.trimmed().isEmpty();
    return runDialog(dialog, [dialog, refused] {
      dialog->confirmCatalogueKey();
      if (refused) {
        EXPECT_TRUE(dialog->isVisible());  // refused
        // A refused key leaves the dialog open, so it has to be cancelled or runDialog would not
        // return.
        press(dialog, "cancel");
      }
    });
  };
  EXPECT_EQ(confirmWith(false, "  "), "");
  // Spaces alone count as no key, so the dialog refuses them and the null comes from the cancel.
  EXPECT_TRUE(confirmWith(true, "  ").is_null());
  // An accepted key is returned without the spaces around it.
  EXPECT_EQ(confirmWith(true, " k-123 "), "k-123");
}

}  // namespace
}  // namespace orvane::aerospace
