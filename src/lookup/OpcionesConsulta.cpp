// The option lists of the lookup class: lists that need no database, shown in the grid window.
#include <QFile>
#include <QFileInfo>

#include "lookup/Lib_ClsCons3.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/runtime/Text1252.h"

namespace {

// Width of a list in letters: the longest of the title and the entries, in UTF-16 units; title
// "Elegir" with entries "Uno" and "Tres" gives 6.
int anchoEnLetras(const QString& Titulo, const QStringList& entradas) {
  qsizetype m = Titulo.size();
  for (const QString& e : entradas) m = qMax(m, e.size());
  return static_cast<int>(m);
}

}  // namespace

// Returns nullptr only when no window can be made, after sinVentana's message; otherwise the
// window comes back even if filling or showing it failed, and the caller unloads it with Descarga.
std::unique_ptr<VentanaConsultaGrilla> Lib_ClsCons3::muestraLista(const QString& Titulo, const QStringList& filas,
                                                                  const QList<bool>& marcas, bool casillas, int anchoLetras) {
  std::unique_ptr<VentanaConsultaGrilla> v = nuevaVentanaGrilla();
  if (!v) {
    sinVentana();
    return nullptr;
  }
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  pasos.step([&] { v->ListaOpciones(Titulo, filas, marcas, casillas, anchoLetras); });
  pasos.step([&] { v->MuestraModal(); });
  return v;
}

QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, const Coleccion& CmpsDevueltos, const QStringList& Opc) {
  Q_UNUSED(CmpsDevueltos);
  QStringList filas;
  QList<bool> marcas;
  for (const QString& e : Opc) {
    // "1Pan" gives the text "Pan" checked, "0Sal" gives "Sal" unchecked, an empty entry gives an
    // empty unchecked text.
    filas << e.mid(1);
    marcas << e.startsWith(QLatin1Char('1'));
  }
  // The width is measured on the entries with their flag character, one letter more than the texts
  // shown.
  std::unique_ptr<VentanaConsultaGrilla> v = muestraLista(Titulo, filas, marcas, true, anchoEnLetras(Titulo, Opc));
  if (!v) return QString();
  // The checked texts are the only result; the return value is always "".
  Valores = v->Valores;
  v->Descarga();
  return QString();
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
  std::unique_ptr<VentanaConsultaGrilla> v = muestraLista(Titulo, Opc, {}, false, anchoEnLetras(Titulo, Opc));
  if (!v) return QString();
  const QString elegido = v->ValorDevuelto.toString();
  v->Descarga();
  return elegido;
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador) {
  Q_UNUSED(Separador);  // lines are shown whole
  // A blank name or a path that is not a regular file, a folder for instance, gets the message and
  // returns "".
  if (QueArchivo.trimmed().isEmpty() || !QFileInfo(QueArchivo).isFile()) {
    rt::MsgBox(QStringLiteral("No existe el archivo ") + QueArchivo + QStringLiteral(" que desea consultar consulta "));
    return QString();
  }
  QStringList lineas;
  QFile f(QueArchivo);
  if (f.open(QIODevice::ReadOnly)) {  // a file that cannot be read gives an empty list
    const QByteArray bytes = f.readAll();
    const QString texto = rt::fromWin1252OrUtf8(bytes);
    // Split on LF and trimmed of CR, so "a\r\nb\r\n" gives "a" and "b" once the empty piece after
    // the last break is dropped.
    lineas = texto.split(QLatin1Char('\n'));
    for (QString& l : lineas)
      if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
  }
  // An unreadable file still opens the window, with an empty list.
  std::unique_ptr<VentanaConsultaGrilla> v = muestraLista(Titulo, lineas, {}, false, anchoEnLetras(Titulo, lineas));
  if (!v) return QString();
  const QString elegido = v->ValorDevuelto.toString();
  v->Descarga();
  return elegido;
}
