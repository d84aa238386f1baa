/*
 * Returns fixed Format masks; nothing here reads the region or the configuration.
 */
#include "data/FormatosFecha.h"

QString FormatoFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FormatoFecha() { return QStringLiteral("dd/mm/yy"); }
QString FormatoHora() { return QStringLiteral("hh:mm"); }
