#pragma once

#include <string>

#include "file_error.h"
#include "file_handle.h"
#include "file_identity.h"
#include "move_log.h"

// The identity of the move log as it is now, for exporting one a test wrote itself; with no
// such file, one that no move log has, so that the export meets the missing file itself.
inline TFileIdentity MoveLogAsItIs() {
    try {
        return OpenExisting(std::string(MoveLogFileName)).Status().identity;
    } catch (const TFileError&) {
        return {};
    }
}
