#pragma once
#include <QString>

#include "data/DB_Dll.h"
#include "platform/adodb/Recordset.h"

// The rows of a table of the open company database.
inline qint64 cuenta(const QString& tabla) {
  adodb::Recordset rs;
  rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabla, gDB().gCnn);
  return rs.Fields(0).Value().toInt();
}
