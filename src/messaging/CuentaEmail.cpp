/*
 * Resolves the sending account in layers: the logged-in user's ta_usuarios row, then each field
 * still blank from the settings, then, when the user is still blank, the built-in credentials,
 * which replace type, password, server and port together and mark the account Integrada. The From
 * address is settled last and only from the row or the settings.
 */
#include "messaging/CuentaEmail.h"

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/suite/Utilidades.h"
#include "startup/Configuracion.h"
#include "startup/Credenciales.h"

namespace {

bool esTipo(const QString& tipo, const char* nombre) { return tipo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; }

void desdeAjuste(QString& campo, const char* clave) {
  if (campo.trimmed().isEmpty()) campo = Cfg(QLatin1String(clave)).trimmed();
}

}  // namespace

// Every field but the port is cleared first, so nothing from a previous load survives; the port
// keeps its earlier value unless the row's type, a setting or the credentials set it.
void CargaCuentaEmail(CuentaEmail& c) {
  c.TipoCuenta.clear();
  c.UsuarioCuenta.clear();
  c.PasswordCuenta.clear();
  c.ServidorOtro.clear();
  c.RemitenteCuenta.clear();
  c.Integrada = false;

  adodb::Recordset rs;
  if (gDB().ExisteEnTabla(QStringLiteral("ta_usuarios"), gPrograma().gUsuarioLogeado, QStringLiteral("nombre"), &rs, 8, QString(), true)) {
    const Utilidades& u = gUtil();
    c.TipoCuenta = u.TextoNoNulo(rs.Fields(QStringLiteral("eMail_Server")).Value());
    c.UsuarioCuenta = u.TextoNoNulo(rs.Fields(QStringLiteral("email_usuario")).Value());
    c.PasswordCuenta = u.TextoNoNulo(rs.Fields(QStringLiteral("email_Password")).Value());
    c.ServidorOtro = u.TextoNoNulo(rs.Fields(QStringLiteral("email_ServerOtro")).Value());
    c.RemitenteCuenta = u.TextoNoNulo(rs.Fields(QStringLiteral("email_De")).Value());
    // Only these three types set a port here; any other type leaves it to the settings. The
    // Hotmail test alone trims the type first.
    if (esTipo(c.TipoCuenta, "Otro")) c.PuertoCuenta = QStringLiteral("25");
    else if (esTipo(c.TipoCuenta, "Gmail")) c.PuertoCuenta = QStringLiteral("465");
    else if (esTipo(c.TipoCuenta.trimmed(), "Hotmail")) c.PuertoCuenta = QStringLiteral("25");
  }
  gDB().CierraRecordset(rs);

  desdeAjuste(c.TipoCuenta, "email_server");
  desdeAjuste(c.UsuarioCuenta, "email_usuario");
  desdeAjuste(c.PasswordCuenta, "email_password");
  desdeAjuste(c.ServidorOtro, "eMail_OtroServer");
  desdeAjuste(c.PuertoCuenta, "email_puerto");

  if (c.UsuarioCuenta.trimmed().isEmpty()) {
    c.UsuarioCuenta = credenciales::CorreoUsuario();
    c.TipoCuenta = credenciales::CorreoTipo();
    c.PasswordCuenta = credenciales::CorreoPassword();
    c.ServidorOtro = credenciales::CorreoServidor();
    c.PuertoCuenta = credenciales::CorreoPuerto();
    c.Integrada = true;
  }

  desdeAjuste(c.RemitenteCuenta, "eMail_De");
}
