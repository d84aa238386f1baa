#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Root of the source tree (fixtures live beside the tests that use them).
QString sourceDir();
// Path of a file under tests/, e.g. fixture("suite/velqon.ini").
QString fixture(const QString& relative);
// Reads a whole file as bytes; empty when missing.
QByteArray readFile(const QString& path);

}  // namespace testsupport
