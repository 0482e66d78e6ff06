#pragma once

// The reminder record is plain data (its stored form is read by pure code);
// the plans folder's callers include it from here.
#include "user_data/plans/core/time_reminder.h"
