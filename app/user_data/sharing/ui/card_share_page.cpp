/*
 * Takes a list of cards from the request to share them to a page that shows them under a banner
 * and turns them into one picture. shareCards() is the way in: with several cards it waits for a
 * choice in a bottom sheet, then pushes a CardSharePage and waits for it to close. The page sets
 * up its timeline and scopes in the constructor but creates the card views later, in build(), once
 * a LocalizationScope can be reached through its parents. A choice travels as a CardChoiceResult,
 * where no value means all cards.
 */
#include "user_data/sharing/ui/card_share_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/context/planning_dates.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/account/core/qr_code_matrix.h"
#include "user_data/sharing/ui/share_page_layout.h"

namespace orvane::user_data {

namespace {

// Inclusive lower bound in logical pixels: a banner of exactly 720 is laid out wide.
constexpr double kWideBanner = 720;

// The #AARRGGBB form keeps the alpha, and Qt style sheets read it in that order.
QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// The QR code of `text`, black on white, `side` pixels.
QPixmap qrPixmap(const std::string& text, int side) {
  // Text that cannot be encoded ends in the std::invalid_argument that appBox() catches. No margin
  // is drawn here, so the caller has to put white around the code.
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::white);
  const QrCodeMatrix matrix = encodeQrCode(text, QrErrorCorrection::medium);
  QPainter painter(&pixmap);
  // Kept fractional so that the code fills the pixmap: 25 modules on 88 pixels are 3.52 each,
  // while whole pixels would cover only 75 of the 88.
  const double module = static_cast<double>(side) / matrix.size;
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      if (matrix.isDark(row, column)) painter.fillRect(QRectF(column * module, row * module, module, module), Qt::black);
    }
  }
  return pixmap;
}

// Theme values come from messagesFrom, because the banner can be built without a parent to look
// them up through.
QWidget* identityRow(const QWidget* messagesFrom, const QString& placeName, const QString& dateText, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(messagesFrom);
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* icon = new QLabel(row);
  icon->setObjectName(QStringLiteral("cardShareBannerIcon"));
  // A path that loads no picture leaves an empty 40 by 40 space, as the label's size is fixed
  // below, and the place name stays where it is.
  const QPixmap picture(QString::fromStdString(cardShareBannerSettings().appIcon));
  icon->setPixmap(picture.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  icon->setFixedSize(40, 40);
  layout->addWidget(icon);
  layout->addSpacing(10);
  auto* place = new QLabel(row);
  place->setObjectName(QStringLiteral("cardShareBannerPlace"));
  place->setFont(theme.font(1.3, 700));
  place->setText(placeName);
  place->setMinimumWidth(0);
  place->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The stretch gives the place name all spare width, which keeps the divider and the date at the
  // right end.
  layout->addWidget(place, 1);
  layout->addSpacing(12);
  auto* divider = new QFrame(row);
  divider->setFixedSize(1, 24);
  divider->setStyleSheet(QStringLiteral("background:%1;").arg(colourCss(theme.colors().border)));
  layout->addWidget(divider);
  layout->addSpacing(12);
  auto* date = new QLabel(dateText, row);
  date->setObjectName(QStringLiteral("cardShareBannerDate"));
  date->setFont(theme.font(1.3, 700));
  date->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(theme.colors().accent)));
  layout->addWidget(date);
  return row;
}

QWidget* appBox(const QWidget* messagesFrom, bool wide, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(messagesFrom);
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("cardShareAppBox"));
  box->setFixedWidth(wide ? 310 : 330);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  auto* qrBox = new QLabel(box);
  qrBox->setObjectName(QStringLiteral("cardShareQr"));
  qrBox->setFixedSize(100, 100);
  qrBox->setStyleSheet(QStringLiteral("background:white;border-radius:10px;padding:6px;"));
  // A web site address that makes no QR code costs only the code: the white box stays empty and
  // the banner is still built.
  try {
    // The 88 pixels are the box's 100 less the 6 pixels of padding on both sides.
    qrBox->setPixmap(qrPixmap(cardShareBannerSettings().makerWebsite, 88));
  } catch (const std::invalid_argument& error) {
    platform::logLine(std::string("[share page] the web site address makes no QR code: ") + error.what());
  }
  layout->addWidget(qrBox);
  auto* powered = new QLabel(common::viewMessage(messagesFrom, "text_powered_by"), box);
  powered->setWordWrap(true);
  powered->setFont(theme.font(0.85));
  powered->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(theme.colors().text)));
  layout->addWidget(powered, 1);
  return box;
}

}  // namespace

