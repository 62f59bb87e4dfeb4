# Cross toolchain for Windows, posix thread model; VAMIRE_TARGET_CPU is i686 or x86_64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VAMIRE_TARGET_CPU})
set(CMAKE_C_COMPILER ${VAMIRE_TARGET_CPU}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${VAMIRE_TARGET_CPU}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${VAMIRE_TARGET_CPU}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VAMIRE_TARGET_CPU}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Line tables only: a crash still reads as function, file and line, while every
# program's .debug file stays a few megabytes. With full debug information the
# hundreds of test programs, each linking the whole toolkit, need over 30 GB.
set(CMAKE_C_FLAGS_RELWITHDEBINFO_INIT "-O2 -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO_INIT "-O2 -g1 -DNDEBUG")
