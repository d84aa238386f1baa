#pragma once
#include <functional>
#include <memory>

#include "platform/runtime/ErrorRecord.h"

namespace reportlib {

class ReportDocument;

// Shows a report on the screen. The default opens the preview window (ReportPreviewWindow); tests and
// programs without a screen can replace it. An empty function restores the default.
using PreviewPresenter = std::function<void(std::shared_ptr<const ReportDocument>)>;
void setPreviewPresenter(PreviewPresenter presenter);
void showPreview(std::shared_ptr<const ReportDocument> doc);

// Told of every failure the preview window shows in a box of its own (a print or an export made from it),
// with the name of what failed, so that the program can log it. Nothing by default; an empty function
// restores that.
using PreviewFailureNote = std::function<void(const QString& routine, const rt::ErrorRecord& error)>;
void setPreviewFailureNote(PreviewFailureNote note);

}  // namespace reportlib
