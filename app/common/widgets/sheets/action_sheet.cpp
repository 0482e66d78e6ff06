#include "common/widgets/sheets/action_sheet.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// One entry: its icon and label across the sheet's width.
class ActionSheetRow : public QAbstractButton {
 public:
  ActionSheetRow(ActionSheetEntry entry, QWidget* parent) : QAbstractButton(parent), entry_(std::move(entry)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(entry_.label);
    setFixedHeight(ActionSheet::kRowHeight);
  }

  QSize sizeHint() const override { return {240, ActionSheet::kRowHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& theme = platform::ui::Theme::of(this);
    const QColor colour = entry_.destructive ? theme.colors().statusBad : theme.colors().text;
    if (underMouse() || isDown()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(platform::ui::withAlpha(theme.colors().text, 0.06));
      painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    platform::ui::paintMaterialIcon(painter, QRectF(4, 12, 24, 24), entry_.icon,
                                    entry_.destructive ? colour : theme.colors().dimText, 22);
    painter.setPen(colour);
    painter.setFont(theme.font(1.0));
    painter.drawText(QRectF(44, 0, width() - 48, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(entry_.label, Qt::ElideRight, width() - 48));
  }

 private:
  ActionSheetEntry entry_;
};

}  // namespace

ActionSheet::ActionSheet(QString title, QString subtitle, std::vector<ActionSheetEntry> entries,
                         const ActionSheetSection& section, QWidget* parent)
    : QWidget(parent) {
  const auto& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 20);
  column->setSpacing(0);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("actionSheetTitle"));
  heading->setFont(theme.font(1.1, 600));
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().text.name()));
  column->addWidget(heading);
  if (!subtitle.isEmpty()) {
    auto* under = new QLabel(subtitle, this);
    under->setObjectName(QStringLiteral("actionSheetSubtitle"));
    under->setFont(theme.font(0.85));
    under->setWordWrap(true);
    under->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name()));
    column->addSpacing(2);
    column->addWidget(under);
  }
  column->addSpacing(14);
  for (ActionSheetEntry& entry : entries) {
    const std::string value = entry.value;
    auto* row = new ActionSheetRow(std::move(entry), this);
    connect(row, &QAbstractButton::clicked, this, [this, value] { closeSheetOrPop(this, value); });
    rows_.push_back(row);
    column->addWidget(row);
  }
  if (section) {
    column->addSpacing(14);
    section_ = section(this, [this](std::string value) { closeSheetOrPop(this, std::move(value)); });
    if (section_) column->addWidget(section_);
  }
}

QCoro::Task<std::optional<std::string>> showActionSheet(const QWidget* context, QString title, QString subtitle,
                                                        std::vector<ActionSheetEntry> entries,
                                                        ActionSheetSection section) {
  AppModalSheetOptions options;
  options.scrollControlled = true;
  options.background = platform::ui::Theme::of(context).colors().surface;
  // Built under the context, so that a section finds the context's texts;
  // the sheet's route takes it over.
  QWidget* parent = const_cast<QWidget*>(context);
  auto showing = showAppModalSheet(
      [title, subtitle, entries = std::move(entries), section = std::move(section), parent] {
        return new ActionSheet(title, subtitle, entries, section, parent);
      },
      context, std::move(options));
  const nlohmann::json result = co_await std::move(showing);
  if (!result.is_string()) co_return std::nullopt;
  co_return result.get<std::string>();
}

}  // namespace orvane::common::widgets
