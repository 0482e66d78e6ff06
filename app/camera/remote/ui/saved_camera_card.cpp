/*
 * Shows one saved camera as a card whose look is settled entirely in the constructor, from the
 * state moved into card_; a changed camera needs a new card. Buttons and taps on the card's free
 * area start detached coroutines on the shared page state, which is held by reference and so must
 * outlive the card. Removal takes a longer path: the remove button opens a confirmation sheet, the
 * sheet's buttons close its route with a bool, and only a true result reaches the store.
 */
#include "camera/remote/ui/saved_camera_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "camera/connections/saved_camera_store.h"
#include "camera/remote/camera_remote_page_state.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/sheets/result_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The final return serves a value outside the enumerators: without it the function would run off
// its end.
const char* linkIcon(CameraLink link) {
  switch (link) {
    case CameraLink::wifi:
      return "wifi";
    case CameraLink::usb:
      return "usb";
    case CameraLink::ble:
      return "bluetooth";
  }
  return "wifi";
}

// Mixes each channel in a straight line: opacity 0 gives base, 1 gives over. With red 1.0 in base,
// 0.0 in over and opacity 0.08 the result is 0.92. The three-argument fromRgbF makes the colour
// opaque, so the alpha of both inputs is dropped.
QColor blend(const QColor& base, const QColor& over, double opacity) {
  return QColor::fromRgbF(base.redF() + (over.redF() - base.redF()) * opacity,
                          base.greenF() + (over.greenF() - base.greenF()) * opacity,
                          base.blueF() + (over.blueF() - base.blueF()) * opacity);
}

// The 40 px box matches the spinner's box in the card, so the row keeps its width when a card is
// rebuilt as busy. The parent owns the button.
QToolButton* cardButton(const char* name, const char* icon, const QColor& colour, const QString& tooltip,
                        QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(40, 40);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 22));
  button->setIconSize(QSize(22, 22));
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// Both arguments are taken by value and so live in the coroutine's frame: the id stays valid even
// if the card is destroyed while the question is open. A no ends the coroutine before the store is
// touched.
QCoro::Task<> removeAfterConfirmation(QPointer<QWidget> context, std::string id) {
  if (!co_await confirmSavedCameraRemoval(context)) co_return;
  co_await removeSavedCamera(std::move(id));
}

// The route is looked up at the click, because the view stands in no route while it is being
// built. The isActive test makes a second click on a route already closed do nothing. The bool
// handed over is the result that confirmSavedCameraRemoval waits for.
void answer(QWidget* view, bool confirmed) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, confirmed);
}

// Texts, font and colours come from the context, since the new view has no parent yet to look them
// up through. The view is returned without a parent, for the sheet to take in.
QWidget* buildRemoveConfirmation(const QWidget* context) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const l10n::viviz::Messages appTexts(*common::appMessagesOf(context));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  auto* view = new QWidget();
  view->setObjectName(QStringLiteral("removeCameraConfirm"));
  view->setMinimumWidth(340);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(18);
  auto* title = new QLabel(qs(texts.ridizuRemoveConfirm()), view);
  title->setObjectName(QStringLiteral("removeCameraConfirmTitle"));
  title->setWordWrap(true);
  title->setFont(platform::ui::Theme::of(context).font(1.1, 600));
  column->addWidget(title);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* cancel = new QPushButton(qs(texts.actionCancel()), view);
  cancel->setObjectName(QStringLiteral("removeCameraCancel"));
  cancel->setFlat(true);
  QObject::connect(cancel, &QPushButton::clicked, view, [view] { answer(view, false); });
  row->addWidget(cancel);
  auto* remove = new QPushButton(qs(appTexts.textRemove()), view);
  remove->setObjectName(QStringLiteral("removeCameraRemove"));
  // HexArgb writes the alpha first, the order Qt style sheets read in an eight-digit colour.
  remove->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:18px;"
                                       "padding:8px 18px;font-weight:600;}")
                            .arg(colors.accent.name(QColor::HexArgb), colors.accentInk.name(QColor::HexArgb)));
  QObject::connect(remove, &QPushButton::clicked, view, [view] { answer(view, true); });
  row->addWidget(remove);
  column->addLayout(row);
  return view;
}

}  // namespace

