#pragma once
#include <QString>

namespace shell {

// Opens a document with the desktop's default application for its type, or a link ("scheme://...") with
// the default browser, without waiting. Only an absolute path or a link is taken, so nothing can read as an
// option of the opener. False with `error` set when it is neither, or the opener could not be started.
bool openDocument(const QString& pathOrUrl, QString* error = nullptr);

}  // namespace shell
