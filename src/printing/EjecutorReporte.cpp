/*
 * Routes voucher printing's report calls to a runner. By default a forwarding adapter sends them
 * to the program-wide report runner. A runner installed with setEjecutorReporte takes its place.
 */
#include "printing/EjecutorReporte.h"

#include "platform/reportlib/Reporte.h"

namespace {

class EjecutorReal : public EjecutorReporte {
 public:
  int Destino() const override { return reportlib::gReporte().Destino(); }
  void setDestino(int destino) override { reportlib::gReporte().setDestino(destino); }
  void setImpresora(const QString& nombre, const QString& dispositivo, const QString& puerto) override {
    auto& r = reportlib::gReporte();
    r.setImpresoraNombre(nombre);
    r.setImpresoraDispositivo(dispositivo);
    r.setImpresoraPuerto(puerto);
  }
  void Formulas(const QStringList& formulas, int cantidad) override { reportlib::gReporte().Formulas(formulas, cantidad); }
  void setIndicador(bool on) override { reportlib::gReporte().setIndicador(on); }
  void EjecutaReporte(const QString& reporte, const QStringList& orden, const QString& seleccion, const QString& logon,
                      const QStringList& ranuras, const QStringList& sub) override {
    // Missing slots are passed as empty strings. Only the first five slots and the first three
    // subreports reach the runner; any more are dropped.
    const auto s = [&](int i) { return i < ranuras.size() ? ranuras[i] : QString(); };
    const auto r = [&](int i) { return i < sub.size() ? sub[i] : QString(); };
    reportlib::gReporte().EjecutaReporte(reporte, orden, seleccion, logon, s(0), s(1), s(2), s(3), s(4), r(0), r(1), r(2));
  }
  void Espera(int segundos) override { reportlib::gReporte().Espera(segundos); }
  bool ExisteReporte(const QString& reporte) const override { return reportlib::gReporte().ExisteReporte(reporte); }
  QString ArchivoSalida() const override { return reportlib::gReporte().PrintFileName(); }
  void setArchivoSalida(const QString& archivo) override {
    reportlib::gReporte().Propiedad(QStringLiteral("PrintFileName"), rt::Value(archivo));
  }
};

// The installed runner is not owned here. It must outlive its use, or be reset with nullptr first.
EjecutorReporte* g_instalado = nullptr;

}  // namespace

EjecutorReporte& ejecutorReporte() {
  static EjecutorReal real;
  // The runner is chosen on each call, so installing or clearing one takes effect on the next
  // print.
  return g_instalado ? *g_instalado : real;
}

void setEjecutorReporte(EjecutorReporte* ejecutor) { g_instalado = ejecutor; }
