#pragma once
#include <QPointer>
#include <QWidget>

#include "ftp/BarraProgreso.h"
#include "ftp/GeometriaNotificacion.h"

class QLabel;
class QProgressBar;

// The small box beside the task bar that tells which file an unattended job moves.
class FrmNotificacionRecepcioon : public QWidget, public ftp::BarraProgreso {
  Q_OBJECT

 public:
  // The box, loaded on first use (hidden).
  static FrmNotificacionRecepcioon* instance();
  static bool loaded();

  QLabel* LblTitulo = nullptr;
  QLabel* LblInfo = nullptr;
  QProgressBar* pb = nullptr;
  ftp::LadoBarra lado = ftp::LadoBarra::Abajo;

  void rango(qint64 maximo) override;
  void valor(qint64 actual) override;
  void mensaje(const QString&) override {}

 private:
  FrmNotificacionRecepcioon();
  ftp::BarraEscalada m_escala;
  static inline QPointer<FrmNotificacionRecepcioon> s_cargada;  // the one box, while it is loaded
};

// Brings the box up in the corner beside the task bar (cerrar 0) or shrinks and unloads it (other):
// `opacidad` 0-255, `paso`, `ancho` and `alto` in twips.
void MuestraNotificacion(QWidget* form, long cerrar, quint8 opacidad, int paso, int ancho, int alto);
