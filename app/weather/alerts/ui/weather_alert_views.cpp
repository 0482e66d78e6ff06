/*
 * Draws the pieces of the alerts card and the detail sheet that opens from a tile. Each view takes
 * its texts, colours and values in its constructor and offers no way to change them, so new data
 * means new widgets. Icons, event colours and times come from the alert style functions, which
 * keeps tile and sheet alike for the same alert. A tap on a tile runs its handler, and
 * showWeatherAlertDetail then builds the sheet from a copy of the alert and hands it to the
 * application's modal sheet.
 */
#include "weather/alerts/ui/weather_alert_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/alerts/core/weather_alert_style.h"

namespace orvane::weather {
namespace {

// Works on its own copy of the colour, so the theme's colour stays as it was.
QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

// The style colours are 0xAARRGGBB, the layout of QRgb. fromRgba keeps the alpha byte, which the
// QColor constructor taking a QRgb would ignore.
QColor colourOf(const WeatherAlert& alert) { return QColor::fromRgba(alertColour(alert)); }

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Copies what it needs from the alert; the reference is not kept after construction.
WeatherAlertTile::WeatherAlertTile(const WeatherAlert& alert, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), colour_(colourOf(alert)), onTap_(std::move(onTap)) {
  setObjectName("weatherAlertTile");
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  // The strip is painted along the left edge, inside the margin.
  row->setContentsMargins(14, 10, 10, 10);
  row->setSpacing(10);
  auto* icon = common::iconLabel(alertIconName(alertIcon(alert)), 24, colour_, this);
  icon->setObjectName("weatherAlertIcon");
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  auto* event = common::wrappedLabel(qText(alert.event), theme.font(1.0, 700), theme.colors().text, this);
  event->setObjectName("weatherAlertEvent");
  words->addWidget(event);
  // Without a headline no widget is added, so the tile has no empty line or extra spacing under
  // the event.
  if (!alert.headline.empty()) {
    auto* headline = new common::ThemedText(
        qText(alert.headline),
        {.sizeFactor = 0.85, .color = [](const platform::ui::ThemeColors& colours) { return colours.dimText; },
         .maxLines = 4},
        this);
    headline->setObjectName("weatherAlertHeadline");
    words->addWidget(headline);
  }
  // The stretch below keeps the words at the top of the tile, while the right column has one above
  // and one below and so stays centred vertically.
  words->addStretch(1);
  row->addLayout(words, 1);
  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  right->addStretch(1);
  // The remaining time is measured from the moment the tile is built, by the default `now`. The
  // text does not count down; it changes when the card is rebuilt.
  right->addWidget(new WeatherAlertExpiryText(alert.expires, this), 0, Qt::AlignRight);
  right->addWidget(common::iconLabel("chevron_right", 20, theme.colors().dimText, this), 0, Qt::AlignRight);
  right->addStretch(1);
  row->addLayout(right);
}

void WeatherAlertTile::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Moved in by half a pixel, so the 1-pixel border, which is centred on the path, falls on whole
  // pixels and is not cut off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withAlpha(theme.colors().border, 0.55), 1));
  painter.setBrush(withAlpha(theme.colors().surfaceAlt, 0.45));
  painter.drawRoundedRect(box, 12, 12);
  // The strip forms the tile's left edge: clipped to the rounded box.
  QPainterPath outline;
  outline.addRoundedRect(box, 12, 12);
  painter.setClipPath(outline);
  // The strip is 4 wide within the left margin of 14, which leaves 10 before the icon, the same as
  // the other margins.
  painter.fillRect(QRectF(0, 0, 4, height()), colour_);
}

// A tap counts on release, and only inside the tile, so dragging off before letting go cancels it.
// The handler must not delete the tile directly, because the base class is still called on it
// afterwards.
void WeatherAlertTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  QWidget::mouseReleaseEvent(event);
}

WeatherAlertCountBadge::WeatherAlertCountBadge(int count, QWidget* parent) : QWidget(parent), count_(count) {
  setObjectName("weatherAlertCountBadge");
  platform::ui::Theme::repaintOnChange(this);
}

QString WeatherAlertCountBadge::text() const { return QString::number(count_); }

// Measures with the same font as paintEvent; the two must change together or the number may not
// fit. The extra 16 and 6 leave 8 at each side and 3 above and below: text 7.3 wide and 14.2 high
// gives 8 + 16 = 24 by 15 + 6 = 21.
QSize WeatherAlertCountBadge::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.8, 700));
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 16,
               static_cast<int>(std::ceil(metrics.height())) + 6);
}

void WeatherAlertCountBadge::paintEvent(QPaintEvent*) {
  const QColor red = QColor::fromRgba(kAlertRed);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(red, 0.18));
  // A radius of half the height makes the ends full half circles: 10.5 for a badge 21 high.
  painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  painter.setPen(red);
  painter.setFont(platform::ui::Theme::of(this).font(0.8, 700));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

