#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/widgets/sheets/app_modal_sheet.h"

class QPushButton;

namespace orvane::home {

// Where a planned shot is put, in the order the sheet offers them.
enum class ShotCalendarTarget { local, google, outlook, icsFile };

// "ShotCalendarTarget.google", as log lines name a target.
std::string shotCalendarTargetText(ShotCalendarTarget target);

// The sheet of targets: its title and one row per target (icon and label).
// A tapped row closes the route with the target's index.
class ShotCalendarTargetSheet : public QWidget {
 public:
  ShotCalendarTargetSheet(const QWidget* messagesFrom, std::vector<ShotCalendarTarget> targets,
                          QWidget* parent = nullptr);

  QPushButton* row(ShotCalendarTarget target) const;

 private:
  std::vector<ShotCalendarTarget> targets_;
  std::vector<QPushButton*> rows_;
};

// A caller's own way of showing the sheet; answers what it popped with.
using ShotCalendarTargetChooser = std::function<QCoro::Task<nlohmann::json>(common::SheetBuilder builder)>;

// The target the user picks from all four over `context` (the chooser's
// way when given, else the app's modal sheet); a single offered target is
// taken without asking; none when the sheet is dismissed.
QCoro::Task<std::optional<ShotCalendarTarget>> chooseShotCalendarTarget(
    const QWidget* context, ShotCalendarTargetChooser chooser = {},
    std::vector<ShotCalendarTarget> targets = {ShotCalendarTarget::local, ShotCalendarTarget::google,
                                               ShotCalendarTarget::outlook, ShotCalendarTarget::icsFile});

}  // namespace orvane::home
