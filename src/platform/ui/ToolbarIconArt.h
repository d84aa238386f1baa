#pragma once
#include <QImage>

#include "platform/ui/ToolbarIcons.h"

namespace ui {

// Draws one toolbar icon on a transparent square of `size` pixels. The art is laid out on a 24-cell grid
// snapped to whole pixels, so 1 px outlines stay sharp at every size.
QImage paintToolbarIcon(ToolbarIcon which, int size);

}  // namespace ui
