#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "startup/support/BaseArranque.h"

// An image row of AUX_MV_CPTEQR.
struct FilaQR {
  QString usuario, tc, id, logo;
  QByteArray qr, imgAfip, logoEmpresa;
  bool qrNulo = true;
};

// Every row holds the expected row's columns (upper-case names, Null as "<null>"); the counts must match.
void comparaFilas(const QList<QMap<QString, QString>>& filas, const QList<QMap<QString, QString>>& esperadas);

// The data object of a QR image, read back by zbarimg; empty when it holds no tax QR.
QJsonObject decodificaQR(const QByteArray& png);

// A program folder holding a copy of the demo company database "empresa.db", connected through gDB, with
// the company's decimals loaded.
class BaseDemoImpresion : public BaseArranque {
 public:
  // `suite`: the demo company on the company database as the suite gives it, with its statistics database.
  explicit BaseDemoImpresion(bool suite = false);
  // The program's state as on construction (the shared connections reset and gDB reopened, a fresh program
  // context with the company's decimals) over the same copy: for a copy that the rows of a table share.
  void retoma();

  // The AUX_MV_CPTE rows of a key in print order, each as column name -> text (Null as "<null>").
  QList<QMap<QString, QString>> filas(const QString& usuario) const;
  // Every AUX_MV_CPTEQR row, in the order written.
  QList<FilaQR> filasQR() const;
  void importesComoTexto(const QString& vista) const { BaseDatos::importesComoTexto(empresa(), vista); }
  // Runs a statement on the database file, outside the code under test.
  void ejecuta(const QString& sentencia) const { BaseArranque::ejecuta(empresa(), sentencia); }
};
