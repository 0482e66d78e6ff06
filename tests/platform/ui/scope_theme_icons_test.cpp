#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "platform/ui/material_icons.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::platform::ui {
namespace {

struct LayoutOverride {
  int width = 0;
};
struct SheetMarker {};

// window > pane > card > button, with scopes provided at several levels.
class ScopeTest : public ::testing::Test {
 protected:
  QWidget window;
  QWidget* pane = new QWidget(&window);
  QWidget* card = new QWidget(pane);
  QWidget* button = new QWidget(card);
};

TEST_F(ScopeTest, FindsTheNearestProviderUpTheParentChain) {
  LayoutOverride outer{1200};
  LayoutOverride inner{600};
  provideScope(&window, &outer);
  EXPECT_EQ(findScope<LayoutOverride>(button), &outer);
  provideScope(pane, &inner);
  EXPECT_EQ(findScope<LayoutOverride>(button), &inner);
  EXPECT_EQ(findScope<LayoutOverride>(pane), &inner);  // a provider sees its own scope
  EXPECT_EQ(findScope<LayoutOverride>(&window), &outer);
  EXPECT_EQ(findOutermostScope<LayoutOverride>(button), &outer);
  EXPECT_EQ(findScope<SheetMarker>(button), nullptr);  // another type is not found
  withdrawScope<LayoutOverride>(pane);
  EXPECT_EQ(findScope<LayoutOverride>(button), &outer);
}

TEST_F(ScopeTest, ProvidingAgainReplacesAndTypesStaySeparate) {
  LayoutOverride first{1};
  LayoutOverride second{2};
  provideScope(card, &first);
  provideScope(card, std::make_shared<SheetMarker>());
  provideScope(card, &second);
  EXPECT_EQ(findScope<LayoutOverride>(button), &second);
  EXPECT_NE(findScope<SheetMarker>(button), nullptr);
}

TEST_F(ScopeTest, OwnedScopesLiveWithTheProviderAndVanishWithIt) {
  auto marker = std::make_shared<SheetMarker>();
  std::weak_ptr<SheetMarker> watch = marker;
  provideScope(card, std::move(marker));
  EXPECT_FALSE(watch.expired());
  // Reparenting moves the lookup with the widget.
  button->setParent(&window);
  EXPECT_EQ(findScope<SheetMarker>(button), nullptr);
  button->setParent(card);
  EXPECT_NE(findScope<SheetMarker>(button), nullptr);
  delete card;
  EXPECT_TRUE(watch.expired());
}

TEST(Theme, ProvidedThemeOverridesTheApplicationThemeForItsSubtree) {
  QWidget window;
  auto* sheet = new QWidget(&window);
  auto* label = new QWidget(sheet);
  EXPECT_EQ(&Theme::of(label), &Theme::application());
  Theme& light = provideScope(sheet, std::make_shared<Theme>());
  ThemeColors colors;
  colors.brightness = Brightness::light;
  colors.background = QColor(0xFFEEF1F6u);
  light.setColors(colors);
  EXPECT_EQ(&Theme::of(label), &light);
  EXPECT_EQ(Theme::of(label).colors().background, QColor(0xFFEEF1F6u));
  EXPECT_EQ(&Theme::of(&window), &Theme::application());
}

TEST(Theme, AViewMadeBeforeItIsPlacedFollowsTheThemeOfItsPlace) {
  QWidget window;
  auto* sheet = new QWidget(&window);
  Theme& scoped = provideScope(sheet, std::make_shared<Theme>());
  auto* view = new QWidget;  // made first, placed later
  int changes = 0;
  Theme::repaintOnChange(view, [&] { ++changes; });

  view->setParent(sheet);
  EXPECT_EQ(changes, 1);  // another theme: the view restyles
  scoped.setBaseFontSize(17);
  EXPECT_EQ(changes, 2);
  Theme::application().setBaseFontSize(Theme::application().baseFontSize() + 1);
  EXPECT_EQ(changes, 2);  // no longer the view's theme
  Theme::application().setBaseFontSize(Theme::application().baseFontSize() - 1);

  // An ancestor moving out of the scope is noticed when the view is shown.
  auto* card = new QWidget(sheet);
  view->setParent(card);
  EXPECT_EQ(changes, 2);
  card->setParent(&window);
  window.show();
  EXPECT_EQ(changes, 3);
  scoped.setBaseFontSize(18);
  EXPECT_EQ(changes, 3);
}

TEST(Theme, TextSizesAreMultiplesOfTheBaseSize) {
  Theme theme;
  // Palette values are AARRGGBB: the translucent roles keep their alpha.
  EXPECT_EQ(theme.colors().accentSoft, QColor(0x3F, 0xE3, 0xB4, 0x26));
  EXPECT_EQ(theme.baseFontSize(), 14.0);
  EXPECT_DOUBLE_EQ(theme.textSize(0.85), 11.9);
  EXPECT_EQ(theme.font(1.15, 700).pixelSize(), 16);
  EXPECT_EQ(theme.font(1.15, 700).weight(), QFont::Bold);
  theme.setBaseFontSize(16);
  EXPECT_EQ(theme.font().pixelSize(), 16);
  EXPECT_THROW(theme.setBaseFontSize(0), std::invalid_argument);
}

TEST(Theme, ChangesNotifyOnceAndRepaintFollowingViews) {
  Theme& theme = Theme::application();
  const ThemeColors before = theme.colors();
  QWidget view;
  int repaints = 0;
  Theme::repaintOnChange(&view, [&] { ++repaints; });
  const int revision = theme.revision();
  ThemeColors changed = before;
  changed.accent = QColor(0xFFF2B33Cu);
  theme.setColors(changed);
  theme.setColors(changed);  // same colours: no second notification
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(theme.revision(), revision + 1);
  // Qt's own widgets follow through the application palette.
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0xFFF2B33Cu));
  theme.setColors(before);
}

TEST(MaterialIcons, LooksUpNamesFromTheFontsCodepointMap) {
  struct Case {
    const char* name;
    char16_t codepoint;
  };
  const Case cases[] = {
      {"wb_sunny", 0xe430}, {"close", 0xe5cd}, {"chevron_left", 0xe5cb},
      {"10k", 0xe951},      {"zoom_out_map", 0xe56b},  // first and last of the sorted table
      // Style suffixes the font lacks draw the base glyph; a name of its own wins.
      {"search_rounded", 0xe8b6}, {"photo_camera_outlined", 0xe412}, {"delete_outline", 0xe92e},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(materialIconCodepoint(c.name), c.codepoint) << c.name;
    EXPECT_EQ(materialIcon(c.name), QString(QChar(c.codepoint))) << c.name;
  }
  for (const char* unknown : {"", "wb_sunn", "wb_sunnyy", "WB_SUNNY", "zzz", "_rounded", "zzz_outlined"}) {
    EXPECT_FALSE(materialIconCodepoint(unknown).has_value()) << unknown;
  }
  EXPECT_THROW(materialIcon("no_such_icon"), std::invalid_argument);
}

// The font draws the glyph: an icon pixmap has ink in the given colour.
TEST(MaterialIcons, FontLoadsAndPaintsGlyphs) {
  ASSERT_TRUE(loadMaterialIconFont());
  const QImage image = materialIconPixmap("wb_sunny", QColor(255, 0, 0), 48).toImage();
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 200) ++inked;
    }
  }
  EXPECT_GT(inked, 200);
  EXPECT_LT(inked, 48 * 48 / 2);
  EXPECT_FALSE(materialQIcon("close", Qt::white).isNull());
}

}  // namespace
}  // namespace orvane::platform::ui
