#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include "printing/EjecutorReporte.h"

// A report runner that records every call as one line of text and finds the reports it was told exist
// (by base name, without regard to case, as the real runner does). Installed for its lifetime.
class EjecutorGrabador : public EjecutorReporte {
 public:
  EjecutorGrabador() { setEjecutorReporte(this); }
  ~EjecutorGrabador() override { setEjecutorReporte(nullptr); }

  QSet<QString> existentes;  // base names, upper case
  QStringList llamadas;
  struct Corrida {
    QString reporte, seleccion;
    QStringList orden, ranuras, subreportes;
    QString impresora, puerto;
    int destino = 0;
  };
  QList<Corrida> corridas;
  QStringList formulas;

  int Destino() const override { return m_destino; }
  void setDestino(int d) override {
    m_destino = d;
    llamadas << QStringLiteral("Destino=%1").arg(d);
  }
  void setImpresora(const QString& n, const QString& d, const QString& p) override {
    m_impresora = n;
    m_puerto = p;
    llamadas << QStringLiteral("Impresora=%1|%2|%3").arg(n, d, p);
  }
  void Formulas(const QStringList& f, int) override {
    formulas = f;
    llamadas << QStringLiteral("Formulas");
  }
  void setIndicador(bool on) override { llamadas << QStringLiteral("Indicador=%1").arg(on); }
  void EjecutaReporte(const QString& r, const QStringList& o, const QString& s, const QString&, const QStringList& f,
                      const QStringList& sub) override {
    corridas << Corrida{r, s, o, f, sub, m_impresora, m_puerto, m_destino};
    llamadas << QStringLiteral("Ejecuta=") + r;
  }
  void Espera(int s) override { llamadas << QStringLiteral("Espera=%1").arg(s); }
  bool ExisteReporte(const QString& r) const override {
    QString base = r.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (base.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive)) base.chop(4);
    return !base.isEmpty() && existentes.contains(base.toUpper());
  }
  void existe(const QStringList& nombres) {
    for (const QString& n : nombres) existentes.insert(n.toUpper());
  }

 private:
  int m_destino = 0;
  QString m_impresora, m_puerto;
};
