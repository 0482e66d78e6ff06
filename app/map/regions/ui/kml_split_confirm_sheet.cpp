/*
 * Asks the user to confirm before a file's points and paths are stored, and reduces the outcome to
 * a bool. confirmKmlSplitImport looks up the texts, lets the dialog build the sheet from them and
 * waits for the JSON result of the closed route. The buttons close the sheet with false or true,
 * and a result that is not a boolean true counts as a refusal.
 */
#include "map/regions/ui/kml_split_confirm_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/regions/ui/action_text_button.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kPadding = 24;
constexpr int kWidth = 360;

}  // namespace

KmlSplitConfirmSheet::KmlSplitConfirmSheet(QString text, QString cancel, QString import, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("kmlSplitConfirmSheet"));
  setFixedWidth(kWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, 16);
  layout->setSpacing(20);
  text_ = new QLabel(std::move(text));
  text_->setWordWrap(true);
  text_->setFont(Theme::of(this).font(1.0));
  layout->addWidget(text_);
  // The bool given to closeSheetOrPop becomes the sheet's result, so it has to stay a plain
  // boolean for confirmKmlSplitImport to accept it.
  cancel_ = new ActionTextButton(std::move(cancel), ActionTextButton::Kind::text,
                                 [this] { common::closeSheetOrPop(this, false); });
  import_ = new ActionTextButton(std::move(import), ActionTextButton::Kind::filled,
                                 [this] { common::closeSheetOrPop(this, true); });
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  actions->addWidget(cancel_);
  actions->addWidget(import_);
  layout->addLayout(actions);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, Theme::of(this).colors().text);
  text_->setPalette(palette);
  Theme::repaintOnChange(this);
}

QString KmlSplitConfirmSheet::text() const { return text_->text(); }

// The colours are read from the theme at each paint, so the repaint requested through
// repaintOnChange is enough to show this box in a new theme.
void KmlSplitConfirmSheet::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintBorderedBox(painter, rect(), colors.surface, colors.border, 20);
}

QCoro::Task<bool> confirmKmlSplitImport(const QWidget* context, PointImportSummary counts) {
  const QString text = common::viewMessage(context, "efi_kml_split_confirm",
                                           {{"points", static_cast<std::int64_t>(counts.pointCount)},
                                            {"paths", static_cast<std::int64_t>(counts.trackCount)}});
  const QString cancel = common::viewMessage(context, "action_cancel");
  const QString import = common::viewMessage(context, "text_import");
  // The builder is moved into the dialog call, so it captures copies of the three finished strings
  // and does not touch `context` when it runs.
  common::PageBuilder builder = [=] { return new KmlSplitConfirmSheet(text, cancel, import); };
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(std::move(builder), context, true);
  const nlohmann::json answer = co_await std::move(shown);
  // The type is tested first because get<bool>() throws on a JSON value that is not a boolean. A
  // null result therefore ends as false instead of an exception.
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace orvane::map
