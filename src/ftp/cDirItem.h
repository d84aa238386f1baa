#pragma once
#include <QDateTime>
#include <QString>

// One entry of a remote directory listing.
struct cDirItem {
  bool ReadOnly = false;
  bool Hidden = false;
  bool System = false;
  bool Directory = false;
  bool Archive = false;
  bool Normal = false;
  bool Temporary = false;
  bool Compressed = false;
  bool Offline = false;
  QDateTime CreationTime;
  QDateTime LastAccessTime;
  QDateTime LastWriteTime;
  qint64 FileSize = 0;
  QString Filename;
};
// Moved as bytes: a long listing's list grows in place instead of being copied entry by entry.
Q_DECLARE_TYPEINFO(cDirItem, Q_RELOCATABLE_TYPE);
