# Initial cache of the Release build of scripts/test: -O2, as Debian builds
# its packages (g++ compiles the library about 10% faster than at CMake's
# -O3), and no debug information, as a packager's plain Release has none
# (the call-stack tests take their line tables themselves, cmake/quorin.cmake).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
