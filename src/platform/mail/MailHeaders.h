#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mail {

// True when `text` holds no CR, LF or other control character, so it cannot add a header line.
bool esTextoDeCabecera(const QString& text);

// One address of a header, read once: the display name as a reader shows it ("" when none) and the bare
// address.
struct Direccion {
  QString nombre;
  QString direccion;
};

// "Name <a@b>" or "a@b" (trimmed) read into name and address; nullopt when there is no address or it is
// malformed (not exactly one "@"; blanks, angle brackets or control characters inside; an empty piece
// between dots), when the name holds a separator or bracket outside quotes (several addresses), or when the
// name, quoted or not, holds an address other than the one in "<>" ("Ana <a@banco.com>" <otro@x.com>: it
// would show one address and deliver to another), also once its encoded words are decoded and it is
// normalised (NFKC, no blanks beside "@" and dots: "ana @ banco.com", "ana＠banco.com").
std::optional<Direccion> leeDireccion(const QString& text);
// Why `text` is not one address a message can go to (`la dirección "..." no es válida`); "" when it is one.
QString motivoDireccionInvalida(const QString& text);
// The bare address of the same text; "" where leeDireccion gives nullopt.
QString direccionDe(const QString& text);

// The addresses of one field: split at every "," and ";" outside double quotes and angle brackets. Items
// come as written (untrimmed), empty ones included.
QStringList separaDirecciones(const QString& text);

// A header value, folded so that no line passes 998 characters (78 where a blank allows): ASCII text as it
// stands, folded at its blanks; anything else, or a word too long to fold, as RFC 2047 UTF-8 base64 words of
// at most 75 characters, none cutting a UTF-8 sequence. `usado`: characters already on the first line
// ("Subject: ").
QByteArray codificaCabecera(const QString& text, int usado = 0);

// An address header value: the display name encoded as above, the address kept as it is.
QByteArray codificaDireccion(const Direccion& direccion);

// Several addresses for one header, folded between addresses.
QByteArray codificaListaDirecciones(const QList<Direccion>& direcciones, int usado = 0);

// The name a file travels under: control characters (CR, LF, tab, ...) become "_".
QString nombreAdjunto(const QString& nombre);

// The Content-Type and Content-Disposition lines (without the CR LF that ends them) of an attachment
// named `nombre` of type `tipo`: a plain ASCII name quoted as it is; any other as RFC 2231
// (filename*=UTF-8''...) in the disposition, continued over several lines when long, and RFC 2047 words in
// the type's name= for older readers.
struct CabecerasAdjunto {
  QByteArray tipo;
  QByteArray disposicion;
};
CabecerasAdjunto cabecerasAdjunto(const QString& nombre, const QByteArray& tipo);

// RFC 5322 date, e.g. "Sat, 12 Dec 2026 21:48:09 -0300".
QByteArray fechaCabecera(const QDateTime& when);

// A unique "<...@domain>" message id; the domain is the sender's, or "localhost".
QByteArray nuevoMessageId(const QString& remitente);

}  // namespace mail
