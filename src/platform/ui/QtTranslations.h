#pragma once

namespace ui {

// Loads Qt's own Spanish catalogue (the stock dialogs and buttons: file and print dialogs, "Save",
// "Cancel", the question before replacing a file) into the application, with the few texts it lacks.
// False when the catalogue is not installed; Qt's texts then stay in English.
bool installQtTranslations();

// Qt's widgets and dialogs take the program's locale (rt::RegionalSettings::current()) for what they write
// themselves: file types, dates, numbers. Call after the regional settings are set.
void useProgramLocale();

}  // namespace ui
