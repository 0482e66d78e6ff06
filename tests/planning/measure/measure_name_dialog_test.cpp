/*
 * Builds the name dialog's content without opening a dialog and checks that Save follows the text
 * in the field, both at the start and after an edit.
 */
#include "planning/measure/ui/measure_name_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

TEST(MeasureNameDialogTest, SaveWaitsForANameThatIsNotBlank) {
  QWidget context;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&context, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  const struct {
    const char* initial;
    bool saveEnabled;
  } cases[] = {{"", false}, {"   ", false}, {"Tower", true}};
  for (const auto& c : cases) {
    // The test owns the content, which is destroyed before the context it was built from.
    std::unique_ptr<QWidget> page(buildMeasureNameContent(&context, QString::fromUtf8(c.initial)));
    auto* field = page->findChild<QLineEdit*>("measureName");
    auto* save = page->findChild<QPushButton*>("save");
    ASSERT_TRUE(field && save);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.initial));
    EXPECT_EQ(save->isEnabled(), c.saveEnabled) << c.initial;
    // Each case flips the state: "Tower" becomes a blank and disables Save, the blank starts
    // become "Mast " and enable it, the trailing space being no obstacle.
    field->setText(c.saveEnabled ? QString(" ") : QString("Mast "));
    EXPECT_EQ(save->isEnabled(), !c.saveEnabled) << "every edit refreshes the buttons";
    EXPECT_EQ(page->findChild<QPushButton*>("discard")->text(), "Discard");
  }
}

}  // namespace
}  // namespace orvane::planning
