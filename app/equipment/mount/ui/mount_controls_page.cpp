/*
 * Builds the mount page's widgets from the session's state and turns button presses into detached
 * session coroutines. Once the page has been shown, a session change, a language change or an
 * arriving list of paired devices leads to rebuild(), which empties the column and fills it with
 * either the address form or the connected panel. The page keeps no copy of the session's status
 * but reads it afresh at each rebuild. It holds the session by reference, so the session must
 * outlive it.
 */
#include "equipment/mount/ui/mount_controls_page.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "equipment/mount/core/classic_bluetooth_address.h"
#include "equipment/mount/core/mount_session_error_text.h"
#include "equipment/mount/mount_session.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::equipment {
namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;

// Makes a label without a parent; the layout it is added to gives it one. The theme is therefore
// looked up through `context`, which already stands in the widget tree. Without a colour the label
// takes the theme's text colour.
QLabel* line(const QString& text, const QWidget* context, std::optional<QColor> colour = std::nullopt,
             bool semibold = false) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  QFont font = theme.font(1.0);
  if (semibold) font.setWeight(QFont::DemiBold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour.value_or(theme.colors().text));
  label->setPalette(palette);
  return label;
}

// Slewing wins over being at home. A value the mount did not report counts as false, so a mount
// that reports neither reads as idle.
QString motionWord(const MountStatus& status, const QWidget* context) {
  if (status.slewing.value_or(false)) return common::viewMessage(context, "mount_direct_slewing");
  if (status.atHome.value_or(false)) return common::viewMessage(context, "mount_direct_at_home");
  return common::viewMessage(context, "mount_direct_idle");
}

const char* rateLabelKey(MountTrackingRate rate) {
  switch (rate) {
    case MountTrackingRate::sidereal:
      return "ridizu_sharpcap_mount_rate_sidereal";
    case MountTrackingRate::lunar:
      return "body_moon";
    case MountTrackingRate::solar:
      return "body_sun";
    case MountTrackingRate::custom:
      return "mount_direct_rate_custom";
  }
  // Reached only by a value that matches none of the cases above, as each of them returns.
  return "ridizu_sharpcap_mount_rate_sidereal";
}

}  // namespace

// Builds just the lasting frame: disconnect button, scroll area, scaffold and an empty column.
// rebuild() later replaces the column's content and updates the title and the disconnect button in
// place, so these must not be put into the column.
MountControlsPage::MountControlsPage(MountSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("mountControlsPage");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  disconnect_ = new common::RoundIconButton(
      "link_off", [this] { platform::runDetached(session_.disconnectMountSession()); }, {}, this);
  disconnect_->setObjectName("mountDisconnect");
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  column_->setSpacing(kGap);
  scroll->setWidget(body);
  scaffold_ = new common::ToolPageScaffold({.body = scroll, .actions = {disconnect_}}, this);
  outer->addWidget(scaffold_);
  // Changes before the first show are skipped, because showEvent() builds from whatever state the
  // session has by then.
  sessionListener_ = QObject::connect(&session_, &MountSession::changed, this, [this] {
    if (shown_) rebuild();
  });
}

MountControlsPage::~MountControlsPage() {
  *alive_ = false;
  // Qt would drop this connection by itself only in the QObject destructor, after this class's
  // members are gone. Cutting it here keeps a late change from reaching rebuild() on a
  // half-destroyed page.
  QObject::disconnect(sessionListener_);
}

// Does its work on the first show only. Later shows find the content current, since the session
// listener keeps rebuilding a hidden page too.
void MountControlsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  // Shown, the page stands in the tree that provides its messages.
  shown_ = true;
  // The form is built before the host is asked for paired devices, so the page has content while
  // that answer is pending.
  rebuild();
  loadPairedDevices();
}

void MountControlsPage::loadPairedDevices() {
  // The page pointer and the shared flag are passed as parameters because a coroutine keeps its
  // parameters in its own frame. Captures would live in the temporary lambda, which is gone once
  // the coroutine has suspended.
  platform::runDetached([](MountControlsPage* page, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    auto devices = co_await ClassicBluetoothMountLink::instance().pairedSerialDevices();
    // The flag is tested before `page` is touched, as the page may have been destroyed during the
    // await. An empty list needs no rebuild, because pairedDevices_ starts out empty.
    if (!*alive || devices.empty()) co_return;
    page->pairedDevices_ = std::move(devices);
    page->rebuild();
  }(this, alive_));
}

// Texts are looked up when the widgets are made, so a new language needs new widgets. Before the
// first show there are none to replace.
void MountControlsPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && shown_) rebuild();
}

