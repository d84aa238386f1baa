/*
 * Builds INSERT and UPDATE text from a list of column/value pairs. AgregaCampoValor adds each
 * pair, with its value already made into an SQL literal. ArmaSentenciaSQL turns the list into one
 * statement appended to the caller's lines, and ArmaListaValores appends only the "(cols) VALUES
 * (vals)" part. A list reset by ArmaSentenciaSQL holds one empty pair: a later call with Nuevo
 * replaces it, and a call without Nuevo keeps it ahead of the new pair.
 */
#include "data/LotesSQL.h"

#include "data/SqlLiterals.h"
#include "platform/runtime/ErrorRecord.h"

namespace {

QString columnas(const QList<CampoValor>& campos) {
  QStringList l;
  for (const CampoValor& c : campos) l << c.Campo;
  return l.join(QLatin1Char(','));
}

QString valores(const QList<CampoValor>& campos) {
  QStringList l;
  for (const CampoValor& c : campos) l << c.Valor;
  return l.join(QLatin1Char(','));
}

QString listaValores(const QList<CampoValor>& campos) {
  return QLatin1Char('(') + columnas(campos) + QStringLiteral(")") + QStringLiteral(" VALUES (") + valores(campos) + QLatin1Char(')');
}

}  // namespace

void AgregaCampoValor(QList<CampoValor>& Campos, const QString& Campo, const QString& Valor, const QString& Tipo, bool Nuevo) {
  // Nuevo restarts the list with a single pair, which is then filled. Without Nuevo an empty list
  // raises a subscript error instead of appending.
  if (Nuevo) Campos = {CampoValor{}};
  else if (Campos.isEmpty()) rt::raise(rt::errSubscript);
  else Campos.append(CampoValor{});
  CampoValor& ultimo = Campos.last();
  ultimo.Campo = Campo;
  const QString sinApostrofes = QString(Valor).remove(QLatin1Char('\''));
  // A value that reads NULL once apostrophes are removed (e.g. 'null') becomes the bare keyword
  // Null, whatever Tipo is.
  if (sinApostrofes.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0) {
    ultimo.Valor = QStringLiteral("Null");
    return;
  }
  // A quoted text keeps its apostrophes (the literal doubles them); a bare value loses them, so that it
  // can never open a literal of its own.
  const bool citado = Tipo == QLatin1String("'");
  ultimo.Valor = sql::SQLValue(rt::Value(citado ? Valor : sinApostrofes), Tipo);
}

void ArmaSentenciaSQL(QList<CampoValor>& Campos, QStringList& Lineas, const QString& Tabla, bool EsUpdate, QString& Condicion,
                      bool ConservarCampos) {
  QString sentencia;
  if (EsUpdate) {
    QStringList pares;
    for (const CampoValor& c : Campos) pares << c.Campo + QStringLiteral(" = ") + c.Valor;
    // Condicion is changed in the caller as well: "Id = 3" becomes " WHERE Id = 3".
    if (!Condicion.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive)) Condicion = QStringLiteral(" WHERE ") + Condicion;
    sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + pares.join(QLatin1Char(',')) + QLatin1Char(' ') + Condicion;
  } else {
    sentencia = QStringLiteral("INSERT INTO ") + Tabla + QLatin1Char(' ') + listaValores(Campos);
  }
  // Each statement is followed by an empty line in Lineas.
  Lineas << sentencia << QString();
  if (!ConservarCampos) Campos = {CampoValor{}};
}

void ArmaListaValores(QString& Texto, QList<CampoValor>& Campos, bool LimpiarCampos) {
  Texto += listaValores(Campos);
  if (LimpiarCampos) Campos.clear();
}
