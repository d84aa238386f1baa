#pragma once
#include <QString>
#include <QStringList>

// What voucher printing asks of the report runner, so a print can be checked call by call. The real one
// forwards to the program-wide runner.
class EjecutorReporte {
 public:
  virtual ~EjecutorReporte() = default;
  virtual int Destino() const = 0;
  virtual void setDestino(int destino) = 0;
  virtual void setImpresora(const QString& nombre, const QString& dispositivo, const QString& puerto) = 0;
  virtual void Formulas(const QStringList& formulas, int cantidad) = 0;
  virtual void setIndicador(bool on) = 0;
  virtual void EjecutaReporte(const QString& reporte, const QStringList& orden, const QString& seleccion, const QString& logon,
                              const QStringList& ranuras, const QStringList& subreportes) = 0;
  virtual void Espera(int segundos) = 0;
  // Whether a report path or name as the tables hold it can be run.
  virtual bool ExisteReporte(const QString& reporte) const = 0;
  // The file the next file and e-mail runs write ("" when the runner names it); a runner that writes no
  // named files keeps the defaults.
  virtual QString ArchivoSalida() const { return {}; }
  virtual void setArchivoSalida(const QString& /*archivo*/) {}
};

// The runner every print uses: the program-wide report runner unless a test installed another.
EjecutorReporte& ejecutorReporte();
void setEjecutorReporte(EjecutorReporte* ejecutor);  // nullptr: back to the program-wide runner
