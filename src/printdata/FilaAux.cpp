/*
 * Collects a row's columns in the order they were first set and renders them as one INSERT.
 * Ordinary values become "?" markers bound through parametros(), while images become hex literals
 * in the statement itself, so sentencia and parametros must be taken from the same row.
 */
#include "printdata/FilaAux.h"

// Column names match case-insensitively, so setting "SECCION" after "Seccion" replaces the value
// in its original place.
FilaAux::Celda& FilaAux::celda(const QString& columna) {
  for (Celda& c : m_celdas)
    if (c.columna.compare(columna, Qt::CaseInsensitive) == 0) return c;
  m_celdas.append(Celda{columna, rt::Value(), false, {}});
  return m_celdas.last();
}

FilaAux& FilaAux::pon(const QString& columna, const rt::Value& valor) {
  Celda& c = celda(columna);
  c.valor = valor;
  c.imagen = false;
  c.bytes.clear();
  return *this;
}

FilaAux& FilaAux::ponImagen(const QString& columna, const QByteArray& bytes) {
  Celda& c = celda(columna);
  c.imagen = !bytes.isEmpty();
  c.bytes = bytes;
  // With no bytes the cell is a bound Null parameter; with bytes it leaves the parameters and goes
  // in as a literal.
  c.valor = bytes.isEmpty() ? rt::Value::null() : rt::Value();
  return *this;
}

rt::Value FilaAux::valor(const QString& columna) const {
  for (const Celda& c : m_celdas)
    if (c.columna.compare(columna, Qt::CaseInsensitive) == 0) return c.valor;
  return {};
}

QStringList FilaAux::columnas() const {
  QStringList l;
  for (const Celda& c : m_celdas) l << c.columna;
  return l;
}

QString FilaAux::sentencia(adodb::Dialect dialect) const {
  QStringList valores;
  for (const Celda& c : m_celdas) {
    if (!c.imagen) {
      valores << QStringLiteral("?");
      continue;
    }
    // Hex digits only: nothing in the bytes can reach the statement's syntax.
    const QString hex = QString::fromLatin1(c.bytes.toHex());
    // Example: bytes 0xAB 0x01 give X'ab01' on SQLite, HEXTORAW('ab01') on Oracle, and 0xab01
    // otherwise.
    if (dialect == adodb::Dialect::Sqlite) valores << QStringLiteral("X'") + hex + QLatin1Char('\'');
    else if (dialect == adodb::Dialect::Oracle) valores << QStringLiteral("HEXTORAW('") + hex + QStringLiteral("')");
    else valores << QStringLiteral("0x") + hex;
  }
  return QStringLiteral("INSERT INTO ") + m_tabla + QStringLiteral(" (") + columnas().join(QLatin1Char(',')) +
         QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

QVector<rt::Value> FilaAux::parametros() const {
  QVector<rt::Value> p;
  // Image cells are skipped, so the count equals the number of "?" markers in sentencia.
  for (const Celda& c : m_celdas)
    if (!c.imagen) p << c.valor;
  return p;
}
