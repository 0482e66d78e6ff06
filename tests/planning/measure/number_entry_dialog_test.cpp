/*
 * Builds the number entry content without opening a dialog and checks the starting text and the
 * preset button. The fixture provides the messages before it builds, then finds the field by its
 * object name.
 */
#include "planning/measure/ui/number_entry_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/bound_number_field.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

struct ContentFixture {
  explicit ContentFixture(NumberEntryDialog dialog) {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&context, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    content.reset(buildNumberEntryContent(dialog, &context));
    // The result is null when no widget has that name or it is not a BoundNumberField.
    field = dynamic_cast<common::BoundNumberField*>(content->findChild<QWidget*>(QStringLiteral("numberEntryField")));
  }
  // Declared before the content, so it is destroyed after it.
  QWidget context;
  std::unique_ptr<QWidget> content;
  common::BoundNumberField* field = nullptr;
};

TEST(NumberEntryDialog, FieldStartsFromTheInitialValue) {
  const struct {
    double initial;
    const char* text;
  } cases[] = {{200, "200"}, {12.5, "12.50"}};
  // A whole number shows no decimals, while 12.5 is filled up to two.
  for (const auto& c : cases) {
    ContentFixture f({.title = "Distance", .unit = "m", .initialValue = c.initial});
    ASSERT_NE(f.field, nullptr);
    EXPECT_EQ(f.field->input()->text(), c.text);
  }
}

TEST(NumberEntryDialog, PresetsOnlyWhenGiven) {
  ContentFixture none({.title = "Distance", .unit = "m", .initialValue = 10});
  EXPECT_EQ(none.field->presetButton(), nullptr);
  // One preset is enough for the button; presetLabel turns a value into its text.
  ContentFixture some({.title = "Distance",
                       .unit = "m",
                       .initialValue = 10,
                       .presets = {120.5},
                       .presetLabel = [](double v) { return QString::number(v); }});
  EXPECT_NE(some.field->presetButton(), nullptr);
}

}  // namespace
}  // namespace orvane::planning
