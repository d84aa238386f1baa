#pragma once
#include <QtTest>

#include "platform/adodb/Connection.h"
#include "platform/adodb/support/AdodbFixture.h"

// Connection::Execute with bound values on an open connection to the fixture's database; the same
// checks hold for every backend.
inline void checkParameterisedQuery(adodb::Connection& cn) {
  using namespace adodb;
  // A value that looks like SQL stays a value; the column's collation still applies to a bound text.
  Recordset rs = cn.Execute(QStringLiteral("SELECT nombre FROM ta_usuarios WHERE nombre = ? OR nombre = ? OR Alta < ? ORDER BY nombre"),
                            {rt::Value(QStringLiteral("x' OR '1'='1")), rt::Value(QStringLiteral("ANA  ")),
                             rt::Value(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))});
  QCOMPARE(rs.State(), int(adStateOpen));
  QCOMPARE(rs.RecordCount(), qint64(2));
  QCOMPARE(rs(QStringLiteral("nombre")).Value(), rt::Value(QStringLiteral("ana")));
  rs.MoveNext();
  QCOMPARE(rs(QStringLiteral("nombre")).Value(), rt::Value(QStringLiteral("Bruno")));

  qint64 n = -5;
  Recordset none = cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre, Tipo) VALUES (?, ?, ?)"),
                              {rt::Value(QStringLiteral("9")), rt::Value(QStringLiteral("O'Brien; --")), rt::Value::null()}, &n);
  QCOMPARE(n, qint64(1));
  QCOMPARE(none.State(), int(adStateClosed));
  Recordset back = cn.Execute(QStringLiteral("SELECT Nombre, Tipo FROM MA_CUENTAS WHERE Codigo = ?"), {rt::Value(9)});
  QCOMPARE(back.RecordCount(), qint64(1));
  QCOMPARE(back(QStringLiteral("Nombre")).Value(), rt::Value(QStringLiteral("O'Brien; --")));
  QVERIFY(back(QStringLiteral("Tipo")).Value().isNull());

  EXPECT_VB_ERROR(cn.Execute(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, Nombre) VALUES (?, ?)"),
                             {rt::Value(QStringLiteral("9 ")), rt::Value(QStringLiteral("otra"))}),
                  DB_E_INTEGRITYVIOLATION);
  QCOMPARE(cn.errors()[0].NativeError, qint32(2627));
}
