/*
 * Reversible encryption of stored credentials with libsodium secretbox under one installation key,
 * kept base64url-encoded in the program configuration. Encripta creates the key on first use and
 * raises an error when it cannot, while Desencripta never creates one and answers "" for any
 * failure, so decrypting never writes the file. The sealed form is the nonce followed by the MAC
 * and ciphertext, all base64url without padding.
 */
#include "platform/suite/Utilidades.h"

#include <sodium.h>

#include "platform/suite/ProgramConfig.h"

namespace {

const QString kKeyName = QStringLiteral("ClaveCifrado");

bool sodiumReady() {
  // sodium_init runs once; the static keeps its result for every later call.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

QString toBase64Url(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray fromBase64Url(const QString& text) {
  const auto decoded = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals | QByteArray::AbortOnBase64DecodingErrors);
  // Any character outside the URL-safe alphabet makes decoding fail and gives an empty array.
  if (!decoded) return QByteArray();
  // Unused low bits of the last character are ignored by the decoder; a text that does not re-encode to
  // itself is not one we wrote, so it is refused rather than opened.
  return toBase64Url(*decoded) == text ? *decoded : QByteArray();
}

// The key of the installation: made on first use and kept in the program configuration file (`error`, when
// given, says why it could not be stored).
QByteArray key(bool create, QString* error = nullptr) {
  QString stored = suite::ProgramConfig::value(kKeyName);
  // A key already stored is used as is; valueOrCreate makes two programs creating it at once agree
  // on one value.
  if (stored.isEmpty() && create) {
    stored = suite::ProgramConfig::valueOrCreate(
        kKeyName,
        [] {
          QByteArray k(crypto_secretbox_KEYBYTES, '\0');
          randombytes_buf(k.data(), static_cast<size_t>(k.size()));
          return toBase64Url(k);
        },
        error);
  }
  const QByteArray k = fromBase64Url(stored);
  // A stored value that does not decode to exactly crypto_secretbox_KEYBYTES bytes gives no key,
  // so a damaged entry counts as missing.
  return k.size() == crypto_secretbox_KEYBYTES ? k : QByteArray();
}

}  // namespace

QString Utilidades::Encripta(const QString& Texto) const {
  QString porque;
  const QByteArray k = sodiumReady() ? key(true, &porque) : QByteArray();
  if (k.isEmpty()) {
    if (porque.isEmpty()) porque = suite::ProgramConfig::readError();
    throw rt::VbError(
        rt::errPermissionDenied,
        porque.isEmpty() ? QStringLiteral("No se puede guardar la clave de cifrado en la configuración del programa") : porque);
  }
  const QByteArray plain = Texto.toUtf8();
  // Example: a 5-byte UTF-8 text gives 24 nonce + 16 MAC + 5 = 45 bytes, which base64url turns
  // into 60 characters.
  QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<unsigned long long>(plain.size()), nonce, reinterpret_cast<const unsigned char*>(k.constData()));
  return toBase64Url(out);
}

QString Utilidades::Desencripta(const QString& Texto) const {
  if (!sodiumReady()) return QString();
  const QByteArray sealed = fromBase64Url(Texto.trimmed());
  // Anything shorter than nonce plus MAC cannot hold a sealed text; the check also keeps the
  // plaintext length below from going negative.
  if (sealed.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return QString();
  const QByteArray k = key(false);
  if (k.isEmpty()) return QString();
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
  const qsizetype cipherLen = sealed.size() - crypto_secretbox_NONCEBYTES;
  QByteArray plain(cipherLen - crypto_secretbox_MACBYTES, '\0');
  // A wrong key or any altered byte fails authentication and gives "".
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 static_cast<unsigned long long>(cipherLen), nonce,
                                 reinterpret_cast<const unsigned char*>(k.constData())) != 0)
    return QString();
  return QString::fromUtf8(plain);
}
