#pragma once
#include <QString>
#include <functional>

namespace reportlib {

class ReportDocument;

// What the print system answered to a job: the IPP status libcups reports (below 0x0400 the job was taken
// and exists in the queue), the system's own text for it, and the queue the job was meant for.
struct QueueAnswer {
  int status = 0;
  QString text;
  QString printer;
  bool stopped = false;  // taken, but the queue is stopped: the job waits there until someone starts it
  bool accepted() const { return status < 0x0400; }
  // Printed, or on its way: taken by a queue that is not stopped.
  bool printing() const { return accepted() && !stopped; }
};

// The print system's answer to the last job this thread handed to a queue through Qt (Qt's CUPS output
// finishes the job as its painter ends and keeps the answer to itself), with the queue's state when it took
// the job.
QueueAnswer lastQueueAnswer(const QString& printer);

// The sentence a clerk reads for a job the system refused, could not queue or holds in a stopped queue, in
// Spanish.
QString refusalText(const QueueAnswer& answer);

// Hands a laid-out report to a printer queue ("" = the system's default printer) and returns the system's
// answer. The default paints it through QPrinter into CUPS; tests install another (an empty function
// restores the default).
using QueueSender = std::function<QueueAnswer(const ReportDocument& doc, const QString& printer, int copies)>;
void setQueueSender(QueueSender sender);
QueueAnswer sendToQueue(const ReportDocument& doc, const QString& printer, int copies);

}  // namespace reportlib
