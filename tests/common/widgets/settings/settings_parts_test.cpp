#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/settings/settings_section.h"
#include "common/widgets/settings/settings_section_note.h"
#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using testing::MissingKey;
using testing::TestMessages;

// Messages of one locale, for views that follow the language.
class LocaleMessages : public TestMessages {
 public:
  explicit LocaleMessages(std::string locale) : TestMessages(kCardsNamespace, {}, MissingKey::kEchoKey), locale_(std::move(locale)) {}
  std::string localeName() const override { return locale_; }

 private:
  std::string locale_;
};

enum class Fruit { apple, pear, plum };

// The footnotes below `view` (the views have no meta-object of their own).
int noteCount(const QWidget& view) {
  int count = 0;
  for (QWidget* child : view.findChildren<QWidget*>()) count += dynamic_cast<SettingsSectionNote*>(child) != nullptr;
  return count;
}

TEST(SettingsOption, TheRowOfTheCurrentValueIsCheckedAndAClickReportsItsValue) {
  std::vector<Fruit> chosen;
  const auto onChanged = [&](const Fruit& f) { chosen.push_back(f); };
  SettingsOption<Fruit> apple(QStringLiteral("Apple"), std::nullopt, Fruit::apple, Fruit::pear, onChanged);
  SettingsOption<Fruit> pear(QStringLiteral("Pear"), QStringLiteral("Green"), Fruit::pear, Fruit::pear, onChanged);
  EXPECT_FALSE(apple.isSelected());
  EXPECT_TRUE(pear.isSelected());
  for (auto* row : {static_cast<SettingsOptionRow*>(&apple), static_cast<SettingsOptionRow*>(&pear)}) {
    row->resize(320, row->heightForWidth(320));
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  }
  EXPECT_EQ(chosen, (std::vector<Fruit>{Fruit::apple, Fruit::pear})) << "the owner decides; a checked row reports too";
  EXPECT_TRUE(pear.isSelected()) << "a click alone changes nothing";
}

TEST(SettingsOption, ASecondLineAndNarrowWidthsMakeTheRowTaller) {
  SettingsOptionRow plain(QStringLiteral("Metric"), std::nullopt, false, {});
  SettingsOptionRow described(QStringLiteral("Metric"), QStringLiteral("km, m, °C"), false, {});
  const QString longLabel = QStringLiteral("Degrees, minutes, seconds with a rather long label in some language");
  SettingsOptionRow wrapped(longLabel, QStringLiteral("37°46'30\"N, 122°25'10\"W"), false, {});
  EXPECT_GE(plain.heightForWidth(400), 12 + 22 + 12) << "padding 12 above and below the 22-pixel check";
  EXPECT_GT(described.heightForWidth(400), plain.heightForWidth(400));
  EXPECT_GT(wrapped.heightForWidth(260), wrapped.heightForWidth(900)) << "long labels wrap rather than clip";
}

TEST(SettingsSection, TitleInUpperCaseOfTheLanguageWithRowsAndFootnote) {
  QWidget host;
  LocalizationScope::provide(&host, std::make_shared<LocaleMessages>("tr"), std::make_shared<LocaleMessages>("tr"));
  auto* section = new SettingsSection(
      {.title = QStringLiteral("Birimler ve biçimler"),
       .rows = {new SettingsOptionRow(QStringLiteral("Metrik"), std::nullopt, true, {})},
       .footnote = QStringLiteral("Applies everywhere.")},
      &host);
  EXPECT_EQ(section->shownTitle(), QStringLiteral("BİRİMLER VE BİÇİMLER")) << "Turkish dotted capital I";
  EXPECT_EQ(noteCount(*section), 1);
  EXPECT_EQ(section->rows().size(), 1u);

  SettingsOptionList list({new SettingsOptionRow(QStringLiteral("System default"), std::nullopt, true, {})});
  EXPECT_TRUE(list.shownTitle().isEmpty());
  EXPECT_EQ(noteCount(list), 0);
}

TEST(SettingsSection, TheCardKeepsSixteenPixelsFreeBelowIt) {
  SettingsSection section({.title = QStringLiteral("Speed"),
                           .rows = {new SettingsOptionRow(QStringLiteral("km/h"), std::nullopt, true, {})}});
  section.resize(400, section.sizeHint().height());
  auto* card = section.findChild<QWidget*>("settingsSectionCard");
  ASSERT_NE(card, nullptr);
  section.layout()->activate();
  EXPECT_EQ(section.height() - card->geometry().bottom() - 1, 16);
}

// Pictures of the parts on both palettes, for a person to look at.
TEST(SettingsSection, Snapshots) {
  auto& theme = platform::ui::Theme::application();
  const platform::ui::ThemeColors dark = theme.colors();
  platform::ui::ThemeColors light = dark;
  light.brightness = platform::ui::Brightness::light;
  light.background = QColor(0xF3, 0xF4, 0xF8);
  light.surface = QColor(0xFF, 0xFF, 0xFF);
  light.border = QColor(0xDD, 0xE0, 0xEA);
  light.text = QColor(0x15, 0x18, 0x24);
  light.dimText = QColor(0x6A, 0x70, 0x85);
  light.accent = QColor(0x0F, 0x9D, 0x77);
  for (const auto& [name, colors] : {std::pair{"settings_parts_dark", dark}, std::pair{"settings_parts_light", light}}) {
    theme.setColors(colors);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(18, 12, 18, 28);
    column->setSpacing(0);
    std::vector<QWidget*> rows;
    for (const auto& [label, second, selected] :
         {std::tuple{"Metric", "km, m, °C", true}, std::tuple{"US", "mi, ft, °F", false}}) {
      rows.push_back(new SettingsOptionRow(QString::fromUtf8(label), QString::fromUtf8(second), selected, {}));
    }
    column->addWidget(new SettingsSection({.title = QStringLiteral("Unit system"), .rows = rows}));
    column->addWidget(new SettingsSection(
        {.title = QStringLiteral("Coordinate format"),
         .rows = {new SettingsOptionRow(QStringLiteral("Degrees, minutes, seconds"),
                                        QStringLiteral("37°46'30\"N, 122°25'10\"W"), false, {}),
                  new SettingsOptionRow(QStringLiteral("MGRS"), QStringLiteral("10S EG 51130 80998"), true, {})},
         .footnote = QStringLiteral("Used wherever the app writes a place: markers, plans and shared documents.")}));
    column->addWidget(new SettingsOptionList(
        {new SettingsOptionRow(QStringLiteral("System default"), std::nullopt, false, {}),
         new SettingsOptionRow(QStringLiteral("Deutsch"), QStringLiteral("German"), true, {})}));
    column->addStretch(1);
    ToolPageScaffold page({.title = QStringLiteral("Units & Formats"), .body = body});
    page.resize(460, 820);
    page.show();
    QCoreApplication::processEvents();
    const QImage image = page.grab().toImage();
    EXPECT_TRUE(image.save(testing::snapshotDir() + "/" + name + ".png"));
  }
  theme.setColors(dark);
}

}  // namespace
}  // namespace orvane::common
