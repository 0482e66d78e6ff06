#include "user_data/account/ui/form_buttons.h"

#include <QHBoxLayout>

#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

constexpr const char* kLabelProperty = "formButtonLabel";
constexpr const char* kSpinnerName = "formButtonSpinner";

}  // namespace

QPushButton* primaryFormButton(const QString& label, const char* objectName) {
  auto* button = new QPushButton(label);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(48);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const auto& colors = Theme::application().colors();
  button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                       " font-weight: 600; padding: 6px 16px; }"
                                       "QPushButton:disabled { background: %3; color: %4; }")
                            .arg(colors.accent.name(), colors.accentInk.name(), colors.accentBorder.name(),
                                 colors.accentInk.name()));
  auto* spinner = new common::LoadingSpinner(18, 2, colors.accentInk);
  spinner->setObjectName(QString::fromLatin1(kSpinnerName));
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(spinner, 0, Qt::AlignCenter);
  spinner->hide();
  return button;
}

void setPrimaryFormButtonBusy(QPushButton* button, bool busy) {
  if (busy == isPrimaryFormButtonBusy(button)) return;
  auto* spinner = button->findChild<QWidget*>(QString::fromLatin1(kSpinnerName));
  if (busy) {
    button->setProperty(kLabelProperty, button->text());
    button->setText(QString());
  } else {
    button->setText(button->property(kLabelProperty).toString());
  }
  button->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
  if (spinner != nullptr) spinner->setVisible(busy);
}

bool isPrimaryFormButtonBusy(const QPushButton* button) { return button->testAttribute(Qt::WA_TransparentForMouseEvents); }

QPushButton* textFormButton(const QString& label, const char* objectName, std::string_view icon) {
  auto* button = new QPushButton(label);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  const auto& colors = Theme::application().colors();
  if (!icon.empty()) {
    button->setIcon(platform::ui::materialQIcon(icon, colors.accent, 18));
    button->setIconSize(QSize(18, 18));
  }
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; }"
                                       "QPushButton:disabled { color: %2; }")
                            .arg(colors.accent.name(), colors.dimText.name()));
  return button;
}

QPushButton* providerPageButton(const QString& text, const QWidget* themed, bool filled, const char* objectName) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(filled ? 44 : 36);
  const auto& colors = Theme::of(themed).colors();
  button->setStyleSheet(
      filled ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                              " font-weight: 600; padding: 6px 16px; }"
                              "QPushButton:disabled { background: %3; color: %4; }")
                   .arg(colors.accent.name(), colors.accentInk.name(), colors.surfaceAlt.name(), colors.dimText.name())
             : QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 6px 12px; }"
                              "QPushButton:disabled { color: %2; }")
                   .arg(colors.accent.name(), colors.dimText.name()));
  return button;
}

}  // namespace orvane::user_data
