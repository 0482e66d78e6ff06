#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string_view>

#include "base/date_time.h"

class QObject;

namespace orvane::community {

// The staff queue's status text: "Approved", "Not Approved", "Changes
// Requested", else "Awaiting Review".
QString submissionStatusLabel(const QObject* context, std::string_view status);

// A submission time as "yyyy-MM-dd HH:mm" in its own (local) zone.
QString submissionTimeText(const base::DateTime& time);

// Scales a font by `factor`, whether its size is in points or in pixels.
void scaleFont(QFont& font, double factor);

}  // namespace orvane::community
