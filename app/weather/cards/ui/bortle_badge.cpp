/*
 * Paints the Bortle class of the current location as a round badge and opens an explanatory sheet
 * when it is tapped. The location listener calls refresh, which derives the state from the sky
 * brightness and asks for a repaint if it changed; paintEvent only reads that state. A left-button
 * release inside the badge leads to showBortleExplanation, which needs nothing from the badge but
 * a widget as context.
 */
#include "weather/cards/ui/bortle_badge.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/context/location_service.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/sky_state_scope.h"
#include "common/widgets/painters/curved_caption_painter.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

namespace {

constexpr double kDiscDiameter = 38;
// One more than the disc's radius of 19, which keeps the caption just outside the disc.
constexpr double kArcRadius = 20;
constexpr double kCaptionLetterSpacing = 1.4;
constexpr int kSheetWidth = 380;

}  // namespace

BortleBadge::BortleBadge(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  locationListener_ = common::LocationService::instance().addListener([this] { refresh(); });
  platform::ui::Theme::repaintOnChange(this);
  // Takes the first state at once; the lines above only register callbacks for later changes.
  refresh();
}

void BortleBadge::refresh() {
  std::optional<common::BortleBadgeState> state = common::bortleBadgeFor(common::LocationService::instance().skyBrightness);
  // A location change that leaves the badge state equal ends here without a repaint.
  if (state == state_) return;
  state_ = state;
  update();
}

// Whether the view shows a place is asked on each paint and is not part of state_, so state_ can
// hold a class while nothing is drawn.
void BortleBadge::paintEvent(QPaintEvent*) {
  // A place that is not known has no sky brightness either.
  if (!state_ || !common::showsSkyPlace(this)) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2.0, height() / 2.0);
  QColor border = theme.colors().text;
  border.setAlphaF(0.25);
  painter.setPen(QPen(border, 1));
  painter.setBrush(QColor::fromRgba(state_->fill));
  // drawEllipse takes radii, hence the halved diameter.
  painter.drawEllipse(centre, kDiscDiameter / 2, kDiscDiameter / 2);

  painter.setFont(theme.font(1.3, 700));
  painter.setPen(state_->darkText ? Qt::black : Qt::white);
  painter.drawText(QRectF(centre.x() - kDiscDiameter / 2, centre.y() - kDiscDiameter / 2, kDiscDiameter, kDiscDiameter),
                   Qt::AlignCenter, QString::number(state_->bortleClass));

  QColor caption = theme.colors().text;
  caption.setAlphaF(0.75);
  common::CurvedCaptionPainter{.text = common::viewMessage(this, "label_bortle_scale").toUpper(),
                               .radius = kArcRadius,
                               .font = theme.font(0.6, 600),
                               .colour = caption,
                               .letterSpacing = kCaptionLetterSpacing}
      .paint(painter, QSizeF(size()));
}

void BortleBadge::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the badge after pressing on it does not count as a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    showBortleExplanation(this);
    // Skipping the base handler leaves the event accepted, so the tap does not travel on to the
    // parent widget.
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void showBortleExplanation(QWidget* context) {
  const QString title = common::viewMessage(context, "label_bortle_scale");
  const QString body = common::viewMessage(context, "message_about_bortle_levels");
  // The texts are looked up beforehand and captured by value, so the builder does not depend on
  // the context widget when it runs.
  auto build = [title, body]() -> QWidget* {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    // Becomes null when the page is destroyed, so a late call of the close callback does nothing.
    QPointer<QWidget> self(page);
    column->addWidget(new common::SheetTitleBar(title, [self] {
      if (!self) return;
      // The navigator is looked up at the click, because the page has no parent yet while it is
      // being built.
      if (auto* navigator = platform::ui::Navigator::of(self)) platform::runDetached(navigator->maybePop());
    }));
    auto* text = new QLabel(body);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea;
    scroll->setWidget(text);
    // The label follows the viewport's width, so its text wraps and long text scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    // The viewport paints its own background, so it has to be turned off apart from the scroll
    // area's for the sheet to show through.
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    return page;
  };
  platform::runDetached(common::showAppModalSheet(
      build, context, common::AppModalSheetOptions{.maxWidth = kSheetWidth, .scrollControlled = true}));
}

}  // namespace orvane::weather
