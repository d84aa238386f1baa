#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The local SMTP servers of the "smtp" CTest fixture and what they received.
struct SmtpFixture {
  QJsonObject state;  // ports "plain", "starttls", "smtps"; "user", "password", "ca", "spool"
  bool load();
  int port(const char* kind) const { return state.value(kind).toInt(); }
  QString user() const { return state.value("user").toString(); }
  QString password() const { return state.value("password").toString(); }
  QString ca() const { return state.value("ca").toString(); }

  // The received messages whose envelope (sender or a recipient) holds `token`, oldest first: each the
  // reader's JSON (decoded headers, parts with hashes) plus "meta" (envelope, TLS, login, client port).
  QList<QJsonObject> received(const QString& token) const;
};
