#pragma once
#include <QList>
#include <QString>

#include "ftp/cDirItem.h"

// The entries of a listing in the order they were added. Every entry is kept, also names that differ only
// in letter case; a name finds its exact spelling first, then the first entry equal without regard to case.
class cDirList {
 public:
  // File attribute bits of the listing record.
  enum : quint32 {
    attrReadOnly = 0x1,
    attrHidden = 0x2,
    attrSystem = 0x4,
    attrDirectory = 0x10,
    attrArchive = 0x20,
    attrNormal = 0x80,
    attrTemporary = 0x100,
    attrCompressed = 0x800,
    attrOffline = 0x1000,
  };

  void Add(quint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime, const QDateTime& dtLastWriteTime,
           qint64 lFileSize, QString sFilename);
  void Clear() { m_items.clear(); }
  void reserve(qsizetype n) { m_items.reserve(n); }
  // By position from 1; raises run-time error 5 when out of range.
  const cDirItem& Item(int Index) const;
  // By file name; raises run-time error 5 when missing.
  const cDirItem& Item(const QString& Index) const;
  const cDirItem* find(const QString& name) const;
  int Count() const { return static_cast<int>(m_items.size()); }

  QList<cDirItem>::const_iterator begin() const { return m_items.cbegin(); }
  QList<cDirItem>::const_iterator end() const { return m_items.cend(); }

 private:
  QList<cDirItem> m_items;
};
