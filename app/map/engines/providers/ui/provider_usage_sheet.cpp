/*
 * Shows how much a provider has been used and lets the user choose the day on which the billing
 * month starts. openProviderUsageSheet() finds the provider, makes the sheet and, if it can reach
 * the localisation, builds it before it is in a window. The usage content comes from rebuild(),
 * which clears the layout and reads the store afresh; the store listener and the first show lead
 * to it as well. A new start day travels the other way, through setBillingMonthStartDay() into the
 * store, whose listeners update the sheet and UsageMonthStartSetting.
 */
#include "map/engines/providers/ui/provider_usage_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_display_name.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "map/engines/providers/ui/usage_display_views.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kCornerRadius = 20;
constexpr int kHandleHeight = 22;
// Caps both the sheet's own minimum height and the modal route, which have to agree for the sheet
// to fit its route.
constexpr int kMaxHeight = 720;

QLabel* sheetText(const QString& text, double size, int weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(size, weight));
  // HexArgb keeps the alpha of a translucent colour, which a plain name() would drop.
  label->setStyleSheet(QStringLiteral("color:%1").arg(color.name(QColor::HexArgb)));
  return label;
}

// The short bar at the top of the sheet that says it can be dragged down.
QWidget* dragHandle(QWidget* parent) {
  auto* holder = new QWidget(parent);
  holder->setObjectName("usageSheetHandle");
  holder->setFixedHeight(kHandleHeight);
  auto* bar = new QWidget(holder);
  bar->setFixedSize(36, 4);
  bar->setStyleSheet(
      QStringLiteral("background:%1;border-radius:2px").arg(Theme::of(parent).colors().border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(holder);
  // 9 above, 4 of bar and 9 below make up the handle height of 22.
  column->setContentsMargins(0, 9, 0, 9);
  column->addWidget(bar, 0, Qt::AlignHCenter);
  return holder;
}

}  // namespace

// The views point at string literals and so stay valid after the call. The two Google tile
// providers share one note.
std::optional<std::string_view> googlePriceNoteKey(std::string_view providerId) {
  if (providerId == "google_official_tiles" || providerId == "google_china_tiles") {
    return "cred_price_google_keyless_tiles";
  }
  if (providerId == "google_elevation") return "cred_price_google_elevation";
  if (providerId == "google_geocoding") return "cred_price_google_geocoding";
  if (providerId == "google_streetview") return "cred_price_google_streetview";
  if (providerId == "google_maps_js") return "cred_price_google_maps_js";
  if (providerId == "google_3d_tiles") return "cred_price_google_3d_tiles";
  if (providerId == "google_timezone") return "cred_price_google_timezone";
  return std::nullopt;
}

// The coroutine may be suspended in load(), so the store must outlive it; the day is passed by
// value and kept in its frame. The limit is 28 because every month has that day: 31 becomes 28 and
// 0 becomes 1.
QCoro::Task<> setBillingMonthStartDay(ProviderCredentialsStore& store, int day) {
  co_await store.load();
  store.setBillingMonthStartDay(std::clamp(day, 1, 28));
}

// Makes just the frame: the handle, the scroll area and an empty content layout. The provider and
// the store are kept by reference and must outlive the sheet.
ProviderUsageSheet::ProviderUsageSheet(const ProviderServiceDefinition& provider, ProviderCredentialsStore& store,
                                       QWidget* parent)
    : QWidget(parent), provider_(provider), store_(store) {
  setObjectName("providerUsageSheet");
  // Lets what lies behind show through outside the rounded corners; paintEvent() fills the rest.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(dragHandle(this));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("usageSheetScroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Below the rounded top the sheet is the theme's background.
  QPalette palette = scroll->viewport()->palette();
  palette.setColor(QPalette::Window, Theme::of(this).colors().background);
  scroll->viewport()->setPalette(palette);
  scroll->viewport()->setAutoFillBackground(true);
  auto* body = new QWidget(scroll);
  body->setObjectName("usageSheetBody");
  content_ = new QVBoxLayout(body);
  content_->setContentsMargins(20, 4, 20, 24);
  content_->setSpacing(0);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  // The texts come from the localisation above the sheet, so the content is
  // made once it can be read (at the latest when the sheet is shown).
  storeListener_ = store_.addListener([this] {
    // A change before the first build can be skipped without loss, since rebuild() reads the
    // current state of the store and not the change.
    if (built_) rebuild();
  });
}

ProviderUsageSheet::~ProviderUsageSheet() = default;

int ProviderUsageSheet::otherDeviceCount() const {
  int count = 0;
  for (const auto& [device, usage] : store_.remoteUsage()) {
    // This device's own id is skipped in case the remote counts hold it too. A device without an
    // entry for the provider, or with an empty one, is not counted: with two others, one of them
    // empty, the result is 1.
    if (device == store_.usageDeviceId()) continue;
    const auto found = usage.find(provider_.id);
    if (found != usage.end() && !found->second.empty()) ++count;
  }
  return count;
}

void ProviderUsageSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events can repeat, but the sync is started once per sheet.
  if (refreshStarted_) return;
  refreshStarted_ = true;
  // The opener may have built the content already, and then it is not built again. The refresh is
  // not awaited; changes it makes to the store arrive through the listener.
  if (!built_) rebuild();
  platform::runDetached(ProviderUsageSync::instance().refresh());
}

void ProviderUsageSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  const QRectF area(rect());
  // The shape reaches one corner radius below the widget, so its lower corners are cut off and
  // just the top looks round. At a height of 500 it ends at 520, and the lower curves begin at
  // 500, out of sight.
  shape.addRoundedRect(area.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
  painter.fillPath(shape, Theme::of(this).colors().background);
}

void ProviderUsageSheet::rebuild() {
  built_ = true;
  // The old widgets are thrown away and new ones made, so no pointer to a child of the content may
  // be kept across a rebuild.
  common::clearLayout(content_);
  QWidget* body = content_->parentWidget();
  const auto& colors = Theme::of(this).colors();
  const std::string& id = provider_.id;
  const ProviderUsageSummary allDevices = store_.providerUsageSummary(id);
  const int others = otherDeviceCount();
  // Figures for this device are read just when another device has counts too; otherwise they would
  // repeat the total. The empty value also leaves out the heading and the device row below.
  const std::optional<ProviderUsageSummary> thisDevice =
      others >= 1 ? std::optional(store_.providerUsageSummary(id, true)) : std::nullopt;
  const bool signedIn = user_data::accountService().currentUser().has_value();
  const bool keyless = provider_.keyless;

  QLabel* title = sheetText(
      common::viewMessage(this, "cred_usage_title",
                          {{"name", providerDisplayName(l10n::viviz::Messages(*common::appMessagesOf(this)), provider_)}}), 1.3, 700,
      colors.text, body);
  title->setObjectName("usageSheetTitle");
  content_->addWidget(title);
  content_->addSpacing(4);
  QLabel* subtitle =
      sheetText(common::viewMessage(this, keyless ? "cred_usage_subtitle_keyless" : "cred_usage_subtitle_keyed"),
                0.85, 400, colors.dimText, body);
  subtitle->setObjectName("usageSheetSubtitle");
  content_->addWidget(subtitle);
  content_->addSpacing(16);
  if (thisDevice) content_->addWidget(new UsageGroupLabel(common::viewMessage(this, "cred_usage_total_all_devices"), body));
  content_->addWidget(new UsagePeriodTiles(allDevices, body));
  if (thisDevice) content_->addWidget(new ThisDeviceUsageRow(*thisDevice, body));
  auto* devices = new UsageDevicesNote(others, signedIn, body);
  content_->addWidget(devices);
  content_->addWidget(new FreeTierUsageBlock(provider_, allDevices, thisDevice, body));
  content_->addSpacing(14);
  // The callback does not touch the sheet's widgets. It stores the day, and the change comes back
  // as a rebuild with the new periods.
  auto* picker = new MonthStartDayPicker(store_.monthStartDay(), [this](int day) {
    platform::runDetached(setBillingMonthStartDay(store_, day));
  }, body);
  content_->addWidget(picker);
  // The test uses the total over all devices, so a provider used just on another device does not
  // get this line.
  if (allDevices.total == 0) {
    content_->addSpacing(12);
    QLabel* none = sheetText(common::viewMessage(this, "cred_usage_none"), 0.85, 400, colors.dimText, body);
    none->setObjectName("usageNone");
    content_->addWidget(none);
  }
  if (const auto note = googlePriceNoteKey(id)) {
    content_->addSpacing(12);
    content_->addWidget(new PricingNoteCard(common::viewMessage(this, *note), body));
  }
  // The gap is added once for the pair of links, and not at all when there are none.
  if (provider_.keyConsoleLink || provider_.pricingLink) content_->addSpacing(8);
  if (provider_.keyConsoleLink) {
    // A keyless provider has no key to fetch, so the same link is offered as further reading.
    auto* console = new LabeledLinkRow(common::viewMessage(this, keyless ? "cred_learn_more" : "cred_get_a_key"),
                                       QString::fromStdString(*provider_.keyConsoleLink), body);
    console->setObjectName("consoleLink");
    content_->addWidget(console);
  }
  if (provider_.pricingLink) {
    auto* pricing = new LabeledLinkRow(common::viewMessage(this, "cred_pricing"),
                                       QString::fromStdString(*provider_.pricingLink), body);
    pricing->setObjectName("pricingLink");
    content_->addWidget(pricing);
  }
  content_->addStretch(1);
  // The sheet route sizes it by its minimum: all of the content, within the cap.
  setMinimumHeight(std::min(kHandleHeight + body->sizeHint().height(), kMaxHeight));
  // The minimum set above is the handle's 22 plus the body's height: a body of 400 gives 422,
  // while one of 900 stops at 720 and scrolls. This call has the enclosing layout look at the
  // sizes again.
  updateGeometry();
}

