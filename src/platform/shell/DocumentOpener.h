#pragma once
#include <QString>

namespace shell {

// True for an "http://" or "https://" link (scheme in any case): the only links the program opens.
bool isWebLink(const QString& text);

// Opens a document with the desktop's default application for its type, or an http/https link with the
// default browser, without waiting. Only an absolute path or such a link is taken, so nothing can read as an
// option of the opener and no other scheme reaches it. False with `error` set when it is neither, or the
// opener could not be started.
bool openDocument(const QString& pathOrUrl, QString* error = nullptr);

}  // namespace shell
