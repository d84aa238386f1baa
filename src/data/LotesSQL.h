#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Statement batches run as one transaction, the error table AUX_ERR, and the builders that turn a list of
// field/value pairs into INSERT and UPDATE statements.

// One column and its value, already written as an SQL literal (or the text Null).
struct CampoValor {
  QString Campo;
  QString Valor;
};

// Runs the non-blank `Lineas` as one transaction on gDB. On failure: rolled back, one AUX_ERR row written,
// the operator told (unless `MuestraMensaje` is off or the error is a tolerated 2627 / 547), and
// HayError / ErrorNativo / TextoError set. Nothing to run: only HayError changes (to false).
void GActualizarDatoScript(const QStringList& Lineas, bool& HayError, qint32& ErrorNativo, bool Tolera2627, bool Tolera547,
                           QString& SentenciaEjecutada, QString& TextoError, bool MuestraMensaje);

// Adds one row to AUX_ERR; every failure is skipped silently. An empty `Proceso` becomes the program name.
void GrabaErrorSQL(const QString& Sentencia, QString& Proceso, qint32 NroError, const QString& Descripcion);

// Adds a pair to the field list `Campos` of the statement being built (`Nuevo` starts a new list). "NULL" in any case, also between
// apostrophes, becomes Null; any other value becomes the literal SQLValue makes with `Tipo` (a quoted text keeps its apostrophes, doubled;
// other kinds lose them). Without `Nuevo` on a list that does not exist (never started, or emptied by ArmaListaValores), raises run-time
// error 9.
void AgregaCampoValor(QList<CampoValor>& Campos, const QString& Campo, const QString& Valor, const QString& Tipo, bool Nuevo);

// Appends the INSERT (or UPDATE ... SET ... WHERE `Condicion`) of the pairs to `Lineas`, then one empty
// entry. Unless `ConservarCampos`, the pairs are reset to one empty pair.
void ArmaSentenciaSQL(QList<CampoValor>& Campos, QStringList& Lineas, const QString& Tabla, bool EsUpdate, QString& Condicion,
                      bool ConservarCampos);

// Appends "(columns) VALUES (values)" to `Texto`; `LimpiarCampos` then empties the list entirely.
void ArmaListaValores(QString& Texto, QList<CampoValor>& Campos, bool LimpiarCampos);
