#pragma once

// Ends the program through its event loop when it is asked to end (SIGTERM at a logout or
// shutdown, SIGINT, SIGHUP when its terminal goes): the handler under way, a save or an export
// included, runs to its end first, so no save is cut short and no temporary file stays. The
// signal itself only wakes the event loop; where there are no such signals, nothing is done.
void QuitOnSignals();
