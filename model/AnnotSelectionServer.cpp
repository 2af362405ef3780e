/*
 * Defines the one global server; both its fields stay null until it is installed.
 */
#include "model/AnnotSelectionServer.h"

AnnotSelectionServer gAnnotSelectionServer;
