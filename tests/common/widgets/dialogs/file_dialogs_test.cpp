/*
 * Checks saving bytes to a file and reading JSON text from one, in two layers. Most tests install
 * scripted panels through setFilePanels(), so they can set the answer and then look at what was
 * asked and at the toast shown. The last one drives the Qt panels themselves and writes and reads
 * a real file in a temporary folder.
 */
#include "common/widgets/dialogs/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/dialogs/qt_file_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Bytes = std::vector<unsigned char>;
using orvane::testing::runTask;

// Panels that answer as the test says and remember what they were asked.
class ScriptedPanels : public FilePanels {
 public:
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string suggestedName,
                                                   std::optional<std::string> extension, Bytes bytes) override {
    askedName = suggestedName;
    askedExtension = extension;
    written = bytes;
    co_return savedPath;
  }
  QCoro::Task<std::optional<PickedFile>> openFile(const QWidget*, std::string extension) override {
    askedExtension = extension;
    co_return picked;
  }

  // The answer to every save until a test changes it; an empty value stands for a cancelled panel.
  std::optional<std::string> savedPath{"/tmp/out.json"};
  // Empty until a test sets it, so opening a file counts as cancelled by default.
  std::optional<PickedFile> picked{};
  std::string askedName;
  std::optional<std::string> askedExtension;
  Bytes written;
};

class FileDialogsTest : public testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({600, 500}, new testing::SizedPage({600, 500}));
    auto owned = std::make_unique<ScriptedPanels>();
    // setFilePanels() takes ownership, so a plain pointer is kept to script the panels and read
    // them back. It is valid until TearDown() replaces them.
    panels = owned.get();
    setFilePanels(std::move(owned));
  }
  void TearDown() override {
    setFilePanels(nullptr);
    MessengerViewTest::TearDown();
  }
  // An empty string means that no toast is showing, which is how the tests check for silence.
  QString shownMessage() const { return messenger->current() ? messenger->current()->text() : QString(); }

  ScriptedPanels* panels = nullptr;
};

TEST_F(FileDialogsTest, TheSuggestedNamesLastDotDecidesTheFilter) {
  struct Case {
    const char* name;
    std::optional<std::string> extension;
  };
  // "a.b.json" gives "json" and not "b.json"; a name without a dot asks for no extension at all.
  for (const Case& c : {Case{"a.b.json", "json"}, Case{"theme", std::nullopt}, Case{"Orvane 1700000.png", "png"}}) {
    runTask(saveBytesToFile(home, {1, 2}, c.name));
    EXPECT_EQ(panels->askedName, c.name);
    EXPECT_EQ(panels->askedExtension, c.extension) << c.name;
  }
}

TEST_F(FileDialogsTest, ASaveIsConfirmedUnlessAskedNotToAndACancelSaysNothing) {
  // The last argument turns the confirmation off, yet the path still comes back so that the caller
  // can report it.
  EXPECT_EQ(runTask(saveBytesToFile(home, {7}, "x.png", false)), "/tmp/out.json");
  EXPECT_EQ(shownMessage(), "") << "the caller says it itself";
  panels->savedPath = std::nullopt;
  EXPECT_EQ(runTask(saveBytesToFile(home, {7}, "x.png")), std::nullopt);
  EXPECT_EQ(shownMessage(), "");
  panels->savedPath = "/tmp/theme.json";
  const std::string theme = "{\n  \"accent\": 4282377140\n}";
  EXPECT_EQ(runTask(panelThemeFileActions().saveThemeJsonFile(home, theme)), "/tmp/theme.json");
  EXPECT_EQ(panels->askedName, "orvane-theme.json");
  EXPECT_EQ(panels->askedExtension, "json");
  EXPECT_EQ(std::string(panels->written.begin(), panels->written.end()), theme) << "written as given";
  // The toast holds the message key and its argument, so the check covers the path as well as the
  // choice of text.
  EXPECT_EQ(shownMessage(), "share_saved_to path=/tmp/theme.json");
}

TEST_F(FileDialogsTest, APickedJsonFileIsReadAsUtf8Text) {
  EXPECT_EQ(runTask(pickJsonFileText(home)), std::nullopt) << "cancelled";
  EXPECT_EQ(panels->askedExtension, "json");
  // The two escaped bytes are one "ä" in UTF-8, so the text has to come through byte for byte.
  const std::string text = "{\"name\": \"Nachtblau \xC3\xA4\"}";
  panels->picked = PickedFile{"/tmp/theme.json", Bytes(text.begin(), text.end())};
  EXPECT_EQ(runTask(pickJsonFileText(home)), text);
  panels->picked = PickedFile{"/tmp/theme.json", Bytes(text.begin(), text.end())};
  EXPECT_EQ(runTask(panelThemeFileActions().pickThemeJsonFile(home)), text) << "the theme editor reads the same way";
  // 0xC3 announces a two-byte character, but 0x28 is a plain "(" and not a continuation byte (0x80
  // to 0xBF), so the content is not valid UTF-8.
  panels->picked = PickedFile{"/tmp/broken.json", Bytes{'{', 0xC3, 0x28, '}'}};
  try {
    runTask(pickJsonFileText(home));
    // Reached only when nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "malformed UTF-8 was read";
  } catch (const FilePanelError& error) {
    EXPECT_EQ(error.kind(), FilePanelErrorKind::notUtf8Text);
    EXPECT_EQ(std::string(error.what()), "/tmp/broken.json is not UTF-8 text");
  }
}

// The window system's panels, driven as a user would: choose a file, accept.
TEST_F(FileDialogsTest, TheWindowSystemsPanelsWriteAndReadTheChosenFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plan.json"));
  // Waits until the dialog is in the window's tree, then chooses the file and accepts. An ASSERT
  // leaves just this lambda, which therefore returns nothing.
  const auto acceptWith = [&](const QString& file) {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return window->findChild<QFileDialog*>() != nullptr; }));
    auto* dialog = window->findChild<QFileDialog*>();
    dialog->selectFile(file);
    // accept() is a protected slot of QFileDialog, so it is called by name through the
    // meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  };
  QtFilePanels qt;
  auto saving = qt.saveFile(home, "plan.json", "json", Bytes{'{', '}'});
  acceptWith(path);
  EXPECT_EQ(runTask(std::move(saving)), path.toStdString());
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("{}"));
  // Carries out deletions that were put off, so that the next search does not find the first
  // dialog again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto opening = qt.openFile(home, "json");
  acceptWith(path);
  const std::optional<PickedFile> picked = runTask(std::move(opening));
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->bytes, (Bytes{'{', '}'}));
}

}  // namespace
}  // namespace orvane::common
