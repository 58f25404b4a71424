#ifndef CLIENT_ROADS_H
#define CLIENT_ROADS_H

/* What the user does in the add-ins' windows after clicking their menu
 * buttons (window_driver.h). */
#include "window_driver.h"

/* The Code Formatter: "&Next   >>", a backup saved as `backupPath`
 * ("&Select ..." and the save dialog), "&Format Code", "&Add to Module",
 * "&Close", until its windows are gone. */
const Step *formatterRoad(const char *backupPath, int *count);
/* The Help ID Indexer: "&Nothing .. Just Exit" in its start window. */
const Step *indexerRoad(int *count);

#endif
