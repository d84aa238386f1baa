#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ftp/cFTP.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The interactive FTP window: connect, browse, upload, download, rename, delete, create folders.
class frmMainFTP : public QWidget {
  Q_OBJECT

 public:
  explicit frmMainFTP(QWidget* parent = nullptr);
  ~frmMainFTP() override;

  // The window of an empty job string: shown modeless (one at a time), unloaded at the end of a job.
  static void abreVentanaFTP();
  static void cierraVentanaFTP();

  // Replaces this window's file dialogs (tests): gets true for "save", returns the chosen path or nullopt.
  using Elegir = std::function<std::optional<QString>(bool guardar)>;
  Elegir elegirArchivo;

  QLineEdit *txtServer, *txtUser, *txtPassword, *TxtProxy, *TxtProxyPass, *TxtDir;
  QPushButton *cmdConnect, *cmdDisconnect, *cmdRefresh, *cmdUpload, *cmdDownload, *cmdRename, *cmdDelete, *cmdCreateDir;
  QGroupBox *Frame2, *Frame3;
  QRadioButton *optPassive, *optActive, *optBin, *optAscii;
  QTreeWidget* lv;
  QProgressBar* pb;
  cFTP* mFTP = nullptr;
  QString puerto = QStringLiteral("21");  // the port Connect uses

  void Form_Load();
  void Form_Unload();
  void cmdConnect_Click();
  void cmdDisconnect_Click();
  void cmdRefresh_Click() { RefrescaListado(); }
  void cmdCreateDir_Click();
  void cmdDelete_Click();
  void cmdRename_Click();
  void cmdDownload_Click();
  void cmdUpload_Click();
  void lv_DblClick();
  void TxtDir_KeyPress(int KeyAscii);
  void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void RefrescaListado();
  QString seleccion() const;  // "" when no row is selected
  std::optional<QString> elige(bool guardar);
  QString m_titulo;
  static inline QPointer<frmMainFTP> s_delTrabajo;  // the window abreVentanaFTP opened, while it exists
};
