/*
 * Buffers the bytes a writer sends into blocks of up to 256 KiB and hands each block to an
 * rt::AtomicFile, remembering the first failed write so that every later write returns -1. The
 * constructor opens the copy first and then opens this device unbuffered, so every byte reaches
 * writeData. commit() flushes the last block and closes the device, then either cancels the copy
 * and raises with a reason or puts the file in place.
 */
#include "platform/reportlib/OutputFile.h"

#include "platform/reportlib/ReportErrors.h"

namespace reportlib {
namespace {
constexpr qsizetype kBlock = 256 * 1024;
}

OutputFile::OutputFile(const QString& path) : m_file(path) {
  if (!m_file.open()) fail(errReportExport, QStringLiteral("No se puede escribir el archivo %1: %2").arg(path, m_file.errorString()));
  m_block.reserve(kBlock);
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// An uncommitted copy is dropped by m_file.
OutputFile::~OutputFile() = default;

bool OutputFile::flushBlock() {
  if (!m_failed && !m_block.isEmpty() && !m_file.write(m_block)) m_failed = true;
  m_block.clear();
  return !m_failed;
}

qint64 OutputFile::writeData(const char* data, qint64 length) {
  if (m_failed) return -1;
  // A write that would overfill the block flushes what is held first. Example: with 200 KiB held,
  // a 100 KiB write flushes those 200 KiB and starts a new block. A 300 KiB write flushes too, and
  // then goes straight to the file at 39 without copying.
  if (m_block.size() + length > kBlock && !flushBlock()) return -1;
  if (length >= kBlock) {
    if (!m_file.write(data, length)) m_failed = true;
  } else {
    m_block.append(data, length);
  }
  return m_failed ? -1 : length;
}

void OutputFile::commit() {
  flushBlock();
  QIODevice::close();
  const QString path = m_file.path();
  if (m_failed) {
    // A failure that rt::AtomicFile recorded has its own message; otherwise a write returned false
    // or came up short.
    const QString why = m_file.failed() ? m_file.errorString() : QStringLiteral("escritura incompleta (disco lleno o límite de tamaño)");
    m_file.cancel();
    fail(errReportExport, QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, why));
  }
  if (!m_file.commit()) fail(errReportExport, QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, m_file.errorString()));
}

}  // namespace reportlib
