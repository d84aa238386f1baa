#pragma once
#include <QString>
#include <QStringList>

// What the copy runs of a voucher need, as the voucher print prepared it.
struct CopiasComprobante {
  QString tc, idComprobante, idComplemento;
  QString claveCaller;     // the report key as the caller passed it
  QString archivoReporte;  // the main file of the choice
  QStringList archivos{QString(), QString(), QString(), QString()};
  QStringList orden{QString()};
  QString seleccion;
  QStringList direcciones;  // Direccion, Localidad, CodigoPostal, Telefono formulas of the "T3"/"LQ" runs
  QString impresora;        // "name|port"
  QString nombreEmpresa;    // the company data of the voucher's business unit
  int cantCopias = 1;
  bool electronico = false;
};

// A run failed and the operator chose to leave the print.
struct AbandonaImpresion {};

// Sets the runner's printer name, device and port from a printer text.
void AplicaImpresora(const QString& impresora);
// Every copy from its own file (copy k from file k, the fourth file beyond), labelled on screen and paper.
void ImprimeCopias(const CopiasComprobante& c);
// One run of the caller's file, without copy labels.
void ImprimeFormulario(const CopiasComprobante& c, const QString& formulario);
// The extra prints of an order note per article group and business unit, each on its own printer.
void ImprimeRubros(const CopiasComprobante& c, const QString& archivo, const QString& rotulo);
// The selection of one article-group print, the voucher's item rows of those articles:
// "(selection) AND ({AUX_MV_CPTE.TIPO} = 'IN' AND (cond1 OR cond2 ...))".
QString SeleccionRubros(const QString& seleccion, const QStringList& condiciones);
// The file of the n-th article-group print of a note printed to `archivoNota`: "-rubro<n>" before its
// extension.
QString ArchivoDeRubro(const QString& archivoNota, int grupo);
