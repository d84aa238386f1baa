// messaging_hijo_envio <program folder> <TC> <IdComprobante> <account> <hh:mm:ss>: a second copy of the
// program that mails the voucher by its rule on the folder's demo.db, its clock stopped at the given time.
// Exit 0 when the mailing ran, 2 when the database did not open.
#include <QApplication>
#include <QTime>

#include "AbreDemo.h"
#include "data/ContextoPrograma.h"
#include "messaging/FrmEnviar.h"
#include "messaging/eMailAux.h"
#include "messaging/support/CorreoLocal.h"
#include "platform/reportlib/Reporte.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 6) return 2;
  QString tc = QString::fromUtf8(argv[2]);
  const QString id = QString::fromUtf8(argv[3]);
  QString cuenta = QString::fromUtf8(argv[4]);
  const QTime hora = QTime::fromString(QString::fromUtf8(argv[5]), QStringLiteral("HH:mm:ss"));
  if (!AbreDemoDelHijo(argv[1])) return 2;
  gPrograma().gUsuarioLogeado = QStringLiteral("ana");
  reportlib::gReporte().setConnection(&gDB().gCnn);
  eMailAux::setReloj([hora] { return hora; });
  CierraAvisos avisos;
  gFrmEnviar().VerificaeMail(cuenta, tc, rt::Value(id));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  gDB().gCnn.Close();
  return 0;
}
