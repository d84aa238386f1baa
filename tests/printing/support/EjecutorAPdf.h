#pragma once
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/reportlib/Reporte.h"
#include "printing/EjecutorReporte.h"

// The program-wide runner, each run written to a PDF of its own (copia1.pdf, copia2.pdf, ...) whatever the
// destination the print chose, so that every copy of a print can be read back. Installed for its lifetime.
class EjecutorAPdf : public EjecutorReporte {
 public:
  explicit EjecutorAPdf(const QString& carpeta) : m_carpeta(carpeta) { setEjecutorReporte(this); }
  ~EjecutorAPdf() override { setEjecutorReporte(nullptr); }
  QStringList archivos;  // one PDF a run
  QStringList reportes;  // the definition each run printed (base name)
  int Destino() const override { return m_destino; }
  void setDestino(int d) override { m_destino = d; }
  void setImpresora(const QString& n, const QString& d, const QString& p) override {
    r().setImpresoraNombre(n);
    r().setImpresoraDispositivo(d);
    r().setImpresoraPuerto(p);
  }
  void Formulas(const QStringList& f, int n) override { r().Formulas(f, n); }
  void setIndicador(bool on) override { r().setIndicador(on); }
  void EjecutaReporte(const QString& rep, const QStringList& o, const QString& s, const QString& l, const QStringList& f,
                      const QStringList& sub) override {
    archivos << m_carpeta + QStringLiteral("/copia%1.pdf").arg(archivos.size() + 1);
    reportes << QFileInfo(QString(rep).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    r().setDestino(reportlib::Reporte::DestinoArchivo);
    r().Propiedad(QStringLiteral("PrintFileName"), rt::Value(archivos.last()));
    r().Propiedad(QStringLiteral("PrintFileType"), rt::Value(31));
    r().EjecutaReporte(rep, o, s, l, f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), sub.value(0), sub.value(1), sub.value(2));
  }
  void Espera(int s) override { r().Espera(s); }
  bool ExisteReporte(const QString& rep) const override { return r().ExisteReporte(rep); }

 private:
  static reportlib::Reporte& r() { return reportlib::gReporte(); }
  QString m_carpeta;
  int m_destino = reportlib::Reporte::DestinoArchivo;
};

// With ZEN_PRINT_REVIEW naming a folder, the PDFs of a print are copied there (prefixed) to be looked at.
inline void guardaParaRevision(const QString& prefijo, const QStringList& pdfs) {
  const QString destino = qEnvironmentVariable("ZEN_PRINT_REVIEW");
  if (destino.isEmpty()) return;
  for (const QString& f : pdfs) QFile::copy(f, destino + QLatin1Char('/') + prefijo + QFileInfo(f).fileName());
}
