# Builds for another of Debian's architectures with Debian's cross compiler for it, whose GNU
# triplet the preset names in BROSVEL_TARGET (s390x-linux-gnu, i686-linux-gnu, ...); runs what
# it builds under qemu-user, given the target's own libraries (the preset's emulator).
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${BROSVEL_TARGET}")
set(CMAKE_C_COMPILER ${BROSVEL_TARGET}-gcc)
set(CMAKE_CXX_COMPILER ${BROSVEL_TARGET}-g++)
# The variable reaches the compiler checks CMake makes in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BROSVEL_TARGET)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${BROSVEL_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
