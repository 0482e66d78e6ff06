/*
 * Draws a round-cornered button that moves the map to the device's position, and the dialog that
 * explains a denied location permission. A click runs tap() as a detached task, which either opens
 * that dialog or calls the locate port while the button is busy. The busy flag decides between the
 * spinner and the painted icon, and blocks a second search. Errors travel up through the
 * coroutines to the click handler, which logs them and shows them as a message.
 */
#include "map/settings/ui/locate_button.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/context/location_service.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/settings/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {
constexpr int kIcon = 22;
constexpr int kRing = 18;
}  // namespace

LocateButton::LocateButton(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("home.rail.locate"));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  ring_ = new common::LoadingSpinner(kRing, 2.5, {}, this);
  // No layout holds the ring, so it is centred by hand; the fixed button size keeps the position
  // right.
  ring_->move((kSize - kRing) / 2, (kSize - kRing) / 2);
  ring_->hide();
  // paintEvent() reads the permission afresh, so a repaint is enough to swap the icon and its
  // colour.
  locationListener_ = common::LocationService::instance().addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    QPointer<LocateButton> self(this);
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would end with this temporary lambda at the first suspension.
    platform::runDetached([](QPointer<LocateButton> button) -> QCoro::Task<> {
      try {
        co_await button->tap();
      } catch (const std::exception& error) {
        platform::logLine(std::string("[locate] ") + error.what());
        // The button may have been destroyed during the wait; the error is then only logged.
        if (button) common::showSnackMessage(button, QString::fromUtf8(error.what()));
      }
    }(self));
  });
  Theme::repaintOnChange(this);
}

void LocateButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  setToolTip(common::qStr(l10n::viviz::Messages(*common::appMessagesOf(this)).hmapCurrentLocation()));
}

// Busy comes first, so a permission denied during a search shows its icon only once the search has
// ended.
const char* LocateButton::shownIcon() const {
  if (busy_) return "";
  return common::LocationService::instance().permissionDenied ? "location_disabled" : "my_location";
}

// The permission is tested before the busy flag, so a tap during a search still opens the
// explanation once the permission is denied. Otherwise a tap while busy does nothing.
QCoro::Task<> LocateButton::tap() {
  if (common::LocationService::instance().permissionDenied) {
    co_await explainLocationPermission(this);
    co_return;
  }
  if (busy_) co_return;
  co_await locateFromRail();
}

QCoro::Task<> LocateButton::locateFromRail() {
  // Becomes null if the button is destroyed during the wait, so busy is cleared on both ways out
  // only while the button exists.
  QPointer<LocateButton> self(this);
  setBusy(true);
  try {
    const auto& go = locateMapPort.get().goToMyLocation;
    // Thrown inside the try, so an unfilled port clears the busy state like a failed search does,
    // and its text reaches the user through the click handler.
    if (!go) throw LocateUnavailable();
    co_await go(this);
  } catch (...) {
    if (self) self->setBusy(false);
    throw;
  }
  if (self) self->setBusy(false);
}

void LocateButton::setBusy(bool busy) {
  busy_ = busy;
  // The ring is a child widget and the icon is painted, so both must change together: the ring
  // through its visibility, the icon through the repaint.
  ring_->setVisible(busy);
  update();
}

void LocateButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 1 pixel pen is centred on its path. With the left edge at 0.5 the line covers 0 to 1, a
  // whole pixel, and stays inside the widget.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(isDown() ? colors.surfaceAlt : colors.surface);
  painter.drawRoundedRect(body, 12, 12);
  // The body is already painted here, so the ring turns on the same ground as the icon.
  if (busy_) return;
  const bool denied = common::LocationService::instance().permissionDenied;
  painter.setFont(platform::ui::materialIconFont(kIcon));
  painter.setPen(denied ? colors.statusBad : colors.text);
  painter.drawText(body, Qt::AlignCenter, platform::ui::materialIcon(shownIcon()));
}

// --- LocationPermissionDialog ---

LocationPermissionDialog::LocationPermissionDialog(const QObject* messagesFrom, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("locationPermissionDialog"));
  // Texts are looked up from messagesFrom and not from the dialog, which
  // explainLocationPermission() creates without a parent.
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(messagesFrom));
  const auto& colors = Theme::of(this).colors();
  setMinimumWidth(340);
  setMaximumWidth(420);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  column->addWidget(common::themedLabel(common::qStr(texts.hmapLocationPermissionTitle()), this, 1.2, 700));
  column->addWidget(common::themedLabel(common::qStr(texts.hmapLocationPermissionSettingsBody()), this, 1.0, 400, colors.dimText));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  const auto textButton = [this, &colors](const QString& label, bool filled) {
    auto* button = new QPushButton(label, this);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::of(this).font(1.0, 600));
    // HexArgb keeps the alpha: transparent becomes #00000000, while the plain name #000000 would
    // paint the unfilled button black.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;padding:8px 16px;}")
            .arg((filled ? colors.accent : QColor(Qt::transparent)).name(QColor::HexArgb),
                 (filled ? colors.accentInk : colors.accent).name(QColor::HexArgb)));
    return button;
  };
  QPushButton* cancel = textButton(common::qStr(cards.actionCancel()), false);
  cancel->setObjectName(QStringLiteral("cancel"));
  QPushButton* settings = textButton(common::qStr(cards.actionSettings()), true);
  settings->setObjectName(QStringLiteral("settings"));
  const auto close = [this](bool result) {
    platform::ui::Route* route = platform::ui::Route::of(this);
    // The route is removed only while active, so a further click during closing has no effect. The
    // result passed here is the answer explainLocationPermission() waits for.
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, result);
  };
  connect(cancel, &QPushButton::clicked, this, [close] { close(false); });
  connect(settings, &QPushButton::clicked, this, [close] { close(true); });
  buttons->addWidget(cancel);
  buttons->addWidget(settings);
  column->addLayout(buttons);
  cancel_ = cancel;
  settings_ = settings;
}

void LocationPermissionDialog::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

QCoro::Task<> explainLocationPermission(const QWidget* context) {
  common::PageBuilder builder = [context] { return new LocationPermissionDialog(context); };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // Only a JSON true goes on to the settings; the false of the cancel button and a null answer
  // both end here.
  if (answer != true) co_return;
  if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kLocationSettingsUrl)))) {
    platform::logLine("[locate] the location settings could not be opened");
  }
}

QWidget* buildLocateButtonPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("locateButtonPage"));
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, Theme::of(page).colors().background);
  page->setPalette(palette);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(12, 12, 12, 12);
  // This stretch pushes the rail to the right edge; the two equal ones inside the rail centre the
  // button in height.
  row->addStretch(1);
  auto* rail = new QVBoxLayout();
  rail->addStretch(1);
  rail->addWidget(new LocateButton(page));
  rail->addStretch(1);
  row->addLayout(rail);
  return page;
}

}  // namespace orvane::map
