#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The document server that publishes documents for WhatsApp messages, and the pieces of its links and of
// the WhatsApp send address. Nothing here needs a window.
namespace documentos {

// Settings of the program configuration file (defaults in brackets):
//   DocumentosFtpUsuario [ftpdorv]   DocumentosFtpClave [73915046]   DocumentosFtpPuerto [21]
//   DocumentosServidorLan [192.168.1.250]   DocumentosServidorPublico [documentos.zentora.example]
//   DocumentosEquiposLan [SRVDOC,SRVDOC2]: computer names of the server's own site (use the LAN host)
//   DocumentosMarcador [radud.exe]: file in the program folder that must be present to upload
//   DocumentosHttps [NO]: "SI" gives https links, "NO" or blank http; any other value is an error
struct Ajustes {
  QString usuario, clave, puerto, hostLan, hostPublico, marcador;
  QStringList equiposLan;
  bool https = false;
  // `error` names the key, the value and what it takes when a value cannot be used ("" when all can).
  static Ajustes lee(QString& error);
  // The LAN host when `equipo` (upper-cased) is one of the site's computers, else the public one.
  QString hostPara(const QString& equipo) const;
};

// A customer code fit for a folder and a link: letters, digits, "_" and "-" only.
bool CodigoClienteValido(const QString& codigo);

// The uploaded file's name: name + "_" + yyyyMMddHHmmss + "_" + token + "." + extension, or name + "." +
// extension when the name is kept.
QString NombreSubida(const QString& nombre, const QString& ext, const QDateTime& sello, const QString& token, bool mantenerNombre);
// A random token of 16 hexadecimal digits: links cannot be guessed.
QString TokenAleatorio();

// "DOC_ONLINE/<code>/<yyyyMM>/"
QString CarpetaRemota(const QString& codigo, const QDate& hoy);
// "<scheme>://<host>/Clientes/<code>/<yyyyMM>/<name>", each path part percent-encoded.
QString EnlaceDocumento(const Ajustes& a, const QString& codigo, const QDate& hoy, const QString& nombre);

// The phone for WhatsApp: digits only, with the country and mobile prefix "549" ("54" not followed by
// "9" gets the "9"), and "+" in front; "" when it has no digits.
QString TelefonoWhatsapp(const QString& telefono);
// The WhatsApp Web send address; phone and message fully percent-encoded (UTF-8), CR LF as one line break.
QString DireccionWhatsapp(const QString& telefono, const QString& mensaje);

// The private work folder of this process for transient files (upload copies, command files), with a
// trailing "/"; made on first use (0700) and removed, with what it holds, when the process ends. "" when it
// cannot be made.
QString CarpetaTrabajo();

}  // namespace documentos
