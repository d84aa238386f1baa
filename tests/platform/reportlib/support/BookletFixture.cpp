/*
 * Builds the booklet test database. The BaseDatos base creates the company database; the
 * constructor then opens it through an adodb connection and inserts five accounts and eight
 * booklets. ok() is true only when every insert succeeded; otherwise error() holds the exception
 * text. The connection stays open for the tests until close() or the destructor closes it, after
 * which the file can be removed. bookletNumbers pulls the 9000x booklet numbers out of extracted
 * report text.
 */
#include "platform/reportlib/support/BookletFixture.h"

#include <QRegularExpression>

#include "platform/adodb/Connection.h"

// m_error starts from the base's error, so a base that failed to build still reports why.
BookletFixture::BookletFixture() : BaseDatos(OpcionesBase{.carpetaPrograma = false}), m_error(BaseDatos::error()) {
  // With an invalid base no connection is made and m_ok stays false.
  if (!valida()) return;
  m_connection = std::make_unique<adodb::Connection>();
  try {
    // The connection string points SQLite at the file the base created.
    m_connection->Open(QStringLiteral("Provider=SQLITE;Server=SQLITE;Database=%1;").arg(archivo()));
    // Quotes inside values are doubled. Load dates sit on month edges: 2024-03-31 18:45,
    // 2024-04-01 00:00 and the leap day 2024-02-29 23:59:59.
    const char* script[] = {
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('050', 'Almacén Don Pepe')",
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('100', 'Ferretería Rosario SRL')",
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('200', 'Club Atlético Funes')",
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('O''Brien', 'O''Brien, Patricio')",
        "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('C001', 'Gómez, Ana')",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90001, '050', '2024-03-01 09:00:00', 1, 25, 37500, NULL, 0, 0)",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90002, '100', '2024-03-05 11:30:00', 26, 50, 37500, '000100001234A', 0, 0)",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90003, '100', '2024-03-10 12:00:00', 51, 75, 37500, NULL, 1, 0)",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90004, '200', '2024-03-15 16:00:00', 76, 125, 75000, '000100001235B', 1, 0)",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados, "
        "FechaRecepcion) "
        "VALUES (90005, '200', '2024-03-20 10:15:00', 126, 150, 37500, '000100001236A', 0, 12, '2024-04-02 09:00:00')",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90006, 'O''Brien', '2024-03-31 18:45:00', 151, 175, 37500, NULL, 0, 0)",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90007, 'O''Brien', '2024-04-01 00:00:00', 176, 200, 37500, '000100001237B', 0, 0)",
        "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Anulado, Recepcionados) "
        "VALUES (90008, 'C001', '2024-02-29 23:59:59', 201, 225, 37500, NULL, 0, 0)",
    };
    // An exception from any statement skips the rest and leaves m_ok false.
    for (const char* sql : script) m_connection->Execute(QString::fromUtf8(sql));
    m_ok = true;
  } catch (const std::exception& e) {
    m_error = QString::fromUtf8(e.what());
  }
}

BookletFixture::~BookletFixture() { close(); }

void BookletFixture::close() {
  // Close is called only when State() is 1, so a second close(), such as the destructor's after an
  // explicit close, does nothing.
  if (m_connection && m_connection->State() == 1) m_connection->Close();
}

QSet<int> BookletFixture::bookletNumbers(const QString& text) {
  QSet<int> out;
  // The \b on both sides keeps 900011 or 9910001 from matching. Only 90000 to 90009 count, and the
  // set drops repeats.
  static const QRegularExpression re(QStringLiteral("\\b9000\\d\\b"));
  for (auto it = re.globalMatch(text); it.hasNext();) out.insert(it.next().captured().toInt());
  return out;
}
