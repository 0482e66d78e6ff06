#include "home/sky_search/ui/sky_search_result_row.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/sky_search/controlled_sky_search_engine.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

using testing::utc;

const SunMoonDaySummary kDetails{.moonAltitude = 20.04,
                                 .moonAzimuth = 180,
                                 .moonPhaseAngle = 90,
                                 .moonBrightLimbAngle = 30,
                                 .moonIlluminatedPercent = 49.6,
                                 .moonDistanceKm = 384'000,
                                 .sunAltitude = 3,
                                 .sunAzimuth = 250.26};

SkySearchResult windowOf(std::int64_t seconds, const std::string& label = "Moon") {
  const base::ZonedDateTime start = utc(2026, 3, 2, 21);
  return SkySearchResult{label, start,  base::ZonedDateTime(start.microsecondsSinceEpoch() + seconds * 1'000'000, 0),
                         start, 245.04, -1.25};
}

class SkySearchResultRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 120);
    new QVBoxLayout(&window_);
  }

  // A row built in the window, as the pane builds it: it takes the window's formats.
  SkySearchResultRow* row(SkySearchResultRowData data, QWidget* leading = nullptr) {
    auto* built = new SkySearchResultRow(std::move(data), leading, &window_);
    window_.layout()->addWidget(built);
    return built;
  }
  void look(const char* snapshot) {
    window_.show();
    orvane::testing::runLoopFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + snapshot + ".png"));
  }
  const platform::ui::ThemeColors& colours() const { return platform::ui::Theme::of(&window_).colors(); }

  QWidget window_;
};

TEST_F(SkySearchResultRowTest, OnlySunAndMoonResultsWithDetailsGetTheCard) {
  const struct {
    SkySearchTarget target;
    bool details;
    bool card;
  } cases[] = {
      {SkySearchTarget::sun, true, true},   {SkySearchTarget::moon, true, true},   {SkySearchTarget::sky, true, false},
      {SkySearchTarget::sun, false, false}, {SkySearchTarget::moon, false, false}, {SkySearchTarget::sky, false, false},
  };
  for (const auto& c : cases) {
    const std::optional<SunMoonDaySummary> details = c.details ? std::optional(kDetails) : std::nullopt;
    SkySearchResultRow* built = row({.target = c.target, .result = windowOf(600), .details = details});
    SCOPED_TRACE(static_cast<int>(c.target) * 10 + c.details);
    EXPECT_EQ(showsResultCard(c.target, details), c.card);
    EXPECT_EQ(built->isCard(), c.card);
    EXPECT_EQ(built->cardTitle() != nullptr, c.card);
    EXPECT_EQ(built->title() != nullptr, !c.card) << "the compact row has the label as its title";
    EXPECT_EQ(built->thumbnail() != nullptr, c.card);
    if (built->thumbnail()) EXPECT_EQ(built->thumbnail()->target(), c.target);
  }
  look("sky_search_row_kinds");
}

TEST_F(SkySearchResultRowTest, AWindowShowsItsEndFromTwoWholeMinutes) {
  const struct {
    std::int64_t seconds;
    bool end;
  } cases[] = {{0, false}, {60, false}, {119, false}, {120, true}, {3600, true}};
  for (const auto& c : cases) {
    const SkySearchWindowTexts texts = formatResultWindow(&window_, windowOf(c.seconds));
    EXPECT_EQ(texts.time.contains(QStringLiteral(" – ")), c.end) << c.seconds;
    EXPECT_TRUE(texts.time.startsWith(QStringLiteral("9:00")) || texts.time.startsWith(QStringLiteral("21:00")))
        << texts.time.toStdString();
    EXPECT_FALSE(texts.date.isEmpty());
  }
  EXPECT_TRUE(formatResultWindow(&window_, windowOf(120)).time.endsWith(QStringLiteral("9:02\u202FPM")) ||
              formatResultWindow(&window_, windowOf(120)).time.endsWith(QStringLiteral("21:02")))
      << formatResultWindow(&window_, windowOf(120)).time.toStdString();
}

