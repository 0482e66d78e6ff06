/*
 * Opens a draggable sheet at the height it was last left at, and stores that height when the sheet
 * is destroyed. openPersistentExtentSheet gives showAppModalSheet a builder for the sheet, whose
 * constructor reads the stored extent and fills a column with a title bar and the body. The title
 * bar and a drag down to the minimum share one closer, which goes through closeSheetOrPop.
 */
#include "common/widgets/sheets/persistent_extent_sheet.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/settings/preference_readers.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

double clampedExtent(double extent) {
  return std::clamp(extent, kPersistentSheetMinExtent, kPersistentSheetMaxExtent);
}

DraggableSheetExtent openingExtent(const std::string& key) {
  const double initial = persistentSheetExtent(readPreferenceDouble(platform::Preferences::instance(), key));
  return {.initial = initial, .min = kPersistentSheetMinExtent, .max = kPersistentSheetMaxExtent};
}

}  // namespace

double persistentSheetExtent(std::optional<double> stored) {
  // NaN would pass through the clamp unchanged, as its comparisons are all false, so it is caught
  // here. An infinite value also gives the default and not the nearest limit.
  if (!stored || !std::isfinite(*stored)) return kPersistentSheetDefaultExtent;
  return clampedExtent(*stored);
}

// The base is initialised before the members, so openingExtent reads the key before it is moved
// away. The base gets neither content nor a closer, because both need this object; the body adds
// them.
PersistentExtentSheet::PersistentExtentSheet(std::string preferenceKey, QString title, const ContentBuilder& content,
                                             const QWidget* messagesFrom, QWidget* parent)
    // The preference store answers at once, so the stored extent is the opening one.
    : DraggableSheet(nullptr, openingExtent(preferenceKey), {}, parent),
      preferenceKey_(std::move(preferenceKey)),
      restoredExtent_(fraction()) {
  setObjectName(QStringLiteral("persistentExtentSheet"));
  // Built before it joins the window, the body reads the texts of the view it opened from.
  if (const LocalizationScope* scope = LocalizationScope::nearest(messagesFrom)) {
    LocalizationScope::provide(this, scope->cards(), scope->viviz());
  }
  // The closer is copied into the title bar and the base, so it holds the sheet weakly and does
  // nothing once the sheet is gone.
  const QPointer<PersistentExtentSheet> self(this);
  auto close = [self] {
    if (self) closeSheetOrPop(self);
  };
  setOnClosed(close);  // dragged down to its minimum

  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* titleBar = new SheetTitleBar(std::move(title), close, QMargins(20, 4, 20, 4), std::nullopt, column);
  titleBar->setObjectName(QStringLiteral("persistentExtentSheetTitle"));
  layout->addWidget(titleBar);
  // An empty builder or a null body leaves just the title bar; otherwise the body takes all the
  // remaining height.
  if (QWidget* body = content ? content(this, *this) : nullptr) layout->addWidget(body, 1);
  // Joins the layout made by the base constructor. The base's content_ stays null, so the size
  // hint has a width of 0 and only its height says anything.
  this->layout()->addWidget(column);
}

PersistentExtentSheet::~PersistentExtentSheet() {
  // The base part still exists here, so fraction() gives the last height. A sheet closed by
  // dragging is therefore stored at the minimum.
  platform::Preferences::instance().setDouble(preferenceKey_, clampedExtent(fraction()));
}

QCoro::Task<> openPersistentExtentSheet(const QWidget* context, std::string preferenceKey, QString title,
                                        PersistentExtentSheet::ContentBuilder content) {
  // Guarded, in case the context is destroyed before the builder runs.
  const QPointer<const QWidget> from(context);
  auto build = [from, key = std::move(preferenceKey), title = std::move(title), content = std::move(content)] {
    // Key, title and content are copied, not moved, so the builder still holds them if it is
    // called again.
    return static_cast<QWidget*>(new PersistentExtentSheet(key, title, content, from));
  };
  // The route paints the background, the top corners of 20 and the handle and
  // lets mouse drags scroll; the sheet keeps its height itself.
  co_await showAppModalSheet(std::move(build), context,
                             {.enableDrag = false,
                              .showDragHandle = true,
                              .background = platform::ui::Theme::of(context).colors().background,
                              .scrollControlled = true});
}

}  // namespace orvane::common::widgets
