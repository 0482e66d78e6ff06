#include "common/l10n/texts_reader.h"

#include <QEvent>

#include "common/l10n/message_lookup.h"

namespace orvane::common::inline l10n {

TextsReader::TextsReader(QObject* view, std::function<void()> read)
    : QObject(view), view_(view), read_(std::move(read)) {
  view->installEventFilter(this);
  readNow();
}

void TextsReader::readNow() {
  readUnderMessages_ = LocalizationScope::nearest(view_) != nullptr;
  read_();
}

bool TextsReader::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_) return false;
  switch (event->type()) {
    case QEvent::LanguageChange:
      readNow();
      break;
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::Polish:
      // A view shown stands in its window; one built apart reads again there.
      if (!readUnderMessages_ && LocalizationScope::nearest(view_) != nullptr) readNow();
      break;
    default:
      break;
  }
  return false;
}

void readTextsUnderMessages(QObject* view, std::function<void()> read) { new TextsReader(view, std::move(read)); }

}  // namespace orvane::common::l10n
