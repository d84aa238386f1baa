#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The report choice: report key, station text, per-copy files (4, filled), voucher id; the main file.
using EligeReporte =
    std::function<QString(const QString& clave, const QString& estacion, QStringList& archivos, const QString& idComprobante)>;

// What one voucher family decides before its print: the report file, the per-copy files, the first sort field
// and the selection formula. The caller fills the inputs; EligePorFamilia changes the in/out ones.
struct EleccionFamilia {
  // in
  QString tc, idComprobante, idComplemento, claveReporte, destinoDefault;
  bool esStock = false, sinFiltroComprobante = false;
  QString estacion;     // the upper-case station key of the running program
  QString claveEquipo;  // computer|user as the system gives them
  int destinoImpresora = 1, destinoPantalla = 0;
  // in and out
  QString archivoReporte;  // starts as the report key
  QStringList archivos{QString(), QString(), QString(), QString()};
  QStringList orden{QString()};
  QString seleccion;
  int destino = -1;
  int destinoRunner = -1;  // set when the family fixes the runner's destination (-1: untouched)
};

void EligePorFamilia(EleccionFamilia& e, const EligeReporte& eligeReporte);

// Selection + " AND " (unless the selection is blank) + condition, the condition exactly as given.
void AgregaCondicion(QString& seleccion, const QString& condicion);
