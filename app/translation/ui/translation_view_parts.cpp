/*
 * Supplies the helpers shared by the translation views: access to the messages above a widget,
 * string conversion, a locale-change hook and two themed buttons. The buttons read the theme of
 * their parent once, when made, and keep those colours.
 */
#include "translation/ui/translation_view_parts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"

namespace orvane::translation {

using platform::ui::Theme;

// texts_ is built from *messages_, which works because messages_ is declared, and so initialised,
// first; swapping the two members would break it.
CardsTexts::CardsTexts(const QWidget* view) : messages_(common::appLocalizationsOf(view)), texts_(*messages_) {}

QString qText(const std::string& text) { return QString::fromStdString(text); }

platform::ListenerHandle afterInterfaceLocaleChange(QWidget* view, std::function<void()> act) {
  // The QPointer turns null when the widget is destroyed. It is tested inside the microtask, since
  // the view may go between the notification and that point, and act may use it.
  return common::chosenLocaleNotifier().addListener([view = QPointer<QWidget>(view), act = std::move(act)] {
    platform::scheduleMicrotask([view, act] {
      if (view) act();
    });
  });
}

QPushButton* translationTextButton(const QString& label, QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  auto* button = new QPushButton(label, parent);
  button->setFont(Theme::of(parent).font(1.0, 600));
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:10px;"
                                       "padding:8px 12px;}QPushButton:hover{background:%2;}")
                            .arg(colors.accent.name(QColor::HexArgb), colors.accentSoft.name(QColor::HexArgb)));
  return button;
}

QPushButton* translationFilledButton(const QString& label, QColor fill, QColor ink, QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  auto* button = new QPushButton(label, parent);
  button->setFont(Theme::of(parent).font(1.0, 600));
  button->setCursor(Qt::PointingHandCursor);
  // Hover uses the fill lightened by 12 percent. The disabled rule comes last, so it wins where
  // both match.
  button->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;padding:9px 20px;}"
                     "QPushButton:hover{background:%3;}"
                     "QPushButton:disabled{background:%4;color:%5;}")
          .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb), fill.lighter(112).name(QColor::HexArgb),
               colors.off.name(QColor::HexArgb), colors.dimText.name(QColor::HexArgb)));
  return button;
}

}  // namespace orvane::translation
