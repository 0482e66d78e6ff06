/*
 * Drives the summit suggestion form as a user would and checks what it shows and what it hands to
 * its sender. Texts go in through the controllers of the form's state, a submit follows, and the
 * test runs the event loop until the expected label or warning appears. A submit ends in field
 * marks, an error, a duplicate warning or the thank-you view, and the sender is reached only once
 * the values are valid and no duplicate holds it back. The fixture's sender records each document
 * and can be told to throw.
 */
#include "planning/summits/ui/cloud_sea_suggestion_form.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using orvane::testing::runLoopUntil;

CloudSeaSummit listed(const char* name, const char* region, double latitude, double longitude) {
  CloudSeaSummit summit;
  summit.nameEn = name;
  summit.regionEn = region;
  summit.latitude = latitude;
  summit.longitude = longitude;
  return summit;
}

// The form in a themed, English host, with a sender the test answers.
class CloudSeaSuggestionFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Theme and messages are provided on the host before the form is built as its child, so both
    // are there to be found from the start. English is fixed because the tests compare whole
    // sentences.
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    host.resize(420, 900);
    form = new CloudSeaSuggestionForm(
        {listed("Huangshan", "Anhui", 30.13, 118.17), listed("Mount Emei", "Sichuan", 29.52, 103.33)}, &host,
        [this](nlohmann::ordered_json document) -> QCoro::Task<> {
          // Recorded before the throw, so sent counts attempts and not successes.
          sent.push_back(document);
          if (failSend) throw std::runtime_error("Mountain suggestion submit failed: HTTP 500");
          co_return;
        });
    form->resize(420, 900);
    // A Qt widget reports isVisible only when its ancestors are shown, so the label checks need a
    // shown host.
    host.show();
  }
  // Fills six of the eight fields. The other two are optional, so the form is complete if the
  // values are valid.
  void fill(const char* name, const char* latitude, const char* longitude, const char* elevation = "1200") {
    const auto& state = *form->state();
    state.nameEnController->setText(name);
    state.countryController->setText("China");
    state.regionController->setText("Zhejiang");
    state.latitudeController->setText(latitude);
    state.longitudeController->setText(longitude);
    state.elevationController->setText(elevation);
  }
  void snapshot(const char* name) {
    // New children show in a posted step of their layout.
    orvane::testing::runLoopFor(std::chrono::milliseconds(30));
    // On the sheet's ground, as the app's modal sheet paints it.
    QPixmap picture(host.size());
    picture.fill(platform::ui::Theme::of(&host).colors().surface);
    QPainter painter(&picture);
    // DrawChildren alone leaves out the host's own background, which would otherwise paint over
    // the surface colour filled in above.
    host.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    EXPECT_TRUE(picture.save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  QWidget host;
  // Belongs to the host as its Qt parent, so nothing here deletes it.
  CloudSeaSuggestionForm* form = nullptr;
  std::vector<nlohmann::ordered_json> sent;
  bool failSend = false;
};

TEST_F(CloudSeaSuggestionFormTest, BlankRequiredFieldsShowTheMarkAndNothingIsSent) {
  form->state()->countryController->setText("   ");
  snapshot("cloud_sea_suggestion_form");
  ASSERT_EQ(form->fields().size(), 8u);
  form->submitButton()->click();
  // The marks appear in a later turn of the event loop, so the test waits for the first one before
  // it reads the rest.
  ASSERT_TRUE(runLoopUntil([this] { return form->fields()[0]->errorLabel()->isVisible(); }));
  // By position in fields(): only entries 1 and 7 may stay blank. Entry 2 is the country, set to
  // spaces above.
  const bool required[] = {true, false, true, true, true, true, true, false};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(form->fields()[i]->input()->errorShown(), required[i]) << i;
    EXPECT_EQ(form->fields()[i]->errorLabel()->isVisible(), required[i]) << i;
  }
  EXPECT_EQ(form->fields()[2]->errorLabel()->text(), "\u00B7") << "blanks only count as empty";
  EXPECT_TRUE(sent.empty());
  snapshot("cloud_sea_suggestion_blank_fields");
}