// Unlike the sheet, this widget keeps its picker and just sets the day on it, so picker() stays
// valid through store changes.
UsageMonthStartSetting::UsageMonthStartSetting(ProviderCredentialsStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName("usageMonthStartSetting");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  picker_ = new MonthStartDayPicker(store_.monthStartDay(), [this](int day) {
    platform::runDetached(setBillingMonthStartDay(store_, day));
  }, this);
  column->addWidget(picker_);
  // Also runs after the picker's own change, so the picker ends up showing the day the store
  // holds.
  storeListener_ = store_.addListener([this] { picker_->setDay(store_.monthStartDay()); });
}

void openProviderUsageSheet(const QWidget* context, const std::string& providerId) {
  const ProviderServiceDefinition* provider = findProviderDefinition(providerId);
  if (provider == nullptr || context == nullptr) {
    platform::logLine("Provider usage: no usage sheet for \"" + providerId + "\"");
    return;
  }
  // The route's background is transparent so that it does not fill in the corners the sheet leaves
  // open.
  common::AppModalSheetOptions options{.routeName = "ProviderUsageSheet", .background = Qt::transparent};
  options.scrollControlled = true;
  options.maxHeight = kMaxHeight;
  // Not awaited here: the sheet closes on its own.
  // The sheet reads the messages of the window it opens from before it is
  // in it, so that it is built (and measured) at its full height.
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(context);
  // Taken before the builder runs and captured by copy, so the builder needs neither the scope nor
  // the context.
  auto cards = scope != nullptr ? scope->cards() : nullptr;
  auto viviz = scope != nullptr ? scope->viviz() : nullptr;
  QCoro::Task<nlohmann::json> shown = common::showAppModalSheet(
      [provider, cards, viviz] {
        auto* sheet = new ProviderUsageSheet(*provider, ProviderCredentialsStore::instance());
        // The messages must be provided before rebuild(), which looks its texts up through the
        // sheet. If either set is missing, the content is left to be built at the first show.
        if (cards && viviz) {
          common::LocalizationScope::provide(sheet, cards, viviz);
          sheet->rebuild();
        }
        return sheet;
      },
      context, std::move(options));
  // The JSON result of the sheet is dropped, as choices made in it are already in the store.
  platform::runDetached(std::move(shown));
}

}  // namespace orvane::map
