/*
 * Builds the login window in code, fills its list with the registered connections, and keeps the
 * connection boxes, platform choice and port in step with what is typed or picked. PideAcceso is
 * the entry point: the constructor and destructor count live windows, PideAcceso seeds the boxes
 * from the request, places the cursor and runs the dialog, and it copies the boxes back only when
 * Aceptar closed the window. Picking a list entry reads its record through DatosBase into the Reg*
 * fields, and AsignarDatosBase then writes them into the boxes. Registrar validates the boxes,
 * refuses a name already registered, hands the record to the registration functions and reloads
 * the list. Each box keeps its hint text in a dynamic property so that Valor never reads the hint
 * as a value.
 */
#include "startup/frmAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data/DB_Dll.h"
#include "data/ManejaError.h"
#include "platform/adodb/ServerAddress.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/shell/RunAndWait.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"
#include "startup/AccesoConexion.h"
#include "startup/BasesTxt.h"
#include "startup/FileUtils.h"
#include "startup/RegistroConexion.h"

namespace {

// The hook set through setAlMostrar. PideAcceso calls it after the window is filled and before
// exec, and skips it when it is empty.
std::function<void(frmAcceso&)> g_alMostrar;

// Name of the dynamic property on each line edit that holds its hint text; MensajeInicial writes
// it and Valor reads it back.
const char* const kPlaceholder = "_placeholder";
constexpr int kIndiceLocal = 2;  // the platform list's entry of the embedded database, after "SQL Server" and "ORACLE"

}  // namespace

// ---------------------------------------------------------------- the request of the data-access object

bool frmAcceso::Abierta() { return s_abiertas > 0; }

// Replaces any earlier hook; an empty function turns the hook off.
void frmAcceso::setAlMostrar(std::function<void(frmAcceso&)> f) { g_alMostrar = std::move(f); }