WeatherAlertsNoneLine::WeatherAlertsNoneLine(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("weatherAlertsNone");
  const QColor green = QColor::fromRgba(kAllClearGreen);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 16, 0, 16);
  row->setSpacing(8);
  // Equal stretches before the icon and after the text keep the pair together in the middle.
  row->addStretch(1);
  row->addWidget(common::iconLabel("check_circle_outline", 20, green, this));
  auto* label = common::themedLabel(text, this, 1.0, 500, green, false);
  label->setObjectName("weatherAlertsNoneText");
  row->addWidget(label);
  row->addStretch(1);
}

WeatherAlertsMessage::WeatherAlertsMessage(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("weatherAlertsMessage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 16);
  auto* label = common::themedLabel(text, this, 0.9, 400, platform::ui::Theme::of(parent).colors().dimText);
  label->setObjectName("weatherAlertsMessageText");
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
}

// Compares the expiry with `now` once, during construction. An alert that expires exactly at `now`
// is not before it, so it still gets the "expires in" text, with a duration of zero.
WeatherAlertExpiryText::WeatherAlertExpiryText(const std::optional<base::DateTime>& expires, QWidget* parent,
                                               const base::DateTime& now)
    : QWidget(parent) {
  setObjectName("weatherAlertExpiry");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (!expires) {
    // The widget still exists without an expiry time, so the tile can add it unconditionally; the
    // fixed zero size keeps it from taking room.
    setFixedSize(0, 0);
    return;
  }
  if (expires->isBefore(now)) {
    text_ = common::viewMessage(parent, "active_alerts_expired");
  } else {
    const auto messages = common::appLocalizationsOf(parent);
    // Falls back to "en" when no localizations are found, as the duration formatter needs some
    // locale name.
    const std::string locale = messages ? messages->localeName() : std::string("en");
    // The two parts are joined as they are, so any space between them has to come from the texts
    // themselves.
    text_ = common::viewMessage(parent, "active_alerts_expires_in") +
            qText(common::formatCompactDuration(expires->difference(now), locale));
  }
  auto* label = common::themedLabel(text_, this, 0.72, 500, platform::ui::Theme::of(parent).colors().dimText, false);
  label->setObjectName("weatherAlertExpiryText");
  column->addWidget(label);
}

WeatherAlertFactChip::WeatherAlertFactChip(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
  setObjectName("weatherAlertFactChip");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 6, 10, 6);
  column->setSpacing(2);
  column->addWidget(common::themedLabel(label, this, 0.72, 400, theme.colors().dimText, false));
  auto* valueLabel = common::themedLabel(value, this, 0.9, 700, theme.colors().text, false);
  valueLabel->setObjectName("weatherAlertFactValue");
  column->addWidget(valueLabel);
}

