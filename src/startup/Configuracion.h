#pragma once
#include <QString>

#include "platform/runtime/Value.h"

// The settings store: rows of key and value in the configuration table, on the main connection (Cfg,
// GrabaDfg) and on the statistics connection (CfgQV, GrabaCfgQV).
//
// Cfg / CfgQV: the row's VALOR as text ("" for Null) with its VALORAUX in `ValorAux`; a missing key reads
// as " " (one blank) with `ValorAux` emptied; Cfg with the main connection closed reads "" and leaves
// `ValorAux` alone; key "THEME" reads "1" when its value is blank. A failure goes to the central error
// dialog: Ignore goes on with the next step, any other answer gives "".
QString Cfg(const QString& Clave, QString& ValorAux);
QString Cfg(const QString& Clave);
QString CfgQV(const QString& Clave, QString& ValorAux);
QString CfgQV(const QString& Clave);
// Checks once that the configuration table can be read, before the first setting is: a table that cannot
// (missing, no right to it) is told in one box naming it, and Cfg then reads "" for the rest of the run
// instead of asking about every key. Nothing is checked without a main connection or once the table was
// found unreadable.
void CompruebaTablaConfiguracion();
// Whether the setting is "SI" (letter case ignored, outer blanks ignored).
bool CfgSi(const QString& clave);

// Upsert of one row: CLAVE trimmed and upper case (also for the look-up, so no second row is made),
// GRUPO, VALOR (trimmed when `RecortaValor`), POLITICANEGOCIO, and VALORAUX only when `ValorAux` is not
// empty. Failures are skipped silently; the result says whether the row was stored.
bool GrabaDfg(const QString& Clave, const rt::Value& Valor, const QString& ValorAux = QString(), bool PoliticaNegocio = false,
              const QString& Grupo = QString(), bool RecortaValor = true);
bool GrabaCfgQV(const QString& Clave, const rt::Value& Valor, const QString& ValorAux = QString(), bool PoliticaNegocio = false,
                const QString& Grupo = QString(), bool RecortaValor = true);
