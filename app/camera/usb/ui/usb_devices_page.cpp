#include "camera/usb/ui/usb_devices_page.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;

QLabel* paragraph(const QString& text, const QWidget* context, double size = 1.0, bool dim = false) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  label->setFont(theme.font(size));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, dim ? theme.colors().dimText : theme.colors().text);
  label->setPalette(palette);
  return label;
}

QString identityKey(const UsbDeviceInfo& device) {
  return QString::fromStdString("usb:" + usbDeviceIdText(device) + ":" + device.systemId.value_or(device.productName));
}

}  // namespace

UsbDeviceRow::UsbDeviceRow(const UsbDeviceInfo& device, bool busy, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(identityKey(device));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(paragraph(QString::fromStdString(device.productName), this, 1.0));
  texts->addWidget(paragraph(QString::fromStdString(usbDeviceIdText(device)), this, 0.85, /*dim=*/true));
  row->addLayout(texts, 1);
  if (busy) row->addWidget(new common::LoadingSpinner(20, 2.5));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(this).colors().surface);
  setPalette(palette);
}

void UsbDeviceRow::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

UsbScanSummary::UsbScanSummary(const UsbScanResult& result, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  for (const UsbDeviceInfo& device : slowUsb3Devices(result)) {
    column->addWidget(paragraph(common::viewMessage(parent, "usb_bus_capped", {{"name", device.productName}}), parent,
                                0.9));
    ++warnings_;
  }
  const auto hubs = std::count_if(result.devices.begin(), result.devices.end(), isUsbHub);
  if (hubs == 1) {
    column->addWidget(paragraph(common::viewMessage(parent, "usb_bus_hub_usb2"), parent, 0.9));
    ++warnings_;
  }
  setVisible(warnings_ > 0);
}

UsbDevicesPageBody::UsbDevicesPageBody(std::shared_ptr<UsbDeviceListState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  stateListener_ = state_->addListener([this] {
    if (isVisible()) rebuild();
  });
}

void UsbDevicesPageBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void UsbDevicesPageBody::rebuild() {
  while (QLayoutItem* item = column_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const std::optional<UsbScanResult>& result = state_->result;
  const bool hasDevices = result && !result->devices.empty();
  if (state_->scanning && !hasDevices) {
    column_->addWidget(new common::LoadingSpinner, 0, Qt::AlignCenter);
    return;
  }
  if (result && !result->supported) {
    auto* text = paragraph(common::viewMessage(this, "usb_bus_android_only"), this);
    text->setAlignment(Qt::AlignCenter);
    column_->addWidget(text, 0, Qt::AlignCenter);
    return;
  }
  if (!hasDevices) {
    auto* text = paragraph(common::viewMessage(this, "usb_bus_empty"), this);
    text->setAlignment(Qt::AlignCenter);
    column_->addWidget(text, 0, Qt::AlignCenter);
    return;
  }
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  auto* items = new QVBoxLayout(list);
  items->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  items->setSpacing(0);
  items->addWidget(paragraph(common::viewMessage(this, "usb_devices_intro"), this));
  items->addSpacing(kGap);
  items->addWidget(new UsbScanSummary(*result, this));
  items->addSpacing(kGap);
  for (const UsbDeviceInfo& device : result->devices) {
    const bool busy = state_->readingIds.contains(usbDeviceIdText(device));
    std::weak_ptr<UsbDeviceListState> weak = state_;
    items->addWidget(new UsbDeviceRow(device, busy, [weak, device] {
      if (auto state = weak.lock()) platform::runDetached(readUsbDeviceDetails(state, device, /*ask=*/true));
    }));
    items->addSpacing(8);
  }
  items->addSpacing(kMargin);
  items->addWidget(paragraph(common::viewMessage(this, "usb_bus_note_role"), this, 0.85, /*dim=*/true));
  items->addStretch(1);
  scroll->setWidget(list);
  column_->addWidget(scroll);
}

UsbDevicesPage::UsbDevicesPage(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  rescan_ = new common::RoundIconButton("refresh", [this] { rescan(); }, {}, this);
  scaffold_ = new common::ToolPageScaffold({.body = new UsbDevicesPageBody(state_), .actions = {rescan_}}, this);
  column->addWidget(scaffold_);
  stateListener_ = state_->addListener([this] { rescan_->setEnabled(!state_->scanning); });
}

UsbDevicesPage::~UsbDevicesPage() { state_->pageShown = false; }

void UsbDevicesPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (scannedOnOpen_) return;
  // Shown, the page stands in the tree that provides its messages.
  scannedOnOpen_ = true;
  setTexts();
  rescan();
}

void UsbDevicesPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && scannedOnOpen_) setTexts();
}

void UsbDevicesPage::setTexts() {
  common::setAppTooltip(rescan_, common::viewMessage(this, "usb_bus_rescan"));
  scaffold_->setTitle(common::viewMessage(this, "text_usb_devices"));
}

void UsbDevicesPage::rescan() {
  if (state_->scanning) return;
  rescan_->setEnabled(false);
  platform::runDetached(rescanUsbDevices(state_));
}

}  // namespace orvane::camera