bool frmAcceso::PideAcceso(DatosAcceso& datos, QWidget* parent) {
  // Windows need the widget application; a program without one cannot ask (nor open a second window).
  if (s_abiertas > 0 || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  // The constructor raises s_abiertas and runs Form_Load. The load can already put a registered
  // record's server, port and database in the boxes, and the request's non-blank values below then
  // overwrite them.
  frmAcceso w(parent);
  // An empty value names nothing: the registered connection chosen at load stays in its box.
  if (!datos.conexion.database.trimmed().isEmpty()) w.TxtDbName->setText(datos.conexion.database);
  if (!datos.conexion.server.trimmed().isEmpty()) {
    // A server that carries a port is split so the port lands in its own box. Without a port, the
    // whole text goes to the server box and the port box keeps what the load left there (1433 or
    // the record's port).
    const acceso::ServidorPuerto sp = acceso::SeparaPuerto(datos.conexion.server);
    w.TxtServidor->setText(sp.tienePuerto ? sp.servidor : datos.conexion.server);
    if (sp.tienePuerto) w.TxtPuerto->setText(sp.puerto);
  }
  // User and password are always replaced, even by blanks, because choosing a record at load has
  // already emptied them.
  w.TxtUserId->setText(datos.conexion.user);
  w.TxtUserPassword->setText(datos.conexion.password);
  // The platform starts at SQL Server, and ajustaPlataforma then moves it to Oracle or to the
  // local entry when the server name reads as one.
  w.CboPlataformaDB->setCurrentIndex(0);
  w.ajustaPlataforma();
  // The cursor starts in the box the last failure points at, else in the first box still to fill.
  QLineEdit* foco = w.TxtUserPassword;
  // Example: server "SRV1" with an empty database puts the cursor in the server box; with server
  // and database filled but no user, it goes to the user box.
  if (Valor(w.TxtServidor).isEmpty() || Valor(w.TxtDbName).isEmpty()) foco = w.TxtServidor;
  else if (Valor(w.TxtUserId).isEmpty()) foco = w.TxtUserId;
  // A field named by the last failed attempt overrides that default; Ninguno keeps it.
  switch (datos.corregir) {
    case CampoAcceso::Servidor: foco = w.TxtServidor; break;
    case CampoAcceso::BaseDatos: foco = w.TxtDbName; break;
    case CampoAcceso::Usuario: foco = w.TxtUserId; break;
    case CampoAcceso::Contrasena: foco = w.TxtUserPassword; break;
    case CampoAcceso::Ninguno: break;
  }
  foco->setFocus();
  // Selecting everything lets the first keystroke replace the whole box.
  foco->selectAll();
  // A hook that clicks Aceptar or Cancelar sets m_cerrada, and the modal loop is then skipped.
  if (g_alMostrar) g_alMostrar(w);
  if (!w.m_cerrada) w.exec();
  // Cancel, Esc and the title bar leave `datos` untouched.
  if (!w.Aceptar) return false;
  datos.conexion.database = Valor(w.TxtDbName);
  // The port box is joined back onto the server, so the caller receives a single server string.
  datos.conexion.server = acceso::ServidorConPuerto(Valor(w.TxtServidor), Valor(w.TxtPuerto));
  datos.conexion.user = Valor(w.TxtUserId);
  datos.conexion.password = Valor(w.TxtUserPassword);
  // Only Oracle is told apart; the embedded database is chosen by its server name.
  datos.plataforma = w.CboPlataformaDB->currentIndex() == 1 ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------- the window

frmAcceso::frmAcceso(QWidget* parent) : QDialog(parent) {
  // The count is raised before construye, so Abierta is already true during the load and while the
  // hook runs.
  ++s_abiertas;
  construye();
  Form_Load();
}

// Balances the constructor's count; PideAcceso refuses a new window while it is above zero.
frmAcceso::~frmAcceso() { --s_abiertas; }

void frmAcceso::construye() {
  setObjectName(QStringLiteral("frmAcceso"));
  setWindowTitle(QStringLiteral("Control de Acceso"));
  setModal(true);

  auto nuevoTexto = [this](const char* nombre, const char* ayuda) {
    auto* t = new QLineEdit(this);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setToolTip(QString::fromUtf8(ayuda));
    // Every text box reports to this window's eventFilter, which reacts to focus on the user box.
    t->installEventFilter(this);
    return t;
  };
  TxtServidor = nuevoTexto("TxtServidor", "ingrese el nombre del servidor e instancia");
  TxtPuerto = nuevoTexto("TxtPuerto", "Ingrese el Puerto ");
  // The port starts at 1433 and takes at most five characters, enough for any TCP port up to
  // 65535.
  TxtPuerto->setText(QStringLiteral("1433"));
  TxtPuerto->setMaxLength(5);
  // Wide enough for six digits plus 16 pixels of frame.
  TxtPuerto->setFixedWidth(TxtPuerto->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
  TxtDbName = nuevoTexto("TxtDbName", "ingrese el nombre de la base de datos");
  TxtUserId = nuevoTexto("TxtUserId", "Ingrese el nombre de usuario");
  TxtUserPassword = nuevoTexto("TxtUserPassword", "Ingrese la contraseña");
  TxtUserPassword->setEchoMode(QLineEdit::Password);

  CboPlataformaDB = new QComboBox(this);
  CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
  // Only the two fixed platforms; ajustaPlataforma adds and removes the local entry at
  // kIndiceLocal.
  CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});

  lstBases = new QListWidget(this);
  lstBases->setObjectName(QStringLiteral("lstBases"));
  lstBases->setMinimumWidth(230);
  lstBases->installEventFilter(this);

  Label1[0] = new QLabel(QStringLiteral("Conexiones registradas"), this);
  Label1[1] = new QLabel(QStringLiteral("Complete los datos de conexion"), this);
  Label1[0]->setBuddy(lstBases);
  QFont negrita = Label1[0]->font();
  negrita.setBold(true);
  Label1[0]->setFont(negrita);
  Label1[1]->setFont(negrita);

  bcAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  bcCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  CmdRegistrar = new QPushButton(QStringLiteral("Registrar"), this);
  CmdLineaComando = new QPushButton(QStringLiteral("Crear Acceso Directo"), this);
  bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
  bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
  CmdRegistrar->setObjectName(QStringLiteral("CmdRegistrar"));
  CmdLineaComando->setObjectName(QStringLiteral("CmdLineaComando"));
  // Aceptar is the only default button, so Enter in any box accepts. The other buttons have
  // autoDefault off so that focusing them does not take Enter.
  bcAceptar->setDefault(true);
  CmdRegistrar->setAutoDefault(false);
  CmdLineaComando->setAutoDefault(false);
  bcCancelar->setAutoDefault(false);
  CmdRegistrar->setToolTip(QStringLiteral("Prueba la conexion y la agrega a las conexiones registradas"));
  CmdLineaComando->setToolTip(QStringLiteral("Crea en el escritorio un acceso directo con esta conexion"));

  // Connection boxes: labels aligned in one column, the port beside the server.
  framAcceso = new QGroupBox(this);
  framAcceso->setObjectName(QStringLiteral("framAcceso"));
  auto* grilla = new QGridLayout(framAcceso);
  grilla->setHorizontalSpacing(8);
  grilla->setVerticalSpacing(8);
  auto etiqueta = [this](const QString& texto, QWidget* buddy) {
    auto* l = new QLabel(texto, this);
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  grilla->addWidget(etiqueta(QStringLiteral("&Servidor:"), TxtServidor), 0, 0);
  grilla->addWidget(TxtServidor, 0, 1);
  grilla->addWidget(etiqueta(QStringLiteral("P&uerto:"), TxtPuerto), 0, 2);
  grilla->addWidget(TxtPuerto, 0, 3);
  grilla->addWidget(etiqueta(QStringLiteral("&Base de datos:"), TxtDbName), 1, 0);
  grilla->addWidget(TxtDbName, 1, 1, 1, 3);
  grilla->addWidget(etiqueta(QStringLiteral("U&suario:"), TxtUserId), 2, 0);
  grilla->addWidget(TxtUserId, 2, 1, 1, 3);
  grilla->addWidget(etiqueta(QStringLiteral("C&ontraseña:"), TxtUserPassword), 3, 0);
  grilla->addWidget(TxtUserPassword, 3, 1, 1, 3);
  grilla->addWidget(etiqueta(QStringLiteral("&Plataforma:"), CboPlataformaDB), 4, 0);
  grilla->addWidget(CboPlataformaDB, 4, 1, 1, 3);
  // A new user has no other way to learn how the local database is reached.
  auto* ayudaLocal =
      new QLabel(QStringLiteral("Base de datos local: escriba SQLITE en Servidor y el archivo de la base (por ejemplo demo.db) en "
                                "Base de datos."),
                 framAcceso);
  ayudaLocal->setObjectName(QStringLiteral("LblBaseLocal"));
  ayudaLocal->setWordWrap(true);
  // The placeholder colour makes the hint read as secondary text.
  ayudaLocal->setForegroundRole(QPalette::PlaceholderText);
  grilla->addWidget(ayudaLocal, 5, 1, 1, 3);
  grilla->setColumnStretch(1, 1);
  // Row 6 stays empty and takes the extra height, so the boxes stay at the top of the frame.
  grilla->setRowStretch(6, 1);

  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(Label1[0]);
  izquierda->addWidget(lstBases, 1);

  auto* derecha = new QVBoxLayout;
  derecha->addWidget(Label1[1]);
  derecha->addWidget(framAcceso, 1);

  auto* cuerpo = new QHBoxLayout;
  cuerpo->setSpacing(14);
  // The list gets two parts of the width and the form gets three.
  cuerpo->addLayout(izquierda, 2);
  cuerpo->addLayout(derecha, 3);

  auto* botones = new QHBoxLayout;
  botones->addWidget(CmdRegistrar);
  botones->addWidget(CmdLineaComando);
  botones->addStretch(1);
  botones->addWidget(bcAceptar);
  botones->addWidget(bcCancelar);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(14, 14, 14, 14);
  raiz->setSpacing(12);
  raiz->addLayout(cuerpo, 1);
  raiz->addLayout(botones);

  const int anchoBoton = CmdLineaComando->sizeHint().width();
  // Example: a 180-pixel shortcut button gives the other three buttons at least 120 pixels; a
  // narrow one still gives 96.
  for (QPushButton* b : {bcAceptar, bcCancelar, CmdRegistrar}) b->setMinimumWidth(std::max(96, anchoBoton * 2 / 3));
  // The server box shows its whole placeholder beside the port.
  TxtServidor->setMinimumWidth(TxtServidor->fontMetrics().horizontalAdvance(QStringLiteral("ingrese el nombre del servidor e instancia")) +
                               24);

  setTabOrder(TxtServidor, TxtPuerto);
  setTabOrder(TxtPuerto, TxtDbName);
  setTabOrder(TxtDbName, TxtUserId);
  setTabOrder(TxtUserId, TxtUserPassword);
  setTabOrder(TxtUserPassword, CboPlataformaDB);
  setTabOrder(CboPlataformaDB, bcAceptar);
  setTabOrder(bcAceptar, bcCancelar);
  setTabOrder(bcCancelar, CmdRegistrar);
  setTabOrder(CmdRegistrar, CmdLineaComando);
  // Tab runs through the form, then the buttons, and ends in the list.
  setTabOrder(CmdLineaComando, lstBases);

  connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
  connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);
  connect(CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
  connect(CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
  // currentRowChanged also fires while llenarlist clears and refills the list. m_llenando blocks
  // those calls, and llenarlist applies the first record itself once the flag is down.
  connect(lstBases, &QListWidget::currentRowChanged, this, [this] {
    if (!m_llenando) lstBases_Click();
  });
  // A double click loads the record and accepts the window at once.
  connect(lstBases, &QListWidget::itemDoubleClicked, this, &frmAcceso::lstBases_DblClick);
  connect(TxtDbName, &QLineEdit::textChanged, this, &frmAcceso::TxtDbName_Change);
  // Every edit of the server reruns ajustaPlataforma, so platform and port follow the name
  // keystroke by keystroke.
  connect(TxtServidor, &QLineEdit::textChanged, this, &frmAcceso::TxtServidor_Change);
  connect(TxtUserPassword, &QLineEdit::textChanged, this, &frmAcceso::TxtUserPassword_Change);
}

void frmAcceso::Form_Load() {
  adjustSize();
  // The window is at least 640 pixels wide and is centred on the primary screen's free area;
  // without a primary screen it keeps its position.
  resize(std::max(width(), 640), height());
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  // The hints are set after the list has filled the boxes, so boxes holding a record's values keep
  // them and only the blank ones show a hint.
  llenarlist();
  for (QLineEdit* t : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) MensajeInicial(t);
}

bool frmAcceso::eventFilter(QObject* watched, QEvent* event) {
  // The event is never consumed here; the base filter's answer is returned below.
  if (watched == TxtUserId && event->type() == QEvent::FocusIn) TxtUserId_GotFocus();
  if (watched == lstBases && event->type() == QEvent::KeyPress) {
    // Leaving the list with Tab must not clear the user and password already typed.
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    // The filter sees the key before the list does, so this reloads the row that was current. When
    // the key moves the selection, currentRowChanged then loads the new row.
    if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) lstBases_KeyDown(tecla);
  }
  return QDialog::eventFilter(watched, event);
}

// The placeholder is shown by the box itself and is never its text, so it can never be taken for a value.
void frmAcceso::MensajeInicial(QLineEdit* ObjTxt) {
  // A null box is ignored.
  if (!ObjTxt) return;
  QString texto;
  // The password box matches no branch, so its stored hint and placeholder are both empty.
  if (ObjTxt == TxtUserId) texto = QStringLiteral("Ingrese el usuario");
  else if (ObjTxt == TxtDbName) texto = QStringLiteral("ingrese el nombre de la base de datos");
  else if (ObjTxt == TxtServidor) texto = QStringLiteral("ingrese el nombre del servidor e instancia");
  // The property is refreshed on every call, even when the box holds a real value.
  ObjTxt->setProperty(kPlaceholder, texto);
  // The hint is shown only when the box is blank or its text is exactly the hint. Such text is
  // cleared first, which emits textChanged and reenters this method with a blank box.
  if (ObjTxt->text().trimmed().isEmpty() || ObjTxt->text() == texto) {
    if (!ObjTxt->text().isEmpty() && ObjTxt->text() == texto) ObjTxt->clear();
    ObjTxt->setPlaceholderText(texto);
  }
}

QString frmAcceso::Valor(const QLineEdit* box) {
  const QString t = box->text();
  const QString marcador = box->property(kPlaceholder).toString();
  // A blank box, or one whose text equals its non-empty hint, reads as empty. Any other text is
  // returned untrimmed, so " SRV " keeps its spaces.
  if (t.trimmed().isEmpty() || (!marcador.isEmpty() && t == marcador)) return QString();
  return t;
}

void frmAcceso::TxtDbName_Change() { MensajeInicial(TxtDbName); }
void frmAcceso::TxtServidor_Change() {
  MensajeInicial(TxtServidor);
  ajustaPlataforma();
}

// The platform and the port follow the server: the embedded database has neither (its entry shows while
// it is named, and no other server can choose it); a name with "#" is an Oracle server's.
void frmAcceso::ajustaPlataforma() {
  // The name is read through Valor, so a hint is never parsed as a server.
  const QString servidor = Valor(TxtServidor).trimmed();
  const adodb::ServerAddress::Engine motor = adodb::ServerAddress::parse(servidor).engine;
  // The name counts as local only when it is not blank and parses as the SQLite engine.
  const bool local = !servidor.isEmpty() && motor == adodb::ServerAddress::Engine::Sqlite;
  // The local entry being present is what records that the previous state was local.
  const bool eraLocal = CboPlataformaDB->count() > kIndiceLocal;
  if (local) {
    if (!eraLocal) {
      // A name typed on ("SQLITESRV") passes through "SQLITE": what the clerk had chosen comes back then.
      m_puertoAntesDeLocal = TxtPuerto->text();
      m_plataformaAntesDeLocal = CboPlataformaDB->currentIndex();
      CboPlataformaDB->addItem(QStringLiteral("Base local (SQLite)"));
    }
    // The local database takes no port, so the box is emptied and disabled below.
    CboPlataformaDB->setCurrentIndex(kIndiceLocal);
    TxtPuerto->clear();
  } else {
    if (eraLocal) {
      // On leaving local, the entry is removed and the saved platform and port come back; a blank
      // saved port gives 1433.
      CboPlataformaDB->removeItem(kIndiceLocal);
      CboPlataformaDB->setCurrentIndex(m_plataformaAntesDeLocal);
      TxtPuerto->setText(m_puertoAntesDeLocal.trimmed().isEmpty() ? QStringLiteral("1433") : m_puertoAntesDeLocal);
    }
    // An Oracle name selects ORACLE; any other name leaves the current choice, including one the
    // clerk made by hand.
    if (motor == adodb::ServerAddress::Engine::Oracle) CboPlataformaDB->setCurrentIndex(1);
  }
  CboPlataformaDB->setEnabled(!local);
  TxtPuerto->setEnabled(!local);
}
void frmAcceso::TxtUserPassword_Change() { MensajeInicial(TxtUserPassword); }
void frmAcceso::TxtUserId_GotFocus() { MensajeInicial(TxtUserId); }

void frmAcceso::llenarlist() {
  // The path is looked up again on every fill.
  RutaBases = bases::RutaBases();
  m_llenando = true;
  lstBases->clear();
  QList<bases::RegistroBase> registros;
  // The read runs as a step under the name "FormLoad". When the read throws, registros is never
  // assigned and the list stays empty.
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("FormLoad"));
  pasos.step([&] {
    if (ExisteArchivoLimpio(RutaBases)) registros = bases::LeeBases(RutaBases);
  });
  for (const bases::RegistroBase& r : registros)
    if (!r.nombre.trimmed().isEmpty()) lstBases->addItem(r.nombre);
  // Row 0 is chosen while m_llenando blocks the signal; AsignarDatosBase then runs exactly once.
  if (lstBases->count() > 0) lstBases->setCurrentRow(0);
  m_llenando = false;
  if (lstBases->count() > 0) AsignarDatosBase();
}

void frmAcceso::DatosBase(const QString& Nombre) {
  // Without the file, the Reg* fields are left as they were. Callers clear RegServidor first, so
  // an empty RegServidor means the name was not found.
  if (!ExisteArchivoLimpio(RutaBases)) return;
  try {
    if (const auto r = bases::BuscaBase(Nombre, RutaBases)) {
      RegServidor = r->servidor;
      RegBaseDatos = r->baseDatos;
      RegUsuario = r->usuario;
      // The stored password is decrypted through the suite's utilities.
      RegClave = gUtil().Desencripta(r->clave);
    }
  } catch (const rt::VbError& e) {
    // The error is shown and the fields keep whatever was assigned before the throw.
    gUtil().MuestraError(e.record());
  }
}

void frmAcceso::AsignarDatosBase() {
  const QListWidgetItem* item = lstBases->currentItem();
  if (!item) return;
  // Cleared so that a name not found returns below and leaves the boxes untouched.
  RegServidor.clear();
  DatosBase(item->text().trimmed());
  if (RegServidor.isEmpty()) return;
  // A record without a port uses the default one; a port left from another record would send the
  // connection to the wrong place now that the port goes with the server.
  const acceso::ServidorPuerto sp = acceso::SeparaPuerto(RegServidor);
  Puerto = sp.tienePuerto ? sp.puerto : QStringLiteral("1433");
  RegServidor = sp.servidor;
  TxtServidor->setText(RegServidor);
  // The user and password boxes are emptied, not filled from the record.
  TxtUserId->clear();
  TxtUserPassword->clear();
  TxtDbName->setText(RegBaseDatos);
  TxtPuerto->setText(Puerto);
  // A name typed over the record's gets the record's port and the server's platform back, not a choice
  // left from before it.
  m_puertoAntesDeLocal = Puerto;
  // Index 0 is SQL Server; ajustaPlataforma then moves to Oracle or local as the record's server
  // demands.
  m_plataformaAntesDeLocal = 0;
  ajustaPlataforma();
}

void frmAcceso::lstBases_Click() { AsignarDatosBase(); }
void frmAcceso::lstBases_KeyDown(int) { AsignarDatosBase(); }
void frmAcceso::lstBases_DblClick() {
  AsignarDatosBase();
  // Accepts with the record that was just loaded into the boxes.
  bcAceptar_Click();
}

void frmAcceso::bcAceptar_Click() {
  Aceptar = true;
  // m_cerrada tells PideAcceso to skip exec when a hook already closed the window.
  m_cerrada = true;
  QDialog::done(QDialog::Accepted);
}

void frmAcceso::bcCancelar_Click() {
  Aceptar = false;
  m_cerrada = true;
  QDialog::done(QDialog::Rejected);
}

// Esc and the title bar go through Cancelar, so Aceptar is false and m_cerrada is set.
void frmAcceso::reject() { bcCancelar_Click(); }

bool frmAcceso::ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario, const QString& Password,
                                  const QString& Proveedor) {
  // Delegates the whole test to the connection helpers, with SQLOLEDB as the default provider.
  return acceso::PruebaConexion(Servidor, Dbname, Usuario, Password, Proveedor);
}

