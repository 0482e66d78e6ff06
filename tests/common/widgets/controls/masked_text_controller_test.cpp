/*
 * Checks a text field that can hide all but the first six characters behind bullets, and the
 * loading of packaged pictures, whose failures must carry an error code and the path. The mask is
 * a matter of display only: text() keeps returning the stored text while shownText() returns what
 * is drawn.
 */
#include "common/widgets/controls/masked_text_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include "common/widgets/controls/package_image.h"
#include "platform/core/platform_error.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

// The count is in characters, not UTF-8 bytes: of the eight Chinese characters six are shown and
// two become bullets. Six or fewer are shown in full.
TEST(MaskedTextControllerTest, ShowsSixCharactersAndABulletForEachOther) {
  const struct {
    QString text;
    bool masked;
    QString shown;
  } cases[] = {
      {"abcd", true, "abcd"},
      {"abcdef", true, "abcdef"},
      {"abcdefghij", true, "abcdef••••"},
      {"", true, ""},
      {"abcdefghij", false, "abcdefghij"},
      {"密钥一二三四五六", true, "密钥一二三四••"},
  };
  for (const auto& c : cases) EXPECT_EQ(maskedDisplayText(c.text, c.masked), c.shown) << c.text.toStdString();
}

TEST(MaskedTextControllerTest, MaskingLeavesTheStoredTextAlone) {
  MaskedTextController field;
  field.setText("sk-1234567890");
  field.setMasked(true);
  EXPECT_EQ(field.text(), "sk-1234567890");
  // Thirteen characters give six shown and seven bullets, so the length stays visible.
  EXPECT_EQ(field.shownText(), "sk-123•••••••");
  field.setMasked(false);
  EXPECT_EQ(field.shownText(), "sk-1234567890");
}

TEST(MaskedTextControllerTest, DrawsTheMaskedTextInItsPanel) {
  const QString folder = QCoreApplication::applicationDirPath() + "/common_view_snapshots";
  QDir().mkpath(folder);
  const struct {
    const char* name;
    QString text;
    bool masked;
  } states[] = {{"masked_text_masked", "sk-1234567890", true},
                {"masked_text_plain", "sk-1234567890", false},
                {"masked_text_empty", "", true}};
  QImage masked;
  QImage plain;
  for (const auto& state : states) {
    MaskedTextController field;
    field.setPlaceholderText("API key");
    field.resize(260, 36);
    field.setText(state.text);
    field.setMasked(state.masked);
    const QImage image = field.grab().toImage();
    EXPECT_TRUE(image.save(folder + "/" + state.name + ".png"));
    // The empty state is masked too and comes last; without the isEmpty check it would replace the
    // picture that is compared.
    if (state.masked && !state.text.isEmpty()) masked = image;
    if (!state.masked) plain = image;
  }
  EXPECT_NE(masked, plain) << "the masked field draws other characters than the plain one";
}

TEST(PackageImageTest, AMissingOrUnreadableAssetFailsNamingIt) {
  const struct {
    std::string path;
    std::string code;
  } cases[] = {
      {"assets/nowhere/none.png", "not_found"},
      {"assets/sky/sky.json", "convert_failed"},  // packaged, but not a picture
  };
  for (const auto& c : cases) {
    try {
      testing::runTask(loadPackageImage(c.path));
      // ADD_FAILURE does not end the test, so the remaining path is still tried.
      ADD_FAILURE() << c.path << " loaded";
    } catch (const platform::PlatformError& error) {
      EXPECT_EQ(error.code(), c.code) << c.path;
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::common
