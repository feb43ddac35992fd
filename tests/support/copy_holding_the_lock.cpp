/*
 * One side plays the copy, taking the lock and then sending "!"; the other starts that copy and
 * waits for the "!", so once constructed it knows the lock is held.
 */
#include "copy_holding_the_lock.h"

#include <stdexcept>

#include "folder_lock.h"

namespace {

void HoldTheLock(std::string_view) {
    // The lock lives until this function returns, which is after the test's one byte arrives.
    const TFolderLock lock;
    TellTheTest("!");
    HearFromTheTest(1);
}

const TRoleOfACopy kHoldTheLock("hold-the-lock", HoldTheLock);

}  // namespace

TCopyHoldingTheLock::TCopyHoldingTheLock() : copy_("hold-the-lock") {
    if (copy_.Read(1) != "!") throw std::runtime_error("the other copy did not take the lock");
}

int TCopyHoldingTheLock::Release() {
    copy_.Write("!");
    return copy_.Wait();
}

int TCopyHoldingTheLock::Kill() {
    copy_.Kill();
    return copy_.Wait();
}
