#pragma once
#include <QToolButton>

namespace reportlib {

// The report toolbars' look by style number (the workstation's "FlatToolbars"): 0 raised buttons with the
// text beside the icon, 2 text only, any other (1, the default) flat buttons with the text under the icon.
void applyToolbarStyle(QToolButton* button, int style);

}  // namespace reportlib
