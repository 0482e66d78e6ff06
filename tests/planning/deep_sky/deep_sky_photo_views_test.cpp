/*
 * Runs the deep-sky photo widgets in a real window: thumbnails, the photo view, the credit chip
 * and button, and the credits page. A test table maps object ids to records, a record's file is
 * fetched from a local HTTP server, and the widgets show either the photo or a type icon. Loads
 * finish only while the event loop runs, so tests start a widget, run the loop until a condition
 * holds and then look at its state. Links end up in a recording launcher. The store, server
 * settings and table are shared by the process, so the fixture fills them for each test and resets
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "planning/deep_sky/deep_sky_image_table.h"
#include "planning/deep_sky/deep_sky_photo_store.h"
#include "planning/deep_sky/ui/deep_sky_photo_view.h"
#include "planning/deep_sky/ui/deep_sky_thumbnail.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "planning/deep_sky/ui/image_credits_page.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/recording_url_launcher.h"

namespace orvane::planning {
namespace {

using orvane::testing::LocalHttpServer;

// A PNG of a red galaxy-like ellipse on dark blue, drawn here.
std::string drawnPng(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(10, 20, 60));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(230, 60, 40));
  painter.setPen(Qt::NoPen);
  // The ellipse is placed by fractions of the size: in a 240 by 160 picture it spans x 24 to 216
  // and y 48 to 112, leaving the corners in the background colour.
  painter.drawEllipse(QRectF(width * 0.1, height * 0.3, width * 0.8, height * 0.4));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(width * 0.45, height * 0.45, width * 0.1, height * 0.1));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The source link ends in the length of the author's name, which tells the credits apart: "Adam
// Block" gives /10 and "Hidden Chip" /11.
ImageCredit credit(std::string author, bool showChip) {
  return {.title = "File:" + author + ".jpg",
          .author = author,
          .sourceUrl = "https://images.example/" + std::to_string(author.size()),
          .licence = "CC BY 4.0",
          .licenceUrl = "https://creativecommons.org/licenses/by/4.0/",
          .previousCreditsUrl = "https://images.example/credits",
          .showChip = showChip};
}

DeepSkyImageRecord record(std::string id, std::string file, std::optional<ImageCredit> credit = std::nullopt,
                          std::vector<std::string> aliases = {}) {
  DeepSkyImageRecord r;
  r.id = std::move(id);
  r.imageFile = std::move(file);
  r.credit = std::move(credit);
  r.aliasIds = std::move(aliases);
  return r;
}

common::DeepSkyObject object(std::string id, std::string type) {
  common::DeepSkyObject o;
  o.id = std::move(id);
  o.type = std::move(type);
  return o;
}

// Writes the widget's picture to a "screens" folder under the working directory. The result of the
// save is not checked, so a folder that cannot be written does not fail a test.
void savePng(QWidget* widget, const QString& name) {
  const QString folder = QDir::current().filePath("screens");
  QDir().mkpath(folder);
  widget->grab().save(folder + "/" + name);
}

class DeepSkyPhotoViewsTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    // The base class's set-up comes first, because the lines below already use its window.
    ViewTest::SetUp();
    const auto parts = common::parseLocaleName("en");
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(parts), root::lookupAppLocalizations(parts));
    // Two files are pictures, and Corrupt.png answers successfully with bytes that cannot be
    // decoded. Missing.png gets no route, so asking for it fails at the server instead.
    server.route("GET", "/assets/deep_sky/v1/NGC0891.png", {.body = drawnPng(240, 160)});
    server.route("GET", "/assets/deep_sky/v1/NGC7331.png", {.body = drawnPng(100, 100)});
    server.route("GET", "/assets/deep_sky/v1/Corrupt.png", {.body = "not a picture at all"});
    deepSkyPhotoServerSettings() = {.baseUrl = server.baseUrl()};
    deepSkyPhotoStore().photoCacheFolder = []() -> QCoro::Task<std::optional<std::filesystem::path>> {
      co_return std::nullopt;
    };
    // The order matters, since tests pick records by position: [0] has a credit with a chip and
    // [2] has no credit. The first two records are the credited ones, and the second keeps its
    // chip hidden.
    setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{
        record("NGC0891", "NGC0891.png", credit("Adam Block", true), {"UGC01831", "Silver Sliver"}),
        record("NGC7331", "NGC7331.png", credit("Hidden Chip", false)),
        record("NGC1976", "M42.png"),
        record("NGC0001", "Corrupt.png"),
        record("NGC0002", "Missing.png"),
    });
  }
  void TearDown() override {
    ViewTest::TearDown();
    deepSkyPhotoStore() = DeepSkyPhotoStore();
    deepSkyPhotoServerSettings() = {};
    // This leaves an empty table in force, not the shipped one; passing nullopt, as the last test
    // does, returns to the shipped table.
    setDeepSkyImageTableForTesting(std::vector<DeepSkyImageRecord>{});
  }

  // Gives a visible panel owned by home. It is filled with the theme's surface colour, so grabbed
  // pictures have a solid background behind the widgets.
  QWidget* page(QSize size = {360, 120}) {
    auto* panel = new QWidget(home);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(home).colors().surface);
    panel->setPalette(palette);
    panel->resize(size);
    panel->show();
    return panel;
  }

  LocalHttpServer server;
  orvane::testing::RecordingUrlLauncher launcher;
};

TEST_F(DeepSkyPhotoViewsTest, AThumbnailShowsItsDownloadedPhotoOnceLoadedAndTheTypeIconOtherwise) {
  QWidget* panel = page();
  auto* row = new QHBoxLayout(panel);
  auto* downloaded = new DeepSkyThumbnail(object("NGC0891", "G"), panel);
  // The table has no record for NGC0224 or NGC0869, so these thumbnails have nothing to load and
  // create no photo view.
  auto* noRecord = new DeepSkyThumbnail(object("NGC0224", "G"), panel);
  auto* cluster = new DeepSkyThumbnail(object("NGC0869", "OCl"), panel);
  auto* missingAsset = new DeepSkyThumbnail(object("NGC1976", "HII"), panel);
  auto* corrupt = new DeepSkyThumbnail(object("NGC0001", "PN"), panel);
  for (QWidget* view : {static_cast<QWidget*>(downloaded), static_cast<QWidget*>(noRecord), static_cast<QWidget*>(cluster),
                        static_cast<QWidget*>(missingAsset), static_cast<QWidget*>(corrupt)}) {
    row->addWidget(view);
  }
  row->addStretch(1);
  ASSERT_NE(downloaded->photoView(), nullptr);
  // The event loop has not run since the thumbnail was created, so the download cannot have
  // arrived yet.
  EXPECT_FALSE(downloaded->photoView()->photo());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return downloaded->photoView()->photo().has_value(); }));
  // The decode width follows the screen's pixel ratio, so the expected value is computed from this
  // widget and not written as a number.
  EXPECT_EQ(downloaded->photoView()->photo()->width(), deepSkyThumbnailDecodeWidth(downloaded->devicePixelRatioF()));
  EXPECT_EQ(noRecord->photoView(), nullptr);
  EXPECT_FALSE(noRecord->assetPhoto());
  // M42.png is an asset photo file, but the asset is not there: the type icon.
  EXPECT_EQ(missingAsset->photoView(), nullptr);
  EXPECT_FALSE(missingAsset->assetPhoto());
  // An asset file that is absent must not turn into a download.
  EXPECT_EQ(server.requestCount("/assets/deep_sky/v1/M42.png"), 0u);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount("/assets/deep_sky/v1/Corrupt.png") == 1; }));
  // The server counts a request before the view has handled its answer. A failure shows no change
  // to wait for, so the loop runs a little longer to let a wrongly accepted photo appear.
  orvane::testing::runLoopFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(corrupt->photoView()->photo());

  const QImage shot = panel->grab().toImage();
  savePng(panel, "deep_sky_thumbnails.png");
  // The photo's red ellipse shows in the first square, black corners around it.
  const QPoint centre = downloaded->geometry().center();
  // The ellipse has a red value of 230 and the photo's background one of 10, so 150 separates them
  // clearly.
  EXPECT_GT(QColor(shot.pixel(centre.x() - 10, centre.y())).red(), 150);
  // The photo's own background is (10, 20, 60), so pure black at this point comes from the
  // thumbnail and not from the picture.
  EXPECT_EQ(QColor(shot.pixel(downloaded->geometry().left() + 24, downloaded->geometry().top() + 2)), QColor(Qt::black));
}

TEST_F(DeepSkyPhotoViewsTest, APhotoViewAsksAgainOnlyForAnotherFileAndShowsTheIconAfterAFailure) {
  QWidget* panel = page();
  auto* view = new DeepSkyPhotoView(record("NGC0002", "Missing.png"), "G", 96, panel);
  view->resize(96, 96);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return server.requestCount("/assets/deep_sky/v1/Missing.png") == 1; }));
  orvane::testing::runLoopFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(view->photo());
  view->setRecord(record("NGC0002-b", "Missing.png"));  // same file: no new load
  // What counts is the file, not the id: the record changed, but the failed file is not asked for
  // again. Only the different file below raises the count to 2.
  EXPECT_EQ(view->loadsAsked(), 1);
  view->setRecord(record("NGC7331", "NGC7331.png"));
  EXPECT_EQ(view->loadsAsked(), 2);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->photo().has_value(); }));
  // The picture is 100 by 100 on the server and is scaled down to the 96 the view was created
  // with.
  EXPECT_EQ(view->photo()->size(), QSize(96, 96));
  EXPECT_EQ(server.requestCount("/assets/deep_sky/v1/Missing.png"), 1u);
}

TEST_F(DeepSkyPhotoViewsTest, TheCreditChipShowsTheAuthorOnlyWhenItsCreditAsksAndOpensTheSource) {
  QWidget* panel = page();
  QWidget* chip = makeImageCreditChip(object("NGC0891", "G"), panel);
  // Three ways to have no chip: a credit that hides it, a record without credit, and an object
  // without a record. Each gives an empty widget of no size instead of null, so a caller can place
  // the result without a check.
  QWidget* hidden = makeImageCreditChip(object("NGC7331", "G"), panel);
  QWidget* uncredited = makeImageCreditChip(object("NGC1976", "HII"), panel);
  QWidget* unrecorded = makeImageCreditChip(object("NGC0224", "G"), panel);
  EXPECT_EQ(static_cast<QAbstractButton*>(chip)->text(), QStringLiteral("Adam Block"));
  for (QWidget* empty : {hidden, uncredited, unrecorded}) {
    EXPECT_EQ(empty->objectName(), QStringLiteral("imageCreditChipEmpty"));
    EXPECT_EQ(empty->size(), QSize(0, 0));
  }
  chip->show();
  // No layout manages the chip, so it gets its size here; without one there would be no area to
  // click.
  chip->resize(chip->sizeHint());
  click(chip);
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://images.example/10");
}

TEST_F(DeepSkyPhotoViewsTest, TheCreditButtonNamesTheCreditAndOpensItsPage) {
  // Without a credit the label is the general text; with one it joins author and licence.
  EXPECT_EQ(imageCreditButtonLabel(home, record("NGC1976", "M42.png")), QStringLiteral("Image Credits"));
  EXPECT_EQ(imageCreditButtonLabel(home, deepSkyImageTable()[0]), QStringLiteral("Adam Block · CC BY 4.0"));
  QWidget* panel = page();
  auto* button = new ImageCreditButton(deepSkyImageTable()[0], panel);
  button->resize(button->sizeHint());
  button->show();
  click(button);
  // The click only starts the navigation; the new page is looked up once the window has settled.
  settle();
  auto* creditsPage = dynamic_cast<ImageCreditsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(creditsPage, nullptr);
  // The button passes on its own record, so the page lists one entry although the table has two
  // credited ones.
  EXPECT_EQ(creditsPage->entryCount(), 1);
}

TEST_F(DeepSkyPhotoViewsTest, TheCreditsPageListsCreditedRecordsWithTheirIdentifiersAndLinks) {
  const auto& table = deepSkyImageTable();
  EXPECT_EQ(creditedImageRecords(std::nullopt, table).size(), 2u);  // the hidden chip's credit too
  // A record given explicitly narrows the list to itself, and M42.png has no credit, so nothing is
  // left.
  EXPECT_TRUE(creditedImageRecords(table[2], table).empty());
  // The id comes first, then the aliases in the record's order.
  EXPECT_EQ(imageCreditIdentifiers(table[0]), QStringLiteral("NGC0891 · UGC01831 · Silver Sliver"));

  // Opened by its route name, without a record: every credited picture.
  registerImageCreditsRoute(navigator->routeRegistry());
  // The push runs detached, so the test can go on and inspect the page while it is open.
  platform::runDetached(navigator->pushNamed(kImageCreditsRoute));
  settle();
  auto* all = dynamic_cast<ImageCreditsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->entryCount(), 2);
  EXPECT_TRUE(all->findChild<QLabel*>("imageCreditsIntro")->text().startsWith("Images retain their listed licenses."));
  const auto links = all->findChildren<CreditTextButton*>("imageCreditLink");
  // Two entries with three links each, in the order source, licence, previous credits; links[1] is
  // therefore the first entry's licence.
  ASSERT_EQ(links.size(), 6);
  EXPECT_EQ(links[0]->text(), QStringLiteral("Source"));
  EXPECT_EQ(links[1]->text(), QStringLiteral("CC BY 4.0"));
  EXPECT_EQ(links[2]->text(), QStringLiteral("Previous Credits"));
  settle();
  savePng(window.get(), "deep_sky_image_credits.png");
  EXPECT_TRUE(all->isVisible());
  links[1]->show();
  links[1]->click();
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://creativecommons.org/licenses/by/4.0/");

  // For a record without credit: the introduction alone.
  platform::runDetached(navigator->pushNamed(kImageCreditsRoute, {{"id", "NGC1976"}}));
  settle();
  auto* none = dynamic_cast<ImageCreditsPage*>(navigator->currentRoute()->page());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->entryCount(), 0);
  EXPECT_NE(none->findChild<QLabel*>("imageCreditsIntro"), nullptr);
}

TEST(DeepSkyImageTableAsset, TheShippedTableReads) {
  setDeepSkyImageTableForTesting(std::nullopt);
  // The capture begins before the table is asked for, so a complaint logged while reading it would
  // be seen.
  const orvane::testing::LogCapture log;
  // No pictures ship yet: every object shows its type icon.
  EXPECT_TRUE(deepSkyImageTable().empty());
  EXPECT_EQ(imageRecordFor(object("NGC1976", "HII")), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace orvane::planning
