/*
 * Drives the two photo ruler pages, one measuring by distance and one by a reference of known
 * length, from picking a photo to saving and reopening the session. The fixture replaces the photo
 * folder, pins, dialogs and editor: answers are queued before an action, and what the page asked
 * or showed is recorded for checking. Detached page coroutines stay suspended while the editor is
 * open, so tests wait with runLoopUntil(), act through content(), then call leaveEditor() to let
 * the save run. The last test uses the real editor instead and follows the navigator's routes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>

#include "common/format/length_formatters.h"
#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/measure/core/photo_canvas.h"
#include "planning/measure/measure_height_page_state.h"
#include "planning/measure/measure_photo_page_state.h"
#include "planning/measure/ui/measure_input_rows.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/photo_measure_editor.h"
#include "planning/measure/ui/photo_ruler_page.h"
#include "planning/measure/ui/reference_ruler_page.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/test_isolation.h"

namespace orvane::planning {
namespace {

using testing::PhotoCanvas;

QByteArray pngOf(const PhotoCanvas& canvas) {
  // This image borrows the canvas's pixels without copying them, so the canvas must outlive it;
  // the PNG is encoded before the function returns.
  QImage image(canvas.rgba.data(), canvas.width, canvas.height, canvas.width * 4, QImage::Format_RGBA8888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A 400 × 500 building over x 100..299 and y 50..449 against the sky, ten
// storeys 40 rows high marked by dark floor slabs.
PhotoCanvas storeyedBuilding() {
  PhotoCanvas canvas(400, 500, 200);
  canvas.fill(0, 450, 400, 500, 70);
  canvas.fill(100, 50, 300, 450, 120);
  // Nine slabs, at rows 90, 130 and so on to 410, divide the 400 rows between 50 and 450 into ten
  // storeys of 40.
  for (int r = 90; r <= 410; r += 40) canvas.fill(100, r, 300, r + 3, 40);
  return canvas;
}

// The page's outside world as the test plays it: the photo folder, the pins,
// the dialogs (answered from queues) and an editor that stays open until the
// test leaves it, then saves as the real one does.
class PhotoRulerPagesTest : public ::testing::Test {
 protected:
  // The photo services and the messages are in place before a test creates its first page.
  void SetUp() override {
    folder_ = orvane::testing::testHome() / "measure_photos";
    std::filesystem::create_directories(folder_);
    measurePhotoServices() = {
        .pickIntoPhotoFolder = [this](const QWidget*) -> QCoro::Task<std::optional<std::string>> { co_return picked_; },
        .photoFolderFile = [this](std::string_view name) -> std::optional<std::filesystem::path> {
          const auto file = folder_ / std::string(name);
          // An absent file gives no path; the tests for a missing photo rely on this by naming a
          // file they do not store.
          if (!std::filesystem::exists(file)) return std::nullopt;
          return file;
        },
    };
    const auto locale = common::parseLocaleName("en");
    // Provided on the window that holds the navigator; the tests compare exact English texts.
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window_.resize(480, 860);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    window_.show();
    clock_.settle();
  }
  // Order matters: the pages go first, while the window and the services still exist, then the
  // microtasks and deferred deletions they left behind are run.
  void TearDown() override {
    // An editor still open is left, so that its page's wait ends.
    if (editorOpen()) leaveEditor();
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The installed functions capture this fixture, so they must not remain once it is destroyed.
    measurePhotoServices() = {};
  }

  // The functions capture the fixture and read its members when called, so a test can change an
  // answer, such as pinDistance_, after the page has been created.
  PhotoRulerServices services() {
    PhotoRulerServices s;
    s.pins.pinDistance = [this] { return pinDistance_; };
    s.pins.usFeet = [] { return false; };
    s.cameraSensor = [] { return std::optional<common::CameraSensor>{}; };
    s.askName = [this](QWidget*, std::string initial) -> QCoro::Task<std::optional<std::string>> {
      nameAsks_.push_back(initial);
      std::optional<std::string> answer;
      // An empty queue answers like a dismissed dialog, the same as a queued std::nullopt. A test
      // that expects no question can therefore leave the queue empty and compare the count of
      // asks.
      if (!names_.empty()) {
        answer = names_.front();
        names_.pop_front();
      }
      co_return answer;
    };
    s.askNumber = [this](QWidget*, NumberEntryDialog dialog) -> QCoro::Task<std::optional<double>> {
      // The whole request is kept so that tests can check its initial value, presets and help
      // text, not just that it was asked.
      dialogs_.push_back(dialog);
      std::optional<double> answer;
      if (!numbers_.empty()) {
        answer = numbers_.front();
        numbers_.pop_front();
      }
      co_return answer;
    };
    s.openEditor = [this](QWidget* context, QString title, platform::ValueNotifier<int>&,
                          PhotoEditorContentBuilder builder) -> QCoro::Task<> {
      editorTitles_.push_back(title);
      // Setting the builder is what makes editorOpen() true, and content() calls it with the
      // context stored next.
      builder_ = builder;
      context_ = context;
      platform::Completer<void> left;
      // The copy kept in leave_ lets leaveEditor() end the wait on the next line but one's
      // completer from outside this coroutine.
      leave_ = left;
      co_await left;
      // The content is built afresh after the wait, so the save belongs to the state as it is on
      // leaving. The builder is cleared once the save has finished, which keeps editorOpen() true
      // while the name is being asked.
      co_await builder(context).onSave(context);
      builder_ = nullptr;
    };
    s.showMessage = [this](const QWidget* context, const QString& text) {
      messages_.push_back(text);
      // The message is also shown for real, so that it appears in the snapshots.
      common::showSnackMessage(context, text);
    };
    return s;
  }

  // Pushes the page and moves the manual clock on by 600 ms for the route's transition. The
  // returned pointer is for use while the page's route stays on the navigator.
  template <class Page>
  Page* show(Page* page) {
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "ruler"}));
    clock_.advance(std::chrono::milliseconds(600));
    settle();
    return page;
  }
  void store(const std::string& name, const QByteArray& bytes) {
    // The file is closed when this object goes out of scope, so the bytes are written out before a
    // page tries to read them.
    QFile file(QString::fromStdString((folder_ / name).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Runs several rounds because one kind of work can queue another: a microtask may post an event,
  // whose handler may schedule a deletion. It makes no promise about longer work such as reading a
  // photo; for that the tests wait with runLoopUntil().
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // Deferred deletions are sent explicitly, as processEvents() does not deliver those posted
      // at the same loop level.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  bool editorOpen() const { return static_cast<bool>(builder_); }
  // Builds new content on each call and needs an open editor. Content held from before a change
  // still describes the old state, so tests call this again after one.
  PhotoEditorContent content() const { return builder_(context_); }
  // Needs an editor opened through services(). Completing the wait resumes the page's save, and
  // settling lets that run through the name question before the test goes on.
  void leaveEditor() {
    leave_->complete();
    settle();
  }
  // Saves a picture for looking at and compares nothing; if the directory cannot be made, the
  // picture is skipped.
  void shoot(QWidget* widget, const char* name) {
    settle();
    clock_.advance(std::chrono::milliseconds(400));  // a message's fade-in
    settle();
    const QString dir = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(dir)) widget->grab().save(dir + "/" + name + ".png");
  }

  std::filesystem::path folder_;
  // What the next pick returns; empty stands for a cancelled pick.
  std::optional<std::string> picked_;
  // Empty stands for no distance between pins, in which case the distance dialog offers no preset.
  std::optional<double> pinDistance_;
  // Answers are taken from the front. An entry of std::nullopt dismisses the dialog.
  std::deque<std::optional<std::string>> names_;
  std::vector<std::string> nameAsks_;
  std::deque<std::optional<double>> numbers_;
  std::vector<NumberEntryDialog> dialogs_;
  std::vector<QString> editorTitles_;
  std::vector<QString> messages_;
  // Set while the replacement editor is open and empty otherwise, so it doubles as the open flag.
  PhotoEditorContentBuilder builder_;
  QWidget* context_ = nullptr;
  // Renewed each time the editor opens, as one completer serves a single leave.
  std::optional<platform::Completer<void>> leave_;
  QWidget window_;
  // Created in SetUp() and deleted in TearDown(), ahead of the window that is its parent.
  platform::ui::Navigator* navigator_ = nullptr;
  platform::ui::ManualAnimationClock clock_;
};

TEST_F(PhotoRulerPagesTest, PageStatesStartFromTheirOwnValues) {
  // The stored values differ from the defaults on purpose: a state that read preferences on
  // construction would show 55 and 3 instead of 200 and 1.75.
  platform::Preferences::instance().setDouble("measure.photo.distance", 55);
  platform::Preferences::instance().setDouble("measure.reference.refHeight", 3);
  const MeasurePhotoPageState photo;
  EXPECT_EQ(photo.distance, 200.0);
  EXPECT_EQ(photo.baseRow, 0.8);
  EXPECT_EQ(photo.prefs.prefix(), "measure.photo.");
  EXPECT_FALSE(photo.prefs.isLoaded());
  EXPECT_EQ(photo.history.prefs().prefix(), "measure.photo.");
  // The prefixes are equal, so comparing addresses is what shows that these are two separate
  // objects.
  EXPECT_NE(&photo.history.prefs(), &photo.prefs) << "the history has its own preferences";
  EXPECT_TRUE(photo.history.sessions().empty());
  EXPECT_TRUE(photo.lines.lines.empty());
  EXPECT_EQ(photo.lines.nextNumber, 1);
  EXPECT_EQ(photo.revision.value(), 0);
  EXPECT_FALSE(photo.photo || photo.session || photo.pixelSize || photo.edgeMap || photo.typedFocalLength);

  const MeasureHeightPageState reference;
  EXPECT_EQ(reference.referenceHeight, 1.75);
  EXPECT_EQ(reference.prefs.prefix(), "measure.reference.");
  EXPECT_FALSE(reference.prefs.isLoaded());
  EXPECT_EQ(reference.history.prefs().prefix(), "measure.reference.");
  EXPECT_TRUE(reference.history.sessions().empty());
  EXPECT_TRUE(reference.lines.lines.empty());
  EXPECT_EQ(reference.lines.nextNumber, 1);
  EXPECT_EQ(reference.revision.value(), 0);
  EXPECT_FALSE(reference.photo || reference.session || reference.imageSize || reference.edgeMap ||
               reference.vanishingPoint);

  const PhotoEditorState editor;
  EXPECT_EQ(editor.scale, 1.0);
  EXPECT_EQ(editor.startScale, 1.0);
  EXPECT_EQ(editor.startGestureScale, 1.0);
  for (const PixelPoint& p : {editor.offset, editor.startOffset, editor.startFocal}) EXPECT_EQ(p, (PixelPoint{0, 0}));
  EXPECT_EQ(editor.gesture, PhotoEditorGesture::none);
  EXPECT_EQ(editor.loupeCorner, MeasureLoupeCorner::topLeft);
  EXPECT_EQ(editor.viewportSize, (PixelPoint{0, 0}));
  EXPECT_FALSE(editor.draggedOnce);
  platform::ValueNotifier<int> revision{0};
  // The page is constructed but not pushed, which is enough to read its starting state.
  const PhotoEditorPage page("Ruler", revision, [](QWidget*) { return PhotoEditorContent{}; }, &window_);
  EXPECT_FALSE(page.isClosing());
}

TEST_F(PhotoRulerPagesTest, ThePhotoPageMeasuresAVerticalLineAtTheDistance) {
  store("building.png", pngOf(testing::buildingAgainstSky()));
  picked_ = "building.png";
  auto* page = show(new PhotoRulerPage(services()));
  EXPECT_EQ(page->state().distance, 200.0);
  EXPECT_TRUE(page->state().prefs.isLoaded());
  shoot(&window_, "photo_ruler_empty");

  // Run detached because newPhoto() stays suspended while the editor is open; waiting for its end
  // here would block the test.
  platform::runDetached(page->newPhoto());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return editorOpen(); }));
  EXPECT_EQ(editorTitles_.back(), "Image Ruler by Distance");
  // A reference to the live state, so the checks further down see later changes without fetching
  // it again.
  const MeasurePhotoPageState& s = page->state();
  ASSERT_EQ(s.lines.lines.size(), 1u);
  EXPECT_EQ(s.lines.lines[0].start, (ImageFraction{0.5, 0.8}));
  // The first line starts on the base row, 0.8, and rises to 0.25; rows are fractions counted from
  // the top, so the upper end has the smaller value.
  EXPECT_EQ(s.lines.lines[0].end, (ImageFraction{0.5, 0.25}));
  EXPECT_EQ(s.baseRow, 0.8);
  ASSERT_TRUE(s.session);
  EXPECT_EQ(s.session->photo, "building.png");
  EXPECT_EQ(s.session->distance, 200.0);

  PhotoEditorContent c = content();
  ASSERT_EQ(c.guides.size(), 1u);
  EXPECT_EQ(c.guides[0].id, "base");
  EXPECT_EQ(c.guides[0].label, "Subject base");
  EXPECT_EQ(c.guides[0].row, 0.8);
  EXPECT_EQ(c.guides[0].colour, 0xFFFFC400u);
  EXPECT_EQ(c.hint.toStdString(), common::viewMessage(page, "measure_distance_editor_hint").toStdString());
  EXPECT_FALSE(c.perspectiveNote);
  ASSERT_EQ(c.actions.size(), 2u);
  // The replacement editor displays no image, so the test reports the photo's size in its place.
  c.onImageSize(400, 300);
  settle();
  c = content();
  EXPECT_EQ(c.lineOverlays.at(0).label, "—") << "a PNG carries no focal length";
  auto* tiles = dynamic_cast<MeasureChoiceTiles*>(c.bottomTiles());
  ASSERT_NE(tiles, nullptr);
  EXPECT_TRUE(page->cardBody()->findChild<QWidget*>(QStringLiteral("measureResultTile")) == nullptr) << "no focal length, no result";
  // The tiles were built for this caller and are not placed in a layout, so the test deletes them.
  delete tiles;

  // The focal length typed, the distance kept: 50 mm on a 24 mm frame height,
  // 300 rows, the foot 90 rows below the centre and 1.6 m below the eye.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return static_cast<bool>(page->state().edgeMap); }));
  numbers_.push_back(50);
  // Waiting directly works here because the replacement dialog answers at once from the queue.
  QCoro::waitFor(page->editFocalLength(context_));
  // With no focal length from the photo and none typed, the dialog starts at 24 mm.
  EXPECT_EQ(dialogs_.back().initialValue, 24.0);
  EXPECT_EQ(s.typedFocalLength, 50.0);
  // Angle of a row from the camera's axis, positive above the centre. Row 0.8 lies 90 px below,
  // 7.2 mm on the frame, giving atan(-7.2 / 50) ≈ -8.19°; row 0.25 lies 75 px above, giving atan(6
  // / 50) ≈ 6.84°.
  const auto angle = [](double row) { return std::atan((0.5 - row) * 300 * (24.0 / 300) / 50); };
  // The foot is seen 1.6 m below the eye at 200 m, about 0.46° under the horizon.
  const double foot = -std::atan(1.6 / 200);
  // The tilt is what brings row 0.8 to the foot's true angle: -0.46° + 8.19° ≈ 7.74°. The top is
  // then seen at about 14.58°, which is 52.0 m above the eye, and the 1.6 m below it make 53.6 m.
  const double tilt = foot - angle(0.8);
  const double expected = 200 * (std::tan(tilt + angle(0.25)) - std::tan(foot));  // ≈ 53.6 m
  const std::optional<MeasuredValue> length = photoLineLength(page->ruler(), s.lines.lines[0]);
  ASSERT_TRUE(length);
  EXPECT_NEAR(length->value, expected, 0.02);
  EXPECT_NEAR(expected, 53.6, 0.1);
  // The overlay must show the same figure as the ruler, in the same format, so both are compared
  // through the shared formatter.
  EXPECT_EQ(content().lineOverlays.at(0).label, common::formatDistanceMetres(length->value));
  EXPECT_NE(page->cardBody()->findChild<QWidget*>(QStringLiteral("measureResultTile")), nullptr);

  // The first leave asks for the name; dismissed, nothing is saved and the next leave asks again.
  names_ = {std::nullopt, std::string("Tower")};
  leaveEditor();
  EXPECT_FALSE(editorOpen());
  // The question was asked with the photo's file name as the suggested name.
  EXPECT_EQ(nameAsks_, std::vector<std::string>{"building.png"});
  EXPECT_TRUE(s.history.sessions().empty());
  // Leaving without a name did not discard the measurement: the editor opens again on the same
  // state, and the queue's second answer names it.
  platform::runDetached(page->openEditor());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return editorOpen(); }));
  leaveEditor();
  ASSERT_EQ(nameAsks_.size(), 2u);
  ASSERT_EQ(s.history.sessions().size(), 1u);
  const MeasureSession& saved = s.history.sessions()[0];
  EXPECT_EQ(saved.name, "Tower");
  EXPECT_EQ(saved.distance, 200.0);
  EXPECT_EQ(saved.focal, 50.0);
  EXPECT_EQ(saved.base, 0.8);
  EXPECT_EQ(saved.lines.size(), 1u);
  // The history in memory is checked above; this reads the stored text to show that the save
  // reached the preferences too.
  const std::optional<std::string> stored = platform::Preferences::instance().getString("measure.photo.history");
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find("\"Tower\""), std::string::npos);
  shoot(&window_, "photo_ruler_with_result");

  // Reopened with its distance absent, the page keeps its own distance.
  MeasureSession noDistance = saved;
  // Works on a copy, so the session in the history keeps its 200 m.
  noDistance.distance.reset();
  // A value unlike both the default and the saved 200 shows which distance survives the reopening.
  page->state().distance = 120;
  platform::runDetached(page->openSaved(noDistance));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return editorOpen(); }));
  EXPECT_EQ(s.distance, 120.0);
  EXPECT_EQ(s.typedFocalLength, 50.0);
  EXPECT_EQ(s.lines.lines.size(), 1u);
  leaveEditor();
  EXPECT_EQ(nameAsks_.size(), 2u) << "a named measurement saves without asking";
}

TEST_F(PhotoRulerPagesTest, TheDistancePresetFollowsThePins) {
  auto* page = show(new PhotoRulerPage(services()));
  // The first dialog is dismissed, so the distance is still 200 when the second one opens.
  numbers_ = {std::nullopt};
  QCoro::waitFor(page->editDistance(page));
  EXPECT_TRUE(dialogs_.back().presets.empty()) << "no pins, no preset";
  EXPECT_EQ(dialogs_.back().initialValue, 200.0);
  pinDistance_ = 37.4;
  numbers_ = {37.4};
  QCoro::waitFor(page->editDistance(page));
  ASSERT_EQ(dialogs_.back().presets, std::vector<double>{37.4});
  EXPECT_EQ(dialogs_.back().presetLabel(37.4).toStdString(), "Pins  ·  " + common::formatDistanceMetres(37.4));
  // Accepting a number changes the page's state and stores the value straight away, without a
  // session being saved.
  EXPECT_EQ(page->state().distance, 37.4);
  EXPECT_EQ(platform::Preferences::instance().getDouble("measure.photo.distance"), 37.4);
}

TEST_F(PhotoRulerPagesTest, UnreadableAndMissingPhotosSayWhatIsWrong) {
  // The file exists, so the folder lookup succeeds and the failure comes from reading it as an
  // image.
  store("notes.png", QByteArray("this is no picture at all"));
  picked_ = "notes.png";
  auto* photoPage = show(new PhotoRulerPage(services()));
  platform::runDetached(photoPage->newPhoto());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !messages_.empty(); }));
  EXPECT_FALSE(editorOpen());
  EXPECT_FALSE(photoPage->state().photo);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "That file can't be read as a photo.");
  shoot(&window_, "photo_ruler_error");

  // This name has no file in the folder, so the lookup itself fails and a different message is
  // due.
  MeasureSession gone{.id = "1", .photo = std::string("gone.png")};
  platform::runDetached(photoPage->openSaved(gone));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return messages_.size() == 2; }));
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1], "That photo is no longer on this device.");
  EXPECT_FALSE(editorOpen());

  picked_.reset();  // a cancelled pick changes nothing
  platform::runDetached(photoPage->newPhoto());
  // A cancelled pick produces nothing to wait for, so the queued work is simply run before the
  // count is checked again.
  settle();
  EXPECT_EQ(messages_.size(), 2u);

  picked_ = "notes.png";
  // The second page is pushed above the first and shares the same message list, which is why the
  // counts go on from 2.
  auto* referencePage = show(new ReferenceRulerPage(services()));
  platform::runDetached(referencePage->pickReferencePhoto());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return messages_.size() == 3; }));
  EXPECT_FALSE(editorOpen());
  ASSERT_EQ(messages_.size(), 3u);
  EXPECT_EQ(messages_[2], "That file can't be read as a photo.");
  platform::runDetached(referencePage->openReferenceSession(gone));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return messages_.size() == 4; }));
  ASSERT_EQ(messages_.size(), 4u);
  EXPECT_EQ(messages_[3], "That photo is no longer on this device.");
  shoot(&window_, "reference_ruler_error");
}

TEST_F(PhotoRulerPagesTest, TheReferencePageMeasuresByProportion) {
  store("building.png", pngOf(storeyedBuilding()));
  picked_ = "building.png";
  auto* page = show(new ReferenceRulerPage(services()));
  shoot(&window_, "reference_ruler_empty");
  platform::runDetached(page->pickReferencePhoto());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return editorOpen(); }));
  EXPECT_EQ(editorTitles_.back(), "Image Ruler by Reference");
  MeasureHeightPageState& s = page->state();
  // Unlike the distance page, this one opens without a line: a reference has to be placed before
  // lengths can be derived.
  EXPECT_TRUE(s.lines.lines.empty());
  PhotoEditorContent c = content();
  EXPECT_EQ(c.lineTools.addLabel, "Add Reference Scale");
  EXPECT_EQ(c.hint, common::viewMessage(page, "measure_reference_first_hint"));
  EXPECT_TRUE(c.guides.empty());

  // Adding places the amber reference and asks its length at the current height.
  numbers_ = {2.0};
  c.lineTools.add();
  settle();
  ASSERT_EQ(s.lines.lines.size(), 1u);
  const MeasureLine& reference = s.lines.lines[0];
  EXPECT_EQ(reference.role, MeasureLineRole::reference);
  // The reference spans 0.55 to 0.85 of the height, 150 px in this photo of 500 rows.
  EXPECT_EQ(reference.start, (ImageFraction{0.75, 0.55}));
  EXPECT_EQ(reference.end, (ImageFraction{0.75, 0.85}));
  EXPECT_EQ(reference.colour, 0xFFFFC400u);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].initialValue, 1.75);
  // The order of the presets is checked as well, and the length in use at the time comes first.
  EXPECT_EQ(dialogs_[0].presets, (std::vector<double>{1.75, 2.0, 3.2, 4.5, 2.9}));
  EXPECT_EQ(dialogs_[0].presetLabel(2.0), "Door  ·  2 m");
  EXPECT_EQ(dialogs_[0].helpText, "How long is the thing the reference scale sits on?");
  EXPECT_EQ(s.referenceHeight, 2.0);
  // The new length is stored as soon as the dialog is answered, before the session has a name.
  EXPECT_EQ(platform::Preferences::instance().getDouble("measure.reference.refHeight"), 2.0);

  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return static_cast<bool>(s.edgeMap); }));
  EXPECT_FALSE(s.vanishingPoint) << "upright walls and evenly spaced floors do not converge";
  c = content();
  EXPECT_EQ(c.lineTools.addLabel, "Add a line");
  EXPECT_EQ(c.lineOverlays.at(0).label, "—") << "no image size yet";
  // Line ends are fractions of the image, so its size in pixels is needed before one line can be
  // measured against another.
  c.onImageSize(400, 500);
  c.lineTools.add();
  settle();
  ASSERT_EQ(s.lines.lines.size(), 2u);
  // Kept as a copy of the id, which stays usable when the state's lines change.
  const std::string id = s.lines.lines[1].id;
  c = content();
  // Both ends are moved to x 0.2, giving an upright line from 0.1 to 0.9 of the height: 0.8 × 500
  // = 400 px.
  c.onEndMoved(id, MeasureSegmentEnd::start, {0.2, 0.1});
  c.onEndMoved(id, MeasureSegmentEnd::end, {0.2, 0.9});
  settle();
  // 400 px against the 150 px reference of 2 m.
  const double expected = 2.0 * 400 / 150;
  // 2 m × 400 / 150 ≈ 5.33 m. No vanishing point was found, so plain proportion is the expected
  // result.
  const std::optional<double> height = lineHeight(s.lines, s.scale(), s.lines.lines[1]);
  ASSERT_TRUE(height);
  EXPECT_NEAR(*height, expected, 1e-9);
  EXPECT_EQ(content().lineOverlays.at(1).label, common::formatDistanceMetres(expected));
  EXPECT_NE(page->cardBody()->findChild<QWidget*>(QStringLiteral("measureResultTile")), nullptr);

  // A second tap on the selected reference edits its length; a tap on another line only selects it.
  const std::size_t asked = dialogs_.size();
  page->selectReferenceLine(context_, id);
  settle();
  EXPECT_EQ(dialogs_.size(), asked);
  // The first call moves the selection to the reference and the second finds it selected, which
  // makes one new dialog for two taps. The number queue is empty, so that dialog is dismissed and
  // the length stays 2 m.
  page->selectReferenceLine(context_, "reference");
  page->selectReferenceLine(context_, "reference");
  settle();
  EXPECT_EQ(dialogs_.size(), asked + 1);

  names_ = {std::string("Gate")};
  leaveEditor();
  ASSERT_EQ(s.history.sessions().size(), 1u);
  EXPECT_EQ(s.history.sessions()[0].name, "Gate");
  EXPECT_EQ(s.history.sessions()[0].reference, 2.0);
  EXPECT_EQ(s.history.sessions()[0].lines.size(), 2u);
  ASSERT_TRUE(platform::Preferences::instance().getString("measure.reference.history"));
  // This test has used the reference page alone, so nothing may appear under the distance page's
  // key.
  EXPECT_FALSE(platform::Preferences::instance().getString("measure.photo.history")) << "each page its own history";
  shoot(&window_, "reference_ruler_with_result");

  // A width line adds, under the result, the note that widths are approximate.
  const QString widthNote = common::viewMessage(page, "measure_width_approximate");
  const auto widthNotes = [&] {
    const auto notes = page->cardBody()->findChildren<MeasureResultNote*>();
    return std::ranges::count_if(notes, [&](const MeasureResultNote* note) { return note->text() == widthNote; });
  };
  EXPECT_EQ(widthNotes(), 0);
  // Added straight to the state after the save, so the stored session still has two lines. The
  // function is given the lines and not the page; the selection that follows goes through the page
  // before the card is read again.
  addMeasureLine(page->state().lines, MeasureLineRole::width, ImageFraction{0.2, 0.5}, ImageFraction{0.8, 0.5});
  page->selectReferenceLine(context_, "reference");
  settle();
  EXPECT_NE(page->cardBody()->findChild<QWidget*>(QStringLiteral("measureResultTile")), nullptr);
  EXPECT_EQ(widthNotes(), 1);

  // Reopening restores the session's reference even after the stored one changed.
  s.referenceHeight = 9;
  platform::runDetached(page->openReferenceSession(s.history.sessions()[0]));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return editorOpen(); }));
  EXPECT_EQ(s.referenceHeight, 2.0);
  // The state held three lines before reopening, so two shows that the session's lines replace the
  // current ones and are not added to them.
  EXPECT_EQ(s.lines.lines.size(), 2u);
  leaveEditor();
  // The session already has its name, so the count stays at the one question asked for "Gate".
  EXPECT_EQ(nameAsks_.size(), 1u);
}

TEST_F(PhotoRulerPagesTest, StoreysGiveAOneStoreyReference) {
  store("building.png", pngOf(storeyedBuilding()));
  picked_ = "building.png";
  auto* page = show(new ReferenceRulerPage(services()));
  platform::runDetached(page->pickReferencePhoto());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return editorOpen(); }));
  MeasureHeightPageState& s = page->state();
  // The storey count is requested once the edge map is there, not as soon as the editor opens.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return static_cast<bool>(s.edgeMap); }));
  // The dialog is dismissed, so the 3.2 m checked below cannot come from an answer: it was set
  // before the question.
  numbers_ = {std::nullopt};
  content().actions.at(0).callback();
  settle();
  ASSERT_EQ(s.lines.lines.size(), 2u);
  EXPECT_EQ(s.lines.lines[0].role, MeasureLineRole::reference);
  // One storey is 40 of the photo's 500 rows, 0.08 of its height; the absolute value lets the line
  // run either way.
  EXPECT_NEAR(std::abs(s.lines.lines[0].end.y - s.lines.lines[0].start.y), 40.0 / 500, 1e-9) << "one storey";
  EXPECT_EQ(s.lines.lines[1].role, MeasureLineRole::height);
  // The height line, not the reference, is left selected.
  EXPECT_EQ(s.lines.selectedId, s.lines.lines[1].id);
  EXPECT_EQ(s.referenceHeight, 3.2);
  ASSERT_FALSE(dialogs_.empty());
  // The first 18 characters hold the count and leave the rest of the help text free to change.
  EXPECT_EQ(dialogs_.back().helpText.left(18), "Counted 10 storeys");
}

TEST_F(PhotoRulerPagesTest, TheEditorOpensOverThePageWithThePhotoAndItsLines) {
  store("building.png", pngOf(storeyedBuilding()));
  picked_ = "building.png";
  PhotoRulerServices withEditor = services();
  // Just the editor is the real one; names and numbers still come from the queues. The builder_
  // member stays empty here, so editorOpen() and content() do not apply and the route count shows
  // whether the editor is open.
  withEditor.openEditor = defaultPhotoRulerServices().openEditor;
  auto* page = show(new ReferenceRulerPage(withEditor));
  platform::runDetached(page->pickReferencePhoto());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return navigator_->routes().size() == 2; }));
  clock_.advance(std::chrono::milliseconds(600));
  auto* editor = dynamic_cast<PhotoEditorPage*>(navigator_->routes().back()->page());
  ASSERT_NE(editor, nullptr);
  MeasureHeightPageState& s = page->state();
  // This time the size comes without the test calling onImageSize(), and both it and the edge map
  // arrive asynchronously.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return s.imageSize && s.edgeMap; }));
  EXPECT_EQ(s.imageSize->width, 400);
  EXPECT_EQ(s.imageSize->height, 500);
  numbers_ = {3.2};
  // There are no lines yet, so this call places the reference, and 3.2 answers the question about
  // its length.
  platform::runDetached(page->addLineOrReference(editor));
  settle();
  addMeasureLine(s.lines, MeasureLineRole::free, ImageFraction{0.3, 0.9}, ImageFraction{0.3, 0.1});
  // The line above was written directly into the state, so the revision is raised by hand to
  // announce the change to the editor before the snapshot.
  s.revision.setValue(s.revision.value() + 1);
  shoot(editor, "reference_ruler_editor_with_lines");
  names_ = {std::nullopt};
  // Closing includes the save and its name question, and the dismissed name must not keep the
  // editor open.
  QCoro::waitFor(editor->attemptClose());
  // The closing transition runs on the manual clock, so time is moved on before the route is
  // expected to be gone.
  clock_.advance(std::chrono::milliseconds(600));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return navigator_->routes().size() == 1; }));
  EXPECT_EQ(nameAsks_.size(), 1u);
  EXPECT_TRUE(s.history.sessions().empty()) << "a dismissed name saves nothing";
}

}  // namespace
}  // namespace orvane::planning
