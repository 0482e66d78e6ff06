/*
 * Runs the photo metadata card on scripted sources instead of real file panels and a real reader.
 * A button press starts a pick, the picked bytes and name go to the read, and the result lands in
 * the card's state, from which the rows are rebuilt; failures come out as notice keys. The
 * fixture's flags decide how each pick and read ends, and its lists record what the card asked
 * for. Picks and reads are coroutines, so tests run the event loop until the state is no longer
 * busy before they look at the rows.
 */
#include "planning/photo_calculators/tools/ui/photo_metadata_card.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QPromise>
#include <qcoro/qcorofuture.h>
#include <stdexcept>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::ExifEntry;
using common::ExifSection;
using common::PhotoMetadata;
using common::PickedFile;
using orvane::testing::runLoopUntil;

// The position is held twice: as numbers, which feed the position row and the map, and as
// ready-made tag texts in the location section. The two are written differently, with five
// decimals in the row and six in the tag, so a test can tell them apart.
PhotoMetadata photoWithPosition() {
  PhotoMetadata metadata;
  metadata.shutterSeconds = 25;
  metadata.latitude = -23.5;
  metadata.longitude = -70.25;
  metadata.sections[ExifSection::camera] = {{"Make", "SONY"}, {"Model", "ILCE-7M4"}};
  metadata.sections[ExifSection::exposure] = {{"Exposure Time", "25 s"}, {"F-Number", "f/2.8"}};
  metadata.sections[ExifSection::location] = {{"Latitude, Longitude", "-23.500000, -70.250000"},
                                              {"Latitude Ref", "S"}};
  return metadata;
}

// A card whose picks and reads the test answers: a pick waits until the test
// opens the gate, then gives `picked` (or throws); the read gives `read`.
class PhotoMetadataCardTest : public ::testing::Test {
 protected:
  PhotoMetadataSources sources() {
    // Makes one source per button, each with its own path, so the recorded name shows which button
    // was used.
    const auto pick = [this](const char* path) {
      return [this, path](const QWidget*) -> QCoro::Task<std::optional<PickedFile>> {
        // Counted before the wait and before a failure or a cancel, so every started pick is seen,
        // including one still held at the gate.
        ++picks;
        if (holdPicks) co_await gate.future();
        if (pickFails) throw std::runtime_error("the panel failed");
        if (!picksAFile) co_return std::nullopt;
        co_return PickedFile{path, {0xFF, 0xD8, 0xFF}};
      };
    };
    return {
        .pickPhoto = pick("/photos/IMG_0001.JPG"),
        .pickFile = pick("/raw/P1010001.RW2"),
        .read = [this](QByteArray, std::string name) -> QCoro::Task<std::optional<PhotoMetadata>> {
          // Recorded before the possible throw, so a failed read still leaves its name.
          readNames.push_back(name);
          if (readFails) throw std::runtime_error("the worker failed");
          co_return read;
        },
        .showOnHomeMap = [this](const QWidget*, const common::GeoPoint& point) { shownAt.push_back(point); },
    };
  }
  void SetUp() override {
    root::installL10nPorts();
    // Started but not finished, so a pick that awaits the gate stays suspended until a test calls
    // finish().
    gate.start();
    window = std::make_unique<QWidget>();
    window->resize(420, 720);
    root::provideRootLocalization(window.get());
    card = std::make_unique<PhotoMetadataCard>(sources(), window.get());
    card->resize(420, 720);
    window->show();
    // The notices arrive as message keys, so the checks do not depend on the translated text.
    card->state().onNotice = [this](const std::string& key) { notices.push_back(key); };
  }
  void settle() {
    // Shows the rebuilt rows and deletes the replaced ones.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void press(const char* button) {
    auto* tile = card->findChild<QWidget*>(QString::fromLatin1(button));
    ASSERT_NE(tile, nullptr) << button;
    QTest::mouseClick(tile, Qt::LeftButton);
    settle();
  }
  // The state is not busy before a pick starts as well as after it ends, so waiting for that alone
  // could return too early. The raised pick count shows that this press really started one.
  void pressAndFinish(const char* button) {
    const int before = picks;
    press(button);
    ASSERT_TRUE(runLoopUntil([&] { return picks > before && !card->state().busySource(); }));
    settle();
  }
  // Visibility is asked relative to the card, so a label counts unless it or a parent below the
  // card is hidden, whatever the state of the window.
  QStringList texts() {
    settle();
    QStringList out;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
      if (label->isVisibleTo(card.get())) out << label->text();
    }
    return out;
  }
  void snapshot(const char* name) {
    const QString dir = QDir::currentPath() + "/screens";
    QDir().mkpath(dir);
    EXPECT_TRUE(card->grab().save(dir + "/" + name + ".png"));
  }

  QPromise<void> gate;
  bool holdPicks = false;
  bool pickFails = false;
  bool picksAFile = true;
  bool readFails = false;
  std::optional<PhotoMetadata> read = photoWithPosition();
  int picks = 0;
  std::vector<std::string> readNames;
  std::vector<std::string> notices;
  std::vector<common::GeoPoint> shownAt;
  std::unique_ptr<QWidget> window;
  // Declared after the window so that it is destroyed first and leaves its parent. In the other
  // order the window would delete the card as its child, and this pointer would delete it again.
  std::unique_ptr<PhotoMetadataCard> card;
};

