/*
 * Builds the scrolling list of untested camera brands and presents it as a modal sheet.
 * showUntestedCamerasSheet() hands a build function to showAppModalSheet() and waits; that
 * function makes the draggable frame, gives it the texts of the opening view, and only then
 * creates the list inside it. The list takes its groups from supportedCameraGroups(), the source
 * the supported-cameras card also uses.
 */
#include "camera/remote/ui/untested_cameras_sheet.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "camera/remote/supported_camera_list.h"
#include "camera/remote/ui/camera_help_blocks.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

UntestedCamerasSheet::UntestedCamerasSheet(QWidget* parent) : QWidget(parent), scroll_(new QScrollArea(this)) {
  setObjectName(QStringLiteral("untestedCamerasSheet"));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The body takes the viewport's width, so long texts wrap instead of running sideways, where
  // there is no scroll bar to reach them.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(scroll_);
  body->setObjectName(QStringLiteral("untestedCamerasBody"));
  body->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 4, 20, 24);
  column->setSpacing(0);
  column->addWidget(buildHelpHeader("science", 20, QString::fromStdString(texts.ridizuUntestedCamerasHeading()), body));
  column->addSpacing(14);
  column->addWidget(
      buildSpacedText(QString::fromStdString(texts.ridizuUntestedCamerasIntro()), 1.45, colors.text, false, body));
  column->addSpacing(20);
  for (const CameraBrandGroup& group : supportedCameraGroups()) {
    if (isUntestedCameraBrand(group.brand)) column->addWidget(new CameraBrandBlock(group, body));
  }
  // Takes up the spare height when the blocks are shorter than the viewport, so they stay together
  // at the top.
  column->addStretch(1);
  scroll_->setWidget(body);
  scroll_->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll_);
}

QCoro::Task<> showUntestedCamerasSheet(const QWidget* context) {
  // The build function runs later, at the modal's call, so it holds a guarded pointer that turns
  // null if the opening widget is destroyed first.
  const QPointer<const QWidget> from(context);
  auto build = [from]() -> QWidget* {
    // On a screen 1000 pixels high the extent means 720 at opening, and between 400 and 950 while
    // dragging.
    auto* sheet = new common::DraggableSheet(nullptr, kUntestedCamerasSheetExtent, {});
    // The sheet is built before it joins the window: it reads the texts of the view it opened from.
    if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(from)) {
      common::LocalizationScope::provide(sheet, scope->cards(), scope->viviz());
    }
    const QPointer<common::DraggableSheet> self(sheet);
    sheet->setObjectName(QStringLiteral("untestedCamerasDraggableSheet"));
    // Must follow the provide call above, because this constructor looks up its texts at once.
    sheet->layout()->addWidget(new UntestedCamerasSheet(sheet));
    sheet->setOnClosed([self] {
      // The guarded pointer makes a late close callback do nothing once the sheet has been
      // deleted.
      if (self) common::closeSheetOrPop(self);
    });
    return sheet;
  };
  co_await common::showAppModalSheet(std::move(build), context,
                                     {.enableDrag = false,
                                      .showDragHandle = true,
                                      .background = platform::ui::Theme::of(context).colors().background,
                                      .scrollControlled = true});
}

}  // namespace orvane::camera
