#pragma once
#include <QString>
#include <QtGlobal>

#include "startup/ParametrosLanzamiento.h"

// What QCOMPARE prints for launch parameters that differ: every field by name, so the one that differs
// stands out.
inline char* toString(const ParametrosLanzamiento& p) {
  const adodb::ConnectionData& c = p.conexion;
  const QString texto =
      QStringLiteral(
          "{server \"%1\", database \"%2\", user \"%3\", password \"%4\", provider \"%5\", extended \"%6\", "
          "parametroAdicional \"%7\", menu \"%8\", usuarioLogeado \"%9\", caja \"%10\"}")
          .arg(c.server, c.database, c.user, c.password, c.provider, c.extended, p.parametroAdicional, p.menu, p.usuarioLogeado, p.caja);
  return qstrdup(texto.toUtf8().constData());
}