TEST_F(PhotoMetadataCardTest, StartsWithTheHint) {
  EXPECT_TRUE(texts().contains(common::viewMessage(card.get(), "exif_empty_hint")));
  EXPECT_EQ(card->findChild<QWidget*>("exifLocationRow"), nullptr);
  snapshot("photo_metadata_card_empty");
}

TEST_F(PhotoMetadataCardTest, AReadPhotoShowsItsPositionAndTagsBySection) {
  pressAndFinish("exifChooseFile");
  // The reader gets the bare file name, without the /raw/ folder.
  EXPECT_EQ(readNames, std::vector<std::string>{"P1010001.RW2"});
  EXPECT_TRUE(notices.empty());
  const QStringList shown = texts();
  // Five decimals, so this is the position row built from the numbers and not the tag text.
  EXPECT_TRUE(shown.contains("-23.50000, -70.25000"));
  EXPECT_TRUE(shown.contains("ILCE-7M4"));
  QStringList headers;
  for (const QLabel* header : card->findChildren<QLabel*>("exifSectionHeader")) headers << header->text();
  // Three of the sections are filled, and only these get a header, in this order.
  EXPECT_EQ(headers, (QStringList{exifSectionTitle(card.get(), ExifSection::camera),
                                  exifSectionTitle(card.get(), ExifSection::exposure),
                                  exifSectionTitle(card.get(), ExifSection::location)}));
  snapshot("photo_metadata_card_read");

  auto* map = card->findChild<common::CompactIconButton*>("exifShowOnMap");
  ASSERT_NE(map, nullptr);
  QTest::mouseClick(map, Qt::LeftButton);
  // The click calls the source directly, so the point is there without running the event loop.
  ASSERT_EQ(shownAt.size(), 1u);
  EXPECT_DOUBLE_EQ(shownAt[0].latitude, -23.5);
  EXPECT_DOUBLE_EQ(shownAt[0].longitude, -70.25);
}

TEST_F(PhotoMetadataCardTest, WithoutAValidPositionTheGpsTagsStillShow) {
  // There are GPS tags but no latitude or longitude numbers. The card goes by the numbers: it says
  // there is no location and offers no map button, yet still lists the tags.
  PhotoMetadata zeroZero;
  zeroZero.sections[ExifSection::location] = {{"Latitude Ref", "N"}, {"Latitude", "0° 0′ 0″"}};
  read = zeroZero;
  pressAndFinish("exifChoosePhoto");
  EXPECT_TRUE(texts().contains(common::viewMessage(card.get(), "exif_no_location")));
  EXPECT_TRUE(texts().contains("0° 0′ 0″"));
  EXPECT_EQ(card->findChild<QWidget*>("exifShowOnMap"), nullptr);
  snapshot("photo_metadata_card_no_location");
}

TEST_F(PhotoMetadataCardTest, WhileReadingBothButtonsWaitAndTheSpinnerIsOnTheOneThatStarted) {
  // Set before the press, so the pick stops at the gate and the busy state can be looked at.
  holdPicks = true;
  press("exifChooseFile");
  ASSERT_EQ(card->state().busySource(), PhotoPickSource::file);
  EXPECT_FALSE(card->findChild<QWidget*>("exifChoosePhoto")->isEnabled());
  EXPECT_FALSE(card->findChild<QWidget*>("exifChooseFile")->isEnabled());
  snapshot("photo_metadata_card_reading");
  // A press on either button now starts nothing.
  pickAndReadPhoto(card->state(), false, card.get());
  EXPECT_EQ(picks, 1);
  gate.finish();
  ASSERT_TRUE(runLoopUntil([&] { return !card->state().busySource(); }));
  settle();
  EXPECT_TRUE(card->state().result().has_value());
  EXPECT_TRUE(card->findChild<QWidget*>("exifChoosePhoto")->isEnabled());
}