// One mutable object for the process, made on the first call. Banners read it while they are
// built, so a change shows only in those built afterwards.
CardShareBannerSettings& cardShareBannerSettings() {
  static CardShareBannerSettings settings;
  return settings;
}

QWidget* buildCardShareBanner(const QWidget* messagesFrom, double width, const QString& placeName,
                              const QString& dateText, QWidget* parent) {
  const bool wide = width >= kWideBanner;
  auto* banner = new QWidget(parent);
  banner->setObjectName(wide ? QStringLiteral("cardShareBannerWide") : QStringLiteral("cardShareBannerNarrow"));
  if (wide) {
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(14, 8, 14, 10);
    row->setSpacing(18);
    row->addWidget(identityRow(messagesFrom, placeName, dateText, banner), 1);
    row->addWidget(appBox(messagesFrom, true, banner));
    // The 100 pixel QR box plus the margins of 8 above and 10 below, 118 in all. Change it
    // together with those sizes.
    banner->setFixedHeight(100 + 18);
  } else {
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(14, 8, 14, 10);
    column->setSpacing(8);
    QWidget* identity = identityRow(messagesFrom, placeName, dateText, banner);
    identity->setFixedHeight(48);
    column->addWidget(identity);
    column->addWidget(appBox(messagesFrom, false, banner), 0, Qt::AlignRight);
  }
  return banner;
}

// Copies the cards but keeps only a reference to the positions, which must outlive the page. No
// message is looked up here, since the page has no route around it yet; event() starts that part.
CardSharePage::CardSharePage(CardChoiceResult result, const std::vector<ShareCard>& cards,
                             common::SkyBodyPositions& positions, QString placeName, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), cards_(cards), positions_(positions),
      placeName_(std::move(placeName)) {
  setObjectName(QStringLiteral("cardSharePage"));
  // The day of the shared moment, at its place, to the second.
  base::DateTime moment = common::planningWallClock(positions_.time());
  moment = base::DateTime::local(moment.year(), moment.month(), moment.day(), moment.hour(), moment.minute(),
                                 moment.second());
  timeline_ = common::initSunEventTimeline(moment, positions_.latitude(), positions_.longitude());
  // Both scopes must be in place before build() creates the cards, so that views below this page
  // find the page's own timeline.
  platform::ui::provideScope(this, timeline_.get());
  platform::ui::provideScope(this, &positions_);
  // A constructor cannot wait, so this runs detached and may still be unfinished when the page
  // appears.
  platform::runDetached(common::ensureSunEventTimeline(*timeline_));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// Defined here because the header only declares SunEventTimeline, and the unique_ptr needs the
// complete type to delete it.
CardSharePage::~CardSharePage() = default;

// Tries to build at each event that can follow a move into the view tree, until a
// LocalizationScope is found. A set columns_ marks the page as built, so later events do not build
// it twice.
bool CardSharePage::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (columns_ == nullptr && (type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    build();
  }
  return QWidget::event(event);
}

void CardSharePage::build() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* buttonBox = new QWidget(body);
  auto* buttonLayout = new QVBoxLayout(buttonBox);
  buttonLayout->setContentsMargins(8, 16, 8, 16);
  std::vector<QWidget*> chosen;
  // Walks the page's cards, not the chosen ids, so the page's order holds: ids c, a from cards a,
  // b, c show a, then c. An id that matches no card has no effect, and a card without a builder or
  // view is left out.
  for (const ShareCard& card : cards_) {
    bool shown = !result_;
    if (result_) {
      for (const std::string& id : *result_) shown = shown || id == card.id;
    }
    if (shown && card.builder) {
      if (QWidget* view = card.builder()) chosen.push_back(view);
    }
  }
  const QString dateText = QString::fromStdString(common::formatLongDate(common::viewFormatContext(this), timeline_->date()));
  // The callbacks below can run after the page is gone; the guarded pointer then makes them do
  // nothing.
  QPointer<CardSharePage> self(this);
  // The banner is given as a function of the width because its layout depends on it; columns_ is
  // set before the scaffold is added, which keeps event() from building again.
  columns_ = new SharePageColumns(
      [self, dateText](double width) -> QWidget* {
        return self ? buildCardShareBanner(self, width, self->placeName_, dateText) : nullptr;
      },
      std::move(chosen), body);
  auto* share = new ShareButtonCard(common::viewMessage(this, "text_share"), [self] {
    // A tap does nothing while there is no capture frame to take the picture from.
    if (!self || !self->columns_ || !self->columns_->captureFrame()) return;
    platform::runDetached(sharePageImage(self.data(), self->columns_->captureFrame()->captureBoundary()));
  }, buttonBox);
  buttonLayout->addWidget(share);
  column->addWidget(buttonBox);
  column->addWidget(columns_, 1);
  auto* scaffold = new common::ToolPageScaffold({.title = common::viewMessage(this, "title_share"), .body = body}, this);
  layout()->addWidget(scaffold);
  // The page may already be visible when build() runs, and Qt does not show a child at once when
  // it is added to a visible parent.
  scaffold->show();
}

