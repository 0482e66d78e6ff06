/*
 * Shows the R, S and G levels of a NOAA scales snapshot as coloured pills above a caption with
 * probabilities. behaviour gives the cycle its fetch, freshness rule, texts and clock; buildFrame
 * turns the cycle's state into a framed card and takes the content from buildBody. The snapshot is
 * optional throughout, so loading, unavailable and filled cards get different bodies. ScalePill
 * fixes its text and colour on construction, then measures and paints with one shared font helper.
 */
#include "weather/space_weather/ui/noaa_scales_card.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/swpc_notice_source.h"
#include "weather/space_weather/ui/space_weather_card_frame.h"

namespace orvane::weather {
namespace {

constexpr double kPillPaddingX = 10;
constexpr double kPillPaddingY = 7;

// Only an absent probability becomes "-"; a string that is present is shown as it is.
std::string probabilityText(const std::optional<std::string>& probability) { return probability.value_or("-"); }

}  // namespace

QColor scaleLevelColour(const std::string& level, const QWidget* context) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(context).colors();
  // The three severities are listed without a default, so a compiler that warns about switches can
  // point out a new one. The return below covers a value outside the named ones.
  switch (scaleSeverity(level)) {
    case ScaleSeverity::none:
      return colours.statusGood;
    case ScaleSeverity::moderate:
      return colours.statusCaution;
    case ScaleSeverity::severe:
      return colours.statusBad;
  }
  return colours.statusGood;
}

// Letter "R" with level "2" gives the text "R2" and the object name "scalePillR". The colour is
// looked up through the parent and then stored, so a later change of palette does not reach an
// existing pill.
ScalePill::ScalePill(QString letter, const std::string& level, QWidget* parent)
    : QWidget(parent), text_(letter + QString::fromStdString(level)), colour_(scaleLevelColour(level, parent)) {
  setObjectName("scalePill" + letter);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont ScalePill::pillFont() const {
  return platform::ui::Theme::of(this).font(1.15, 800);
}

// Rounded up so that the text is not cut: a text of 24.3 by 18.6 needs 44.3 by 32.6 with padding
// and gets 45 by 33. The fixed size policy holds the pill to this size in a layout.
QSize ScalePill::sizeHint() const {
  const QFontMetricsF metrics(pillFont());
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + 2 * kPillPaddingX)),
               static_cast<int>(std::ceil(metrics.height() + 2 * kPillPaddingY)));
}

void ScalePill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Works on a copy, because colour_ is needed again at full strength for the text.
  QColor fill = colour_;
  fill.setAlphaF(0.14f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
  painter.setFont(pillFont());
  painter.setPen(colour_);
  painter.drawText(QRectF(rect()), Qt::AlignCenter, text_);
}

NoaaScalesCard::NoaaScalesCard(CardClock clock, QWidget* parent)
    : SpaceWeatherCardView(parent), clock_(std::move(clock)) {
  setObjectName("noaaScalesCard");
}

NoaaScalesCard::Cycle::Behaviour NoaaScalesCard::behaviour() {
  return {
      .fetch = []() -> QCoro::Task<common::SourceResult<common::Fetched<std::optional<NoaaScalesSnapshot>>>> {
        // This coroutine lambda captures nothing, so it does not depend on the closure object,
        // where captures would live, still existing after a suspension.
        auto answer = co_await fetchNoaaScales();
        if (!answer) co_return answer.error();
        // The snapshot is wrapped in an optional to fit the card's data type, and the fetch time
        // and cache flag travel with it.
        co_return common::Fetched<std::optional<NoaaScalesSnapshot>>{
            .value = std::move(answer->value), .fetchedAt = answer->fetchedAt, .fromCache = answer->fromCache};
      },
      .newestTime = [](const std::optional<NoaaScalesSnapshot>& snapshot) -> std::optional<base::DateTime> {
        // Age is measured from the issue time in the data, not from the fetch, so a fresh download
        // of an old issue can still count as stale. No snapshot or no issue time gives no newest
        // time.
        return snapshot ? snapshot->issueTime : std::nullopt;
      },
      .warningRule = FeedWarningRule{.source = "NOAA", .staleAfter = base::Duration::hours(3), .warnsWhenEmpty = false},
      .texts = spaceWeatherCardTexts(common::appLocalizationsOf(this)),
      .now = clock_,
  };
}

QWidget* NoaaScalesCard::buildFrame(Cycle& cycle) {
  // The issues are passed by address and still belong to the cycle, whereas the warning is
  // converted into a new QString.
  return buildSpaceWeatherCardFrame(
      {.icon = "speed_rounded",
       .title = common::viewMessage(this, "title_noaa_scales"),
       .infoText = common::viewMessage(this, "info_noaa_scales_body"),
       .headerGap = 12,
       .failure = failureOf(cycle, QStringLiteral("NOAA SWPC")),
       .warning = cycle.warning() ? std::optional<QString>(QString::fromStdString(*cycle.warning())) : std::nullopt,
       .body = buildBody(cycle),
       .footerGap = 6,
       .sourceLabel = QStringLiteral("NOAA SWPC"),
       .issues = &cycle.issues(),
       .savedAt = cycle.savedAt(),
       .refreshing = cycle.refreshing(),
       .onRefresh = [this] { refresh(); }},
      this);
}

QWidget* NoaaScalesCard::buildBody(const Cycle& cycle) {
  const std::optional<NoaaScalesSnapshot>& snapshot = cycle.data();
  // A snapshot already held stays visible during a refresh; the loading body is for a card with
  // nothing to show yet. The text below covers a cycle that is no longer loading and has no
  // snapshot.
  if (cycle.loading() && !snapshot) return buildSpaceWeatherLoadingBody(this);
  if (!snapshot) {
    QLabel* text = buildSpaceWeatherCaption(common::viewMessage(this, "noaa_scales_unavailable"), this);
    text->setObjectName("noaaScalesUnavailable");
    return text;
  }
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* pills = new QWidget(body);
  auto* wrap = new common::WrapLayout(pills, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  wrap->addWidget(new ScalePill("R", snapshot->r, pills));
  wrap->addWidget(new ScalePill("S", snapshot->s, pills));
  wrap->addWidget(new ScalePill("G", snapshot->g, pills));
  column->addWidget(pills);
  column->addSpacing(10);
  // The message takes two values for R, minor and major, and one for S; G has no value in this
  // line.
  QLabel* line = buildSpaceWeatherCaption(
      common::viewMessage(this, "noaa_scales_next_probabilities",
                          {{"rMinor", probabilityText(snapshot->rMinorProb)},
                           {"rMajor", probabilityText(snapshot->rMajorProb)},
                           {"sProb", probabilityText(snapshot->sProb)}}),
      body);
  line->setObjectName("noaaScalesProbabilities");
  column->addWidget(line);
  return body;
}

}  // namespace orvane::weather
