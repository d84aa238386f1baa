#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include "platform/adodb/AdoConstants.h"
#include "platform/runtime/Value.h"

// One row for a print scratch table (AUX_MV_CPTE, AUX_MV_CPTEQR), column by column in the order given, written
// by one INSERT whose values are all bound parameters: any text (apostrophes, long RTF, user names) is stored
// exactly as given. Images go in as binary literals made of hex digits only. The sales-document and receipt
// builders fill one per printed line.
class FilaAux {
 public:
  explicit FilaAux(QString tabla = QStringLiteral("AUX_MV_CPTE")) : m_tabla(std::move(tabla)) {}

  // Sets a column; a column already set takes the new value in its place.
  FilaAux& pon(const QString& columna, const rt::Value& valor);
  // An image column; no bytes store NULL.
  FilaAux& ponImagen(const QString& columna, const QByteArray& bytes);

  // The value set for a column (Empty when not set).
  rt::Value valor(const QString& columna) const;
  QStringList columnas() const;

  // The statement and its parameters for a connection of `dialect`.
  QString sentencia(adodb::Dialect dialect) const;
  QVector<rt::Value> parametros() const;

 private:
  struct Celda {
    QString columna;
    rt::Value valor;
    bool imagen = false;
    QByteArray bytes;
  };
  Celda& celda(const QString& columna);
  QString m_tabla;
  QList<Celda> m_celdas;
};
