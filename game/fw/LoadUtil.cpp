/*
 * Defines the storage for the header's one static switch, off at start.
 */
#include "game/fw/LoadUtil.h"

bool LoadUtil::isAddressable = false;
