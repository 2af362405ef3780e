/*
 * Defines the shared producer platform, starting as PRODUCER_UNKNOWN.
 */
#include "reader/ReaderRecords.h"

ProducerPlatform gProducerPlatform = PRODUCER_UNKNOWN;
