#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

#include "ftp/cDirList.h"
#include "platform/inet/FtpSession.h"

// The FTP client: one connection, transfers with progress in 255-byte steps, remote folder operations and
// listings, and the text of the last failure. Remote names are taken relative to the current folder
// (GetFTPDirectory). Connection settings (TLS, time-outs) come from the program configuration file.
class cFTP : public QObject {
  Q_OBJECT

 public:
  explicit cFTP(QObject* parent = nullptr);
  ~cFTP() override;

  QString pProxyName;  // used by the next OpenConnection
  QString pProxyPass;  // hosts reached without the proxy

  // The entries of the last listing (empty when there is none).
  const cDirList& Directory() const { return m_dirList; }
  QString GetLastErrorMessage() const { return m_lastError; }
  // Ends the connection; during a transfer, stops it (the transfer fails) and ends it.
  void CloseConnection();
  bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
  bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
  bool CreateFTPDirectory(const QString& sDirectory);
  bool RemoveFTPDirectory(const QString& sDirectory);
  bool DeleteFTPFile(const QString& sRemote);
  bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword, const QString& sPort = QStringLiteral("21"));
  bool FTPUploadFile(const QString& sLocal, const QString& sRemote);
  bool FTPDownloadFile(const QString& sLocal, const QString& sRemote);
  bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
  QString GetFTPDirectory();
  bool SetFTPDirectory(const QString& sDir);
  void FtpCreaArbolDirectorios(const QString& sDir);
  // The size in bytes; -1 when there is no such file, -2 on another failure (with its text), also for a link
  // the listing shows on a server that gives no size.
  qint64 GetFTPFileSize(const QString& sFile);
  // The list of the entries matching the filter ("*.*", "*" or "" = all; "*" and "?" as wildcards) in
  // the current folder; nullptr when nothing matches (no error text) or on failure (with its text).
  const cDirList* GetDirectoryListing(const QString& sFilter);
  void SetTransferASCII() { m_ascii = true; }
  void SetTransferBinary() { m_ascii = false; }
  void SetModeActive() { m_passive = false; }
  void SetModePassive() { m_passive = true; }

  bool isConnected() const { return m_session.isOpen(); }
  bool transferring() const { return m_session.busy(); }

 signals:
  void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

 private:
  // `detalle` in place of the code's own text.
  bool RegistraError(qint32 code, const QString& label, const QString& detalle = QString());
  bool ready(const QString& label, std::initializer_list<QString> names = {});
  QString resolve(const QString& name) const;
  bool upload(const QString& sLocal, const QString& sRemote, bool events, const QString& label);
  bool download(const QString& sLocal, const QString& sRemote, bool events, const QString& label);
  bool simpleCommand(const QString& label, const QList<inet::FtpSession::Command>& commands, const QStringList& names);
  void preparaBarra(qint64 size);
  void step(qint64 done, qint64 total, qint64& marks, bool events);
  void pump();

  inet::FtpSession m_session;
  cDirList m_dirList;
  QString m_lastError;
  QString m_dir = QStringLiteral("/");
  bool m_ascii = true;
  bool m_passive = false;
  QElapsedTimer m_pumpClock;
};
