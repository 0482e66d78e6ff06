// Allowed: the host includes the root.
#include "root/app_root.h"
