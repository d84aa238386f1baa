#pragma once
#include <functional>
#include <memory>

namespace reportlib {

class ReportDocument;

// Shows a report on the screen. The default opens the preview window (ReportPreviewWindow); tests and
// programs without a screen can replace it. An empty function restores the default.
using PreviewPresenter = std::function<void(std::shared_ptr<const ReportDocument>)>;
void setPreviewPresenter(PreviewPresenter presenter);
void showPreview(std::shared_ptr<const ReportDocument> doc);

}  // namespace reportlib
