#ifndef CLIENT_EVENT_SOURCE_H
#define CLIENT_EVENT_SOURCE_H

/* The event source of one menu control, as `Events.CommandBarEvents(control)`
 * gives it: a connection point container whose point for the command bar
 * events interface calls its sinks' Click when the control is clicked. Its
 * enumeration lists a connection point of another interface first (property
 * change notifications, never raised here): an add-in that takes the first
 * point it is shown never hears a click, one that asks for the events'
 * interface by its identifier does. Each point takes only sinks that answer
 * its interface, as a source asks them to. */
#include <windows.h>

#include "ide_object.h"

IdeObject *eventSourceNew(IdeObject *control, const char *label);
IdeObject *eventSourceControl(const IdeObject *source);
/* Sinks advised and not unadvised: on the events' point, and on the other one. */
int eventSourceSinks(const IdeObject *source);
int eventSourceOtherSinks(const IdeObject *source);
/* Raises Click on every sink of the events' point as the IDE does: the
 * control, then `handled` and `CancelDefault` by reference, both False.
 * Fails the run for a sink that fails or changes either flag. */
void eventSourceClick(IdeObject *source);

#endif
