/*
 * Checks the provider buttons and the password field, from single functions up to whole widgets.
 * The colour and logo tests call their subjects directly and compare with worked-out values, while
 * the button test counts clicks. The field tests share a window that carries the English texts and
 * has to be given them before a field is built. The last test lays all the controls out under a
 * dark and a light theme and saves a picture of each.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/account/ui/identity_provider_button.h"
#include "user_data/account/ui/password_field.h"

namespace orvane::user_data {
namespace {

using platform::ui::Brightness;
using platform::ui::Theme;

const QColor kPrimary(0x3F, 0xE3, 0xB4);

TEST(IdentityButtonColorsTest, FollowTheProvidersStylesAndMarkALinkedCompactButton) {
  struct Case {
    const char* name;
    IdentityButtonBrand brand;
    bool linked;
    bool compact;
    bool dark;
    IdentityButtonColors expected;
  };
  const QColor white(Qt::white), black(Qt::black), ink(0x1F, 0x1F, 0x1F);
  const QColor darkBorder(0x8E, 0x91, 0x8F), lightBorder(0x74, 0x77, 0x75), charcoal(0x13, 0x13, 0x14);
  // The linked compact rows are blends rounded to whole channels. Over black, 0.14 x 63 = 8.82
  // gives 9, 0.14 x 227 = 31.78 gives 32 and 0.14 x 180 = 25.2 gives 25. Over white, red is 255 -
  // 0.08 x (255 - 63) = 239.64, so 240. The last row is linked but full width and must keep the
  // plain light colours.
  const Case cases[] = {
      {"apple dark", IdentityButtonBrand::apple, false, true, true, {black, white, darkBorder}},
      {"apple dark linked", IdentityButtonBrand::apple, true, true, true,
       {QColor(9, 32, 25), white, kPrimary}},  // 14 % of the primary over black
      {"google dark", IdentityButtonBrand::google, false, false, true, {charcoal, white, darkBorder}},
      {"google light", IdentityButtonBrand::google, false, false, false, {white, ink, lightBorder}},
      {"huawei light linked", IdentityButtonBrand::huawei, true, true, false,
       {QColor(240, 253, 249), ink, kPrimary}},  // 8 % over white
      {"linked full width", IdentityButtonBrand::apple, true, false, false, {white, ink, lightBorder}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IdentityButtonColors colors = identityButtonColors(c.brand, c.linked, c.compact, c.dark, kPrimary);
    // name() yields #rrggbb, so the comparison covers the three colour channels and leaves alpha
    // out.
    EXPECT_EQ(colors.background.name(), c.expected.background.name());
    EXPECT_EQ(colors.text.name(), c.expected.text.name());
    EXPECT_EQ(colors.border.name(), c.expected.border.name());
  }
}

// boxIn centres the logo at its own size: in the 44-unit slot apple fills everything, google takes
// 19 and huawei 22. For google the margin is (44 - 19) / 2 = 12.5, and as the slot starts at x =
// 10 the box starts at (22.5, 12.5). The x offset would expose a box computed from the origin.
TEST(IdentityProviderLogoTest, EachLogoHasItsPictureAndShareOfTheSlot) {
  const QRectF slot(10, 0, 44, 44);
  EXPECT_EQ(IdentityProviderLogo(IdentityButtonBrand::apple, true).assetPath(), ":/images/login_apple_white.svg");
  EXPECT_EQ(IdentityProviderLogo(IdentityButtonBrand::apple, false).boxIn(slot), slot);
  EXPECT_EQ(IdentityProviderLogo(IdentityButtonBrand::google, false).boxIn(slot), QRectF(22.5, 12.5, 19, 19));
  EXPECT_EQ(IdentityProviderLogo(IdentityButtonBrand::huawei, false).assetPath(), ":/images/login_huawei.svg");
  EXPECT_EQ(IdentityProviderLogo(IdentityButtonBrand::huawei, true).boxIn(slot), QRectF(21, 11, 22, 22));
  for (const auto brand : {IdentityButtonBrand::apple, IdentityButtonBrand::google, IdentityButtonBrand::huawei}) {
    for (const bool dark : {false, true}) {
      QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      IdentityProviderLogo(brand, dark).paint(painter, QRectF(0, 0, 44, 44));
      // The painter has to let go of the image before its pixels are read. The image began fully
      // transparent, so alpha at the centre can only come from the logo.
      painter.end();
      EXPECT_NE(image.pixelColor(22, 22).alpha(), 0) << "a picture is drawn at the centre";
    }
  }
}

TEST(IdentityProviderButtonTest, CompactButtonsShowOnlyTheLogoAndWithoutAnActionStayQuiet) {
  int taps = 0;
  IdentityProviderButton compact(IdentityButtonBrand::google, "Link Google", [&] { ++taps; }, false, true);
  EXPECT_EQ(compact.size(), QSize(46, 46));
  EXPECT_EQ(compact.toolTip(), "Link Google");
  EXPECT_EQ(compact.accessibleName(), "Link Google");
  QTest::mouseClick(&compact, Qt::LeftButton);
  EXPECT_EQ(taps, 1);

  // An empty action disables the button, so the second click leaves the counter at 1. The wide
  // button below gets its empty action at construction and must end up disabled too.
  compact.setAction({});
  EXPECT_FALSE(compact.isEnabled());
  QTest::mouseClick(&compact, Qt::LeftButton);
  EXPECT_EQ(taps, 1);

  IdentityProviderButton wide(IdentityButtonBrand::apple, "Sign in with Apple", {}, false, false);
  EXPECT_FALSE(wide.isEnabled());
  EXPECT_TRUE(wide.toolTip().isEmpty());
  EXPECT_GE(wide.sizeHint().height(), 48);
  EXPECT_EQ(wide.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

class PasswordFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  QWidget window;
};

// Text is typed into the line edit and read back from the controller, which holds the real text
// whatever the echo mode. The eye's tooltip names what the next click will do, so it reads "Show
// password" while the text is masked.
TEST_F(PasswordFieldTest, TheEyeOnlyChangesWhetherTheTypedPasswordShows) {
  auto controller = std::make_shared<platform::ui::TextController>();
  auto* field = new PasswordField(controller, "Orvane Password", &window);
  window.show();
  QTest::keyClicks(field->lineEdit(), "s3cret pw");
  EXPECT_EQ(controller->text(), "s3cret pw");
  EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(field->eyeButton()->toolTip(), "Show password");

  QTest::mouseClick(field->eyeButton(), Qt::LeftButton);
  EXPECT_TRUE(field->isPasswordVisible());
  EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(field->eyeButton()->toolTip(), "Hide password");
  EXPECT_EQ(controller->text(), "s3cret pw");

  field->setEnabled(false);
  EXPECT_FALSE(field->eyeButton()->isEnabled());
}

TEST_F(PasswordFieldTest, SnapshotsOfTheControlsInBothThemes) {
  for (const bool dark : {true, false}) {
    // As a child of window the panel sits under the messages from SetUp, yet has a theme scope of
    // its own. It lives on the stack, so each round destroys it, with the controls it owns, before
    // window goes.
    QWidget panel(&window);
    Theme& theme = platform::ui::provideScope(&panel, std::make_shared<Theme>());
    platform::ui::ThemeColors colors;
    colors.brightness = dark ? Brightness::dark : Brightness::light;
    if (!dark) {
      colors.background = QColor(0xF4, 0xF6, 0xFA);
      colors.surfaceAlt = QColor(0xE8, 0xEB, 0xF2);
      colors.text = QColor(0x1F, 0x1F, 0x1F);
      colors.accent = QColor(0x0B, 0x7A, 0x5C);
    }
    theme.setColors(colors);
    // Qt does not fill a child widget's background by default; without this the palette colour set
    // below would not be painted for the panel.
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, colors.background);
    panel.setPalette(palette);
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new IdentityProviderButton(IdentityButtonBrand::apple, "Sign in with Apple", [] {}, false, false));
    column->addWidget(new IdentityProviderButton(IdentityButtonBrand::google, "Sign In With Google", [] {}, false, false));
    column->addWidget(new IdentityProviderButton(IdentityButtonBrand::huawei, "Sign In With HUAWEI ID", {}, false, false));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new IdentityProviderButton(IdentityButtonBrand::apple, "Apple", [] {}, true, true));
    row->addWidget(new IdentityProviderButton(IdentityButtonBrand::google, "Google", [] {}, false, true));
    row->addWidget(new IdentityProviderButton(IdentityButtonBrand::huawei, "HUAWEI ID", [] {}, false, true));
    row->addStretch();
    column->addLayout(row);
    auto controller = std::make_shared<platform::ui::TextController>(QStringLiteral("hunter22"));
    column->addWidget(new PasswordField(controller, "Orvane Password"));
    panel.resize(380, 330);
    panel.show();
    const QString path = common::testing::snapshotDir() + (dark ? "/sign_in_controls_dark.png" : "/sign_in_controls_light.png");
    // grab() renders the panel although window, its parent, is not shown in this test. Only the
    // saving is checked; the picture is not compared with another.
    EXPECT_TRUE(panel.grab().save(path));
  }
}

}  // namespace
}  // namespace orvane::user_data
