#pragma once
#include <QPointer>
#include <QWidget>

#include "ftp/BarraProgreso.h"

class QLabel;
class QProgressBar;

// The progress window of interactive transfers; the FTP client fills it, nobody shows it by default.
class FrmMsg : public QWidget, public ftp::BarraProgreso {
  Q_OBJECT

 public:
  static FrmMsg* instance();  // loaded on first use, hidden
  static bool loaded();
  static void descarga();

  QLabel* Label1 = nullptr;
  QProgressBar* pb = nullptr;
  QLabel* lbllinea1 = nullptr;

  void rango(qint64 maximo) override;
  void valor(qint64 actual) override;
  void mensaje(const QString& texto) override;

 private:
  FrmMsg();
  ftp::BarraEscalada m_escala;
  static inline QPointer<FrmMsg> s_cargada;  // the one window, while it is loaded
};
