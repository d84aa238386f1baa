/*
 * Builds and runs the interactive FTP window. The constructor lays out the widgets and connects
 * each button to its handler, then Form_Load creates the cFTP client, restores server, user and
 * password from QSettings, and puts the client in passive binary mode. Each handler calls the
 * client, reports the result in a message box and calls RefrescaListado, which reloads the folder
 * field and the list from the client's last listing. Progress signals from the client drive this
 * window's bar and, unless gFTPAutomatico is set, the FrmMsg bar. A static QPointer keeps at most
 * one job window, created by abreVentanaFTP and destroyed by cierraVentanaFTP.
 */
#include "ftp/frmMainFTP.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ftp/BarraProgreso.h"
#include "ftp/FrmMsg.h"
#include "ftp/SWFTPc.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "platform/ui/QtDialogs.h"

namespace {

// Reads and writes under the same organization and application name and the "Settings/" group; a
// key never saved reads as an empty string.
QString leeAjuste(const QString& key) {
  QSettings s(QStringLiteral("VAVIVCliente"), QStringLiteral("VAVIVCliente"));
  return s.value(QStringLiteral("Settings/") + key).toString();
}
void grabaAjuste(const QString& key, const QString& value) {
  QSettings s(QStringLiteral("VAVIVCliente"), QStringLiteral("VAVIVCliente"));
  s.setValue(QStringLiteral("Settings/") + key, value);
}

// The Enter key of the folder field reaches TxtDir_KeyPress.
class EnterFilter : public QObject {
 public:
  // The filter is parented to the window, so it is deleted with it.
  explicit EnterFilter(frmMainFTP* w) : QObject(w), m_w(w) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Return and keypad Enter both send 13, the only code TxtDir_KeyPress acts on; returning
        // true keeps the key from reaching the line edit.
        m_w->TxtDir_KeyPress(13);
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  frmMainFTP* m_w;
};

QString segundos(const QElapsedTimer& t) { return rt::formatNumber(t.elapsed() / 1000.0, QStringLiteral("###,##0.00")); }

// The delete button's question runs the name on ("eliminarb.bin?"); the rename's own question, asked before a
// rename over a listed file, reads as a sentence.
bool confirmaEliminar(const QString& nombre, bool separado = false) {
  // Without `separado` the name joins the verb directly; with it a space comes first, as in
  // "...eliminar nuevo.txt?".
  const QString texto = QStringLiteral("Esta usted seguro que desea eliminar") + (separado ? QStringLiteral(" ") : QString()) + nombre;
  // Only a Yes answer counts as consent; No or closing the box returns false.
  return rt::MsgBox(texto + QStringLiteral("?"), rt::vbYesNo + rt::vbQuestion, QStringLiteral("Delete?")) == rt::vbYes;
}
}  // namespace

// The QPointer is nulled when the window is deleted, so the next call after cierraVentanaFTP
// creates a new window instead of reusing a dangling one.
void frmMainFTP::abreVentanaFTP() {
  if (!s_delTrabajo) s_delTrabajo = new frmMainFTP;
  s_delTrabajo->show();
}

void frmMainFTP::cierraVentanaFTP() {
  // Closing first runs closeEvent, which closes the connection; the delete then nulls
  // s_delTrabajo.
  if (s_delTrabajo) {
    s_delTrabajo->close();
    delete s_delTrabajo;
  }
}

