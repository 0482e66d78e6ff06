/*
 * Lists the hardware kinds on offer and lets a caller await the one that is tapped. The widget
 * makes one button per kind and reports a click through a callback. The coroutine wraps the widget
 * in a modal sheet, closes the sheet's route with the kind's name as its result, and turns that
 * name back into a kind. A kind's name also forms its row's object name, by which the row is
 * looked up.
 */
#include "camera/remote/ui/hardware_kind_sheet.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

struct RowLook {
  const char* icon;
  QString title;
};

// The texts come from two catalogues, so both are needed whichever kind is asked for.
RowLook rowLook(HardwareKind kind, const common::AppLocalizations& cards, const common::AppLocalizations& viviz) {
  const l10n::cards::Messages cardTexts(cards);
  const l10n::viviz::Messages appTexts(viviz);
  switch (kind) {
    case HardwareKind::virtualRig:
      return {"science", qs(appTexts.ridizuVirtualCamera())};
    case HardwareKind::sharpCap:
      return {"computer", qs(cardTexts.ridizuSharpcapTitle())};
    case HardwareKind::astroCamera:
      return {"camera", qs(cardTexts.textAstroCamera())};
    case HardwareKind::directMount:
      return {"open_with", qs(cardTexts.textMount())};
    case HardwareKind::focuser:
      return {"center_focus_strong", qs(cardTexts.focuserControlTitle())};
    case HardwareKind::filterWheel:
      return {"filter_tilt_shift", qs(appTexts.filterWheelTitle())};
  }
  // Reached only by a value outside the listed kinds, which gets a generic icon and an empty
  // title.
  return {"devices", {}};
}

}  // namespace

HardwareKindSheet::HardwareKindSheet(std::optional<bool> staffTools, std::function<void(HardwareKind)> onChosen,
                                     const QWidget* textsFrom, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("hardwareKindSheet"));
  // A sheet without a parent has no tree above it to read from, so texts and accent come from the
  // given view; with none given, the sheet looks from itself.
  const QObject* from = textsFrom != nullptr ? static_cast<const QObject*>(textsFrom) : this;
  const auto cards = common::appLocalizationsOf(from);
  const auto viviz = common::appMessagesOf(from);
  const QColor accent = platform::ui::Theme::of(textsFrom != nullptr ? textsFrom : this).colors().accent;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 0, 12, 12);
  column->setSpacing(0);
  for (HardwareKind kind : offeredHardwareKinds(staffTools)) {
    const RowLook look = rowLook(kind, *cards, *viviz);
    auto* row = new QPushButton(look.title, this);
    row->setObjectName(QString::fromStdString("hardwareKind_" + hardwareKindName(kind)));
    row->setIcon(platform::ui::materialQIcon(look.icon, accent, 24));
    row->setIconSize(QSize(24, 24));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(56);
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none; }"));
    // The callback runs inside the row's click handling, so one that would destroy the sheet has
    // to put that off.
    QObject::connect(row, &QPushButton::clicked, this, [onChosen, kind] { onChosen(kind); });
    column->addWidget(row);
  }
}

QPushButton* HardwareKindSheet::row(HardwareKind kind) const {
  // Must build the same name as the constructor does, or the lookup finds nothing.
  return findChild<QPushButton*>(QString::fromStdString("hardwareKind_" + hardwareKindName(kind)),
                                 Qt::FindDirectChildrenOnly);
}

QCoro::Task<std::optional<HardwareKind>> showHardwareKindSheet(const QWidget* context, std::optional<bool> staffTools) {
  // Guards against the view going away before the builder runs; the pointer then reads as null and
  // the sheet falls back to itself.
  const QPointer<const QWidget> from(context);
  auto build = [from, staffTools]() -> QWidget* {
    // The callback needs the sheet's pointer before the constructor has returned it, so both share
    // this holder, filled in just below. The inner QPointer does not own the sheet and turns null
    // when it is destroyed.
    auto sheet = std::make_shared<QPointer<HardwareKindSheet>>();
    // Built before it joins the window: it reads the texts of the view it opened from.
    *sheet = new HardwareKindSheet(
        staffTools,
        [sheet](HardwareKind kind) {
          // The tap comes inside the row's own event: the route goes after it.
          platform::scheduleMicrotask([self = *sheet, kind] {
            // By the time the microtask runs the sheet may be gone or its route no longer active;
            // the tap is then dropped.
            if (!self) return;
            platform::ui::Route* route = platform::ui::Route::of(self);
            if (route != nullptr && route->isActive() && route->navigator() != nullptr) {
              route->navigator()->removeRoute(*route, hardwareKindName(kind));
            }
          });
        },
        from);
    return sheet->data();
  };
  const nlohmann::json result = co_await common::showAppModalSheet(std::move(build), context);
  // A sheet closed without a tap carries no string result, which becomes an empty choice.
  if (!result.is_string()) co_return std::nullopt;
  co_return parseHardwareKind(result.get<std::string>());
}

}  // namespace orvane::camera
