/*
 * Puts the page together on its first show and then keeps it in step with the credentials store.
 * The constructor registers the store listener and starts the loading; showEvent calls build once
 * and afterwards scrolls to the focused provider or category. A store change goes through
 * onStoreChanged, which refreshes the sections, sets the restart banner and may arm a one-shot
 * timer, whose timeout shows the restart dialog at most once per page. The sections get
 * focusActionFor and clearFocus as callbacks, so the focus state is held here.
 */
#include "map/engines/providers/ui/provider_credentials_page.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/core/provider_region.h"
#include "map/engines/providers/core/provider_texts.h"
#include "map/engines/providers/credentials_backup.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/engines/providers/ui/provider_usage_sheet.h"
#include "map/engines/providers/ui/credential_question_dialog.h"
#include "map/engines/providers/ui/credentials_seed_section.h"
#include "map/engines/providers/ui/provider_category_section.h"
#include "map/engines/providers/ui/provider_credential_card.h"
#include "map/engines/providers/ui/setup_guides_section.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QString text(const QWidget* view, std::string_view key) { return common::viewMessage(view, key); }
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Returns a reference to one process-wide slot, so start-up assigns through the same call that
// pages read. Test the slot before invoking it, because calling an empty std::function throws.
std::function<bool()>& ProviderCredentialsPage::mapboxTokenChangedSinceStart() {
  static std::function<bool()> changed;
  return changed;
}

ProviderCredentialsPage::ProviderCredentialsPage(std::optional<std::string> focusProvider,
                                                 std::optional<std::string> focusCategory, QWidget* parent)
    : ProviderCredentialsPage(ProviderCredentialsStore::instance(), CredentialsBackup::instance(),
                              std::move(focusProvider), std::move(focusCategory), parent) {}

ProviderCredentialsPage::ProviderCredentialsPage(ProviderCredentialsStore& store, CredentialsBackup& backup,
                                                 std::optional<std::string> focusProvider,
                                                 std::optional<std::string> focusCategory, QWidget* parent)
    : QWidget(parent),
      store_(store),
      backup_(backup),
      focusProvider_(std::move(focusProvider)),
      focusCategory_(std::move(focusCategory)) {
  setObjectName("providerCredentialsPage");
  setLayout(new QVBoxLayout);
  layout()->setContentsMargins(0, 0, 0, 0);
  // The timer has no Qt parent, since the unique_ptr owns it; a parent would be a second owner.
  restartTimer_ = std::make_unique<QTimer>();
  restartTimer_->setSingleShot(true);
  restartTimer_->setInterval(kRestartPromptDelayMs);
  QObject::connect(restartTimer_.get(), &QTimer::timeout, this, [this] { runRestartCheck(); });
  // The listener holds only a weak pointer, so it doesn't keep alive_ in existence. Members are
  // destroyed in reverse order, so alive_ goes before storeListener_ and a late call finds lock()
  // empty.
  storeListener_ = store_.addListener([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) onStoreChanged();
  });
  // Started after the listener is registered, so a change reported during loading reaches
  // onStoreChanged.
  platform::runDetached(store_.load());
  // The counts of the user's other devices as of their last sync.
  platform::runDetached(ProviderUsageSync::instance().refresh());
}

