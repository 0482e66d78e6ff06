/*
 * Builds the foldable section of key guides and opens a guide's page when its button is tapped.
 * The constructor takes the folded state from the store, creates the header, the intro and the
 * buttons, and then lets refresh() bring label, icon and body in line with that state. Later
 * changes go through toggle(), reached from the chevron button or from a click elsewhere on the
 * header. It flips the state, redraws and then starts the store write.
 */
#include "map/engines/providers/ui/setup_guides_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_setup_guides.h"
#include "map/engines/providers/ui/provider_setup_guide_page.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr std::chrono::milliseconds kSlideIn{200};

}  // namespace

QCoro::Task<> openSetupGuide(const QWidget* context, const ProviderSetupGuide& guide) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  // Since this is a coroutine, the exception is held in the returned task and reaches whoever
  // awaits it, not the code that merely calls the function.
  if (navigator == nullptr) throw std::logic_error("openSetupGuide: no navigator above the view");
  auto route = std::make_unique<platform::ui::PageRoute>(
      new ProviderSetupGuidePage(guide), platform::ui::RouteSettings{.name = "map.providerSetupGuide"},
      platform::ui::slideInFromRight(kSlideIn));
  co_await navigator->push(std::move(route));
}

SetupGuidesSection::SetupGuidesSection(ProviderCredentialsStore& store, QWidget* parent)
    : QWidget(parent), store_(store), collapsed_(store.howtoSectionCollapsed()) {
  setObjectName("setupGuidesSection");
  const QWidget* context = parent != nullptr ? parent : this;
  const Theme& theme = Theme::of(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new QWidget(this);
  header_->setCursor(Qt::PointingHandCursor);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 4, 0, 4);
  auto* title = new QLabel(common::viewMessage(context, "cred_guide_section_title"), header_);
  title->setObjectName("guidesTitle");
  title->setFont(theme.font(1.0, 700));
  headerRow->addWidget(title, 1);
  toggle_ = new QPushButton(header_);
  toggle_->setObjectName("guidesToggle");
  toggle_->setFlat(true);
  toggle_->setCursor(Qt::PointingHandCursor);
  toggle_->setLayoutDirection(Qt::RightToLeft);  // the chevron after the label
  headerRow->addWidget(toggle_);
  column->addWidget(header_);
  // The button accepts the left click it handles, so that click does not travel on to
  // mouseReleaseEvent() and the section toggles once, not twice.
  QObject::connect(toggle_, &QPushButton::clicked, this, [this] { toggle(); });

  body_ = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 4, 0, 8);
  bodyColumn->setSpacing(8);
  auto* intro = new QLabel(common::viewMessage(context, "cred_guide_intro"), body_);
  intro->setObjectName("guidesIntro");
  intro->setWordWrap(true);
  intro->setFont(theme.font(0.85));
  intro->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().dimText.name()));
  bodyColumn->addWidget(intro);
  auto* buttons = new QWidget(body_);
  auto* wrap = new common::WrapLayout(buttons, 8, 8);
  const common::AppLocalizations& messages = *common::appMessagesOf(context);
  for (const ProviderSetupGuide* guide :
       visibleSetupGuides(common::appLocalizationsOf(context)->localeName(), deviceRegion().isChina)) {
    auto* button = new QPushButton(QString::fromStdString(guide->title(messages)), buttons);
    button->setObjectName(QString::fromStdString("guideButton_" + guide->id));
    button->setCursor(Qt::PointingHandCursor);
    // The handler keeps the bare guide pointer and reads it only when the button is tapped, so the
    // guide objects must outlive this section.
    QObject::connect(button, &QPushButton::clicked, this,
                     [this, guide] { platform::runDetached(openSetupGuide(this, *guide)); });
    guideButtons_.push_back(button);
    wrap->addWidget(button);
  }
  bodyColumn->addWidget(buttons);
  column->addWidget(body_);
  // This has to come last: refresh() writes to toggle_ and body_, which must both exist by then.
  refresh();
}

void SetupGuidesSection::toggle() {
  collapsed_ = !collapsed_;
  refresh();
  // The view follows at once; the store keeps it without being waited for.
  platform::runDetached(setHowToSectionCollapsed(store_, collapsed_));
}

void SetupGuidesSection::mouseReleaseEvent(QMouseEvent* event) {
  // Clicks on the title or the empty part of the header arrive here because plain widgets and
  // labels pass them up to their parent. The position and header_->geometry() are both in this
  // widget's coordinates, so they compare directly. A release over the body, or one dragged off
  // the header, does nothing.
  if (event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint())) toggle();
  QWidget::mouseReleaseEvent(event);
}

// Derives everything visible from collapsed_, so a change of that field needs this call to show.
// The label names the action on offer, not the state: when collapsed_ is true the button reads
// "cred_expand" with a left chevron and the body is hidden.
void SetupGuidesSection::refresh() {
  const Theme& theme = Theme::of(this);
  toggle_->setText(common::viewMessage(this, collapsed_ ? "cred_expand" : "cred_collapse"));
  toggle_->setIcon(platform::ui::materialQIcon(collapsed_ ? "chevron_left" : "expand_more", theme.colors().dimText, 18));
  body_->setVisible(!collapsed_);
}

}  // namespace orvane::map