void MountControlsPage::rebuild() {
  // takeAt() only detaches the item from the layout, so the widget and the item each have to be
  // deleted. The closing stretch has no widget, and deleting its null pointer does nothing.
  while (QLayoutItem* item = column_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // These pointed at widgets just deleted. Only buildAddressForm() sets them again, so they stay
  // null while the mount is connected and must not be used from the connected panel.
  protocolChoice_ = nullptr;
  hostField_ = nullptr;
  portField_ = nullptr;
  const bool connected = session_.state() == MountConnection::connected;
  QString title = common::viewMessage(this, "text_mount");
  // A model that is unknown or has an empty name leaves the general title in place.
  if (connected && session_.model().has_value() && !session_.model()->displayName().empty()) {
    title = QString::fromStdString(session_.model()->displayName());
  }
  scaffold_->setTitle(title);
  disconnect_->setVisible(connected);
  common::setAppTooltip(disconnect_, common::viewMessage(this, "text_disconnect"));
  if (connected) {
    buildConnectedPanel();
  } else {
    buildAddressForm();
  }
  // The stretch takes up the spare height, which keeps the rows together at the top.
  column_->addStretch(1);
}

// Fills the column with the form, starting from the session's protocol, host and port. While a
// connection is being made the form stays visible but disabled.
void MountControlsPage::buildAddressForm() {
  const bool connecting = session_.state() == MountConnection::connecting;
  column_->addWidget(line(common::viewMessage(this, "mount_direct_setup"), this));
  protocolChoice_ = new QComboBox;
  protocolChoice_->setObjectName("mountProtocol");
  // The order must match the numeric values of the enumerators, counted from 0: the selection
  // below and the change handler both use the combo box index as the protocol's value.
  for (const MountProtocol protocol : {MountProtocol::lx200, MountProtocol::synScan, MountProtocol::iOptron,
                                       MountProtocol::polaris, MountProtocol::indigo, MountProtocol::nexStar}) {
    protocolChoice_->addItem(QString::fromUtf8(mountProtocolInfo(protocol).label), static_cast<int>(protocol));
  }
  // Selected before the change handler is connected; otherwise choosing the session's protocol
  // here would overwrite its host and port with the protocol's defaults.
  protocolChoice_->setCurrentIndex(static_cast<int>(session_.protocol()));
  column_->addWidget(protocolChoice_);

  column_->addWidget(line(common::viewMessage(this, "mount_direct_host"), this));
  hostField_ = new QLineEdit(QString::fromStdString(session_.host()));
  hostField_->setObjectName("mountHost");
  column_->addWidget(hostField_);
  column_->addWidget(line(common::viewMessage(this, "text_port"), this));
  portField_ = new QLineEdit(QString::number(session_.port()));
  portField_->setObjectName("mountPort");
  // The validator is a child of the field and is deleted with it at the next rebuild.
  portField_->setValidator(new QIntValidator(1, 65535, portField_));
  column_->addWidget(portField_);
  // A new protocol brings its own mount's address.
  QObject::connect(protocolChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const auto& info = mountProtocolInfo(static_cast<MountProtocol>(index));
    hostField_->setText(QString::fromUtf8(info.defaultHost));
    portField_->setText(QString::number(info.defaultPort));
  });

  auto* connect = new QPushButton(
      common::viewMessage(this, connecting ? "focuser_connecting" : "text_connect"));
  connect->setObjectName("mountConnect");
  // Disabled during an attempt, so a second one cannot be started from here. The rebuild after the
  // state changes makes a fresh, enabled button.
  connect->setEnabled(!connecting);
  QObject::connect(connect, &QPushButton::clicked, this, [this] { connectFromForm(); });
  column_->addWidget(connect);
  addPairedDevices();
  for (QWidget* field : {static_cast<QWidget*>(protocolChoice_), static_cast<QWidget*>(hostField_),
                         static_cast<QWidget*>(portField_)}) {
    field->setEnabled(!connecting);
  }
  addErrorLine();
}

// Reads the form at the moment of the press. Spaces around the host are trimmed, as pasted text
// often carries them.
void MountControlsPage::connectFromForm() {
  const auto protocol = static_cast<MountProtocol>(protocolChoice_->currentData().toInt());
  MountEndpoint endpoint{.transport = MountTransport::wifi, .host = hostField_->text().trimmed().toStdString()};
  bool portOk = false;
  const int port = portField_->text().toInt(&portOk);
  // Text that is not a number, such as an empty field, leaves the port at the value MountEndpoint
  // starts with.
  if (portOk) endpoint.port = port;
  // The attempt is not awaited; its outcome is read from the session at a later rebuild.
  platform::runDetached(session_.connectMountSession(protocol, std::move(endpoint)));
}

