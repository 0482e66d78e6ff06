/*
 * Checks the date header from the choice of a day's notes up to the widget that shows them. The
 * calendar functions come in through ports, which the tests fill for their own scope with fixed
 * answers. calendarDayNotes picks the notes for a locale, dayNotesInOrder lists those present in a
 * fixed order, and joinDayNotes puts the language's separator between them. The widget tests set
 * the planning date before opening the header's route, then read its texts and its wrapped note
 * lines.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <optional>
#include <string>
#include <vector>

#include "common/context/planning_context.h"
#include "common/format/ports.h"
#include "common/l10n/message_lookup.h"
#include "home/header/day_notes.h"
#include "home/header/ports.h"
#include "home/header/ui/home_date_header.h"
#include "home/header/ui/routes.h"
#include "support/app_start_fixture.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using orvane::testing::ScopedPortFill;

// Messages that answer their key.
class KeyMessages : public common::AppLocalizations {
 public:
  std::string_view messageNamespace() const override { return "cards"; }
  std::string localeName() const override { return "en"; }
  // Answering the key shows which message was looked up: the label_hilal expected further down is
  // a key and not a translation.
  std::string message(std::string_view key) const override { return std::string(key); }
  std::string formatMessage(std::string_view key, const common::MessageArguments&) const override {
    return std::string(key);
  }
};

// Every calendar function answers a note naming itself.
void fillCalendar(DateHeaderCalendarPort& port) {
  // The answers ignore date and language, so a note missing from a result was left out by the code
  // that chooses the notes and not by the calendar.
  port.holidayNote = [](const base::DateTime&, const std::string&) { return std::optional<std::string>("holiday"); };
  port.eastAsianCalendarNote = [](const base::DateTime&, const std::string&) {
    return std::optional<std::string>("lunar");
  };
  port.solarTermNote = [](const base::DateTime&, const std::string&) { return std::optional<std::string>("term"); };
  port.englishCalendarNote = [](const base::DateTime&) { return std::optional<std::string>("english"); };
}

TEST(DayNotes, TheSeparatorFollowsTheCurrentLanguageCode) {
  // Script and region make no difference: zh_Hant_TW gets the same separator as zh. An empty
  // locale name gets the comma with a blank.
  const struct {
    const char* locale;
    const char* separator;
  } cases[] = {{"zh", "，"}, {"zh_Hant_TW", "，"}, {"ja_JP", "，"}, {"ko", ", "},
               {"de", ", "}, {"iw", ", "},         {"en_US", ", "}, {"", ", "}};
  for (const auto& c : cases) EXPECT_EQ(dayNotesSeparator(c.locale), c.separator) << c.locale;
  EXPECT_EQ(joinDayNotes({"春节", "立春"}, "zh"), "春节，立春") << "no blank after the full-width comma";
  EXPECT_EQ(joinDayNotes({"Neujahr", "Vollmond"}, "de"), "Neujahr, Vollmond");
  EXPECT_EQ(joinDayNotes({}, "de"), "");
}

TEST(DayNotes, EachLanguageGetsItsNotesInTheFixedOrder) {
  ScopedPortFill<DateHeaderCalendarPort> calendar(dateHeaderCalendarPort, fillCalendar);
  ScopedPortFill<common::FormatsSkyEventsPort> hilal(common::formatsSkyEventsPort, [](common::FormatsSkyEventsPort& port) {
    // The answer depends on the sign of the latitude alone, so a case turns this note on with 30
    // and off with -30, which also shows that the latitude reaches the port.
    port.isHilalDay = [](const base::DateTime&, double latitude, double) { return latitude > 0; };
  });
  const KeyMessages cards;
  const auto date = base::DateTime::local(2026, 2, 17);
  // The holiday note appears in all four cases. zh_Hans and ko add the lunar and solar term notes,
  // en_GB adds the English calendar's, and the locale "in" adds none of these. Where the latitude
  // is 30, label_hilal comes last.
  const struct {
    const char* locale;
    double latitude;
    std::vector<std::string> expected;
  } cases[] = {
      {"zh_Hans", 30, {"holiday", "lunar", "term", "label_hilal"}},
      {"ko", -30, {"holiday", "lunar", "term"}},
      {"en_GB", 30, {"holiday", "english", "label_hilal"}},
      {"in", -30, {"holiday"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayNotesInOrder(calendarDayNotes(date, c.locale, c.latitude, 8, cards)), c.expected) << c.locale;
  }
  // An empty holiday kept in the list would give ", p" once joined.
  EXPECT_EQ(dayNotesInOrder({.holiday = "", .place = "p"}), std::vector<std::string>{"p"}) << "empty notes are absent";
}

TEST(DayNotes, WithoutCalendarFunctionsADayHasNoNotes) {
  // Assigning {} clears the port's functions, so the notes have to be skipped where no function is
  // set. A Chinese locale is used because it asks for several of them.
  ScopedPortFill<DateHeaderCalendarPort> none(dateHeaderCalendarPort, [](DateHeaderCalendarPort& port) { port = {}; });
  ScopedPortFill<common::FormatsSkyEventsPort> noHilal(common::formatsSkyEventsPort, [](common::FormatsSkyEventsPort& port) { port = {}; });
  EXPECT_TRUE(dayNotesInOrder(calendarDayNotes(base::DateTime::local(2026, 1, 1), "zh", 1, 1, KeyMessages())).empty());
}

TEST(DateHeaderLines, LongNotesStopAtFourLinesWithAnEllipsis) {
  QFont font;
  // A size in pixels keeps the wrapping at 120 px independent of the screen's resolution.
  font.setPixelSize(14);
  // 17 characters repeated 20 times make 340, far more than four lines of 120 px can hold at this
  // size.
  const QString text = QString("Spring Festival, ").repeated(20);
  const std::vector<QString> lines = wrappedLines(text, font, 120, 4);
  // Asserted and not just expected, as back() on an empty vector is undefined.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
  EXPECT_EQ(wrappedLines("Short", font, 120, 4), std::vector<QString>{"Short"});
  // Empty text gives no line at all instead of one blank line, so a day without notes takes up no
  // line.
  EXPECT_TRUE(wrappedLines("", font, 120, 4).empty());
}

class HomeDateHeaderTest : public orvane::testing::AppStartTest {
 protected:
  // Gives nullptr both when no page is shown and when the page holds no header, so the result has
  // to be asserted before use.
  HomeDateHeader* open() {
    opened = root->navigator().pushNamed(kHomeDateHeaderRoute, {});
    settle();
    return currentPage() != nullptr ? currentPage()->findChild<HomeDateHeader*>() : nullptr;
  }
  // Keeps the task of the push for as long as the fixture lives, so that it is not discarded while
  // the header is under test.
  QCoro::Task<nlohmann::json> opened;
};

TEST_F(HomeDateHeaderTest, ShowsTheNotesMonthDayAndBottomLineOfThePlanningDate) {
  ScopedPortFill<DateHeaderCalendarPort> calendar(dateHeaderCalendarPort, [](DateHeaderCalendarPort& port) {
    port.holidayNote = [](const base::DateTime&, const std::string&) {
      return std::optional<std::string>("New Year's Day");
    };
    port.englishCalendarNote = [](const base::DateTime&) { return std::optional<std::string>("Wolf Moon"); };
  });
  // Set before the header opens, so its first texts are already those of this date. At noon, a
  // shift of a few hours would not change the day.
  common::setPlanningTime(base::DateTime::local(2027, 1, 1, 12), false);
  HomeDateHeader* header = open();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->texts().notes, "New Year's Day, Wolf Moon");
  // The day is padded to two digits.
  EXPECT_EQ(header->texts().dayNumber, "01");
  EXPECT_FALSE(header->texts().monthLine.empty());
  EXPECT_FALSE(header->texts().bottomLine.empty());
  EXPECT_EQ(header->noteLines().size(), 1u);
  snapshot("home_date_header");

  // The same texts again ask for no repaint.
  const int repaints = header->repaintRequests();
  QEvent change(QEvent::LanguageChange);
  // sendEvent delivers the event before it returns, so the counter can be compared right away. The
  // language has not really changed, so the rebuilt texts are equal to the old ones.
  QCoreApplication::sendEvent(header, &change);
  EXPECT_EQ(header->repaintRequests(), repaints);
}

TEST_F(HomeDateHeaderTest, ADayWithoutNotesShowsNoNotesLine) {
  // With the functions cleared, the result does not depend on whether the chosen date has a
  // holiday.
  ScopedPortFill<DateHeaderCalendarPort> none(dateHeaderCalendarPort, [](DateHeaderCalendarPort& port) { port = {}; });
  common::setPlanningTime(base::DateTime::local(2027, 3, 18, 12), false);
  HomeDateHeader* header = open();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->texts().notes, "");
  EXPECT_TRUE(header->noteLines().empty());
  EXPECT_EQ(header->texts().dayNumber, "18");
  snapshot("home_date_header_no_notes");
}

TEST_F(HomeDateHeaderTest, ChineseNotesJoinWithTheFullWidthCommaAndStopAtFourLines) {
  ScopedPortFill<DateHeaderCalendarPort> calendar(dateHeaderCalendarPort, [](DateHeaderCalendarPort& port) {
    port.holidayNote = [](const base::DateTime&, const std::string&) {
      return std::optional<std::string>("春节假期第一天，各地举行庙会、舞龙舞狮和放烟花等传统庆祝活动，家人团聚吃年夜饭");
    };
    port.eastAsianCalendarNote = [](const base::DateTime&, const std::string&) {
      return std::optional<std::string>("农历正月初一，宜祭祀、祈福、出行、会亲友，忌动土、安葬");
    };
    port.solarTermNote = [](const base::DateTime&, const std::string&) { return std::optional<std::string>("立春"); };
  });
  // The language is chosen before the header opens, so the notes are joined with the Chinese
  // separator from the start.
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("zh"));
  common::setPlanningTime(base::DateTime::local(2027, 2, 6, 12), false);
  HomeDateHeader* header = open();
  ASSERT_NE(header, nullptr);
  // The searched piece runs from the end of the second note over the separator into the third, so
  // it proves both the order and the full-width comma without a blank. It also shows that the
  // notes text stays whole, as the four-line limit applies only to the wrapped lines.
  EXPECT_NE(header->texts().notes.find("会亲友，忌动土、安葬，立春"), std::string::npos);
  EXPECT_LE(header->noteLines().size(), 4u);
  snapshot("home_date_header_zh_long_notes");
}

}  // namespace
}  // namespace orvane::home
