/*
 * Asks the user how to get a model and turns the tap into a ModelSourceChoice.
 * showModelSourceSheet opens the sheet and waits; a tile's release runs its callback, which pops
 * the route with one of two strings, and the awaiting function maps that string back to the enum.
 * The texts and colours are looked up from a widget passed in, since the sheet has no place in the
 * window while it is being built.
 */
#include "user_data/marker_editor/ui/model_source_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

// The route's result travels as JSON, so a choice is carried as text; the popping and the mapping
// below must use the same constants.
constexpr const char* kBuildBlocks = "buildBlocks";
constexpr const char* kImportFile = "importFile";

// The navigator is looked up at the tap, when the sheet has joined the window; with none found the
// tap does nothing.
void closeWith(QWidget* view, const char* choice) {
  if (auto* navigator = platform::ui::Navigator::of(view)) navigator->pop(choice);
}

}  // namespace

ModelSourceTile::ModelSourceTile(std::string icon, QString title, QString subtitle, std::function<void()> onTap,
                                 const QWidget* styleFrom, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  const auto& colors = platform::ui::Theme::of(styleFrom).colors();
  setObjectName("modelSourceTile");
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(16);
  auto* glyph = new QLabel(this);
  glyph->setPixmap(platform::ui::materialQIcon(icon, colors.accent, 24).pixmap(24, 24));
  row->addWidget(glyph, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  title_ = new QLabel(title, this);
  title_->setStyleSheet(QStringLiteral("color:%1;font-size:15px;").arg(colors.text.name()));
  auto* sub = new QLabel(subtitle, this);
  sub->setWordWrap(true);
  sub->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(colors.dimText.name()));
  column->addWidget(title_);
  column->addWidget(sub);
  row->addLayout(column, 1);
}

// Qt sends the release to the widget that took the press, even when the pointer has left it, so
// the rect test lets the user slide off a tile to cancel.
void ModelSourceTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

ModelSourceSheet::ModelSourceSheet(const QWidget* context, bool hasBlockModel, QWidget* parent) : QWidget(parent) {
  setObjectName("modelSourceSheet");
  const l10n::viviz::Messages texts(*common::appMessagesOf(context));
  const auto qs = [](const std::string& text) { return QString::fromStdString(text); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 16);
  column->setSpacing(0);
  build_ = new ModelSourceTile("construction",
                               qs(hasBlockModel ? texts.meSourceEditBuildTitle() : texts.meSourceBuildTitle()),
                               qs(texts.meSourceBuildSubtitle()), [this] { closeWith(this, kBuildBlocks); }, context, this);
  build_->setObjectName("modelSourceBuild");
  import_ = new ModelSourceTile("file_upload", qs(texts.meSourceImportTitle()), qs(texts.meSourceImportSubtitle()),
                                [this] { closeWith(this, kImportFile); }, context, this);
  import_->setObjectName("modelSourceImport");
  column->addWidget(build_);
  column->addWidget(import_);
}

QCoro::Task<std::optional<ModelSourceChoice>> showModelSourceSheet(const QWidget* context, bool hasBlockModel) {
  const nlohmann::json answer = co_await common::showAppBottomSheet(
      context, [context, hasBlockModel] { return new ModelSourceSheet(context, hasBlockModel); });
  // The comparison is by the string's content. A null answer, or another value, equals neither
  // constant and falls through to no choice.
  if (answer == kBuildBlocks) co_return ModelSourceChoice::buildBlocks;
  if (answer == kImportFile) co_return ModelSourceChoice::importFile;
  co_return std::nullopt;
}

}  // namespace orvane::user_data
