#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace orvane::map {

// The caution under a key field whose text looks like the encryption seed.
class SeedLookAlikeWarning : public QWidget {
 public:
  explicit SeedLookAlikeWarning(QWidget* parent = nullptr);
};

// A dim note line of a provider card.
class ProviderCardNote : public QWidget {
 public:
  explicit ProviderCardNote(const QString& text, QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const;

 private:
  QLabel* label_;
};

// The thin line between two provider cards, with room below it.
class ProviderCardSeparator : public QWidget {
 public:
  explicit ProviderCardSeparator(QWidget* parent = nullptr);
};

}  // namespace orvane::map
