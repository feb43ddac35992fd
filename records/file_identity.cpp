/*
 * Looks up a file's identity, turning an error code into a thrown error.
 */
#include "file_identity.h"

#include "file_error.h"
#include "system_files.h"

// Asks by path: a handle opened earlier may be of another file.
TFileIdentity IdentityOf(const std::filesystem::path& path, const std::string& name) {
    std::error_code error;
    const TFileIdentity identity = os::IdentityOf(path, error);
    if (error) ThrowFileError(name, error);
    return identity;
}
