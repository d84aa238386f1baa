#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "platform/runtime/AtomicFile.h"

namespace reportlib {

// An export target that appears complete or not at all. Writers (QPdfWriter, QDataStream) write into this
// device; it collects the bytes in blocks and hands each block to an rt::AtomicFile, which checks that the
// whole block was written. A short write (a full disk, a file-size limit) marks the file failed, and
// commit() then drops the copy and raises errReportExport; the target keeps what it held.
// (Writers ignore short writes.)
class OutputFile : public QIODevice {
 public:
  explicit OutputFile(const QString& path);  // raises when the copy cannot be created
  ~OutputFile() override;

  void cancel() { m_failed = true; }  // the content is not valid: commit() raises
  void commit();                      // raises when anything failed or the file could not be put in place

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  bool flushBlock();

  rt::AtomicFile m_file;
  QByteArray m_block;
  bool m_failed = false;
};

}  // namespace reportlib