TEST_F(PhotoMetadataCardTest, FailuresAndEmptyFilesKeepTheShownPhoto) {
  pressAndFinish("exifChoosePhoto");
  ASSERT_TRUE(card->state().result());

  // A cancelled pick is silent and a failed panel gives one notice. A failed read gives two,
  // because after its own message it also counts as a file without metadata. A record with nothing
  // in it is treated like no record.
  const struct {
    bool pickFails, picksAFile, readFails;
    std::optional<PhotoMetadata> read;
    std::vector<std::string> notices;
  } cases[] = {
      {false, false, false, photoWithPosition(), {}},                                      // cancelled
      {true, true, false, photoWithPosition(), {"photo_read_failed"}},                     // the panel failed
      {false, true, true, photoWithPosition(), {"photo_read_failed", "photo_no_exif"}},    // the read failed
      {false, true, false, std::nullopt, {"photo_no_exif"}},                               // no metadata
      {false, true, false, PhotoMetadata{}, {"photo_no_exif"}},                            // an empty record
  };
  for (const auto& c : cases) {
    notices.clear();
    pickFails = c.pickFails;
    picksAFile = c.picksAFile;
    readFails = c.readFails;
    read = c.read;
    // A cancelled or failed pick is counted too, so this returns in each case.
    pressAndFinish("exifChoosePhoto");
    EXPECT_EQ(notices, c.notices);
    // All cases run on the same card, so the photo read at the start must survive every one of
    // them in turn.
    ASSERT_TRUE(card->state().result());
    EXPECT_EQ(card->state().result()->sections.at(ExifSection::camera).front(), (ExifEntry{"Make", "SONY"}));
  }
  snapshot("photo_metadata_card_after_failure");
}

TEST_F(PhotoMetadataCardTest, ACardClosedDuringTheReadTellsNothing) {
  holdPicks = true;
  press("exifChoosePhoto");
  // The pick is still waiting at the gate when the card goes, and it resumes only after that.
  card.reset();
  gate.finish();
  // Nothing announces that no notice came, so the loop is simply run for a while to give a late
  // one the chance to show up.
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(notices.empty());
  // Whether the read still starts after the card has gone is left open; both outcomes pass.
  EXPECT_TRUE(readNames.size() <= 1);
}

TEST(ExifSectionTitle, EverySectionHasItsTitle) {
  // The titles are looked up through the widget's localization, so both the ports and the messages
  // must be set up before the first call.
  root::installL10nPorts();
  QWidget context;
  root::provideRootLocalization(&context);
  const std::pair<ExifSection, const char*> rows[] = {
      {ExifSection::camera, "text_camera"},           {ExifSection::lens, "text_lens"},
      {ExifSection::exposure, "text_exposure"},       {ExifSection::dateTime, "exif_section_datetime"},
      {ExifSection::location, "text_location"},       {ExifSection::image, "exif_section_image"},
      {ExifSection::other, "exif_section_other"},
  };
  for (const auto& [section, key] : rows) {
    EXPECT_EQ(exifSectionTitle(&context, section), common::viewMessage(&context, key)) << key;
    // Two missing texts would also be equal, so the comparison above needs this check beside it.
    EXPECT_FALSE(exifSectionTitle(&context, section).isEmpty()) << key;
  }
}

// The user's path: the photo tools' "Exif Tool" card opens this card.
using PhotoMetadataToolCardTest = testing::ExposureToolPageTest;

TEST_F(PhotoMetadataToolCardTest, TheExifToolCardOpensTheMetadataCard) {
  auto* card = openToolCard<PhotoMetadataCard>("exif_tool");
  ASSERT_NE(card, nullptr);
  // The card opened this way does not use the scripted sources above, so the test looks for the
  // buttons without pressing them.
  EXPECT_NE(card->findChild<QWidget*>("exifChoosePhoto"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("exifChooseFile"), nullptr);
  const QString dir = QDir::currentPath() + "/screens";
  QDir().mkpath(dir);
  EXPECT_TRUE(window->grab().save(dir + "/exif_tool_card_page.png"));
}

}  // namespace
}  // namespace orvane::planning
