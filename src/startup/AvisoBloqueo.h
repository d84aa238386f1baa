#pragma once

// While the program waits for another program's lock on a database, the user is told what it waits for
// and for how long: in a banner when there is a screen, on the console when there is none.
void InstalaAvisoBloqueo(bool conPantalla);
