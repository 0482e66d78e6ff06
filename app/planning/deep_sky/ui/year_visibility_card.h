#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "planning/deep_sky/core/sky_target_ref.h"

class QVBoxLayout;

namespace orvane::planning {

class YearVisibilityCardBody;
class YearVisibilityCardState;

// The year-visibility card of any fixed sky target: its loading state for the
// current year shown as the compact card, which opens the target's
// year-visibility sheet when tapped. Its texts come from the messages above
// it: a card made before it has a place shows once it has one.
class YearVisibilityCard : public QWidget {
 public:
  YearVisibilityCard(SkyTargetRef ref, QString title, QStringList aliases, QWidget* parent = nullptr);
  ~YearVisibilityCard() override;

  // Shows another target (a new load unless it equals the one shown).
  void setTarget(SkyTargetRef ref, QString title, QStringList aliases);

  const QString& title() const { return title_; }
  const QStringList& aliases() const { return aliases_; }
  const YearVisibilityCardState& state() const { return *state_; }
  YearVisibilityCardBody* body() const { return body_; }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  QString title_;
  QStringList aliases_;
  std::unique_ptr<YearVisibilityCardState> state_;
  QVBoxLayout* column_;
  YearVisibilityCardBody* body_ = nullptr;
};

}  // namespace orvane::planning
