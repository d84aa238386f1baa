#pragma once
#include <QByteArray>
#include <QString>

namespace rt {

// A file that appears complete or not at all. The bytes go unbuffered into a new file beside the target
// (every write checked, so a full disk or a file-size limit is seen at once); commit() flushes it to disk
// and renames it over the target. Any failure, or destruction before commit(), drops the copy and leaves the
// target as it was.
// Mode: -1 keeps the mode of an existing target (a new one gets 0666 less the umask) and writes through a
// link to the file it names; kReplaceLink keeps the mode of an existing regular target the same way, but a
// link at the target (dangling or not) is replaced by the file, never followed; a given mode (0600 for
// secrets) is set exactly, and a link at the target is replaced, never followed.
// The copy is made, and renamed, inside the target's folder as open() found it: a folder renamed or replaced
// by a link meanwhile does not send the file elsewhere.
class AtomicFile {
 public:
  static constexpr int kReplaceLink = -2;
  explicit AtomicFile(const QString& path, int mode = -1);
  // The file `name` of the folder open at `folder` (the descriptor is duplicated), for a caller that checked
  // that folder and must write into that one. A link at the name is replaced, never followed (mode -1 is
  // kReplaceLink here).
  AtomicFile(int folder, const QString& name, int mode = -1);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool open();  // creates the copy; false with errorString() when it cannot
  bool write(const char* data, qint64 size);
  bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
  void cancel();  // drops the copy; commit() then fails
  bool commit();  // false (the copy dropped) when anything failed or the copy could not be put in place

  bool failed() const { return m_failed; }
  QString errorString() const { return m_error; }
  QString path() const { return m_path; }
  // The copy's own path, for a writer that fills it by name (it must write in place, not replace it); "" for
  // a file given by its folder's descriptor.
  QString copyPath() const { return m_folderPath.isEmpty() || m_copy.isEmpty() ? QString() : m_folderPath + QLatin1Char('/') + m_copy; }

 private:
  bool fail(const QString& why);
  void drop();

  QString m_path;        // the file renamed over, as given (its name alone with a folder descriptor)
  QString m_folderPath;  // its folder ("" when given by descriptor)
  QString m_name;        // its name in the folder
  QString m_copy;        // the copy's name in the folder
  int m_mode;
  int m_dir = -1;  // the folder
  int m_fd = -1;
  bool m_failed = false;
  QString m_error;
};

// Removes the hidden copies of `path` (".name.NNNNNN") that a writer killed before commit() left behind:
// only plain files of this user last written before this process started. open() calls it first.
void removeStaleCopies(const QString& path);
// The same for the file `name` of the folder open at `folder`.
void removeStaleCopies(int folder, const QString& name);

// What a write that ran out of room reports, whichever writer met it.
QString diskFullText();

// Writes `data` as the whole new content of `path` through an AtomicFile; false with `error` set on failure.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr, int mode = -1);

}  // namespace rt