// Qt::Window makes this a top-level window even when a parent is given.
frmMainFTP::frmMainFTP(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmMainFTP"));
  txtServer = new QLineEdit(this);
  txtUser = new QLineEdit(this);
  txtPassword = new QLineEdit(this);
  txtPassword->setEchoMode(QLineEdit::Password);
  cmdConnect = new QPushButton(QStringLiteral("&Conectar"), this);
  cmdDisconnect = new QPushButton(QStringLiteral("&Desconectar"), this);
  auto* datos = new QFormLayout;
  datos->addRow(QStringLiteral("Server:"), txtServer);
  datos->addRow(QStringLiteral("Usuario:"), txtUser);
  datos->addRow(QStringLiteral("Password:"), txtPassword);
  auto* botonesConexion = new QVBoxLayout;
  botonesConexion->addWidget(cmdConnect);
  botonesConexion->addWidget(cmdDisconnect);
  botonesConexion->addStretch();

  Frame3 = new QGroupBox(QStringLiteral("Modo de conexion"), this);
  optPassive = new QRadioButton(QStringLiteral("Conexion Pasiva"), Frame3);
  optActive = new QRadioButton(QStringLiteral("Conexion Activa"), Frame3);
  auto* l3 = new QVBoxLayout(Frame3);
  l3->addWidget(optPassive);
  l3->addWidget(optActive);
  Frame2 = new QGroupBox(QStringLiteral("Modo de Transferecia de archivos"), this);
  optBin = new QRadioButton(QStringLiteral("Transferencia de archivos binarios"), Frame2);
  optAscii = new QRadioButton(QStringLiteral("Transferencia de archivos ASCII"), Frame2);
  auto* l2 = new QVBoxLayout(Frame2);
  l2->addWidget(optBin);
  l2->addWidget(optAscii);
  auto* frameProxy = new QGroupBox(QStringLiteral("Propiedades de Conexion"), this);
  TxtProxy = new QLineEdit(frameProxy);
  TxtProxyPass = new QLineEdit(frameProxy);
  TxtProxyPass->setEchoMode(QLineEdit::Password);
  auto* lp = new QFormLayout(frameProxy);
  lp->addRow(QStringLiteral("Proxy:"), TxtProxy);
  lp->addRow(QStringLiteral("Password:"), TxtProxyPass);

  auto* arriba = new QHBoxLayout;
  arriba->addLayout(datos, 2);
  arriba->addLayout(botonesConexion);
  arriba->addWidget(Frame3, 1);
  arriba->addWidget(Frame2, 1);
  arriba->addWidget(frameProxy, 1);

  TxtDir = new QLineEdit(this);
  TxtDir->installEventFilter(new EnterFilter(this));
  lv = new QTreeWidget(this);
  lv->setRootIsDecorated(false);
  // Four columns: name, size, date and attribute letters; only the first three get fixed widths.
  lv->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Accessed"), QStringLiteral("Attributes")});
  lv->header()->resizeSection(0, 260);
  lv->header()->resizeSection(1, 110);
  lv->header()->resizeSection(2, 150);
  lv->setAllColumnsShowFocus(true);
  pb = new QProgressBar(this);
  // The bar is shown only while an upload or download runs.
  pb->setVisible(false);

  cmdRefresh = new QPushButton(QStringLiteral("Refrescar Lista"), this);
  cmdUpload = new QPushButton(QStringLiteral("Subir Archivo al Server"), this);
  cmdDownload = new QPushButton(QStringLiteral("Bajar Archivo del Servidor"), this);
  cmdRename = new QPushButton(QStringLiteral("Renombrar Archivo"), this);
  cmdDelete = new QPushButton(QStringLiteral("Eliminar Item"), this);
  cmdCreateDir = new QPushButton(QStringLiteral("Crear un Directorio"), this);
  auto* botones = new QVBoxLayout;
  for (QPushButton* b : {cmdRefresh, cmdUpload, cmdDownload, cmdRename, cmdDelete, cmdCreateDir}) botones->addWidget(b);
  botones->addStretch();

  auto* carpeta = new QHBoxLayout;
  carpeta->addWidget(new QLabel(QStringLiteral("Directorio:"), this));
  carpeta->addWidget(TxtDir);
  auto* centro = new QHBoxLayout;
  auto* lista = new QVBoxLayout;
  lista->addLayout(carpeta);
  lista->addWidget(lv, 1);
  lista->addWidget(pb);
  centro->addLayout(lista, 1);
  centro->addLayout(botones);
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(arriba);
  todo->addLayout(centro, 1);
  resize(960, 560);

  connect(cmdConnect, &QPushButton::clicked, this, &frmMainFTP::cmdConnect_Click);
  connect(cmdDisconnect, &QPushButton::clicked, this, &frmMainFTP::cmdDisconnect_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmMainFTP::cmdRefresh_Click);
  connect(cmdUpload, &QPushButton::clicked, this, &frmMainFTP::cmdUpload_Click);
  connect(cmdDownload, &QPushButton::clicked, this, &frmMainFTP::cmdDownload_Click);
  connect(cmdRename, &QPushButton::clicked, this, &frmMainFTP::cmdRename_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmMainFTP::cmdDelete_Click);
  connect(cmdCreateDir, &QPushButton::clicked, this, &frmMainFTP::cmdCreateDir_Click);
  connect(lv, &QTreeWidget::itemDoubleClicked, this, [this] { lv_DblClick(); });
  // mFTP is assigned only in Form_Load below, but these lambdas run on clicks, which cannot arrive
  // until the constructor has returned.
  connect(optActive, &QRadioButton::clicked, this, [this] { mFTP->SetModeActive(); });
  connect(optPassive, &QRadioButton::clicked, this, [this] { mFTP->SetModePassive(); });
  connect(optAscii, &QRadioButton::clicked, this, [this] { mFTP->SetTransferASCII(); });
  connect(optBin, &QRadioButton::clicked, this, [this] { mFTP->SetTransferBinary(); });
  // Runs last because it fills widgets created above and connects the client's progress signal.
  Form_Load();
}

