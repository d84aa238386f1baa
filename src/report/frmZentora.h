#pragma once
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

#include "report/SolicitudBonos.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace reportlib {
class TBarRep;
}

// The program's first window: the booklet report's ranges (load date, account, booklet number) and state,
// and the report toolbar that shows, prints or sends the report. Closing it ends the program.
//
// Construction only builds the controls; Form_Load runs the start-up. The handlers keep the names of the
// window's events; the request itself (GeneraReporte) lives in frmZentoraReporte.cpp, the controls in
// frmZentoraVentana.cpp.
class frmZentora : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmZentora(QWidget* parent = nullptr);
  ~frmZentora() override;

  // --- controls
  reportlib::TBarRep* TBarRep1 = nullptr;
  QGroupBox* Frame1 = nullptr;  // "Cuenta"
  QGroupBox* Frame2 = nullptr;  // "Fecha Carga"
  QGroupBox* Frame3 = nullptr;  // "Estados"
  QGroupBox* Frame4 = nullptr;  // "Numero"
  QGroupBox* Frame5 = nullptr;  // "Tipo de Listado"
  // 0 fecha_desde, 1 fecha_hasta, 2 Cuenta_Desde, 3 Cuenta_Hasta, 4 Numero_Desde, 5 Numero_Hasta; each with
  // the properties "DataField", "Tag" and "Index".
  QList<QLineEdit*> txtfields;
  // 0 Pendientes, 1 Facturados, 2 Anulados, 3 Todos, 4 Recepcionados.
  QList<QRadioButton*> OptEstado;
  QList<QRadioButton*> OptTipo;  // 0 Resumido

  // --- operations
  void CampoValida(QLineEdit* Texto);
  bool Datosvalidos();

  // --- events
  void Form_Load();
  void Form_Unload();
  void txtfields_GotFocus(int Index);
  void txtfields_LostFocus(int Index);
  void txtfields_KeyDown(int Index, int& KeyCode, int Shift);
  void txtfields_KeyPress(int Index, int& KeyAscii);
  void txtfields_MouseDown(int Index, int Button);
  void TBarRep1_BotonClick(const QString& Key);

  int campoActual() const { return m_campoActual; }
  bool hayError() const { return m_error; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void construye();
  void GeneraReporte();
  void ConsultaCampo();
  void recuperaFoco(QLineEdit* t);
  void entraEnCampo(int Index);
  void saleDeCampo(int Index);
  EstadoBonos estadoElegido() const;
  RangosBonos rangos() const;
  QLineEdit* campo(const QString& DataField) const;
  void aviso(const QString& mensaje, int icono) const;
  // Runs a handler so that no error ends the program: the error is shown once.
  void protege(const std::function<void()>& handler);
  // Runs a toolbar key that makes a report (a preview, a print, the sending window). Keys and clicks that
  // reach the window meanwhile start nothing: they were repeats, or meant for the window the report opens.
  void haceReporte(const std::function<void()>& paso);
  void descartaEntradaPendiente(const QList<QWidget*>& ventanasAntes);

  int m_campoActual = 0;
  int m_campoConFoco = -1;  // the field whose focus arrival ran and whose departure has not (-1: none)
  bool m_error = false;
  bool m_descargando = false;
  bool m_haciendoReporte = false;

  friend frmZentora* gFrmZentora();
  static inline frmZentora* s_abierta = nullptr;  // the window from its load to its unload
};

// The window while it is open (nullptr before the load and after the unload).
frmZentora* gFrmZentora();

// Program-wide state of the window: the report file the last "MENSAJE" named, and the date of the last
// calendar pick.
QString& gArchivoReporte();
QString& gFechaElegida();
