/*
 * Builds the tax authority's invoice QR code. `json` writes the thirteen values as one JSON object
 * with the keys in `kCampos` order, and `direccion` base64-encodes that object after the
 * authority's address. `imagen` draws any text as a QR symbol with libqrencode, and
 * `GenerarImagen` chains these steps and saves the PNG into the file `crearArchivo` made.
 * `crearArchivo` must run first: `GenerarImagen` fails while `m_archivo` is empty.
 */
#include "platform/qr/PyQR.h"

#include <QFile>
#include <QTemporaryFile>

#include <qrencode.h>

#include <memory>

#include "platform/suite/Equipo.h"

namespace {

// Keys by position; `json` reads the first `kValores` of them, so the two must agree in count.
const char* const kCampos[] = {"ver",    "fecha", "cuit",       "ptoVta",    "tipoCmp",    "nroCmp", "importe",
                               "moneda", "ctz",   "tipoDocRec", "nroDocRec", "tipoCodAut", "codAut"};
constexpr int kValores = 13;
constexpr int kMargen = 4;  // quiet zone in modules

// True only for a non-empty run of ASCII digits; a sign, a space or a decimal point fails.
bool digitos(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// Digits that fit a JSON number without losing precision in common readers' 64-bit integers.
bool soloDigitos(const QString& s) { return s.size() <= 18 && digitos(s); }

QString textoJson(const QString& s) {
  QString r = QStringLiteral("\"");
  for (QChar c : s) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) r += QLatin1Char('\\') + QString(c);
    else if (c.unicode() < 0x20) r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else r += c;
  }
  return r + QLatin1Char('"');
}

// Digits with `decimales` implied decimals (a leading "-" allowed) as a JSON number: "000001210" "50" -> 1210.5.
QString implicito(const QString& s, int decimales) {
  const bool negativo = s.startsWith(QLatin1Char('-'));
  const QString d = negativo ? s.mid(1) : s;
  // Empty when the rest is not all digits or has no more digits than decimals ("50" with 2), so
  // the caller falls back to other forms.
  if (!digitos(d) || d.size() <= decimales) return QString();
  // Keeps one integer digit and drops trailing fraction zeros: "-00000050" with 2 decimals splits
  // into "000000" and "50", giving "-0.5".
  QString entero = d.left(d.size() - decimales), fraccion = d.right(decimales);
  while (entero.size() > 1 && entero.front() == QLatin1Char('0')) entero.remove(0, 1);
  while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
  return (negativo ? QStringLiteral("-") : QString()) + entero + (fraccion.isEmpty() ? QString() : QLatin1Char('.') + fraccion);
}

QString numeroJson(const rt::Value& v, int decimales) {
  switch (v.type()) {
    case rt::Value::Type::Int: return QString::number(v.asInt());
    case rt::Value::Type::Currency: return v.asCurrency().toInvariantString();
    case rt::Value::Type::Double: return QString::number(v.asDouble(), 'g', 17);
    // A text tries implied decimals first, then a bare run of up to 18 digits without leading
    // zeros, and otherwise becomes a JSON string of the untrimmed text. For example, ctz
    // "001000000" with 6 decimals gives "1".
    case rt::Value::Type::Text: {
      if (decimales > 0) {
        const QString n = implicito(v.asText().trimmed(), decimales);
        if (!n.isEmpty()) return n;
      }
      const QString t = v.asText().trimmed();
      if (soloDigitos(t)) {
        QString sinCeros = t;
        while (sinCeros.size() > 1 && sinCeros.front() == QLatin1Char('0')) sinCeros.remove(0, 1);
        return sinCeros;
      }
      return textoJson(v.asText());
    }
    // Booleans become 1 or 0, and any other type becomes 0, so every key gets a valid JSON value.
    case rt::Value::Type::Bool: return v.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return QStringLiteral("0");
  }
}

}  // namespace

QByteArray PyQR::json(const QVector<rt::Value>& valores) {
  QStringList pares;
  for (int i = 0; i < kValores; ++i) {
    // `value(i)` gives a default Value past the end, so `json` alone still writes all thirteen
    // pairs for a short vector.
    const rt::Value v = valores.value(i);
    QString valor;
    switch (i) {
      // Indices 1, 7 and 11 are always quoted; 6 (importe) takes two implied decimals, 8 (ctz)
      // six, and the rest none.
      case 1:
      case 7:
      case 11:  // fecha, moneda, tipoCodAut: always texts
        valor = textoJson(v.toString());
        break;
      case 6: valor = numeroJson(v, 2); break;
      case 8: valor = numeroJson(v, 6); break;
      default: valor = numeroJson(v, 0); break;
    }
    pares << textoJson(QString::fromLatin1(kCampos[i])) + QLatin1Char(':') + valor;
  }
  return (QLatin1Char('{') + pares.join(QLatin1Char(',')) + QLatin1Char('}')).toUtf8();
}

QString PyQR::direccion(const QVector<rt::Value>& valores) {
  // The UTF-8 bytes are base64-encoded in the standard alphabet, with "+", "/" and "=" left as
  // they are.
  return QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=") + QString::fromLatin1(json(valores).toBase64());
}

QImage PyQR::imagen(const QString& texto, int escala) {
  const QByteArray datos = texto.toUtf8();
  std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
      QRcode_encodeData(int(datos.size()), reinterpret_cast<const unsigned char*>(datos.constData()), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!qr || escala < 1) return QImage();
  // A 25-module symbol at scale 4 is (25 + 2 * 4) * 4 = 132 pixels a side.
  const int lado = (qr->width + 2 * kMargen) * escala;
  QImage img(lado, lado, QImage::Format_Grayscale8);
  img.fill(255);
  for (int y = 0; y < qr->width; ++y)
    for (int x = 0; x < qr->width; ++x) {
      // Bit 0 of each module byte marks a dark module; every other pixel keeps the white fill.
      if (!(qr->data[y * qr->width + x] & 1)) continue;
      for (int dy = 0; dy < escala; ++dy) {
        uchar* linea = img.scanLine((y + kMargen) * escala + dy);
        for (int dx = 0; dx < escala; ++dx) linea[(x + kMargen) * escala + dx] = 0;
      }
    }
  return img;
}

QString PyQR::crearArchivo() {
  const QString carpeta = gEquipo().RutaTemporal();
  if (carpeta.isEmpty()) return QString();
  // `open()` replaces XXXXXX with a unique suffix; the folder is joined as it comes, so it must
  // end in a separator.
  QTemporaryFile f(carpeta + QStringLiteral("qr-XXXXXX.png"));
  // The file outlives `f`, so the name kept in `m_archivo` stays valid for `GenerarImagen`.
  f.setAutoRemove(false);
  if (!f.open()) return QString();
  m_archivo = f.fileName();
  return m_archivo;
}

QString PyQR::GenerarImagen(const QVector<rt::Value>& valores) {
  if (valores.size() < kValores || m_archivo.isEmpty()) return QString();
  const QString texto = direccion(valores);
  const QImage img = imagen(texto);
  // The address is returned only after the PNG has been written.
  if (img.isNull() || !img.save(m_archivo, "PNG")) return QString();
  return texto;
}