frmMainFTP::~frmMainFTP() {
  // Closes any connection while mFTP, a child of this window, still exists; the shared message
  // form is unloaded afterwards.
  Form_Unload();
  FrmMsg::descarga();
}

std::optional<QString> frmMainFTP::elige(bool guardar) {
  // A chooser set by a test replaces the dialog completely.
  if (elegirArchivo) return elegirArchivo(guardar);
  // Titles of its own: Qt's are English wherever its Spanish catalogue is missing.
  QFileDialog dialog(this, guardar ? QStringLiteral("Guardar como") : QStringLiteral("Abrir"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  ui::prepareFileDialog(dialog);
  const QStringList f = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  // A cancelled dialog, or an empty first path, gives nullopt.
  if (f.isEmpty() || f.first().isEmpty()) return std::nullopt;
  return f.first();
}

void frmMainFTP::Form_Load() {
  // The client is a child of the window. Its progress signal is connected before any transfer can
  // start.
  mFTP = new cFTP(this);
  connect(mFTP, &cFTP::FileTransferProgress, this, &frmMainFTP::mFTP_FileTransferProgress);
  txtServer->setText(leeAjuste(QStringLiteral("Server")));
  txtUser->setText(leeAjuste(QStringLiteral("User")));
  // The password is kept encrypted in the settings and decrypted only for the field.
  txtPassword->setText(gUtil().Desencripta(leeAjuste(QStringLiteral("Password"))));
  // cFTP's own defaults are active and ASCII, so both modes are set explicitly here.
  mFTP->SetModePassive();
  mFTP->SetTransferBinary();
  // The buttons show the mode the client really starts in.
  optPassive->setChecked(true);
  optBin->setChecked(true);
  setWindowTitle(QStringLiteral("No Conectado."));
}

void frmMainFTP::Form_Unload() {
  if (mFTP) mFTP->CloseConnection();
}

void frmMainFTP::closeEvent(QCloseEvent* e) {
  Form_Unload();  // a running transfer stops and fails cleanly
  e->accept();
}

void frmMainFTP::cmdConnect_Click() {
  // Connected, the client is in the folder the server put the user in.
  if (mFTP->OpenConnection(txtServer->text(), txtUser->text(), txtPassword->text(), puerto)) {
    setWindowTitle(QStringLiteral("Conectado a ") + txtServer->text() + QStringLiteral(" como ") + txtUser->text() +
                   QStringLiteral(" a la hora: ") + rt::dateToString(QDateTime::currentDateTime()));
    // The listing is loaded first; settings are saved only after a connection succeeds.
    RefrescaListado();
    grabaAjuste(QStringLiteral("Server"), txtServer->text());
    grabaAjuste(QStringLiteral("User"), txtUser->text());
    try {
      grabaAjuste(QStringLiteral("Password"), gUtil().Encripta(txtPassword->text()));
    } catch (const rt::VbError&) {
      // Without a key the password is not kept at all.
    }
  } else {
    // The client's last error text follows the fixed message on a new line.
    rt::MsgBox(QStringLiteral("No se pudo conectar") + QStringLiteral("\r\n") + mFTP->GetLastErrorMessage(), rt::vbCritical,
               QStringLiteral("Aviso al Operador"));
  }
}

void frmMainFTP::cmdDisconnect_Click() {
  mFTP->CloseConnection();
  // Clearing the rows leaves no entries from the closed session on screen.
  lv->clear();
  setWindowTitle(QStringLiteral("No Conectado"));
}

void frmMainFTP::RefrescaListado() {
  // The folder field always shows the client's current folder, trimmed.
  TxtDir->setText(mFTP->GetFTPDirectory().trimmed());
  // The return value is ignored; the rows come from Directory(), the client's last listing.
  mFTP->GetDirectoryListing(QStringLiteral("*.*"));
  lv->clear();
  const QIcon carpeta = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon archivo = style()->standardIcon(QStyle::SP_FileIcon);
  // The ".." row is always first, even at the root, so a double click can go up.
  auto* arriba = new QTreeWidgetItem(lv, {QStringLiteral("..")});
  arriba->setIcon(0, carpeta);
  for (const cDirItem& i : mFTP->Directory()) {
    QString attr;
    // Each flag adds a three-character cell. A file with only Archive and ReadOnly set gives " A
    // -  -  -  -  -  R  -  - ".
    auto marca = [&](bool on, const char* letra) { attr += on ? QStringLiteral(" %1 ").arg(QLatin1String(letra)) : QStringLiteral(" - "); };
    marca(i.Archive, "A");
    marca(i.Compressed, "C");
    marca(i.Directory, "D");
    marca(i.Hidden, "H");
    marca(i.Normal, "N");
    marca(i.Offline, "O");
    marca(i.ReadOnly, "R");
    marca(i.System, "S");
    marca(i.Temporary, "T");
    auto* row = new QTreeWidgetItem(lv, {i.Filename});
    // Folders show a marker in the size column and leave date and attributes blank.
    if (i.Directory) {
      row->setIcon(0, carpeta);
      row->setText(1, QStringLiteral("< DIRECTORIO >"));
    } else {
      row->setIcon(0, archivo);
      row->setText(1, QString::number(i.FileSize));
      row->setText(2, rt::dateToString(i.LastWriteTime));
      row->setText(3, attr);
    }
  }
}

QString frmMainFTP::seleccion() const {
  const QTreeWidgetItem* i = lv->currentItem();
  // Only a current item that is also selected counts; otherwise the result is empty.
  return i && i->isSelected() ? i->text(0) : QString();
}

void frmMainFTP::lv_DblClick() {
  const QString nombre = seleccion();
  if (!nombre.isEmpty()) {
    const cDirItem* item = mFTP->Directory().find(nombre);
    // ".." is tested first. A listed folder is entered, and anything else goes to
    // cmdDownload_Click, which ignores names that are not listed files.
    if (nombre == QLatin1String("..")) mFTP->SetFTPDirectory(QStringLiteral(".."));
    else if (item && item->Directory) mFTP->SetFTPDirectory(nombre);
    else cmdDownload_Click();
  }
  // The view is refreshed even when nothing was selected.
  RefrescaListado();
}

void frmMainFTP::TxtDir_KeyPress(int KeyAscii) {
  if (KeyAscii != 13) return;
  // The list reloads only when the folder change succeeds; on failure the typed text stays in the
  // field.
  if (mFTP->SetFTPDirectory(TxtDir->text())) RefrescaListado();
}

void frmMainFTP::cmdUpload_Click() {
  const std::optional<QString> elegido = elige(false);
  const QString ruta = elegido.value_or(QString());
  // The remote name is only the local file's name, placed in the current remote folder; a
  // cancelled dialog gives an empty name and nothing is sent.
  const QString remoto = QFileInfo(ruta).fileName().trimmed();
  pb->setVisible(true);
  QElapsedTimer t;
  t.start();
  if (!remoto.isEmpty()) {
    // A failure shows the client's error text; success shows the elapsed time from the timer
    // started just before.
    if (!mFTP->FTPUploadFile(ruta, remoto)) rt::MsgBox(mFTP->GetLastErrorMessage());
    else rt::MsgBox(QStringLiteral("Subida de archivos completa en ") + segundos(t) + QStringLiteral(" segundos."));
  }
  pb->setVisible(false);
  // The list is reloaded only if the client still reports a connection.
  if (mFTP->isConnected()) RefrescaListado();
}

void frmMainFTP::cmdDownload_Click() {
  const QString nombre = seleccion();
  if (nombre.isEmpty() || nombre == QLatin1String("..")) return;
  const cDirItem* item = mFTP->Directory().find(nombre);
  // Only files found in the last listing are downloaded; folders and unlisted names are ignored.
  if (!item || item->Directory) return;
  // A cancelled or blank save path leaves the transfer skipped.
  const QString local = elige(true).value_or(QString()).trimmed();
  pb->setVisible(true);
  QElapsedTimer t;
  t.start();
  if (!local.isEmpty()) {
    // Arguments go local first, then the remote name relative to the current folder.
    if (!mFTP->FTPDownloadFile(local, nombre)) rt::MsgBox(mFTP->GetLastErrorMessage());
    else rt::MsgBox(QStringLiteral("Bajada completada en ") + segundos(t) + QStringLiteral(" Segundos."));
  }
  pb->setVisible(false);
  if (mFTP->isConnected()) RefrescaListado();
}

void frmMainFTP::cmdRename_Click() {
  const QString nombre = seleccion();
  if (nombre.isEmpty() || nombre == QLatin1String("..")) return;
  const cDirItem* item = mFTP->Directory().find(nombre);
  // Renaming works only on listed files, never on folders.
  if (!item || item->Directory) return;
  const QString nuevo = rt::InputBox(QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:")).trimmed();
  // An answer that is empty after trimming cancels the rename.
  if (nuevo.isEmpty()) return;
  // Servers rename over a file that has the new name: that file is deleted, so the deletion's question is asked.
  if (nuevo != nombre && std::any_of(mFTP->Directory().begin(), mFTP->Directory().end(),
                                     [&](const cDirItem& i) { return !i.Directory && i.Filename == nuevo; }))
    if (!confirmaEliminar(nuevo, true)) return;
  // The list reloads only after a successful rename.
  if (mFTP->RenameFTPFile(nombre, nuevo)) {
    rt::MsgBox(QStringLiteral("Se ha renombrado al archivo correctamente"));
    RefrescaListado();
  } else {
    rt::MsgBox(mFTP->GetLastErrorMessage());
  }
}

void frmMainFTP::cmdDelete_Click() {
  const QString nombre = seleccion();
  if (nombre.isEmpty() || nombre == QLatin1String("..")) return;
  // The question comes before the lookup, so any selected name can be confirmed.
  if (!confirmaEliminar(nombre)) return;
  const cDirItem* item = mFTP->Directory().find(nombre);
  bool bien = false;
  // Listed folders use RemoveFTPDirectory; every other name, including one missing from the
  // listing, goes to DeleteFTPFile.
  if (item && item->Directory) {
    bien = mFTP->RemoveFTPDirectory(nombre);
    if (bien) rt::MsgBox(QStringLiteral("El directorio ") + nombre + QStringLiteral(" fue eliminado correctamente"), rt::vbInformation);
  } else {
    bien = mFTP->DeleteFTPFile(nombre);
    if (bien) rt::MsgBox(QStringLiteral("El Archivo ") + nombre + QStringLiteral(" fue eliminado correctamente."), rt::vbInformation);
  }
  // Both kinds of deletion share this one refresh path and this one error path.
  if (bien) RefrescaListado();
  else rt::MsgBox(mFTP->GetLastErrorMessage());
}

void frmMainFTP::cmdCreateDir_Click() {
  const QString nombre = rt::InputBox(QStringLiteral("Por Favor ingrese el nombre para el directorio:")).trimmed();
  // An empty name asks nothing of the server.
  if (nombre.isEmpty()) return;
  if (mFTP->CreateFTPDirectory(nombre)) {
    rt::MsgBox(QStringLiteral("El Directorio ") + nombre + QStringLiteral(" fue creado correctamente"), rt::vbInformation);
    RefrescaListado();
  } else {
    rt::MsgBox(mFTP->GetLastErrorMessage());
  }
}

void frmMainFTP::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes) {
  // A fresh BarraEscalada maps each event's total and value onto pb.
  ftp::BarraEscalada barra;
  // The message form's bar follows the transfer only when the transfer is not automatic.
  if (!gFTPAutomatico) FrmMsg::instance()->rango(lTotalBytes);
  barra.rango(pb, lTotalBytes);
  // The closing event (all moved) fills the bars: an ASCII download brings fewer bytes than the file's size
  // when its CR LF arrive as LF, and the steps before stop short of the end.
  const qint64 hecho = std::min(lCurrentBytes, lTotalBytes);
  barra.valor(pb, hecho);
  if (!gFTPAutomatico) FrmMsg::instance()->valor(hecho);
}
