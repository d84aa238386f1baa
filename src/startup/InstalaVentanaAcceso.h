#pragma once

// Makes the login window frmAcceso the one the data-access object shows when it must ask for the
// connection (a launch string without server or user, or a retried connection).
void InstalaVentanaAcceso();
