#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace mail {

// True when `text` holds no CR, LF or other control character, so it cannot add a header line.
bool esTextoDeCabecera(const QString& text);

// The bare address of "Name <a@b>" or "a@b" (trimmed); "" when there is none or it is malformed (no "@",
// blanks, angle brackets or control characters inside).
QString direccionDe(const QString& text);

// A header value: ASCII text as it stands, anything else as RFC 2047 UTF-8 base64 words, split so that no
// encoded word passes 75 characters and no UTF-8 sequence is cut.
QByteArray codificaCabecera(const QString& text);

// An address header value: the display name encoded as above, the address kept as it is.
QByteArray codificaDireccion(const QString& text);

// RFC 5322 date, e.g. "Sat, 12 Dec 2026 21:48:09 -0300".
QByteArray fechaCabecera(const QDateTime& when);

// A unique "<...@domain>" message id; the domain is the sender's, or "localhost".
QByteArray nuevoMessageId(const QString& remitente);

}  // namespace mail
