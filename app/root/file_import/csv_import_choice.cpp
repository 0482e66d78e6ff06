#include "root/file_import/csv_import_choice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::root {
namespace {

class ChoiceRow : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

QPushButton* choiceRow(QWidget* parent, const QWidget* context, const char* icon, const char* title,
                       const char* subtitle, const char* value) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(context).colors();
  auto* button = new ChoiceRow(parent);
  button->setObjectName(QString("csvImport_") + value);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;padding:0;}"));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(20, 12, 20, 12);
  row->setSpacing(14);
  row->addWidget(common::iconLabel(icon, 24, colours.accent, button), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(common::themedLabel(common::viewMessage(context, title), button, 1.0, 600));
  texts->addWidget(common::themedLabel(common::viewMessage(context, subtitle), button, 0.85, 400, colours.dimText));
  row->addLayout(texts, 1);
  QObject::connect(button, &QPushButton::clicked, button, [button, value] {
    if (auto* navigator = platform::ui::Navigator::of(button)) navigator->pop(value);
  });
  return button;
}

}  // namespace

QWidget* buildCsvImportChoice(const QWidget* context) {
  auto* sheet = new QWidget;
  sheet->setObjectName("csvImportChoice");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(0);
  column->addWidget(choiceRow(sheet, context, "timeline", "efi_import_as_track", "efi_csv_track_sub", "track"));
  column->addWidget(
      choiceRow(sheet, context, "rocket_launch", "efi_import_as_rocket", "efi_import_as_rocket_sub", "rocket"));
  return sheet;
}

QCoro::Task<std::optional<CsvImportChoice>> chooseCsvImport(QWidget* context) {
  common::AppModalSheetOptions options;
  options.routeName = "root.csv_import_choice";
  const nlohmann::json choice =
      co_await common::showAppModalSheet([context] { return buildCsvImportChoice(context); }, context, std::move(options));
  if (choice == "track") co_return CsvImportChoice::track;
  if (choice == "rocket") co_return CsvImportChoice::rocketTrajectory;
  co_return std::nullopt;
}

}  // namespace orvane::root