// Adds the status first, then the actions, then the tracking rates. Stop is offered whatever the
// capabilities say, while Go Home and the rates depend on them.
void MountControlsPage::buildConnectedPanel() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const MountStatus& status = session_.status();
  QString headline = motionWord(status, this);
  // The side is appended as the session holds it, untranslated; only the word before it comes from
  // the messages.
  if (status.pierSide.has_value()) {
    headline += " · " + common::viewMessage(this, "mount_direct_pier") + " " + QString::fromStdString(*status.pierSide);
  }
  // The accent colour marks a slewing mount; otherwise nullopt lets line() fall back to the
  // theme's text colour.
  auto* state = line(headline, this,
                     status.slewing.value_or(false) ? std::optional<QColor>(theme.colors().accent) : std::nullopt,
                     /*semibold=*/true);
  state->setObjectName("mountStatusHeadline");
  column_->addWidget(state);
  // A silent mount still counts as connected, so the panel and its Stop button remain and only
  // this line is added.
  if (!session_.answering()) {
    column_->addWidget(line(common::viewMessage(this, "mount_direct_not_answering"), this, theme.colors().statusBad));
  }
  addErrorLine();

  const MountCapabilities capabilities = session_.mountCapabilities();
  auto* actions = new QHBoxLayout;
  if (capabilities.canHome) {
    auto* home = new QPushButton(common::viewMessage(this, "mount_direct_home"));
    home->setObjectName("mountGoHome");
    QObject::connect(home, &QPushButton::clicked, this, [this] { platform::runDetached(sendMountHome(session_)); });
    actions->addWidget(home);
  }
  auto* stop = new QPushButton(common::viewMessage(this, "text_stop"));
  stop->setObjectName("mountStop");
  QPalette stopPalette = stop->palette();
  stopPalette.setColor(QPalette::ButtonText, theme.colors().statusBad);
  stop->setPalette(stopPalette);
  QObject::connect(stop, &QPushButton::clicked, this, [this] { platform::runDetached(session_.stopMountMotion()); });
  actions->addWidget(stop);
  auto* actionRow = new QWidget;
  actionRow->setLayout(actions);
  column_->addWidget(actionRow);

  // Ends the panel for mounts without selectable rates, so a row meant for every mount has to be
  // added above this point.
  if (!capabilities.hasTrackingRates) return;
  column_->addWidget(line(common::viewMessage(this, "ridizu_sharpcap_mount_tracking"), this, std::nullopt, true));
  std::vector<MountTrackingRate> rates{MountTrackingRate::solar, MountTrackingRate::lunar,
                                       MountTrackingRate::sidereal};
  // The custom rate is listed only while the mount is running at it, so that the current rate has
  // a button to show as checked.
  if (status.trackingRate == MountTrackingRate::custom) rates.push_back(MountTrackingRate::custom);
  auto* choices = new QHBoxLayout;
  for (const MountTrackingRate rate : rates) {
    auto* choice = new QPushButton(common::viewMessage(this, rateLabelKey(rate)));
    choice->setObjectName(QString::fromStdString("mountRate-" + mountTrackingRateName(rate)));
    choice->setCheckable(true);
    choice->setChecked(status.trackingRate == rate);
    QObject::connect(choice, &QPushButton::clicked, this, [this, rate] {
      // Pressing the current rate does nothing.
      if (session_.status().trackingRate == rate) return rebuild();
      platform::runDetached(setMountTrackingRate(session_, rate));
    });
    choices->addWidget(choice);
  }
  auto* choiceRow = new QWidget;
  choiceRow->setLayout(choices);
  column_->addWidget(choiceRow);
}

// Adds one button for each paired device. Until loadPairedDevices() has delivered some, the
// heading is left out as well.
void MountControlsPage::addPairedDevices() {
  if (pairedDevices_.empty()) return;
  const bool connecting = session_.state() == MountConnection::connecting;
  column_->addWidget(line(common::viewMessage(this, "text_bluetooth"), this, std::nullopt, /*semibold=*/true));
  for (const PairedSerialDevice& device : pairedDevices_) {
    // The address follows the name because two devices may share a name; a nameless device shows
    // its address alone.
    const std::string title = device.name.empty() ? device.address : device.name + " · " + device.address;
    auto* row = new QPushButton(QString::fromStdString(title));
    row->setObjectName(QString::fromStdString("mountPaired-" + device.address));
    row->setEnabled(!connecting);
    // The address is copied into the handler, since `device` is a reference that ends with the
    // loop while the button lives on.
    QObject::connect(row, &QPushButton::clicked, this, [this, address = device.address] {
      // The protocol is read at the press, so a choice made after the list was built counts. The
      // combo box exists here because only buildAddressForm() calls this method.
      const auto protocol = static_cast<MountProtocol>(protocolChoice_->currentData().toInt());
      // The address travels in bleDeviceId behind the classic-Bluetooth prefix; the host and port
      // fields of the form play no part.
      platform::runDetached(session_.connectMountSession(
          protocol, {.transport = MountTransport::bluetooth,
                     .bleDeviceId = std::string(kClassicBluetoothPrefix) + address}));
    });
    column_->addWidget(row);
  }
}

// Used by both the form and the connected panel. An error with a message key is shown translated,
// while other text appears just as the session holds it.
void MountControlsPage::addErrorLine() {
  const auto& error = session_.lastError();
  if (!error.has_value()) return;
  const auto key = mountErrorMessageKey(*error);
  const QString text = key ? common::viewMessage(this, *key) : QString::fromStdString(*error);
  auto* label = line(text, this, platform::ui::Theme::of(this).colors().statusBad);
  label->setObjectName("mountLastError");
  column_->addWidget(label);
}

}  // namespace orvane::equipment