TEST_F(SkySearchResultRowTest, TheCompactRowShowsLabelWindowAndDirection) {
  int taps = 0;
  SkySearchResultRow* plain =
      row({.target = SkySearchTarget::sky, .result = windowOf(600, "Vega"), .details = kDetails});
  SkySearchResultRow* current =
      row({.target = SkySearchTarget::sky, .result = windowOf(60, "Jupiter"), .highlighted = true, .onTap = [&] {
             ++taps;
           }});
  look("sky_search_row_compact");
  EXPECT_EQ(plain->title()->text(), "Vega");
  const SkySearchWindowTexts window = formatResultWindow(&window_, windowOf(600));
  EXPECT_EQ(plain->subtitle()->text(),
            window.date + QStringLiteral("  ") + window.time + QStringLiteral("  ·  245.0° / −1.3°"));
  EXPECT_EQ(plain->title()->palette().color(QPalette::WindowText), colours().text);
  EXPECT_EQ(current->title()->palette().color(QPalette::WindowText), colours().accent);
  EXPECT_EQ(plain->subtitle()->palette().color(QPalette::WindowText), colours().dimText);
  // The highlighted tile is tinted with the accent at 12 %.
  const QImage picture = current->grab().toImage();
  const QColor tint = picture.pixelColor(picture.width() - 3, picture.height() / 2);
  EXPECT_NE(tint, plain->grab().toImage().pixelColor(picture.width() - 3, picture.height() / 2));
  QTest::mouseClick(current, Qt::LeftButton);
  QTest::mouseClick(plain, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

TEST_F(SkySearchResultRowTest, CardsShowTheirBodysValuesUnderTheColumns) {
  const std::vector<SkySearchColumnLabel> sunColumns = metricColumns(&window_, SkySearchTarget::sun);
  const std::vector<SkySearchColumnLabel> moonColumns = metricColumns(&window_, SkySearchTarget::moon);
  ASSERT_EQ(sunColumns.size(), 2u);
  ASSERT_EQ(moonColumns.size(), 4u);
  EXPECT_EQ(moonColumns[2].key, "Lit");
  EXPECT_EQ(moonColumns[3].key, "Sun");
  SkySearchResultRow* sun = row({.target = SkySearchTarget::sun,
                                 .result = windowOf(600, "Sun"),
                                 .details = kDetails,
                                 .columns = sunColumns,
                                 .highlighted = true});
  SkySearchResultRow* moon =
      row({.target = SkySearchTarget::moon, .result = windowOf(600), .details = kDetails, .columns = moonColumns});
  look("sky_search_row_cards");
  const auto texts = [](SkySearchResultRow* r) {
    std::vector<QString> out;
    for (QWidget* cell : r->values()->cells()) out.push_back(static_cast<QLabel*>(cell)->text());
    return out;
  };
  EXPECT_EQ(texts(sun), (std::vector<QString>{QStringLiteral("+3.0°"), QStringLiteral("250.3°")}));
  EXPECT_EQ(texts(moon),
            (std::vector<QString>{QStringLiteral("+20.0°"), QStringLiteral("180.0°"), "50%", QStringLiteral("+3.0°")}));
  EXPECT_EQ(static_cast<QLabel*>(moon->values()->cells()[2])->palette().color(QPalette::WindowText), colours().dimText)
      << "the lit share in the secondary colour";
  EXPECT_EQ(static_cast<QLabel*>(moon->values()->cells()[0])->palette().color(QPalette::WindowText), colours().text);
  EXPECT_EQ(moon->barColour(), QColor::fromRgba(0xFFFFB44F)) << "the Sun at 3 degrees: low Sun";
  EXPECT_EQ(sun->cardTitle()->texts().date, formatResultWindow(&window_, windowOf(600)).date);
  // The columns stand side by side in their order, each at least as wide as measured when room allows.
  const std::vector<QWidget*>& cells = moon->values()->cells();
  for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_GT(cells[i]->x(), cells[i - 1]->x());
}

TEST_F(SkySearchResultRowTest, TheSelectionBoxTakesTheThumbnailsPlace) {
  auto* box = new QCheckBox;
  box->setFixedSize(30, 30);
  SkySearchResultRow* card = row({.target = SkySearchTarget::moon, .result = windowOf(600), .details = kDetails}, box);
  EXPECT_EQ(card->thumbnail(), nullptr);
  EXPECT_EQ(box->parentWidget(), card);
  auto* second = new QCheckBox;
  SkySearchResultRow* compact = row({.target = SkySearchTarget::sky, .result = windowOf(600)}, second);
  EXPECT_EQ(second->parentWidget(), compact);
  look("sky_search_row_selection");
}

TEST_F(SkySearchResultRowTest, TheMoonPictureTurnsAFurtherHalfTurnWhenWaning) {
  const struct {
    double phase;
    double limb;
    double turn;
  } cases[] = {{0, 30, 30}, {90, 30, 30}, {179.9, 30, 30}, {180, 30, 210}, {270, 30, 210}, {540, 10, 190}};
  for (const auto& c : cases) {
    SunMoonDaySummary details = kDetails;
    details.moonPhaseAngle = c.phase;
    details.moonBrightLimbAngle = c.limb;
    EXPECT_DOUBLE_EQ(SkySearchResultThumbnail(SkySearchTarget::moon, details).moonRotation(), c.turn) << c.phase;
  }
}

TEST_F(SkySearchResultRowTest, TheHeaderShowsEachColumnsTitleInUpperCase) {
  auto* header = new SkySearchColumnHeader({{"Alt", 40}, {"Az", 40}, {"Lit", 40}, {"Sun", 40}, {"Mag", 40}}, &window_);
  window_.layout()->addWidget(header);
  look("sky_search_column_header");
  std::vector<QString> titles;
  for (QWidget* cell : header->row()->cells()) titles.push_back(static_cast<QLabel*>(cell)->text());
  EXPECT_EQ(titles, (std::vector<QString>{"ALT", "AZ", "LIT", "SUN", "MAG"})) << "a key without a message verbatim";
  EXPECT_EQ(header->row()->x(), 55) << "over the cards' value columns";
  EXPECT_EQ(columnLabel(&window_, "Dec"), "Dec");
}

}  // namespace
}  // namespace orvane::home
