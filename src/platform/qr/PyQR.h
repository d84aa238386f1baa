#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include "platform/runtime/Value.h"

// The tax authority's electronic-invoice QR code: its data object as JSON, base64-encoded into the
// authority's address, drawn with libqrencode and written as PNG.
//
// The thirteen values, in the format's order: ver, fecha ("yyyy-MM-dd"), cuit, ptoVta, tipoCmp, nroCmp,
// importe, moneda, ctz, tipoDocRec, nroDocRec, tipoCodAut, codAut. `importe` and `ctz` may be numbers, or
// digit texts with two (importe) and six (ctz) implied decimals as FormateaNumeroAS400 writes them. Digit
// texts of the identity fields (cuit, nroDocRec, codAut) become JSON numbers; other texts stay strings.
class PyQR {
 public:
  // A new file in the user's private temporary folder for the image; "" when none can be made.
  QString crearArchivo();
  // Writes the image of the values into the file crearArchivo named. Returns the encoded address, "" on
  // failure (fewer than thirteen values, no file, an encoder or write error); the caller owns the file.
  QString GenerarImagen(const QVector<rt::Value>& valores);

  static QByteArray json(const QVector<rt::Value>& valores);
  static QString direccion(const QVector<rt::Value>& valores);
  // The QR symbol of a text, `escala` pixels per module, with the standard quiet zone; null on failure.
  static QImage imagen(const QString& texto, int escala = 4);

 private:
  QString m_archivo;
};
