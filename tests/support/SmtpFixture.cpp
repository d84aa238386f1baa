/*
 * Reads the "smtp" test server's state and gathers the messages it spooled. Every spool "*.json"
 * metadata file whose bytes contain the token is paired with the same-named ".eml" file. An
 * external Python reader decodes that file to JSON, and the metadata is attached under "meta".
 */
#include "support/SmtpFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "support/TestSupport.h"

bool SmtpFixture::load() {
  state = testsupport::serverState(QStringLiteral("smtp"));
  return !state.isEmpty();
}

QList<QJsonObject> SmtpFixture::received(const QString& token) const {
  QList<QJsonObject> out;
  const QDir spool(state.value("spool").toString());
  const QString reader = qEnvironmentVariable("ZEN_SOURCE_DIR") + "/tests/servers/read_mail.py";
  // QDir::Time with Reversed lists the oldest files first.
  for (const QString& name : spool.entryList({"*.json"}, QDir::Files, QDir::Time | QDir::Reversed)) {
    QFile metaFile(spool.filePath(name));
    if (!metaFile.open(QIODevice::ReadOnly)) continue;
    const QByteArray metaBytes = metaFile.readAll();
    // This is a plain byte search over the whole metadata file.
    if (!metaBytes.contains(token.toUtf8())) continue;
    QProcess p;
    // chopped(5) strips ".json", so "a.json" pairs with "a.eml".
    p.start("/usr/bin/python3", {reader, spool.filePath(name.chopped(5) + ".eml")});
    p.waitForFinished(30000);
    // If the reader fails or runs past 30 seconds, this is an empty object, and it is still added
    // with its "meta".
    QJsonObject msg = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    msg.insert("meta", QJsonDocument::fromJson(metaBytes).object());
    out << msg;
  }
  return out;
}