// The texts come from the localisation above the page, so the content is
// made once the page is in its window.
void ProviderCredentialsPage::build() {
  CredentialsBackup& backup = backup_;
  const Theme& theme = Theme::of(this);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* fixed = new QWidget(body);
  auto* upper = new QVBoxLayout(fixed);
  upper->setContentsMargins(16, 8, 16, 0);
  upper->setSpacing(0);
  // A non-null seedSection_ is how showEvent and onStoreChanged tell that the content exists, so
  // it must stay null until build runs.
  seedSection_ = new CredentialsSeedSection(store_, backup, fixed);
  upper->addWidget(seedSection_);
  upper->addSpacing(12);
  upper->addWidget(new SetupGuidesSection(store_, fixed));
  upper->addSpacing(12);
  usageHeader_ = new UsageMonthStartSetting(store_, fixed);
  upper->addWidget(usageHeader_);
  upper->addSpacing(12);

  // One chip per category, in a row that scrolls sideways.
  auto* chipsScroll = new QScrollArea(fixed);
  chipsScroll->setObjectName("categoryChips");
  chipsScroll->setFrameShape(QFrame::NoFrame);
  chipsScroll->setWidgetResizable(true);
  chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* chips = new QWidget(chipsScroll);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    const auto titleKey = categoryTitleKey(category.id);
    // A category without a title key shows its plain label from the catalogue.
    auto* chip = new QPushButton(platform::ui::materialQIcon(category.icon, theme.colors().accent, 18),
                                 titleKey ? text(this, *titleKey) : q(category.label), chips);
    chip->setObjectName(q("categoryChip_" + category.id));
    chip->setCursor(Qt::PointingHandCursor);
    // The id is copied into the handler, which outlives the loop and its category reference.
    QObject::connect(chip, &QPushButton::clicked, this, [this, id = category.id] { scrollToCategory(id); });
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  chipsScroll->setWidget(chips);
  // Room for the horizontal bar is reserved even while it is hidden, so its appearance doesn't
  // cover the chips. A chip row of 32 and a bar of 14 give 32 + 14 + 4 = 50 pixels.
  chipsScroll->setFixedHeight(chips->sizeHint().height() + chipsScroll->horizontalScrollBar()->sizeHint().height() + 4);
  upper->addWidget(chipsScroll);
  upper->addSpacing(16);

  restartBanner_ = new QLabel(text(this, "cred_mapbox_restart_body"), fixed);
  restartBanner_->setObjectName("mapboxRestartBanner");
  static_cast<QLabel*>(restartBanner_)->setWordWrap(true);
  restartBanner_->setStyleSheet(
      QStringLiteral("border:1px solid %1;border-radius:8px;padding:8px").arg(theme.colors().border.name()));
  upper->addWidget(restartBanner_);
  column->addWidget(fixed);

  scroll_ = new QScrollArea(body);
  scroll_->setObjectName("sectionsScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* sections = new QWidget(scroll_);
  auto* sectionColumn = new QVBoxLayout(sections);
  sectionColumn->setContentsMargins(0, 0, 0, 24);
  const bool china = showsChinaRegionProviders(common::appLocalizationsOf(this)->localeName(),
                                               deviceRegion().isChina);
  for (const ProviderServiceCategory& category : providerServiceCategories()) {
    // The callbacks capture the page, which is safe to do only because the sections are its
    // descendants. They read the focus at the time of the call, not its value during build.
    auto* section = new ProviderCategorySection(
        store_, category, [this](std::string_view id) { return focusActionFor(id); }, [this] { clearFocus(); }, china,
        sections);
    // The map holds plain pointers; Qt's parent chain owns the sections. Category ids must be
    // unique, as emplace keeps the first entry for a repeated id.
    sections_.emplace(category.id, section);
    sectionColumn->addWidget(section);
  }
  sectionColumn->addStretch(1);
  scroll_->setWidget(sections);
  // The stretch factor gives spare height to the scrolling sections, while the part above them
  // stays in place.
  column->addWidget(scroll_, 1);

  layout()->addWidget(new common::ToolPageScaffold({.title = text(this, "main_credentials_title"), .body = body}, this));

  // Worked out here as well as in onStoreChanged, because that returns early for changes that
  // arrive before the content is built.
  restartBanner_->setVisible(mapboxTokenChangedSinceStart() && mapboxTokenChangedSinceStart()());
}

ProviderCredentialsPage::~ProviderCredentialsPage() {
  *alive_ = false;
  restartTimer_->stop();
}

// The view passed on points into focusProvider_, so it is valid only for the duration of this
// call. Without a focused provider the rule gets nullopt, along with the store's current answers
// about the key.
CredentialFocusAction ProviderCredentialsPage::focusActionFor(std::string_view providerId) const {
  return credentialFocusActionFor(providerId, focusProvider_ ? std::optional<std::string_view>(*focusProvider_)
                                                             : std::nullopt,
                                  store_.isProviderKeyActive(providerId), store_.hasProviderKey(providerId));
}

// The focus is reset before the refresh, so a section that asks focusActionFor while refreshing
// already gets the unfocused answer. Repeated calls return at once and refresh nothing.
void ProviderCredentialsPage::clearFocus() {
  if (!focusProvider_) return;
  focusProvider_.reset();
  for (const auto& [id, section] : sections_) section->refresh();
}

// Null for an unknown id, and for every id before build has filled the map.
ProviderCategorySection* ProviderCredentialsPage::section(std::string_view categoryId) const {
  const auto it = sections_.find(categoryId);
  return it == sections_.end() ? nullptr : it->second;
}

// Asks the sections in order of category id and returns the first match, or null if none has a
// card for the provider.
ProviderCredentialCard* ProviderCredentialsPage::card(std::string_view providerId) const {
  for (const auto& [id, section] : sections_) {
    if (ProviderCredentialCard* found = section->card(providerId)) return found;
  }
  return nullptr;
}

void ProviderCredentialsPage::scrollToCategory(std::string_view categoryId) {
  if (ProviderCategorySection* target = section(categoryId)) scrollToSection(target);
}

void ProviderCredentialsPage::scrollToSection(QWidget* view) {
  // mapTo needs an ancestor of the view, so anything outside the scrolled content is turned away,
  // as is a call before build.
  if (view == nullptr || scroll_ == nullptr || scroll_->widget() == nullptr || !scroll_->widget()->isAncestorOf(view)) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  // The view's top edge becomes the scroll position, limited to the bar's range. With a maximum of
  // 1400, a view at 900 ends up at the top, while one at 1700 stops at 1400 and appears lower
  // down.
  const int target = std::clamp(view->mapTo(scroll_->widget(), QPoint(0, 0)).y(), bar->minimum(), bar->maximum());
  auto* animation = new QVariantAnimation(this);
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // One Bezier segment ending at (1, 1), as an easing curve must; it starts fast and slows towards
  // the target.
  curve.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
  animation->setEasingCurve(curve);
  animation->setDuration(kScrollMs);
  animation->setStartValue(bar->value());
  animation->setEndValue(target);
  // The bar is the context object, so the connection ends with it and the captured pointer is not
  // used afterwards.
  QObject::connect(animation, &QVariantAnimation::valueChanged, bar,
                   [bar](const QVariant& value) { bar->setValue(value.toInt()); });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProviderCredentialsPage::showEvent(QShowEvent* event) {
  // Showing the page again must not build twice, since that would add a second set of widgets to
  // the layout.
  if (seedSection_ == nullptr) build();
  QWidget::showEvent(event);
  // The opening scroll happens once per page, so hiding and showing it again keeps the user's
  // position.
  if (scrolledOnce_) return;
  scrolledOnce_ = true;
  // After the first frame, when the sections are laid out.
  QTimer::singleShot(0, this, [this] {
    // The focus is read when the timer fires, so one cleared in the meantime is not scrolled to. A
    // provider takes precedence over a category, and a provider without a card causes no scroll at
    // all.
    if (focusProvider_) {
      if (ProviderCredentialCard* target = card(*focusProvider_)) scrollToSection(target);
    } else if (focusCategory_) {
      scrollToCategory(*focusCategory_);
    }
  });
}

void ProviderCredentialsPage::onStoreChanged() {
  if (seedSection_ == nullptr) return;
  for (const auto& [id, section] : sections_) section->refresh();
  const bool changed = mapboxTokenChangedSinceStart() && mapboxTokenChangedSinceStart()();
  restartBanner_->setVisible(changed);
  // Starting a running timer begins its delay anew, so a burst of changes leads to one check:
  // changes at 0 and 600 ms are checked at 1600 ms.
  if (!restartPromptShown_ && changed) restartTimer_->start();
}

bool ProviderCredentialsPage::restartPromptPending() const { return restartTimer_->isActive(); }

void ProviderCredentialsPage::runRestartCheck() {
  if (restartPromptShown_) return;
  // Asked again because the token may have been changed back during the delay. The shown flag then
  // stays false, so a later change can still prompt.
  if (!mapboxTokenChangedSinceStart() || !mapboxTokenChangedSinceStart()()) return;
  // Set before the dialog opens, so store changes while it is up don't arm the timer again.
  restartPromptShown_ = true;
  platform::runDetached(askCredentialQuestion(this, "mapboxRestartDialog", text(this, "cred_mapbox_restart_title"),
                                        text(this, "cred_mapbox_restart_body"), {}));
}

}  // namespace orvane::map
