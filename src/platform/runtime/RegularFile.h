#pragma once
#include <QString>

namespace rt {

// Why a file was not opened.
enum class FileRefusal { None, Missing, Denied, Link, NotRegular, Other };

// Opens `path` read-only only when it is a regular file: a FIFO, a device or a socket is refused without
// waiting on it, and so is a folder; with `followLink` false a link at the name (dangling or not) is refused
// too. Returns the descriptor (close-on-exec, in blocking mode) or -1, with the refusal and its reason in
// words ("es una FIFO", "no existe", ...) when asked.
int openRegularFile(const QString& path, bool followLink, FileRefusal* refusal = nullptr, QString* why = nullptr);

}  // namespace rt
