/*
 * Holds a remote listing as cDirItem entries. Add unpacks the attribute bit mask into separate
 * flags, and the Item overloads look entries up by position from 1 or by name.
 */
#include "ftp/cDirList.h"

#include "platform/runtime/ErrorRecord.h"

void cDirList::Add(quint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime, const QDateTime& dtLastWriteTime,
                   qint64 lFileSize, QString sFilename) {
  cDirItem i;
  // Each flag tests its own bit; bits outside the enum are dropped.
  i.ReadOnly = lAttrib & attrReadOnly;
  i.Hidden = lAttrib & attrHidden;
  i.System = lAttrib & attrSystem;
  i.Directory = lAttrib & attrDirectory;
  i.Archive = lAttrib & attrArchive;
  i.Normal = lAttrib & attrNormal;
  i.Temporary = lAttrib & attrTemporary;
  i.Compressed = lAttrib & attrCompressed;
  i.Offline = lAttrib & attrOffline;
  i.CreationTime = dtCreationTime;
  i.LastAccessTime = dtLastAccessTime;
  i.LastWriteTime = dtLastWriteTime;
  i.FileSize = lFileSize;
  i.Filename = std::move(sFilename);
  m_items.append(std::move(i));
}

const cDirItem& cDirList::Item(int Index) const {
  // Positions run from 1 to Count(), so the first entry is Item(1).
  if (Index < 1 || Index > m_items.size()) rt::raise(rt::errInvalidCall);
  return m_items[Index - 1];
}

const cDirItem* cDirList::find(const QString& name) const {
  // First pass: exact spelling, so "a.txt" is preferred over an earlier "A.TXT".
  for (const cDirItem& i : m_items)
    if (i.Filename == name) return &i;
  // Second pass: the first entry that differs only in case.
  for (const cDirItem& i : m_items)
    if (i.Filename.compare(name, Qt::CaseInsensitive) == 0) return &i;
  return nullptr;
}

const cDirItem& cDirList::Item(const QString& Index) const {
  const cDirItem* i = find(Index);
  if (!i) rt::raise(rt::errInvalidCall);
  return *i;
}
