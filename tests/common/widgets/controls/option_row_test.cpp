// The option row of an option list in its four states (with and without a
// subtitle, selected or not): its height, where the accent check shows, what
// a tap does, and a picture of the four (option_row_snapshots/ beside the
// test program) for a person to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets/controls/option_row.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using platform::ui::Theme;

// Whether any pixel of the rectangle is close to the colour.
bool showsColour(const QImage& image, const QRect& box, const QColor& colour) {
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
          std::abs(c.blue() - colour.blue()) < 24) {
        return true;
      }
    }
  }
  return false;
}

QFont sized(double size, int weight) {
  QFont f = Theme::application().font(1.0, weight);
  f.setPixelSize(static_cast<int>(std::lround(size)));
  return f;
}

TEST(OptionRowTest, EachStateHasItsHeightCheckAndTap) {
  struct Case {
    const char* name;
    std::optional<QString> subtitle;
    bool selected;
  };
  const Case cases[] = {
      {"plain", std::nullopt, false},
      {"plain selected", std::nullopt, true},
      {"with subtitle", QString("Every night of the year"), false},
      {"with subtitle selected", QString("Every night of the year"), true},
  };
  constexpr double kTitleSize = 18;
  QWidget page;
  page.setAutoFillBackground(true);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, Theme::application().colors().background);
  page.setPalette(palette);
  auto* column = new QVBoxLayout(&page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  std::vector<OptionRow*> rows;
  std::vector<int> taps(std::size(cases), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    rows.push_back(new OptionRow({static_cast<std::int64_t>(i), cases[i].name, cases[i].subtitle}, cases[i].selected,
                                 kTitleSize, [&taps, i] { ++taps[i]; }, &page));
    column->addWidget(rows.back());
  }
  page.resize(360, column->sizeHint().height());
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

  const double titleHeight = QFontMetricsF(sized(kTitleSize, 500)).height();
  const double subtitleHeight = QFontMetricsF(sized(kTitleSize - 4, 400)).height();
  const QColor accent = Theme::application().colors().accent;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    OptionRow* row = rows[i];
    EXPECT_EQ(row->isSelected(), cases[i].selected);
    const double text = titleHeight + (cases[i].subtitle ? 2 + subtitleHeight : 0);
    EXPECT_EQ(row->sizeHint().height(), static_cast<int>(std::ceil(text + 24))) << "12 above and below the text";
    const QImage image = row->grab().toImage();
    // The check sits 20 in from the end, 20 wide.
    const QRect check(row->width() - 40, 0, 20, row->height());
    EXPECT_EQ(showsColour(image, check, accent), cases[i].selected);
  }

  // A right click and a release outside do not tap; a left click taps only its own row.
  QTest::mouseClick(rows[2], Qt::RightButton);
  QTest::mousePress(rows[2], Qt::LeftButton);
  QTest::mouseRelease(rows[2], Qt::LeftButton, {}, QPoint(rows[2]->width() + 10, 5));
  EXPECT_EQ(taps, (std::vector<int>{0, 0, 0, 0}));
  QTest::mouseClick(rows[2], Qt::LeftButton);
  EXPECT_EQ(taps, (std::vector<int>{0, 0, 1, 0}));

  const QString folder = QCoreApplication::applicationDirPath() + "/option_row_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(page.grab().save(folder + "/option_rows.png"));
}

TEST(OptionRowTest, ARowWithoutActionIgnoresTaps) {
  OptionRow row({1, "Off", std::nullopt}, false, 16, {});
  row.resize(200, row.sizeHint().height());
  QTest::mouseClick(&row, Qt::LeftButton);
  EXPECT_FALSE(row.isSelected());
}

}  // namespace
}  // namespace orvane::common
