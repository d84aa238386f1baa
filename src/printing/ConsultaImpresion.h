#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/adodb/Recordset.h"
#include "platform/runtime/Value.h"

// The reads of printing on the main connection, every value bound. Failures raise rt::VbError.
adodb::Recordset consultaImpresion(const QString& sql, const QVector<rt::Value>& parametros = {});
// The field as text ("" for Null, a missing field or no row); a corrupt amount raises error 6 (campos::Texto).
QString textoCampo(adodb::Recordset& rs, const QString& campo);
// A date written in the regional form or as ISO text (time ignored); nullopt when it is neither.
std::optional<QDate> fechaDe(const QString& texto);
