/*
 * Defines the shared recipient list with its empty element 0 in place from the start.
 */
#include "messaging/Destinatarios.h"

QStringList gDestinatarios{QString()};