TEST_F(CloudSeaSuggestionFormTest, PositionsOffTheGlobeAreRefused) {
  // Latitude 90.5 is just past the limit of 90, while the longitude is in range, so the latitude
  // alone causes the refusal.
  fill("Xianju", "90.5", "120.5");
  form->submit(false);
  ASSERT_TRUE(runLoopUntil([this] { return form->errorLabel() != nullptr; }));
  EXPECT_EQ(form->errorLabel()->text(), "Please fill in all required fields with valid values.");
  EXPECT_TRUE(sent.empty());
  // The limits themselves are accepted.
  fill("Xianju", "90", "-180");
  form->submit(false);
  ASSERT_TRUE(runLoopUntil([this] { return form->thanksLabel() != nullptr; }));
  // One document in total, so the refused attempt never reached the sender.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("lat"), 90.0);
  EXPECT_EQ(sent[0].at("lng"), -180.0);
}

TEST_F(CloudSeaSuggestionFormTest, ADuplicateWarnsAndSubmitAnywaySendsIt) {
  // 15 km north of Huangshan, another name: the distance finds it.
  fill("Lotus Peak", "30.265", "118.17");
  form->submit(false);
  ASSERT_TRUE(runLoopUntil([this] { return form->duplicateWarning() != nullptr; }));
  EXPECT_EQ(form->state()->duplicate->nameEn, "Huangshan");
  // The button is gone while the warning shows, so callers must check submitButton() for null.
  EXPECT_EQ(form->submitButton(), nullptr) << "the warning stands in for the button";
  EXPECT_EQ(form->duplicateWarning()->findChild<QLabel*>("duplicateMessage")->text(),
            "Huangshan (Anhui) is already in the catalog.");
  snapshot("cloud_sea_suggestion_duplicate");
  // Cancel only clears the warning; the texts stay.
  form->duplicateWarning()->cancelButton()->click();
  EXPECT_FALSE(form->state()->duplicate);
  ASSERT_NE(form->submitButton(), nullptr);
  EXPECT_EQ(form->state()->nameEnController->text(), "Lotus Peak");

  // Far away but named like a listed summit: the name finds it.
  fill("emei", "10", "10");
  form->submit(false);
  ASSERT_TRUE(runLoopUntil([this] { return form->duplicateWarning() != nullptr; }));
  EXPECT_EQ(form->state()->duplicate->nameEn, "Mount Emei");
  form->duplicateWarning()->submitAnywayButton()->click();
  ASSERT_TRUE(runLoopUntil([this] { return form->thanksLabel() != nullptr; }));
  // Only the confirmed suggestion was sent. The cancelled one left nothing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("mountainId"), "emei");
  EXPECT_EQ(sent[0].at("status"), "pending");
  EXPECT_EQ(sent[0].at("enabled"), false);
  EXPECT_EQ(sent[0].at("locale"), "en");
  EXPECT_TRUE(form->fields().empty()) << "only the thank-you view";
  EXPECT_EQ(form->thanksLabel()->text(), "Thank you! Your suggestion has been submitted for review.");
  snapshot("cloud_sea_suggestion_thanks");
}

TEST_F(CloudSeaSuggestionFormTest, AFailedSendSaysSoAndAllowsAnotherTry) {
  failSend = true;
  fill("Siming Shan", "29.7", "121.1");
  form->submit(false);
  ASSERT_TRUE(runLoopUntil([this] { return form->errorLabel() != nullptr; }));
  EXPECT_EQ(form->errorLabel()->text(), "Submission failed. Please try again.");
  // Both flags have to be false here: submitting so that the button works again, submitted so that
  // the form stays in place of the thank-you view.
  EXPECT_FALSE(form->state()->submitting);
  EXPECT_FALSE(form->state()->submitted);
  EXPECT_TRUE(form->submitButton()->isEnabled());
  snapshot("cloud_sea_suggestion_error");
  // The elevation takes no minus sign.
  auto* elevation = form->fields()[6]->field()->input();
  elevation->setFocus();
  elevation->clear();
  common::testing::typeText(elevation, "-5");
  EXPECT_EQ(form->state()->elevationController->text(), "5");
}

TEST_F(CloudSeaSuggestionFormTest, EachOpeningStartsEmpty) {
  const SummitSuggestionFormState first;
  first.nameEnController->setText("Typed");
  // Made while the first state is still alive, so differing pointers prove that the two share no
  // controller.
  const SummitSuggestionFormState second;
  EXPECT_TRUE(second.nameEnController->text().isEmpty());
  EXPECT_FALSE(second.submitting);
  EXPECT_FALSE(second.submitted);
  EXPECT_NE(first.nameEnController, second.nameEnController);
}

}  // namespace
}  // namespace orvane::planning
