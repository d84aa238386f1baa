#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "data/DB_Dll.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Control de Acceso": the modal window in which the user names the database connection when the launch
// string lacks a server or a user, or when a connection attempt is retried. It offers the registered
// connections of "BASES.TXT", registers a tested new one and puts a launcher on the desktop. It only
// prepares what the data-access object reads back after it closes.
class frmAcceso : public QDialog {
  Q_OBJECT
 public:
  // Loads the window, fills it with `datos`, shows it modally and, when it was accepted, writes the boxes
  // back into `datos` (placeholders never count as values; a port typed apart goes with the server).
  // Returns the window's `Aceptar`. While one window is open a second request is refused (false).
  static bool PideAcceso(DatosAcceso& datos, QWidget* parent = nullptr);
  // True while a login window exists.
  static bool Abierta();
  // Called with the window once it is filled and before it runs modally (tests drive it from here).
  static void setAlMostrar(std::function<void(frmAcceso&)> f);

  explicit frmAcceso(QWidget* parent = nullptr);
  ~frmAcceso() override;

  // True when closed with Aceptar, false with Cancelar (or the title bar / Esc).
  bool Aceptar = false;

  QLineEdit* TxtServidor = nullptr;
  QLineEdit* TxtPuerto = nullptr;
  QLineEdit* TxtDbName = nullptr;
  QLineEdit* TxtUserId = nullptr;
  QLineEdit* TxtUserPassword = nullptr;
  QComboBox* CboPlataformaDB = nullptr;
  QListWidget* lstBases = nullptr;
  QGroupBox* framAcceso = nullptr;
  QLabel* Label1[2] = {nullptr, nullptr};
  QPushButton* bcAceptar = nullptr;
  QPushButton* bcCancelar = nullptr;
  QPushButton* CmdRegistrar = nullptr;
  QPushButton* CmdLineaComando = nullptr;

  void llenarlist();
  void DatosBase(const QString& Nombre);
  bool ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario, const QString& Password,
                         const QString& Proveedor = QStringLiteral("SQLOLEDB"));
  void AsignarDatosBase();
  void MensajeInicial(QLineEdit* ObjTxt);
  bool EjecutarCmdRegDB(const QString& Archivo, QString& ErrDevuelto);

  // The text of a box as a value: "" when it is blank or holds only its placeholder text.
  static QString Valor(const QLineEdit* box);
  // The path of the last desktop launcher made (tests).
  QString ultimoAccesoDirecto() const { return m_ultimoAcceso; }

 public slots:
  void bcAceptar_Click();
  void bcCancelar_Click();
  void CmdRegistrar_Click();
  void CmdLineaComando_Click();
  void lstBases_Click();
  void lstBases_KeyDown(int KeyCode);
  void lstBases_DblClick();
  void TxtDbName_Change();
  void TxtServidor_Change();
  void TxtUserPassword_Change();
  void TxtUserId_GotFocus();

  void reject() override;  // Esc and the title bar close as Cancelar does

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void construye();
  void registra();
  void ajustaPlataforma();

  QString RutaBases;
  QString RegBaseDatos, RegUsuario, RegClave, RegServidor;
  QString Puerto;  // the port shown after a record is chosen; empty until one sets it
  QString m_ultimoAcceso;
  // The port and platform the server had before its name read as the embedded database's.
  QString m_puertoAntesDeLocal;
  int m_plataformaAntesDeLocal = 0;
  bool m_llenando = false;
  bool m_cerrada = false;

  static inline int s_abiertas = 0;  // login windows alive (one at most through PideAcceso)
};
