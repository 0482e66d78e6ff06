/*
 * Checks when an email field flags a mistyped domain and where it draws the wave below it. The
 * first test asks showsTypo() for a table of texts without showing a widget; the view tests render
 * the field with a striking hint colour and search the grabbed image for it.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QVBoxLayout>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/account/ui/email_field_controller.h"

namespace orvane::user_data {
namespace {

const QColor kHint(0xFF, 0x00, 0xC8);

// Counts the pixels of exactly the hint colour in columns [from, to).
int hintPixelsBetween(const QImage& image, int from, int to) {
  int count = 0;
  // The column range is clamped to the image, so a width taken from another image cannot read
  // outside this one.
  for (int x = std::max(0, from); x < std::min(image.width(), to); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      const QColor c = image.pixelColor(x, y);
      // Accepts a range around kHint (255, 0, 200), so slightly blended edge pixels count, while
      // white fails on green and black on red.
      if (c.red() > 200 && c.green() < 60 && c.blue() > 150) ++count;
    }
  }
  return count;
}

TEST(EmailTypoLineEditTest, OnlyASuggestedDomainAfterTheFirstAtIsHinted) {
  struct Case {
    const char* text;
    bool hinted;
  };
  const Case cases[] = {
      {"anna@gmial.com", true},        // listed misspelling
      {"anna@gmaik.com", true},        // close to a common domain
      {"anna@gmail.com", false},       // nothing to correct
      {"anna@", false},                // the "@" is the last character
      {"@gmial.com", false},           // no name before the "@": no suggestion
      {"anna", false},                 // no "@" at all
      {"", false},
      {"anna@example.org", false},     // far from every common domain
      {"a@b@gmial.com", false},        // two "@": no suggestion
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EmailFieldController field;
    field.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(field.showsTypo(), c.hinted);
  }
}

class EmailTypoLineEditViewTest : public ::testing::Test {
 protected:
  // The theme is provided before the field is created below the window, so it is in place for the
  // field's first painting.
  void SetUp() override {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(16, 16, 16, 16);
    field = new EmailFieldController;
    field->setHintColor(kHint);
    column->addWidget(field);
    window.resize(320, 70);
    window.show();
  }
  QImage render(const QString& text) {
    field->setText(text);
    // Puts the caret at the start, away from the domain, and keeps the view scrolled to the
    // beginning of the text.
    field->setCursorPosition(0);
    return field->grab().toImage();
  }
  QWidget window;
  EmailFieldController* field = nullptr;
};

TEST_F(EmailTypoLineEditViewTest, TheWaveLiesUnderTheDomainOnlyInTheHintColour) {
  const QString text = QStringLiteral("anna@gmial.com");
  const QImage image = render(text);
  image.save(common::testing::snapshotDir() + "/email_typo_hint.png");
  // The wave spans the domain's width and starts after the name and the @.
  int minX = image.width(), maxX = -1;
  // minX starts at the width and maxX at -1, so an image without hint pixels leaves maxX negative
  // and stops at the assertion below.
  for (int x = 0; x < image.width(); ++x) {
    if (hintPixelsBetween(image, x, x + 1) == 0) continue;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  ASSERT_GE(maxX, 0) << "the domain is underlined";
  const QFontMetricsF metrics(field->font());
  // The first five characters are "anna@". Padding inside the field can only push the wave further
  // right, hence a lower bound and not an exact position.
  EXPECT_GE(minX, metrics.horizontalAdvance(text.left(5)));
  EXPECT_NEAR(maxX - minX, metrics.horizontalAdvance(QStringLiteral("gmial.com")), 3.0);
  EXPECT_EQ(field->hintColor(), kHint);
}

TEST_F(EmailTypoLineEditViewTest, PlainTextsAndHiddenEchoDrawNoWave) {
  const QImage plain = render(QStringLiteral("anna@gmail.com"));
  plain.save(common::testing::snapshotDir() + "/email_typo_plain.png");
  EXPECT_EQ(hintPixelsBetween(plain, 0, plain.width()), 0);
  EXPECT_EQ(hintPixelsBetween(render(QStringLiteral("anna@")), 0, plain.width()), 0);

  // This text shows a wave in normal echo mode, so its absence here comes from the hidden echo.
  field->setEchoMode(QLineEdit::Password);
  EXPECT_EQ(hintPixelsBetween(render(QStringLiteral("anna@gmial.com")), 0, plain.width()), 0);
}

}  // namespace
}  // namespace orvane::user_data