// Same half-pixel inset as the tile, for an even 1-pixel border.
void WeatherAlertFactChip::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withAlpha(theme.colors().border, 0.6), 1));
  painter.setBrush(theme.colors().surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

WeatherAlertFacts::WeatherAlertFacts(const WeatherAlert& alert, QWidget* parent) : QWidget(parent) {
  setObjectName("weatherAlertFacts");
  auto* flow = new common::WrapLayout(this, 8, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // The table's order is the order of the chips. Severity and urgency are shown as received, while
  // a missing time becomes a dash, so there are four chips for any alert.
  const struct {
    const char* key;
    std::string value;
  } facts[] = {
      {"active_alerts_severity", alert.severity},
      {"active_alerts_urgency", alert.urgency},
      {"active_alerts_effective", formatAlertTime(alert.effective)},
      {"active_alerts_expires_label", formatAlertTime(alert.expires)},
  };
  for (const auto& fact : facts) {
    flow->addWidget(new WeatherAlertFactChip(common::viewMessage(parent, fact.key), qText(fact.value), this));
  }
}

// Builds its content in a separate body widget and puts that in a scroll area at the end. Texts
// and theme come from `textContext`, since the sheet may have no parent yet. The base class gets
// no content of its own, only the size limits and the close callback.
WeatherAlertDetailSheet::WeatherAlertDetailSheet(const WeatherAlert& alert, std::function<void()> onClosed,
                                                 const QWidget* textContext, QWidget* parent)
    : common::DraggableSheet(nullptr, {.initial = 0.6, .min = 0.25, .max = 0.92}, std::move(onClosed), parent) {
  setObjectName("weatherAlertDetailSheet");
  // Built before it joins the window: it reads the texts of the view it opens from.
  if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(textContext)) {
    // Gives the sheet the same texts as the opening view. The lookups made on the sheet further
    // down, for the facts and the attribution, depend on this having been done first.
    common::LocalizationScope::provide(this, scope->cards(), scope->viviz());
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(textContext);
  // Has no parent until the scroll area takes ownership of it in setWidget.
  auto* body = new QWidget;
  body->setObjectName("weatherAlertDetail");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 8, 20, 24);
  column->setSpacing(12);
  auto* handle = new QWidget(body);
  handle->setObjectName("weatherAlertDragHandle");
  handle->setFixedSize(36, 4);
  handle->setAttribute(Qt::WA_StyledBackground);
  // HexArgb keeps the border colour's alpha, which the plain colour name would drop. The radius of
  // 2 is half the handle's height of 4, so its ends are round.
  handle->setStyleSheet(
      QString("background: %1; border-radius: 2px;").arg(theme.colors().border.name(QColor::HexArgb)));
  column->addWidget(handle, 0, Qt::AlignHCenter);
  auto* title = new QHBoxLayout;
  title->setSpacing(10);
  title->addWidget(common::iconLabel(alertIconName(alertIcon(alert)), 28, colourOf(alert), body));
  auto* event = common::themedLabel(qText(alert.event), body, 1.3, 900, theme.colors().text);
  event->setObjectName("weatherAlertDetailEvent");
  title->addWidget(event, 1);
  column->addLayout(title);
  if (!alert.areaDesc.empty()) {
    auto* area = common::themedLabel(qText(alert.areaDesc), body, 0.85, 400, theme.colors().dimText);
    area->setObjectName("weatherAlertDetailArea");
    column->addWidget(area);
  }
  // Created with the sheet as parent, not the body: the body is not yet part of the sheet, so a
  // text lookup from it would not reach the scope provided above. The layout then moves the widget
  // into the body.
  column->addWidget(new WeatherAlertFacts(alert, this));
  if (!alert.headline.empty()) {
    auto* headline = common::themedLabel(qText(alert.headline), body, 1.0, 600, theme.colors().text);
    headline->setObjectName("weatherAlertDetailHeadline");
    column->addWidget(headline);
  }
  auto* description = new QLabel(body);
  description->setObjectName("weatherAlertDetailDescription");
  description->setWordWrap(true);
  description->setTextFormat(Qt::RichText);
  description->setFont(theme.font(0.85));
  const QColor descriptionColour = withAlpha(theme.colors().dimText, 0.9);
  description->setStyleSheet(QString("color: rgba(%1, %2, %3, %4);")
                                 .arg(descriptionColour.red())
                                 .arg(descriptionColour.green())
                                 .arg(descriptionColour.blue())
                                 .arg(descriptionColour.alpha()));
  // Escaping must come before the line breaks are put in, or the added tags would be escaped too
  // and shown as text. For example, "Gusts < 40" and "Stay in" on two lines become "Gusts &lt;
  // 40<br>Stay in". The div is there for the line height, which needs rich text.
  description->setText(QString("<div style=\"line-height:150%;\">%1</div>")
                           .arg(qText(alert.description).toHtmlEscaped().replace("\n", "<br>")));
  column->addWidget(description);
  auto* attribution =
      common::themedLabel(common::viewMessage(this, "active_alerts_attribution"), body, 0.72, 400,
                          theme.colors().dimText);
  attribution->setObjectName("weatherAlertDetailAttribution");
  column->addWidget(attribution);
  column->addStretch(1);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("weatherAlertDetailScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body follow the viewport's width, so long texts wrap instead of needing the
  // horizontal scroll bar that is turned off next.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(body);
  scroll->viewport()->setAutoFillBackground(false);
  // Must come after setWidget, which turns the body's background filling on. With both fills off,
  // the sheet's own background shows through.
  body->setAutoFillBackground(false);
  layout()->addWidget(common::wrapMouseDragScroll(scroll));
}

// Returns at once, while the sheet runs as a detached task. The builder therefore keeps its own
// copy of the alert and a QPointer to the opening view instead of references to the arguments.
void showWeatherAlertDetail(QWidget* context, const WeatherAlert& alert) {
  const QPointer<QWidget> from(context);
  auto build = [from, alert]() -> QWidget* {
    auto* sheet = new WeatherAlertDetailSheet(alert, {}, from);
    const QPointer<QWidget> self(sheet);
    // Set after construction because the callback needs the finished sheet's pointer. It is held
    // weakly, so a call after the sheet has gone does nothing.
    sheet->setOnClosed([self] {
      if (self) common::closeSheetOrPop(self);
    });
    return sheet;
  };
  // The modal's own dragging is off because the sheet handles dragging itself, between its minimum
  // and maximum height.
  platform::runDetached(common::showAppModalSheet(
      std::move(build), context,
      {.shape = platform::ui::CornerRadii::top(20),
       .enableDrag = false,
       .background = platform::ui::Theme::of(context).colors().surface,
       .scrollControlled = true}));
}

}  // namespace orvane::weather