void frmAcceso::CmdRegistrar_Click() {
  try {
    registra();
  } catch (const std::exception& e) {
    rt::MsgBox(QString::fromUtf8(e.what()), rt::vbExclamation, QStringLiteral("Atencion"));
  }
}

void frmAcceso::registra() {
  const QString dbEscrita = Valor(TxtDbName).trimmed();
  const QString servidorEscrito = Valor(TxtServidor).trimmed();
  // Both checks use trimmed values read through Valor, so a box holding only its hint counts as
  // blank.
  if (dbEscrita.isEmpty() || servidorEscrito.isEmpty()) {
    rt::MsgBox(QStringLiteral("Complete el servidor y la base de datos de la conexion que desea registrar."), rt::vbExclamation,
               QStringLiteral("Atencion"));
    return;
  }
  // The database is checked before the server, and the first invalid value stops the registration
  // with its own message.
  for (const auto& [campo, valor] :
       {std::pair{QStringLiteral("la base de datos"), dbEscrita}, std::pair{QStringLiteral("el servidor"), servidorEscrito}}) {
    const QString motivo = bases::MotivoValorInvalido(campo, valor);
    if (!motivo.isEmpty()) {
      rt::MsgBox(motivo, rt::vbExclamation, QStringLiteral("Atencion"));
      return;
    }
  }

  // The record name is derived from database and server. A lookup that fills RegServidor means
  // that name is already registered.
  const QString nombre = acceso::NombreRegistro(dbEscrita, servidorEscrito);
  RegServidor.clear();
  DatosBase(nombre);
  if (!RegServidor.trimmed().isEmpty()) {
    rt::MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "), rt::vbInformation, QStringLiteral("Atencion"));
    return;
  }

  // The raw port text is normalized: a port that reads as 0 is stored as 1433.
  Puerto = acceso::PuertoRegistro(TxtPuerto->text());
  for (QLineEdit* t : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName})
    if (!Valor(t).isEmpty()) t->setText(t->text().trimmed());
  const acceso::DatosRegistro datos{Valor(TxtServidor), Puerto, Valor(TxtUserId), Valor(TxtUserPassword), Valor(TxtDbName)};
  const bool sigue = acceso::RegistraConexion(nombre, datos, RutaBases);
  // The list is rebuilt and its first entry chosen, which fills the boxes (user and password cleared).
  if (sigue) llenarlist();
}

