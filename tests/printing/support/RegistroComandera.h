#pragma once
#include <QByteArray>
#include <QString>

// One 910-byte record of Comanderas.cfg, fields blank-padded as the suite writes them. `banderas`: name,
// address, voucher, customer, footer, extended detail ("S" or "N" each).
inline QByteArray registroComandera(const QString& clave, const QString& impresora, const QString& puerto, const QString& banderas,
                                    const QString& nombre = QString(), const QString& direccion = QString(),
                                    const QString& pie = QString()) {
  QByteArray r(910, ' ');
  auto pon = [&](int desde, const QString& v) { r.replace(desde, v.size(), v.toLatin1()); };
  pon(0, clave);
  pon(254, impresora);
  pon(404, puerto);
  pon(411, banderas.mid(0, 1));
  pon(412, nombre);
  pon(562, banderas.mid(1, 1));
  pon(563, direccion);
  pon(713, banderas.mid(2, 1));
  pon(714, banderas.mid(3, 1));
  pon(715, banderas.mid(4, 1));
  pon(716, pie);
  pon(907, banderas.mid(5, 1));
  return r;
}
