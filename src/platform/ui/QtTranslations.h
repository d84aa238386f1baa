#pragma once

namespace ui {

// Loads Qt's own Spanish catalogue (the stock dialogs and buttons: file and print dialogs, "Save",
// "Cancel", the question before replacing a file) into the application. False when the catalogue is not
// installed; Qt's texts then stay in English.
bool installQtTranslations();

}  // namespace ui
