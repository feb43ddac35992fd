/*
 * Gets a file's identity by its path, reporting a failure under `name`, the player's name for it.
 */
#include "file_identity.h"

#include "file_error.h"
#include "system_files.h"

TFileIdentity IdentityOf(const std::filesystem::path& path, const std::string& name) {
    const os::TResult<TFileIdentity> identity = os::IdentityOf(path);
    if (identity.error) ThrowFileError(name, identity.error);
    return identity.value;
}