bool frmAcceso::EjecutarCmdRegDB(const QString& Archivo, QString& ErrDevuelto) {
  // The text is split with quoting honoured. Example: "\"reg db.exe\" /s" gives program "reg
  // db.exe" and one argument "/s"; a blank command gives no parts.
  QStringList partes = QProcess::splitCommand(Archivo);
  if (partes.isEmpty()) {
    ErrDevuelto = QStringLiteral("Error al ejecutar el comando");
    return false;
  }
  const QString programa = partes.takeFirst();
  // Only whether the process started counts; its exit code is not examined.
  if (!shell::runAndWait(programa, partes).started) {
    ErrDevuelto = QStringLiteral("Error al ejecutar el comando");
    return false;
  }
  return true;
}

void frmAcceso::CmdLineaComando_Click() {
  // The server and port are joined as PideAcceso returns them.
  const QString servidor = acceso::ServidorConPuerto(Valor(TxtServidor), Valor(TxtPuerto));
  // Retry tries again; any other answer leaves.
  rt::StepRunner([](const rt::ErrorRecord& e) { return gUtil().MuestraError(e); }).step([&] {
    QString error;
    // The launcher path is kept for ultimoAccesoDirecto. An empty path means failure and is thrown
    // with its reason, so the runner shows it and offers to retry.
    m_ultimoAcceso = acceso::CreaAccesoDirecto(servidor, Valor(TxtDbName), &error);
    if (m_ultimoAcceso.isEmpty()) throw rt::VbError(rt::errPathNotFound, error, QStringLiteral("Crear Acceso Directo"));
  });
}