// The argument is moved into card_ first, so the body reads card_ and never the emptied parameter.
// Theme and texts are looked up through the parent.
SavedCameraCard::SavedCameraCard(SavedCameraCardState card, CameraRemotePageState& page, QWidget* parent)
    : QFrame(parent), card_(std::move(card)), page_(page) {
  setObjectName(qs("savedCamera:" + card_.camera.id));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  const l10n::viviz::Messages appTexts(*common::appMessagesOf(parent));
  const bool absent = notPluggedIn();
  setCursor(absent ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // Qt's style sheets know this class as a QFrame: the card is picked by its property.
  setProperty("savedCameraCard", true);
  // The labels inside are QFrames too, so a plain QFrame rule would draw the background and border
  // around them as well. The property is set before the sheet, as Qt does not restyle a widget
  // when a property changes later.
  setStyleSheet(card_.connected ? QStringLiteral("QFrame[savedCameraCard=\"true\"]{background:%1;border:2px solid %2;"
                                                 "border-radius:14px;}")
                                      .arg(blend(colors.surfaceAlt, colors.accent, 0.08).name(),
                                           colors.accent.name(QColor::HexArgb))
                                : QStringLiteral("QFrame[savedCameraCard=\"true\"]{background:%1;border:none;"
                                                 "border-radius:14px;}")
                                      .arg(colors.surfaceAlt.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 6, 8);
  row->setSpacing(12);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("savedCameraIcon"));
  icon->setPixmap(platform::ui::materialIconPixmap(linkIcon(card_.camera.link), absent ? colors.dimText : colors.accent,
                                                   24, devicePixelRatioF()));
  icon->setFixedSize(24, 24);
  row->addWidget(icon);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  auto* title = new QLabel(qs(card_.camera.model), this);
  title->setObjectName(QStringLiteral("savedCameraModel"));
  lines->addWidget(title);
  QString link = qs(savedCameraLinkLabel(card_.camera));
  if (absent) link += QStringLiteral(" · ") + qs(texts.ridizuNotPluggedIn());
  auto* subtitle = new QLabel(link, this);
  subtitle->setObjectName(QStringLiteral("savedCameraLink"));
  subtitle->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name(QColor::HexArgb)));
  lines->addWidget(subtitle);
  row->addLayout(lines, 1);
  // A busy card gets no connect button: connect_ stays null, and callers of connectButton() must
  // expect that. The remove button below is made in both cases.
  if (card_.busy) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("savedCameraBusy"));
    box->setFixedSize(40, 40);
    auto* centre = new QVBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new common::LoadingSpinner(20, 2, {}, box), 0, Qt::AlignCenter);
    row->addWidget(box);
  } else {
    connect_ = card_.connected
                   ? cardButton("savedCameraConnect", "link", colors.accent, qs(texts.textDisconnect()), this)
                   : cardButton("savedCameraConnect", "link_off", colors.dimText, qs(texts.textConnect()), this);
    // This button and the card's free area differ: here an unconnected camera goes through
    // quickConnectSaved, while a tap on the card calls connectSavedFromPage.
    QObject::connect(connect_, &QToolButton::clicked, this, [this] {
      if (card_.connected) {
        platform::runDetached(page_.manager().disconnectCameraSession());
      } else {
        platform::runDetached(page_.quickConnectSaved(card_.camera));
      }
    });
    row->addWidget(connect_);
  }
  remove_ = cardButton("savedCameraRemove", "delete", colors.statusBad, qs(appTexts.textRemove()), this);
  QObject::connect(remove_, &QToolButton::clicked, this, [this] {
    platform::runDetached(removeAfterConfirmation(QPointer<QWidget>(this), card_.camera.id));
  });
  row->addWidget(remove_);
}

// Comparing the optional with false holds only for a known absence; an empty optional compares
// unequal, so an unknown state leaves the card usable. Writing !card_.pluggedIn instead would test
// for the missing value.
bool SavedCameraCard::notPluggedIn() const {
  return !card_.connected && card_.camera.link == CameraLink::usb && card_.pluggedIn == false;
}

// The tool buttons consume their own clicks, so what arrives here is a tap on the rest of the
// card. A press dragged off the card and released outside its rectangle is dropped. Busy and
// connected cards still pass the tap on to the page.
void SavedCameraCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || notPluggedIn()) return;
  platform::runDetached(page_.connectSavedFromPage(card_.camera, false));
}

QCoro::Task<bool> confirmSavedCameraRemoval(const QWidget* context) {
  // The type is tested first because get<bool> throws on a JSON value that is not a boolean, such
  // as the null of a sheet closed without an answer.
  const nlohmann::json result = co_await common::showAdaptiveSheet(
      context, [context] { return buildRemoveConfirmation(context); }, true, std::nullopt, true);
  co_return result.is_boolean() && result.get<bool>();
}

}  // namespace orvane::camera
