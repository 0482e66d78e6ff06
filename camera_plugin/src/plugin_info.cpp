/*
 * Hands C callers the version text that ORVANE_PC_VERSION holds.
 */
#include "orvane_desktop_camera.h"

extern "C" PC_EXPORT const char* pc_version(void) { return ORVANE_PC_VERSION; }
