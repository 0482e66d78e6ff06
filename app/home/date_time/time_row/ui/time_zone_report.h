#pragma once

#include <QWidget>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"

namespace orvane::home {

// The planning place written for the report, with five decimals ("48.85660").
std::string reportCoordinate(double degrees);

// The zone the report dialog states: the zone label, " (", the zone's UTC
// offset at the time, ")".
std::string timeZoneReportZoneText(const base::DateTime& planningTime, const std::string& localeName);

// The text the feedback form starts from: the report draft with the place and
// the zone diagnostic.
std::string timeZoneReportDraft(const QWidget* context, const base::DateTime& planningTime, double latitude,
                                double longitude);

// The report dialog's page: title, the body stating the zone for the place,
// and the actions Report (closes with true; only while a feedback form can be
// opened) and Close (false).
QWidget* buildTimeZoneReportDialog(const QWidget* context, const base::DateTime& planningTime, double latitude,
                                   double longitude);

// Shows the report dialog for the planning time and place; when the user
// chooses Report and `context` still stands, opens the feedback form with
// the prepared text. Dismissing the dialog counts as Close.
QCoro::Task<> openTimeZoneReport(QWidget* context);

}  // namespace orvane::home
