#include "home/plans/ui/plan_name_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

namespace {

constexpr double kMaxHeightFraction = 0.82;

// A tappable list row: icon, title and subtitle.
class ListRow : public QAbstractButton {
 public:
  ListRow(const char* icon, const QString& title, const QString& subtitle, QWidget* parent) : QAbstractButton(parent) {
    const auto& colors = Theme::of(this).colors();
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(14);
    row->addWidget(common::iconLabel(icon, 24, colors.accent, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(common::themedLabel(title, this, 1.0, 600));
    texts->addWidget(common::themedLabel(subtitle, this, 0.85, 400, colors.dimText));
    row->addLayout(texts, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!isDown() && !underMouse()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().accentSoft);
    painter.drawRoundedRect(rect(), 12, 12);
  }
};

}  // namespace

nlohmann::json planNameResultToJson(const PlanNameResult& result) {
  return {{"action", result.action == PlanNameAction::rename ? "rename" : "newDraft"}, {"name", result.name}};
}

std::optional<PlanNameResult> planNameResultFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto action = value.find("action");
  if (action == value.end() || !action->is_string()) return std::nullopt;
  PlanNameResult result;
  if (*action == "rename") {
    result.action = PlanNameAction::rename;
  } else if (*action == "newDraft") {
    result.action = PlanNameAction::newDraft;
  } else {
    return std::nullopt;
  }
  if (const auto name = value.find("name"); name != value.end() && name->is_string()) result.name = *name;
  return result;
}

PlanNameSheet::PlanNameSheet(std::string initialTitle, bool noActivePlan, const QObject* messagesFrom, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("planNameSheet"));
  const auto viviz = common::appMessagesOf(messagesFrom);
  const auto cardsMessages = common::appLocalizationsOf(messagesFrom);
  const l10n::viviz::Messages texts(*viviz);
  const l10n::cards::Messages cards(*cardsMessages);
  const auto& colors = Theme::of(this).colors();
  const QString headingText = common::qStr(noActivePlan ? texts.planBarName() : texts.planBarRename());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 8, 20, 20);
  column->setSpacing(14);

  // Header: edit tile, heading, close.
  auto* header = new QHBoxLayout();
  header->setSpacing(12);
  auto* tile = new QWidget(this);
  tile->setObjectName(QStringLiteral("editTile"));
  tile->setFixedSize(40, 40);
  tile->setAttribute(Qt::WA_StyledBackground);
  tile->setStyleSheet(
      QStringLiteral("#editTile{background:%1;border-radius:12px;}").arg(colors.accentSoft.name(QColor::HexArgb)));
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  tileLayout->addWidget(common::iconLabel("edit", 22, colors.accent, tile), 0, Qt::AlignCenter);
  header->addWidget(tile);
  heading_ = common::themedLabel(headingText, this, 1.15, 700);
  heading_->setObjectName(QStringLiteral("heading"));
  header->addWidget(heading_, 1);
  close_ = new common::CompactIconButton("close", [this] { closeWith(nullptr); }, {}, this);
  close_->setObjectName(QStringLiteral("close"));
  header->addWidget(close_);
  column->addLayout(header);

  if (noActivePlan) {
    hint_ = common::themedLabel(common::qStr(texts.planUnsavedSubtitle()), this, 0.9, 400, colors.dimText);
    hint_->setObjectName(QStringLiteral("unsavedHint"));
    column->addWidget(hint_);
  }

  // The name field with its label and clear button.
  column->addWidget(common::themedLabel(common::qStr(cards.textName()), this, 0.85, 600, colors.dimText));
  auto* fieldRow = new QHBoxLayout();
  fieldRow->setSpacing(6);
  field_ = common::themedLineEdit(this);
  field_->setObjectName(QStringLiteral("name"));
  field_->setText(common::qStr(initialTitle));
  fieldRow->addWidget(field_, 1);
  clear_ = new common::CompactIconButton("close", [this] { field_->clear(); }, common::qStr(cards.actionClear()), this);
  clear_->setObjectName(QStringLiteral("clear"));
  fieldRow->addWidget(clear_);
  column->addLayout(fieldRow);
  connect(field_, &QLineEdit::textChanged, this, [this] { textChanged(); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { submitRename(); });

  submit_ = common::accentButton(headingText, this);
  submit_->setObjectName(QStringLiteral("submit"));
  connect(submit_, &QPushButton::clicked, this, [this] { submitRename(); });
  column->addWidget(submit_);

  newFolder_ = new ListRow("create_new_folder", common::qStr(texts.textNewFolder()), common::qStr(texts.planNewSubtitle()), this);
  newFolder_->setObjectName(QStringLiteral("newFolder"));
  connect(static_cast<ListRow*>(newFolder_), &QAbstractButton::clicked, this,
          [this] { closeWith(planNameResultToJson({PlanNameAction::newDraft, {}})); });
  column->addWidget(newFolder_);
  textChanged();
}

int PlanNameSheet::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSize PlanNameSheet::sizeHint() const {
  const QSize hint = QWidget::sizeHint();
  return QSize(hint.width(), heightForWidth(std::max(hint.width(), 360)));
}

void PlanNameSheet::textChanged() {
  const std::string text = field_->text().toStdString();
  clear_->setVisible(!text.empty());
  submit_->setEnabled(!base::trimmedText(text).empty());
}

void PlanNameSheet::submitRename() {
  closeWith(planNameResultToJson({PlanNameAction::rename, field_->text().toStdString()}));
}

void PlanNameSheet::closeWith(nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QCoro::Task<std::optional<PlanNameResult>> showPlanNameSheet(const QWidget* context, std::string initialTitle,
                                                            bool noActivePlan) {
  common::AppModalSheetOptions options;
  options.routeName = "root.planNameSheet";
  options.scrollControlled = true;
  options.showDragHandle = true;
  if (const QWidget* window = context->window()) {
    options.maxHeight = static_cast<int>(window->height() * kMaxHeightFraction);
  }
  // The builder is named first: a temporary inside a co_await expression is
  // not kept safely by the compiler here.
  common::SheetBuilder builder = [context, initialTitle = std::move(initialTitle), noActivePlan] {
    return new PlanNameSheet(initialTitle, noActivePlan, context);
  };
  const nlohmann::json result = co_await common::showAppModalSheet(std::move(builder), context, std::move(options));
  co_return planNameResultFromJson(result);
}

}  // namespace orvane::home