// Parameters other than positions are held by value, since the coroutine outlives the caller's
// arguments; positions must stay alive until the flow ends.
QCoro::Task<> shareCards(QPointer<QWidget> context, std::vector<ShareCard> cards,
                         common::SkyBodyPositions& positions, QString placeName) {
  if (cards.empty() || !context) co_return;
  CardChoiceResult result;
  // A single card skips the sheet, and the empty result then stands for all cards.
  if (cards.size() > 1) {
    std::vector<SharePageChoice> choices;
    for (const ShareCard& card : cards) choices.push_back({card.id, card.label ? card.label(context) : QString()});
    const QWidget* messagesFrom = context;
    auto picked = common::presentBottomSheet(
        [choices, messagesFrom]() -> QWidget* {
          // The dialog starts without a callback because the callback needs a guard on the dialog
          // itself; setOnDone() supplies it below.
          auto* dialog = new ChooseCardsDialog(choices, {}, messagesFrom);
          QPointer<QWidget> guard(dialog);
          // The sheet closes with the choice: null for all cards, else the ids.
          auto close = [guard](CardChoiceResult chosen) {
            if (!guard) return;
            platform::ui::Route* route = platform::ui::Route::of(guard);
            // Ignores a second tap on the button once the route is no longer active, so the route
            // is removed once.
            if (route == nullptr || !route->isActive()) return;
            // All cards give {"all": true}; a choice of two gives {"all": false, "ids": ["a",
            // "b"]}. An object in either case, which tells an answer from a dismissed sheet.
            nlohmann::json answer = nlohmann::json::object({{"all", !chosen}});
            if (chosen) answer["ids"] = *chosen;
            route->navigator()->removeRoute(*route, std::move(answer));
          };
          dialog->setOnDone(std::move(close));
          return dialog;
        },
        context);
    const nlohmann::json answer = co_await std::move(picked);
    if (!answer.is_object()) co_return;  // dismissed
    if (!answer.value("all", false)) result = answer.value("ids", std::vector<std::string>{});
  }
  // The page that asked may have been closed or hidden while the sheet was open.
  if (!context || !context->isVisible()) co_return;
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (!navigator) co_return;
  auto* page = new CardSharePage(std::move(result), cards, positions, std::move(placeName));
  auto shown = navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  co_await std::move(shown);
}

}  // namespace orvane::user_data
