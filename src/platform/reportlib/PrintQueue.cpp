/*
 * Hands a laid-out report to a CUPS queue and turns what libcups reports into a QueueAnswer and a
 * Spanish sentence. sendToQueue calls the installed QueueSender when one is set, otherwise
 * sendThroughQt. sendThroughQt resolves the queue name, with blank meaning Qt's default printer,
 * and answers without painting for names Qt does not know. It then paints through QPrinter and
 * reads libcups's last result via lastQueueAnswer, which asks whether the queue is stopped only
 * for accepted jobs. refusalText chooses between the stopped-queue notice, the missing default
 * printer and a generic refusal naming the reason and the hex status.
 */
#include "platform/reportlib/PrintQueue.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <cstdlib>

#include "platform/reportlib/PrinterOutput.h"

namespace reportlib {
namespace {

// A function-local static shared by every caller; an empty std::function here means the Qt path is
// used.
QueueSender& installed() {
  static QueueSender s;
  return s;
}

// Whether the print service answers at all: with it away Qt knows no queue, and every printer would look
// missing.
bool serviceAnswers() {
  // Only reachability matters: a blocking connect to the configured server and IPP port with a
  // 5000 ms timeout, closed at once.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

// Whether the queue is stopped (paused by hand, or after a failure of its device): a job it took waits.
bool queueStopped(const QString& queue) {
  // A null destination (unknown queue, or no service) counts as not stopped, so the answer's
  // stopped flag stays false.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(), nullptr);
  if (!dest) return false;
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  // The state comes as a decimal string option; a missing option also counts as not stopped.
  const bool stopped = state && std::atoi(state) == IPP_PSTATE_STOPPED;
  cupsFreeDests(1, dest);
  return stopped;
}

QueueAnswer sendThroughQt(const ReportDocument& doc, const QString& name, int copies) {
  QString queue = name.trimmed();
  // A blank name falls back to Qt's default printer, which may itself be empty when none is set.
  if (queue.isEmpty()) queue = QPrinterInfo::defaultPrinter().printerName();
  // A queue Qt does not know is not asked for: Qt would print on the default printer instead.
  if (queue.isEmpty() || QPrinterInfo::printerInfo(queue).isNull()) {
    // The probe picks between "not found" and "service unavailable". The printer field keeps the
    // caller's trimmed name, so a missing default yields "No hay una impresora predeterminada" in
    // refusalText.
    const QString text = QString::fromLocal8Bit(cupsLastErrorString());
    return {serviceAnswers() ? IPP_STATUS_ERROR_NOT_FOUND : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, text, name.trimmed()};
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(queue);
  // Zero or negative copies become one.
  printer.setCopyCount(qMax(1, copies));
  paintOnPrinter(doc, printer);
  // Read right after paintOnPrinter, since Qt ends the job as its painter ends.
  return lastQueueAnswer(queue);
}

// Unknown statuses, successful ones included, get the generic clause.
QString reason(int status) {
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QStringLiteral("la impresora no está aceptando trabajos");
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: return QStringLiteral("la impresora está desactivada");
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE: return QStringLiteral("la impresora no existe");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return QStringLiteral("no tiene permiso para imprimir en ella");
    case IPP_STATUS_ERROR_REQUEST_ENTITY: return QStringLiteral("el trabajo es más grande de lo que la impresora admite");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return QStringLiteral("la impresora no admite el formato del trabajo");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS: return QStringLiteral("la impresora está ocupada; vuelva a intentarlo en unos minutos");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return QStringLiteral("el servicio de impresión no responde");
    case IPP_STATUS_ERROR_DEVICE: return QStringLiteral("la impresora informa una falla");
    default: return QStringLiteral("el sistema de impresión no tomó el trabajo");
  }
}

}  // namespace

QueueAnswer lastQueueAnswer(const QString& printer) {
  QueueAnswer answer{int(cupsLastError()), QString::fromLocal8Bit(cupsLastErrorString()), printer};
  // A refused job never queries the queue's state.
  answer.stopped = answer.accepted() && queueStopped(printer);
  return answer;
}

QString refusalText(const QueueAnswer& answer) {
  // A blank name reads as the default printer; any other is quoted.
  const QString queue =
      answer.printer.trimmed().isEmpty() ? QStringLiteral("la impresora predeterminada") : QStringLiteral("\"%1\"").arg(answer.printer);
  if (answer.accepted() && answer.stopped)
    return QStringLiteral(
               "El trabajo quedó en espera en la cola de %1, que está detenida: se imprimirá cuando se reanude la cola "
               "(no hace falta enviarlo otra vez)")
        .arg(queue);
  if (answer.printer.trimmed().isEmpty() && answer.status == IPP_STATUS_ERROR_NOT_FOUND)
    return QStringLiteral("No hay una impresora predeterminada");
  // The status is padded to four lowercase hex digits, e.g. 1034 prints as "0x040a".
  return QStringLiteral("No se pudo imprimir en %1: %2 (respuesta 0x%3 del sistema de impresión)")
      .arg(queue, reason(answer.status))
      .arg(answer.status, 4, 16, QLatin1Char('0'));
}

// Since sendToQueue tests the function's truthiness, installing an empty one brings back
// sendThroughQt.
void setQueueSender(QueueSender sender) { installed() = std::move(sender); }

QueueAnswer sendToQueue(const ReportDocument& doc, const QString& printer, int copies) {
  return installed() ? installed()(doc, printer, copies) : sendThroughQt(doc, printer, copies);
}

}  // namespace reportlib
