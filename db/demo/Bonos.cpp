/*
 * Fills MV_BONOS with demo booklets through one prepared INSERT that is re-bound and reset for
 * each row. cuentasClientes supplies the accounts, and a generator with a fixed seed picks the
 * accounts, times, sizes, amounts and states, so every run with the same inputs writes the same
 * rows.
 */
#include "Bonos.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include <sqlite3.h>

namespace {

QStringList cuentasClientes(sqlite3* db) {
  QStringList cuentas;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT Codigo FROM MA_CUENTAS WHERE Codigo LIKE 'C%' ORDER BY Codigo", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) cuentas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  // Without customer accounts, the codes C00001 to C00200 are made up.
  if (cuentas.isEmpty())
    for (int i = 1; i <= 200; ++i) cuentas << QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
  return cuentas;
}

void bindText(sqlite3_stmt* st, int i, const QString& s) {
  // A null QString binds SQL NULL, which is how columns with no value reach the table.
  if (s.isNull()) {
    sqlite3_bind_null(st, i);
    return;
  }
  const QByteArray u = s.toUtf8();
  sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool CargaBonosDemo(sqlite3* db, int cantidad) {
  QRandomGenerator r(20240601);
  const QStringList cuentas = cuentasClientes(db);
  // A few regular customers hold most booklets, as in real use.
  const int habituales = qMax(1, int(cuentas.size()) / 5);

  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO MV_BONOS (IdBono, Cuenta, FechaCarga, BonoDesde, BonoHasta, Importe, TC, "
                         "IdComprobante, Anulado, Recepcionados, FechaRecepcion, Usuario) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                         -1, &st, nullptr) != SQLITE_OK)
    return false;

  const QDateTime inicio(QDate(2023, 1, 2), QTime(8, 0));
  // Load dates spread over 730 days: with 3000 booklets each one comes 0.2433 days after the
  // previous, and booklet i lands at the start of its day plus 8 hours and up to 10 more.
  const double diasPorBono = 730.0 / qMax(1, cantidad);
  const char* usuarios[] = {"ADMIN", "MGOMEZ", "LFERRARI", "CAJA1"};
  int proximoBono = 1;
  int proximaFactura = 1200;
  bool ok = true;
  for (int i = 0; i < cantidad && ok; ++i) {
    const int idBono = 1001 + i;
    const QString cuenta = r.bounded(100) < 70 ? cuentas[r.bounded(habituales)] : cuentas[r.bounded(int(cuentas.size()))];
    const QDateTime carga = inicio.addSecs(qint64(i * diasPorBono * 86400)).date().startOfDay().addSecs(8 * 3600 + r.bounded(10 * 3600));
    const int bonos = r.bounded(100) < 60 ? 25 : 50;
    // Booklet numbers run on without gaps: a first booklet of 25 covers 1 to 25, and the next
    // starts at 26.
    const int desde = proximoBono;
    proximoBono += bonos;
    // For example, 25 vouchers at 1500 make 37500.
    const double importe = bonos * (r.bounded(100) < 50 ? 1500.0 : 2250.0);

    // States: 7% cancelled, 18% pending, 20% received (invoiced, vouchers partly back), 51% invoiced,
    // 4% cancelled after being invoiced.
    const int estado = r.bounded(100);
    QString idComprobante;
    int anulado = 0, recepcionados = 0;
    QString fechaRecepcion;
    if (estado >= 25) {
      // States 25 and above get an invoice: "0001", then the next invoice number as eight digits
      // starting at 1200, then A with one chance in three and B otherwise, for example
      // 000100001200B.
      idComprobante = QStringLiteral("0001%1%2").arg(proximaFactura++, 8, 10, QLatin1Char('0')).arg(r.bounded(3) == 0 ? 'A' : 'B');
    }
    // Only received booklets, states 25 to 44, get between 1 and all of their vouchers back, 10 to
    // 69 days after loading.
    if (estado >= 25 && estado < 45) {
      recepcionados = 1 + r.bounded(bonos);
      fechaRecepcion = carga.addDays(10 + r.bounded(60)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (estado < 7) anulado = 1;         // cancelled before invoicing
    else if (estado >= 96) anulado = 1;  // cancelled after invoicing
    if (anulado && estado < 7) idComprobante = QString();

    sqlite3_bind_int(st, 1, idBono);
    bindText(st, 2, cuenta);
    bindText(st, 3, carga.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    sqlite3_bind_int(st, 4, desde);
    sqlite3_bind_int(st, 5, desde + bonos - 1);
    sqlite3_bind_double(st, 6, importe);
    // TC is FC exactly when the booklet has an invoice, and NULL otherwise.
    bindText(st, 7, idComprobante.isNull() ? QString() : QStringLiteral("FC"));
    bindText(st, 8, idComprobante);
    sqlite3_bind_int(st, 9, anulado);
    sqlite3_bind_int(st, 10, recepcionados);
    bindText(st, 11, fechaRecepcion);
    bindText(st, 12, QString::fromLatin1(usuarios[r.bounded(4)]));
    // The loop stops at the first failed insert; reset lets the next row reuse the statement.
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  return ok;
}
